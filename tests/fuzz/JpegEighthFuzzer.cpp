// Feeds arbitrary bytes to the decoder of JPEGs at one eighth. Beyond never crashing, a picture
// it gives must have one eighth of the size the file's header states.

#include "media/JpegEighthDecoder.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QImage picture = JpegEighthDecoder::decode(bytes);
    if (picture.isNull())
        return 0;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QSize stored = QImageReader(&buffer, "jpeg").size();
    if (picture.size() != QSize((stored.width() + 7) / 8, (stored.height() + 7) / 8))
        std::abort();
    return 0;
}
