/*
 * Fetches the rate document over HTTP and passes its bytes, with the shared store, to the parser.
 * retrieveExchangeRates only starts the request; downloadFinished runs when the reply ends, failed
 * or not. The address is built for each request, so a changed endpoint counts from the next
 * download on.
 */
#include "app/ExchangeRateFeed.h"

#include "model/ExchangeRateFeedParser.h"
#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
const QString documentPath = QStringLiteral("/stats/eurofxref/eurofxref-daily.xml");
} // namespace

QUrl ExchangeRateFeed::defaultEndpoint()
{
    return QUrl(QStringLiteral("http://www.ecb.europa.eu"));
}

ExchangeRateFeed::ExchangeRateFeed(QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_endpoint(defaultEndpoint())
{
}

QUrl ExchangeRateFeed::documentUrl() const
{
    QUrl url = m_endpoint;
    QString base = url.path();
    // The document path begins with a slash, so a base of "/mirror/" is cut to "/mirror" first,
    // and a bare "/" to nothing.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + documentPath);
    return url;
}

void ExchangeRateFeed::retrieveExchangeRates()
{
    QNetworkRequest request(documentUrl());
    // Each download asks the server anew rather than reusing a cached day's rates.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    QNetworkReply *const reply = m_network->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { downloadFinished(reply); });
}

void ExchangeRateFeed::downloadFinished(QNetworkReply *reply)
{
    // Deferred, because this runs inside the reply's own finished signal and still reads from it
    // below.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        NotificationCenter::defaultCenter().postOnMainThread(Notifications::ExchangeRateParserDone);
        return;
    }
    ExchangeRateFeedParser parser;
    // a rejected feed keeps the rates as they were, as a failed download does
    (void)parser.parse(reply->readAll(), Store::shared());
}
