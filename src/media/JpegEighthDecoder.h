#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

// A JPEG decoded at one eighth of its size a side (rounded up) from the mean of each 8 × 8
// block alone, as a thumbnail needs it: the other coefficients are skipped, not decoded, which
// takes about half the time of the general decoder's reduced decode. Only baseline JPEGs of one
// interleaved grey or YCbCr scan are taken; anything else, and any damage, gives a null image,
// for the caller to decode the file the ordinary way. The picture is as stored, before any
// orientation tag is applied.
namespace JpegEighthDecoder {

QImage decode(QByteArrayView data);
QImage decodeFile(const QString &path);

} // namespace JpegEighthDecoder
