#pragma once

#include "media/FileOrigin.h"
#include "platform/CheckedFile.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// The program's one previewer of files: pictures decoded at the size they are shown, the first
// page of a PDF, the opening lines of a text file, else the file type's icon. Everything but
// icon() may run on any thread. They read only files that a check opened (CheckedFile): a
// record's through CheckedDocumentFile, any other through CheckedSourceFile.
namespace FilePreview {

// Full decodes may allocate this much (Qt's own limit of 128 MB refuses a 50-megapixel photo);
// a header claiming more is refused before decoding starts.
constexpr int DecodeLimitMegabytes = 512;

// The picture stored in the file at its own size, turned upright by its orientation tag; a
// null image when the file holds none or claims more pixels than the decode limit allows.
QImage readImage(const CheckedFile &file);

// The picture of image data (as a drop brings it), with the same limits.
QImage readImageData(const QByteArray &data);

// The picture decoded straight to the size that fits `box` (pixels), never enlarged, turned
// upright. A null image when the file holds no picture.
QImage decodeImage(const CheckedFile &file, const QSize &box);

// The pixel size of the picture in the file as shown (orientation applied), read from its
// header; invalid when there is no picture.
QSize pixelSize(const CheckedFile &file);

// A thumbnail of the file's content that fits `maxSize` points: a picture, the first page of
// a PDF or the first lines of a text file; null for other files. `asIcon` frames it as an icon.
// The image carries `devicePixelRatio`.
QImage thumbnail(const CheckedFile &file, const QSize &maxSize, bool asIcon = false,
                 qreal devicePixelRatio = 1.0);

// The icon of the file's type at exactly `size` points: the desktop theme's icon when there is
// one (main thread only), else a drawn page with the file's extension. Only the name is looked
// at, never the file.
QImage icon(const QString &path, const QSize &size, qreal devicePixelRatio = 1.0);

// thumbnail(), else icon(); the icon alone when there is no file.
QImage thumbnailOrIcon(const std::optional<CheckedFile> &file, const QString &path,
                       const QSize &size, bool asIcon = false, qreal devicePixelRatio = 1.0);

// The same, for the file at `path` opened through the check for its origin: what the check
// refuses reads as a file without content.
QImage readImage(const QString &path, FileOrigin origin);
QImage decodeImage(const QString &path, FileOrigin origin, const QSize &box);
QImage thumbnail(const QString &path, FileOrigin origin, const QSize &maxSize, bool asIcon = false,
                 qreal devicePixelRatio = 1.0);
QImage thumbnailOrIcon(const QString &path, FileOrigin origin, const QSize &size,
                       bool asIcon = false, qreal devicePixelRatio = 1.0);

// True when the path's extension names an image type.
bool isImagePath(const QString &path);

} // namespace FilePreview
