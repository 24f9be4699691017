#pragma once

#include "media/FileOrigin.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QUrl>

// Makes the preview of a file, or of a picture, that a dialog is about to store as a
// document. The file itself is never read into memory here: it is copied when stored.
class DocumentFileHandler
{
public:
    // The largest size of a file's preview and the exact size of a picture's.
    static constexpr QSizeF DefaultThumbnailSize{150, 210};

    QSizeF thumbNailSize = DefaultThumbnailSize;
    QUrl sourceFileURL;
    // Free slots for the caller; the handler never reads them.
    QUrl fileURL;
    QUrl thumbnailURL;
    // The last preview made.
    QImage thumbnail;

    // The file's preview within `size` (a picture, the first page of a PDF, the opening of a
    // text), else its type's icon stretched to exactly `size`; null without a path.
    static QImage getThumbnailFromFile2(const QString &path, const QSizeF &size, bool asIcon,
                                        FileOrigin origin);
    // Keeps the URL and makes its preview. `itemID` is not used.
    void cacheTheDocument(const QUrl &url, const QString &itemID = QString());
    // The picture fitted into a canvas of exactly the thumbnail size.
    void createThumbnail(const QImage &image);
    // A canvas of exactly `size` with the picture fitted and centred; null for a null picture.
    static QImage imageByScalingProportionallyToSize(const QSizeF &size, const QImage &source);
};
