/*
 * Reads a drag's mime data for a path, a picture or a preview. droppedFilePath supplies the file
 * to both canMakeImage and imageFromMimeData. The latter tries that file, then the drag's image
 * object, then its encoded bytes, moving on whenever a source yields a null picture. canMakeImage
 * decodes nothing, so its yes can still end in a null picture.
 */
#include "media/ImageDrops.h"

#include "media/FilePreview.h"

#include <QMimeData>
#include <QPainter>
#include <QUrl>

namespace ImageDrops {

namespace {

// Encoded picture data another program may offer instead of a file.
QByteArray encodedImageData(const QMimeData *mime)
{
    const QStringList formats = mime->formats();
    for (const QString &format : formats) {
        // The first image format in the drag's own order is taken, even if its data proves empty.
        if (format.startsWith(QLatin1String("image/")))
            return mime->data(format);
    }
    return QByteArray();
}

} // namespace

bool canMakeImage(const QMimeData *mime)
{
    if (!mime)
        return false;
    if (mime->hasImage())
        return true;
    const QString path = droppedFilePath(mime);
    return !path.isNull() && FilePreview::isImagePath(path);
}

QString droppedFilePath(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls())
        return QString();
    const QList<QUrl> urls = mime->urls();
    for (const QUrl &url : urls) {
        // Links that are not local files are skipped, so a web link followed by a file still gives
        // the file.
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return QString();
}

QImage imageFromMimeData(const QMimeData *mime, const QSize &box)
{
    if (!mime)
        return QImage();
    const QString path = droppedFilePath(mime);
    if (!path.isNull() && FilePreview::isImagePath(path)) {
        const QImage picture = FilePreview::decodeImage(path, FileOrigin::Outside, box);
        if (!picture.isNull())
            return picture;
    }
    if (mime->hasImage()) {
        const QImage picture = qvariant_cast<QImage>(mime->imageData());
        if (!picture.isNull())
            return picture;
    }
    const QByteArray encoded = encodedImageData(mime);
    return encoded.isEmpty() ? QImage() : FilePreview::readImageData(encoded);
}

QImage previewOfDroppedFile(const QString &path, qreal devicePixelRatio)
{
    const QImage thumbnail =
        FilePreview::thumbnail(path, FileOrigin::Outside, FilePreviewSize, false, devicePixelRatio);
    if (thumbnail.isNull())
        return FilePreview::icon(path, FileIconSize, devicePixelRatio);
    // The well lays the preview out at 100 × 140 points; the thumbnail keeps its proportions
    // inside that frame instead of being stretched to it.
    const QSize pixels(qRound(FilePreviewSize.width() * devicePixelRatio),
                       qRound(FilePreviewSize.height() * devicePixelRatio));
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // At a ratio of 2 the canvas is 200 × 280 pixels, and a thumbnail of 200 × 150 lands at (0,
    // 65).
    const QPoint origin((pixels.width() - thumbnail.width()) / 2,
                        (pixels.height() - thumbnail.height()) / 2);
    painter.drawImage(QRect(origin, thumbnail.size()), thumbnail);
    painter.end();
    // Set after painting: earlier, the painter would scale the origin, already in pixels, once
    // more.
    canvas.setDevicePixelRatio(devicePixelRatio);
    return canvas;
}

} // namespace ImageDrops
