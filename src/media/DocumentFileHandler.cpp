/*
 * Makes previews of files and pictures at the thumbnail size. Files go through FilePreview with
 * the icon as fallback, pictures through ProportionalScaling, and the instance keeps the latest
 * result.
 */
#include "media/DocumentFileHandler.h"

#include "media/FilePreview.h"
#include "media/ProportionalScaling.h"

#include <cmath>

QImage DocumentFileHandler::getThumbnailFromFile2(const QString &path, const QSizeF &size,
                                                  bool asIcon, FileOrigin origin)
{
    // A size counts as empty when either side is zero or less.
    if (path.isEmpty() || size.isEmpty())
        return QImage();
    // Rounded up so that a fraction never shrinks the box: 149.2 gives 150.
    const QSize box(int(std::ceil(size.width())), int(std::ceil(size.height())));
    // A folder has no content to show: its icon.
    const QImage preview = FilePreview::thumbnail(path, origin, box, asIcon);
    return preview.isNull() ? FilePreview::icon(path, box) : preview;
}

void DocumentFileHandler::cacheTheDocument(const QUrl &url, const QString &itemID)
{
    Q_UNUSED(itemID)
    sourceFileURL = url;
    // An empty URL is kept, but the previous thumbnail stays.
    if (url.isEmpty())
        return;
    // The file the user picked or dropped, before it is copied in.
    thumbnail = getThumbnailFromFile2(url.toLocalFile(), thumbNailSize, false, FileOrigin::Outside);
}

void DocumentFileHandler::createThumbnail(const QImage &image)
{
    thumbnail = imageByScalingProportionallyToSize(thumbNailSize, image);
}

QImage DocumentFileHandler::imageByScalingProportionallyToSize(const QSizeF &size,
                                                               const QImage &source)
{
    return ProportionalScaling::imageByScalingProportionallyToSize(source, size);
}
