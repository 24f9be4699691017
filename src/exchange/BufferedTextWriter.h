#pragma once

#include <QByteArray>
#include <QStringEncoder>
#include <QStringView>

class QIODevice;

// Text to a device as UTF-8 in large blocks: each piece is encoded straight into one buffer,
// which goes to the device whenever it fills, so a file is never held whole in memory.
class BufferedTextWriter
{
public:
    explicit BufferedTextWriter(QIODevice &device, qsizetype blockBytes = 1 << 20);

    void write(QStringView text);
    // Sends what is left in the buffer: false when the device refused any bytes.
    [[nodiscard]] bool finish();

private:
    void sendBlock();

    QIODevice &m_device;
    QStringEncoder m_encoder{QStringEncoder::Utf8};
    QByteArray m_buffer;
    qsizetype m_used = 0;
    bool m_failed = false;
};
