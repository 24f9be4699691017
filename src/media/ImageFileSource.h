#pragma once

#include "media/FileOrigin.h"

#include <QByteArray>
#include <QImage>
#include <QMutex>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariantMap>

// The image source of one file: made once from a file URL when the file holds a picture of a
// type a reader can name, with the properties of its first image read once. A preview job in
// the background and the main thread may use it at the same time: one lock guards the
// one-time work, so only one source is ever made and none is lost. Every read opens the file
// through the check for its origin.
class ImageFileSource
{
public:
    explicit ImageFileSource(const QUrl &url = QUrl(), FileOrigin origin = FileOrigin::Outside);
    Q_DISABLE_COPY_MOVE(ImageFileSource)

    QUrl url() const { return m_url; }
    // True when the source exists or could be made now; a failed attempt is tried again.
    [[nodiscard]] bool createImageSource();
    // True when the properties are held or could be read now.
    [[nodiscard]] bool loadMetadata();
    QVariantMap imageProperties() const;
    // Pixel width and height from the properties (loaded first); 0 when they cannot be read.
    int pixelsWide();
    int pixelsHigh();
    // A preview at most `maxPixels` on its longer side; null without a source.
    QImage thumbnail(int maxPixels);

    // Keys of imageProperties().
    static QString pixelWidthKey();
    static QString pixelHeightKey();

private:
    const QUrl m_url;
    const FileOrigin m_origin;
    mutable QMutex m_mutex;
    QString m_path;
    QByteArray m_format;
    QVariantMap m_properties;
};
