/*
 * Converts contact photos between pictures and the Base64 text kept in the record, and brings new
 * pictures to the photo square. A failure at any step gives the empty text or a null image, so
 * callers test the result.
 */
#include "groups/ContactPhoto.h"

#include "media/ProportionalScaling.h"
#include "media/RowImageLoader.h"
#include "platform/CheckedSourceFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

namespace ContactPhoto {

QString encode(const QImage &image)
{
    if (image.isNull())
        return QString();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // Qt writes TIFF through an image format plugin; where that is not installed, write() fails
    // and the result is the empty text.
    QImageWriter writer(&buffer, "tiff");
    if (!writer.write(image))
        return QString();
    // toBase64() puts in no line breaks, which the strict decoding in decode() would refuse.
    return QString::fromLatin1(data.toBase64());
}

QImage decode(const QString &photo)
{
    // Asks for 200 × 200 pixels, twice the side in points, to stay sharp on high-density displays.
    return RowImageLoader::decodeBase64(photo, QSize(Side, Side) * 2,
                                        RowImageLoader::Base64Decoding::Strict);
}

QImage fromFile(const QString &path)
{
    const std::optional<CheckedSourceFile> file = CheckedSourceFile::open(path);
    if (!file)
        return QImage();
    QImageReader reader(&file->file());
    // Must be set before read(): it applies the orientation stored in the file, so the crop below
    // works on the upright picture.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return QImage();
    return ProportionalScaling::resizedToSize(image, QSizeF(Side, Side),
                                              ProportionalScaling::ScalingMode::Fill);
}

QImage fittedFromData(const QByteArray &data)
{
    const QImage image = QImage::fromData(data);
    if (image.isNull())
        return QImage();
    return ProportionalScaling::resizedToSize(image, QSizeF(Side, Side),
                                              ProportionalScaling::ScalingMode::Fit);
}

} // namespace ContactPhoto
