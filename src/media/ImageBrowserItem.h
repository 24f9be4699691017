#pragma once

#include <QImage>
#include <QString>
#include <QUrl>

// One picture of a media source as the dialog's browser shows it. Keeps no picture: the
// file is decoded anew whenever one is asked for, so the browser holds only thumbnails.
class ImageBrowserItem
{
public:
    ImageBrowserItem() = default;
    explicit ImageBrowserItem(const QUrl &url, const QString &name = QString())
        : m_url(url), m_name(name)
    {
    }

    QUrl URL() const { return m_url; }
    QString imageUID() const { return m_url.toString(); }
    // The file's picture at its own pixel size; null when it cannot be read or decoded.
    QImage image() const;
    // The name, else the file's name, else "": never null.
    QString imageTitle() const;

private:
    QUrl m_url;
    QString m_name;
};
