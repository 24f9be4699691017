/*
 * Runs exchange rate documents through ExchangeRateFeedParser into the shared store and checks
 * what becomes of the euro rates, the rates derived from them, the up-to-date flag and the
 * notification that parsing is done. The tests that change the store declare a CurrencyStoreGuard
 * first, choose the local currency with setUpCurrencies and only then parse. A DoneCounter has to
 * exist before the parse, and its count means something only after the event loop has run. The
 * last test calls the static readRate alone and needs no store.
 */
#include "model/CurrencyStoreGuard.h"
#include "model/ExchangeRateFeedParser.h"
#include "model/Store.h"
#include "platform/LocaleProvider.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QObject>
#include "StowbookTestPaths.h"

namespace {
// A file that cannot be opened fails the test without stopping it: ADD_FAILURE is not fatal, and
// the read then returns an empty array.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(STOWBOOK_FIXTURES "/exchange/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name;
    return file.readAll();
}

const char *const dailyFeed = "stats/eurofxref/eurofxref-daily.xml";

double ratePerEuro(const char *code)
{
    // The code has to be in the table, since value() returns a default-constructed pointer for a
    // missing key.
    return Store::shared().supportedCurrencies.value(QString::fromLatin1(code))->exchangeRate;
}

// Counts the parser's notifications; they arrive only once the event loop runs.
class DoneCounter
{
public:
    DoneCounter()
    {
        NotificationCenter::defaultCenter().addObserver(
            &m_owner, Notifications::ExchangeRateParserDone,
            [this](const Notification &) { ++m_count; });
    }
    int countAfterEvents()
    {
        QCoreApplication::processEvents();
        return m_count;
    }
    int count() const { return m_count; }

private:
    // Registered as the observer's owner; being a QObject it also keeps the counter from being
    // copied, which the callback's captured this needs.
    QObject m_owner;
    int m_count = 0;
};
} // namespace

TEST(CurrencyFeed, CompleteDocumentReplacesRatesAndPostsDoneOnce)
{
    CurrencyStoreGuard guard;
    Store &store = Store::shared();
    store.setUpCurrencies(QStringLiteral("USD"));
    DoneCounter done;

    ExchangeRateFeedParser parser;
    ASSERT_TRUE(parser.parse(fixture(dailyFeed), store));

    EXPECT_EQ(parser.xmlExchange().size(), 30); // 28 of the table, ISK and IDR
    EXPECT_EQ(ratePerEuro("USD"), 1.089);
    EXPECT_EQ(ratePerEuro("GBP"), 0.8548);
    EXPECT_EQ(ratePerEuro("KRW"), 1449.93);
    EXPECT_EQ(ratePerEuro("EUR"), 1.0);
    // Currencies the feed no longer lists keep their last rate.
    EXPECT_EQ(ratePerEuro("RUB"), 70.388);
    EXPECT_EQ(ratePerEuro("HRK"), 7.6738);
    EXPECT_FALSE(store.supportedCurrencies.contains(QStringLiteral("ISK")));
    // 31 are the 28 the feed updates, EUR, and RUB and HRK with their old rates; ISK and IDR are
    // not added.
    EXPECT_EQ(store.supportedCurrencies.size(), 31);

    // A pound is 1 / 0.8548 euros, each worth 1.089 dollars, so about 1.274 dollars.
    EXPECT_DOUBLE_EQ(store.getExchangeRateFor(QStringLiteral("GBP")), 1.089 / 0.8548);
    EXPECT_DOUBLE_EQ(store.getExchangeRateFor(QStringLiteral("EUR")), 1.089);
    EXPECT_TRUE(store.exchangeRateIsUpToDate);

    EXPECT_EQ(done.count(), 0); // posted through the event loop, not from inside the parser
    EXPECT_EQ(done.countAfterEvents(), 1);
    EXPECT_EQ(done.countAfterEvents(), 1);
}

TEST(CurrencyFeed, FeedRates_DecimalCommaLocale_AreReadWithADecimalPoint)
{
    CurrencyStoreGuard guard;
    const FakeLocaleProvider german{QLocale(QStringLiteral("de_DE"))};
    const ScopedLocaleProvider pinned(german);
    Store &store = Store::shared();
    store.setUpCurrencies(german.currencyCode());
    ASSERT_EQ(store.localCurrencyCode, QStringLiteral("EUR"));

    ExchangeRateFeedParser parser;
    ASSERT_TRUE(parser.parse(fixture(dailyFeed), store));

    // In de_DE the point groups thousands, so reading "1.089" in the user's locale would give
    // 1089.
    EXPECT_EQ(ratePerEuro("USD"), 1.089);
    EXPECT_EQ(ratePerEuro("HUF"), 393.85);
    EXPECT_DOUBLE_EQ(store.getExchangeRateFor(QStringLiteral("USD")), 1.0 / 1.089);
    for (auto it = store.exchangeRates.cbegin(); it != store.exchangeRates.cend(); ++it)
        EXPECT_TRUE(std::isfinite(it.value()->exchangeRate)) << it.key().toStdString();
    // Delivers the notification this parse queued, so that none is left for the DoneCounter of a
    // later test.
    QCoreApplication::processEvents();
}

