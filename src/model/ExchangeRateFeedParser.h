#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

class Store;

// Posted (object nil) once a feed download has ended, whether or not it brought rates.

// Reads one document of the daily euro reference-rate feed and applies its rates to the
// store. Rates take effect only once the whole document has been read.
class ExchangeRateFeedParser
{
public:
    // Reads `document`; when it is read to its end, applies the rates to `store`, rebuilds
    // the derived rates, marks them up to date and posts ExchangeRateParserDone on the main
    // thread. A document the reader rejects changes nothing and posts nothing.
    // Returns whether the document was read to its end.
    [[nodiscard]] bool parse(const QByteArray &document, Store &store);

    // Currency code to rate text, as collected from the last document.
    const QHash<QString, QString> &xmlExchange() const { return m_xmlExchange; }

    // The rate written in the feed's own notation, when it is a usable rate per euro.
    static std::optional<double> readRate(const QString &text);

private:
    void parserDidEndDocument(Store &store) const;

    QHash<QString, QString> m_xmlExchange;
};
