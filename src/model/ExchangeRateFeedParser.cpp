#include "model/ExchangeRateFeedParser.h"

#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QLocale>
#include <QXmlStreamReader>

#include <cmath>

bool ExchangeRateFeedParser::parse(const QByteArray &document, Store &store)
{
    m_xmlExchange.clear();
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.qualifiedName() != QLatin1String("Cube"))
            continue;
        // Only the rate entries carry exactly these two attributes; the day's entry carries
        // "time" and the wrappers none.
        const QXmlStreamAttributes attributes = reader.attributes();
        if (attributes.size() != 2 || !attributes.hasAttribute(QStringLiteral("currency")) ||
            !attributes.hasAttribute(QStringLiteral("rate"))) {
            continue;
        }
        m_xmlExchange.insert(attributes.value(QStringLiteral("currency")).toString(),
                             attributes.value(QStringLiteral("rate")).toString());
    }
    if (reader.hasError())
        return false;
    parserDidEndDocument(store);
    return true;
}

std::optional<double> ExchangeRateFeedParser::readRate(const QString &text)
{
    // The feed writes its rates with a decimal point whatever the user's locale, and never
    // groups digits: "1,500" is not fifteen hundred.
    QLocale reader = QLocale::c();
    reader.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double rate = reader.toDouble(text, &ok);
    if (!ok || !std::isfinite(rate) || rate <= 0.0)
        return std::nullopt;
    return rate;
}

void ExchangeRateFeedParser::parserDidEndDocument(Store &store) const
{
    for (auto it = m_xmlExchange.cbegin(); it != m_xmlExchange.cend(); ++it) {
        // The euro is the feed's base: its rate per euro is 1 by definition.
        if (it.key() == QLatin1String("EUR"))
            continue;
        const std::shared_ptr<Currency> currency = store.supportedCurrencies.value(it.key());
        if (!currency)
            continue;
        if (const std::optional<double> rate = readRate(it.value()))
            currency->exchangeRate = *rate;
    }
    store.recalculateRates();
    store.exchangeRateIsUpToDate = true;
    NotificationCenter::defaultCenter().postOnMainThread(Notifications::ExchangeRateParserDone);
}
