#pragma once

#include "media/ScalingGeometry.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <optional>

// Scaling, encoding and writing of pictures, and previews of files. A picture's size in points
// is its pixel size divided by its devicePixelRatio; every picture made here has one pixel a
// point. Each operation returns something new and leaves its source alone; none keeps state,
// so they serve the main thread and background work alike.
namespace ProportionalScaling {

using ScalingGeometry::BitmapFileType;
using ScalingGeometry::ScalingMode;
using ScalingGeometry::SizingFlag;
using ScalingGeometry::SizingMode;

// The size of `image` in points.
QSizeF pointSize(const QImage &image);

// Writes the picture as JPEG at quality 50, whatever the file's name says, flattened on white.
// The file is replaced whole or not at all: false (and the old file untouched) on failure. It
// is not synced to disk, as what is written this way are thumbnails, which can be made again.
[[nodiscard]] bool writeToFile(const QImage &image, const QUrl &url);
// `beforeRename` as AtomicFile::writeUnsynced has it.
[[nodiscard]] bool
writeToFilePath(const QImage &image, const QString &path,
                const std::function<std::optional<QString>(int fd)> &beforeRename = {});
// The bytes those two write: JPEG at quality 50, flattened on white; empty for no picture.
QByteArray writtenJPEGData(const QImage &image);

BitmapFileType fileTypeForFile(const QString &path);

// A canvas of exactly `size` with the picture fitted and centred, the bands transparent; a
// null image for a null source.
QImage imageByScalingProportionallyToSize(const QImage &image, const QSizeF &size);
QImage pdfImageByScalingProportionallyToSize(const QImage &image, const QSizeF &size);

// The picture in a bitmap of one pixel a point: its point size truncated to whole pixels.
struct BitmapImageRep
{
    QImage bitmap;
    // The size in points the bitmap stands for (not truncated).
    QSizeF size;
};
BitmapImageRep unscaledBitmapImageRep(const QImage &image);

// The picture scaled to the height of `size`, its width following (see ScalingGeometry).
QImage imageByBestFitForSize(const QImage &image, const QSizeF &size);
// The picture scaled to cover `size`, nothing cut away.
QImage imageByScalingAndCroppingForSize(const QImage &image, const QSizeF &size);

QByteArray PNGData(const QImage &image);
// JPEG at quality 100, flattened on white.
QByteArray JPEGData(const QImage &image);

QImage resizedToSize(const QImage &image, const QSizeF &size, ScalingMode mode);
QImage resizedToSize(const QImage &image, const QSizeF &size, ScalingMode mode, SizingMode sizing);

// A thumbnail of the file's content within `size`, else its type's icon at exactly `size`;
// null without a path. The path is a record's: read through CheckedDocumentFile.
QImage imageWithPreviewOfFileAtPath(const QString &path, const QSizeF &size, bool asIcon);
// The picture stored in the file at its own size, else its preview as above.
QImage imageAtPath(const QString &path, const QSizeF &size, bool asIcon);
// True when the path's extension names an image type and, when `extension` is given, the
// lower-cased extension contains it.
bool isAnImageAtPath(const QString &path, const std::optional<QString> &extension = {});

} // namespace ProportionalScaling
