#pragma once

#include "exchange/ZipDeviceIO.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <vector>

// Reads a zip archive entry by entry, in archive order. Each entry is read where the
// iteration stands (two entries may share a name), in chunks, and its byte count must match
// what its header claims. Raises ZipFailure.
class ZipReader
{
public:
    struct Entry
    {
        QString name;
        // The uncompressed size its header claims.
        quint64 size = 0;
        quint64 compressedSize = 0;
        quint32 crc = 0;
    };
    // Where an entry's header lies, to come back to it without searching by name.
    struct Position
    {
        quint64 directoryOffset = 0;
        quint64 index = 0;
    };
    // Receives each chunk; returns false to stop reading.
    using Sink = std::function<bool(const char *data, qint64 size)>;

    explicit ZipReader(const QString &path);
    ~ZipReader();

    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;

    // Moves to the first entry, or the next; false when there is none.
    bool first();
    bool next();
    const Entry &current() const { return m_current; }
    Position position() const;
    void goTo(const Position &position);

    // Streams the current entry to `sink`; false when the sink stopped it.
    [[nodiscard]] bool read(const Sink &sink);
    // The current entry whole; raises EntryTooLarge when it claims or has more than
    // `maxSize` bytes.
    QByteArray readAll(quint64 maxSize);

private:
    void loadCurrent();

    QString m_path;
    QFile m_file;
    ZipDeviceIO::Channel m_channel{&m_file, QString()};
    void *m_unzip = nullptr;
    quint64 m_entryCount = 0;
    Entry m_current;
    std::vector<char> m_buffer;
};
