#pragma once

#include <QObject>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Downloads the daily euro reference-rate document and hands it to the feed parser.
// Nothing starts a download on its own; the built-in rates stay in force until one ends.
class ExchangeRateFeed : public QObject
{
    Q_OBJECT
public:
    static QUrl defaultEndpoint();

    explicit ExchangeRateFeed(QObject *parent = nullptr);

    // The server (scheme, host and optional base path) the document's path is added to.
    QUrl endpoint() const { return m_endpoint; }
    void setEndpoint(const QUrl &endpoint) { m_endpoint = endpoint; }
    QUrl documentUrl() const;

    // Starts one download. When it fails, only ExchangeRateParserDone is posted.
    void retrieveExchangeRates();

private:
    void downloadFinished(QNetworkReply *reply);

    QNetworkAccessManager *m_network = nullptr;
    QUrl m_endpoint;
};