TEST(CurrencyFeed, MalformedEntriesAreIgnored)
{
    CurrencyStoreGuard guard;
    Store &store = Store::shared();
    store.setUpCurrencies(QStringLiteral("EUR"));
    DoneCounter done;

    ExchangeRateFeedParser parser;
    ASSERT_TRUE(parser.parse(fixture("malformed-entries.xml"), store));

    // Only entries with exactly "currency" and "rate" are collected.
    EXPECT_FALSE(parser.xmlExchange().contains(QStringLiteral("JPY")));
    EXPECT_FALSE(parser.xmlExchange().contains(QStringLiteral("CHF")));
    EXPECT_EQ(parser.xmlExchange().value(QStringLiteral("GBP")), QStringLiteral("0.8"));

    EXPECT_EQ(ratePerEuro("USD"), 1.25);
    EXPECT_EQ(ratePerEuro("GBP"), 0.8);
    struct Kept
    {
        const char *code;
        double rate;
    };
    // These are the rates the table starts with, so the check also relies on the guards of earlier
    // tests having restored them.
    const Kept kept[] = {
        {"JPY", 143.0},  {"CHF", 1.2016},  {"SEK", 9.4882}, {"NOK", 9.1075},
        {"DKK", 7.441},  {"PLN", 4.2979},  {"CZK", 27.676}, {"HUF", 318.32},
        {"AUD", 1.4755}, {"KRW", 1323.73}, {"EUR", 1.0},
    };
    for (const Kept &k : kept)
        EXPECT_EQ(ratePerEuro(k.code), k.rate) << k.code;
    EXPECT_EQ(store.supportedCurrencies.size(), 31);
    for (auto it = store.exchangeRates.cbegin(); it != store.exchangeRates.cend(); ++it) {
        EXPECT_TRUE(std::isfinite(it.value()->exchangeRate) && it.value()->exchangeRate > 0)
            << it.key().toStdString();
    }
    EXPECT_TRUE(store.exchangeRateIsUpToDate);
    EXPECT_EQ(done.countAfterEvents(), 1);
}

TEST(CurrencyFeed, RejectedDocumentChangesNothingAndPostsNothing)
{
    CurrencyStoreGuard guard;
    Store &store = Store::shared();
    store.setUpCurrencies(QStringLiteral("USD"));
    DoneCounter done;

    for (const QByteArray &document : {fixture("truncated.xml"), QByteArray("not xml at all")}) {
        // A new parser for each document keeps entries of the first out of the second.
        ExchangeRateFeedParser parser;
        EXPECT_FALSE(parser.parse(document, store));
    }

    EXPECT_EQ(ratePerEuro("USD"), 1.1915);
    EXPECT_EQ(ratePerEuro("JPY"), 143.0);
    // setUpCurrencies cleared the flag, and a rejected document must not set it.
    EXPECT_FALSE(store.exchangeRateIsUpToDate);
    EXPECT_EQ(done.countAfterEvents(), 0);
}

TEST(CurrencyFeed, RateTextIsReadOnlyInTheFeedsNotation)
{
    struct Case
    {
        const char *text;
        std::optional<double> rate;
    };
    const Case cases[] = {
        {"1.1915", 1.1915},       {"143", 143.0},          {"0.0001", 0.0001},
        {"1,1915", std::nullopt}, {"1,500", std::nullopt}, {"", std::nullopt},
        {"0", std::nullopt},      {"-1", std::nullopt},    {"inf", std::nullopt},
        {"nan", std::nullopt},    {"1e999", std::nullopt}, {"abc", std::nullopt},
    };
    // With a decimal comma locale pinned, a reader that followed the user's locale would accept
    // "1,1915" as 1.1915, where nullopt is expected.
    const FakeLocaleProvider german{QLocale(QStringLiteral("de_DE"))};
    const ScopedLocaleProvider pinned(german);
    for (const Case &c : cases)
        EXPECT_EQ(ExchangeRateFeedParser::readRate(QString::fromLatin1(c.text)), c.rate) << c.text;
}
