/*
 * Collects encoded text in one buffer and hands it on in blocks. A refused block only sets
 * m_failed, which finish() reports, so finish() has to be the last call.
 */
#include "exchange/BufferedTextWriter.h"

#include <QIODevice>

BufferedTextWriter::BufferedTextWriter(QIODevice &device, qsizetype blockBytes)
    : m_device(device), m_buffer(qMax<qsizetype>(blockBytes, 64), Qt::Uninitialized)
{
}

void BufferedTextWriter::write(QStringView text)
{
    // An upper bound, not the exact size, so a block may go out before it is quite full.
    const qsizetype needed = m_encoder.requiredSpace(text.size());
    if (m_used + needed > m_buffer.size()) {
        sendBlock();
        if (needed > m_buffer.size())
            m_buffer.resize(needed);
    }
    char *const start = m_buffer.data();
    m_used = m_encoder.appendToBuffer(start + m_used, text) - start;
}

bool BufferedTextWriter::finish()
{
    sendBlock();
    return !m_failed;
}

void BufferedTextWriter::sendBlock()
{
    // After a refusal the file is thrown away, so nothing more need reach it.
    if (m_used > 0 && !m_failed)
        m_failed = m_device.write(m_buffer.constData(), m_used) != m_used;
    m_used = 0;
}
