/*
 * Checks the address the feed builds for its document and what a retrieval leaves in the shared
 * Store, whether the document can be read or not. Both download tests hold a CurrencyStoreGuard,
 * set EUR as the local currency and point the endpoint at a local folder, so no network is needed.
 * runUntilDone then starts the feed and returns how often it reported its end, which must be
 * exactly once either way.
 */
#include "app/ExchangeRateFeed.h"
#include "model/CurrencyStoreGuard.h"
#include "model/ExchangeRateFeedParser.h"
#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include "StowbookTestPaths.h"

namespace {
// Runs the event loop until the feed reports it has ended, or gives up after a while.
int runUntilDone(ExchangeRateFeed &feed)
{
    QObject owner;
    QEventLoop loop;
    int done = 0;
    // Observing starts before the retrieval, so an end posted from within retrieveExchangeRates is
    // counted too.
    NotificationCenter::defaultCenter().addObserver(&owner, Notifications::ExchangeRateParserDone,
                                                    [&](const Notification &) {
                                                        ++done;
                                                        loop.quit();
                                                    });
    // After ten seconds the loop ends anyway, and the returned 0 fails the caller's check instead
    // of hanging the run.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    feed.retrieveExchangeRates();
    loop.exec();
    // Anything posted twice would arrive by now.
    QCoreApplication::processEvents();
    return done;
}
} // namespace

TEST(ExchangeRateFeed, DocumentAddressIsTheEndpointPlusTheFeedPath)
{
    const QString feedPath = QStringLiteral("/stats/eurofxref/eurofxref-daily.xml");
    ExchangeRateFeed feed;
    EXPECT_EQ(feed.documentUrl().scheme(), QStringLiteral("http"));
    EXPECT_TRUE(feed.documentUrl().path().endsWith(feedPath));
    // The endpoint's trailing slash must not double the one that starts the feed path.
    feed.setEndpoint(QUrl(QStringLiteral("http://rates.example/mirror/")));
    EXPECT_EQ(feed.documentUrl(), QUrl(QStringLiteral("http://rates.example/mirror") + feedPath));
}

// The downloads below read local files: the endpoint is a folder laid out like the server.

TEST(ExchangeRateFeed, DownloadedDocumentUpdatesTheRates)
{
    CurrencyStoreGuard guard;
    Store &store = Store::shared();
    store.setUpCurrencies(QStringLiteral("EUR"));
    ExchangeRateFeed feed;
    feed.setEndpoint(QUrl::fromLocalFile(QStringLiteral(STOWBOOK_FIXTURES "/exchange")));

    EXPECT_EQ(runUntilDone(feed), 1);

    EXPECT_TRUE(store.exchangeRateIsUpToDate);
    // A rate is the value of one unit in the local currency: 1 / 1.089, about 0.918 euros for a
    // dollar.
    EXPECT_DOUBLE_EQ(store.getExchangeRateFor(QStringLiteral("USD")), 1.0 / 1.089);
}

TEST(ExchangeRateFeed, FailedDownloadOnlyReportsTheEnd)
{
    CurrencyStoreGuard guard;
    Store &store = Store::shared();
    store.setUpCurrencies(QStringLiteral("EUR"));
    ExchangeRateFeed feed;
    feed.setEndpoint(QUrl::fromLocalFile(QDir::tempPath() + QStringLiteral("/no-such-mirror")));

    EXPECT_EQ(runUntilDone(feed), 1);

    EXPECT_FALSE(store.exchangeRateIsUpToDate);
    // The rate from setUpCurrencies stays in place.
    EXPECT_DOUBLE_EQ(store.getExchangeRateFor(QStringLiteral("USD")), 1.0 / 1.1915);
}
