/*
 * Draws pictures onto fresh transparent canvases of one pixel a point, encodes them, writes them
 * to disk and falls back on file previews. For scaling, the source's point size and the wanted
 * size go to ScalingGeometry, and the sizes or rectangles it answers with are painted here. Sizes
 * in points are rounded up to whole pixels, except in unscaledBitmapImageRep, which truncates.
 * Failure travels as a null image or empty bytes, so a null source passes through scaling and
 * encoding and ends as false when written.
 */
#include "media/ProportionalScaling.h"

#include "media/FilePreview.h"
#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QDebug>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

#include <cmath>

namespace ProportionalScaling {

namespace {

constexpr int kWriteQuality = 50;
constexpr int kJPEGDataQuality = 100;

QSize canvasPixels(const QSizeF &points)
{
    // Rounded up so that no part of the drawing falls off the edge: 30.2 x 20 points take 31 x 20
    // pixels, the last column only partly covered.
    return QSize(int(std::ceil(points.width())), int(std::ceil(points.height())));
}

QImage transparentCanvas(const QSizeF &points)
{
    const QSize pixels = canvasPixels(points);
    if (pixels.isEmpty())
        return QImage();
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage is uninitialised, so without the fill the bands around a fitted picture would
    // show leftover memory.
    canvas.fill(Qt::transparent);
    return canvas;
}

// JPEG has no transparency: Qt would turn transparent pixels black, so they become white.
QImage flattenedOnWhite(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    flat.setDevicePixelRatio(image.devicePixelRatio());
    return flat;
}

QByteArray encoded(const QImage &image, const char *format, int quality)
{
    QByteArray data;
    if (image.isNull())
        return data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    // A failed write may leave part of a file in the buffer; it is cleared so that callers need
    // only test for emptiness.
    if (!writer.write(image))
        data.clear();
    return data;
}

void logWriteError(const QString &details, const QString &description)
{
    qWarning().noquote() << QStringLiteral(" error => %1 ").arg(details);
    qWarning().noquote() << QStringLiteral(" error => %1 ").arg(description);
}

// Draws the whole picture into `target` of a new transparent canvas of `canvasSize` points.
QImage drawnInto(const QImage &image, const QSizeF &canvasSize, const QRectF &target)
{
    QImage canvas = transparentCanvas(canvasSize);
    if (canvas.isNull())
        return canvas;
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target is in points, which are pixels on this canvas, while the source rectangle is in
    // the picture's own pixels, so a picture of any ratio is drawn whole.
    painter.drawImage(target, image, QRectF(image.rect()));
    return canvas;
}

} // namespace

QSizeF pointSize(const QImage &image)
{
    return image.deviceIndependentSize();
}

bool writeToFile(const QImage &image, const QUrl &url)
{
    if (!url.isLocalFile()) {
        logWriteError(url.toString(), QStringLiteral("not a local file"));
        return false;
    }
    return writeToFilePath(image, url.toLocalFile());
}

bool writeToFilePath(const QImage &image, const QString &path,
                     const std::function<std::optional<QString>(int fd)> &beforeRename)
{
    // Encoded before the file is touched: a null picture gives no bytes and leaves the old file as
    // it was.
    const QByteArray jpeg = writtenJPEGData(image);
    if (jpeg.isEmpty()) {
        logWriteError(path, QStringLiteral("no picture to write"));
        return false;
    }
    // What is written this way are thumbnails, made again from their documents when lost.
    if (const std::optional<QString> error =
            AtomicFile::writeUnsyncedTelling(path, jpeg, beforeRename)) {
        logWriteError(path, *error);
        return false;
    }
    return true;
}

QByteArray writtenJPEGData(const QImage &image)
{
    return encoded(flattenedOnWhite(image), "jpeg", kWriteQuality);
}

BitmapFileType fileTypeForFile(const QString &path)
{
    return ScalingGeometry::fileTypeForFile(path);
}

QImage imageByScalingProportionallyToSize(const QImage &image, const QSizeF &size)
{
    if (image.isNull() || size.isEmpty())
        return QImage();
    return drawnInto(image, size, ScalingGeometry::proportionalDrawRect(pointSize(image), size));
}

QImage pdfImageByScalingProportionallyToSize(const QImage &image, const QSizeF &size)
{
    return imageByScalingProportionallyToSize(image, size);
}

BitmapImageRep unscaledBitmapImageRep(const QImage &image)
{
    const QSizeF points = pointSize(image);
    BitmapImageRep rep{QImage(), points};
    // A picture of 101 x 51 pixels at ratio 2 is 50.5 x 25.5 points: the bitmap becomes 50 x 25
    // and the drawing starts at y = -0.5, while the size reported stays 50.5 x 25.5.
    const QSize pixels(int(points.width()), int(points.height()));
    if (image.isNull() || pixels.isEmpty())
        return rep;
    rep.bitmap = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    rep.bitmap.fill(Qt::transparent);
    QPainter painter(&rep.bitmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Anchored at the lower left, as the picture is drawn at (0, 0) of a bitmap whose origin is
    // there: the fraction cut away by truncation is the top's.
    painter.drawImage(QRectF(QPointF(0, pixels.height() - points.height()), points), image,
                      QRectF(image.rect()));
    return rep;
}

QImage imageByScalingAndCroppingForSize(const QImage &image, const QSizeF &size)
{
    if (image.isNull() || size.isEmpty())
        return QImage();
    // The canvas takes the covering size, not `size`, so the result can be larger than asked in
    // one direction.
    const QSizeF result = ScalingGeometry::coverSize(pointSize(image), size);
    return drawnInto(image, result, QRectF(QPointF(0, 0), result));
}

QImage imageByBestFitForSize(const QImage &image, const QSizeF &size)
{
    if (image.isNull() || size.isEmpty())
        return QImage();
    return imageByScalingAndCroppingForSize(image,
                                            ScalingGeometry::bestFitTarget(pointSize(image), size));
}

QByteArray PNGData(const QImage &image)
{
    // PNG loses nothing at any setting; -1 leaves the compression to Qt.
    return encoded(image, "png", -1);
}

QByteArray JPEGData(const QImage &image)
{
    return encoded(flattenedOnWhite(image), "jpeg", kJPEGDataQuality);
}

QImage resizedToSize(const QImage &image, const QSizeF &size, ScalingMode mode)
{
    return resizedToSize(image, size, mode,
                         SizingMode(SizingFlag::AlwaysRequestedSize) | SizingFlag::WholeSource);
}

QImage resizedToSize(const QImage &image, const QSizeF &size, ScalingMode mode, SizingMode sizing)
{
    if (image.isNull() || size.isEmpty())
        return QImage();
    const QSizeF source = pointSize(image);
    const ScalingGeometry::ResizePlan plan =
        ScalingGeometry::resizePlan(source, size, mode, sizing);
    QImage canvas = transparentCanvas(plan.resultSize);
    if (canvas.isNull())
        return canvas;
    // What of the source rectangle lies outside the picture draws nothing: the bands of fit.
    const ScalingGeometry::ClippedDraw draw = ScalingGeometry::clipToSource(
        QRectF(QPointF(0, 0), plan.resultSize), plan.sourceRect, source);
    // No overlap is not a failure: the canvas is returned empty but not null.
    if (draw.source.isEmpty())
        return canvas;
    const qreal ratio = image.devicePixelRatio();
    // The plan is in points but drawImage wants source pixels: at ratio 2, a source at (10, 0) of
    // 50 x 40 points becomes (20, 0) of 100 x 80.
    const QRectF sourcePixels(draw.source.topLeft() * ratio, draw.source.size() * ratio);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Source mode writes the picture's colour and alpha as they are instead of blending them with
    // the canvas.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(draw.target, image, sourcePixels);
    return canvas;
}

QImage imageWithPreviewOfFileAtPath(const QString &path, const QSizeF &size, bool asIcon)
{
    if (path.isEmpty())
        return QImage();
    return FilePreview::thumbnailOrIcon(path, FileOrigin::Record, canvasPixels(size), asIcon);
}

QImage imageAtPath(const QString &path, const QSizeF &size, bool asIcon)
{
    if (path.isEmpty())
        return QImage();
    const QImage stored = FilePreview::readImage(path, FileOrigin::Record);
    return stored.isNull() ? imageWithPreviewOfFileAtPath(path, size, asIcon) : stored;
}

bool isAnImageAtPath(const QString &path, const std::optional<QString> &extension)
{
    // A part is enough: "jp" lets both jpg and jpeg through. Only the path's side is lower-cased,
    // so `extension` is to be given in lower case.
    if (extension && !QFileInfo(path).suffix().toLower().contains(*extension))
        return false;
    return FilePreview::isImagePath(path);
}

} // namespace ProportionalScaling
