#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QMimeData;

// What a drop onto a picture well brings, apart from the well: whether a picture can be made
// of it, the file it names and the picture the well then shows.
namespace ImageDrops {

// The preview of a dropped file that is no picture, and the icon when it has no preview.
inline constexpr QSize FilePreviewSize{100, 140};
inline constexpr QSize FileIconSize{128, 128};

// True when the drag carries picture data or names a file whose extension is an image type.
bool canMakeImage(const QMimeData *mime);

// The path of the first local file the drag names; null when it names none.
QString droppedFilePath(const QMimeData *mime);

// The picture of the drag, decoded to fit `box` pixels when it comes from a file; null when
// none can be made.
QImage imageFromMimeData(const QMimeData *mime, const QSize &box);

// What the well shows for a file that is no picture: its thumbnail centred on a canvas of
// FilePreviewSize, else its icon at FileIconSize.
QImage previewOfDroppedFile(const QString &path, qreal devicePixelRatio = 1.0);

} // namespace ImageDrops
