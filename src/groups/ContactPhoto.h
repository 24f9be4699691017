#pragma once

#include <QImage>
#include <QString>

// A contact's `photo`: the Base64 text, without line breaks, of a TIFF picture of 100 × 100
// points; the empty text stands for none.
namespace ContactPhoto {

constexpr int Side = 100;

// The empty text for a null picture or one that yields no TIFF data.
QString encode(const QImage &image);
// Null for the empty text and for text that is not strict Base64 (a line break included) or
// not a picture.
QImage decode(const QString &photo);

// The picture in the file, filling the photo square and cropped; null when it is no picture.
QImage fromFile(const QString &path);
// A picture's file bytes fitted whole into the photo square; null when they are no picture.
QImage fittedFromData(const QByteArray &data);

} // namespace ContactPhoto
