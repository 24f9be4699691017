/*
 * Checks that text written in pieces reaches a device as the UTF-8 of the whole, and that finish()
 * reports a write the device refused.
 */
#include "exchange/BufferedTextWriter.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace {

// A device that takes only so many bytes in all.
class FullDevice : public QBuffer
{
public:
    explicit FullDevice(qint64 room) : m_room(room) {}

protected:
    qint64 writeData(const char *data, qint64 size) override
    {
        // With room for 100 bytes, a first write of 64 is taken whole, a second gets 36 and a
        // third gets -1, so both a short write and an error occur.
        const qint64 taken = qMin(size, m_room - this->size());
        return taken <= 0 ? -1 : QBuffer::writeData(data, taken);
    }

private:
    qint64 m_room;
};

} // namespace

TEST(BufferedTextWriter, PiecesArriveAsUtf8InOrderWhateverTheBlockSize)
{
    // Holds a null string, characters of two, three and four bytes, and a piece of 900 bytes that
    // exceeds the smaller blocks.
    const QStringList pieces = {QStringLiteral("plain,"), QString(),
                                QStringLiteral("Caf\u00e9 \u20ac \U0001F600\n"),
                                QString(300, QChar(0x4e2d)), QStringLiteral("end\n")};
    QString whole;
    for (const QString &piece : pieces)
        whole += piece;
    for (const qsizetype block :
         {qsizetype(1), qsizetype(64), qsizetype(100), qsizetype(1) << 20}) {
        SCOPED_TRACE(block);
        QBuffer device;
        device.open(QIODevice::WriteOnly);
        BufferedTextWriter out(device, block);
        for (const QString &piece : pieces)
            out.write(piece);
        EXPECT_TRUE(out.finish());
        EXPECT_EQ(device.data(), whole.toUtf8());
    }
}

TEST(BufferedTextWriter, ARefusedWriteIsReportedAtTheEnd)
{
    FullDevice device(100);
    device.open(QIODevice::WriteOnly);
    BufferedTextWriter out(device, 64);
    // Offers 200 bytes to a device with room for 100.
    for (int i = 0; i < 20; ++i)
        out.write(QStringLiteral("0123456789"));
    EXPECT_FALSE(out.finish());
}
