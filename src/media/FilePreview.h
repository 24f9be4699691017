#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QMimeData;

// The program's one previewer of files: pictures decoded at the size they are shown, the first
// page of a PDF, the opening lines of a text file, else the file type's icon. Everything but
// icon() may run on any thread.
namespace FilePreview {

// Full decodes may allocate this much (Qt's own limit of 128 MB refuses a 50-megapixel photo);
// a header claiming more is refused before decoding starts.
constexpr int DecodeLimitMegabytes = 512;

// The picture stored in the file at its own size, turned upright by its orientation tag; a
// null image when the file holds none or claims more pixels than the decode limit allows.
QImage readImage(const QString &path);

// The picture of image data (as a drop brings it), with the same limits.
QImage readImageData(const QByteArray &data);

// The picture decoded straight to the size that fits `box` (pixels), never enlarged, turned
// upright. A null image when the file holds no picture.
QImage decodeImage(const QString &path, const QSize &box);

// The pixel size of the picture in the file as shown (orientation applied), read from its
// header; invalid when there is no picture.
QSize pixelSize(const QString &path);

// A thumbnail of the file's content that fits `maxSize` points: a picture, the first page of
// a PDF or the first lines of a text file; null for other files. `asIcon` frames it as an icon.
// The image carries `devicePixelRatio`.
QImage thumbnail(const QString &path, const QSize &maxSize, bool asIcon = false,
                 qreal devicePixelRatio = 1.0);

// The icon of the file's type at exactly `size` points: the desktop theme's icon when there is
// one (main thread only), else a drawn page with the file's extension.
QImage icon(const QString &path, const QSize &size, qreal devicePixelRatio = 1.0);

// thumbnail(), else icon().
QImage thumbnailOrIcon(const QString &path, const QSize &size, bool asIcon = false,
                       qreal devicePixelRatio = 1.0);

// True when the path's extension names an image type.
bool isImagePath(const QString &path);

} // namespace FilePreview
