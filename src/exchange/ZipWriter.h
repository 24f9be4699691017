#pragma once

#include "exchange/ZipDeviceIO.h"

#include <QDateTime>
#include <QSaveFile>
#include <QString>

#include <sys/types.h>

#include <memory>
#include <optional>
#include <vector>

class QFile;
struct z_stream_s;

// Writes a zip archive: deflate at level 9, 64-bit extensions, UTF-8 entry names. One
// compression state serves every entry, and an entry that deflate does not shrink is stored.
// The archive is written beside `path`, reaches the disk and is read back before it replaces
// `path`, so a failed write never destroys an older archive there. Raises ZipFailure.
class ZipWriter
{
public:
    explicit ZipWriter(const QString &path);
    // Abandons an archive that was not closed: the file at `path` stays as it was.
    ~ZipWriter();

    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    // `time` is the entry's local date and time. The bytes written are held until
    // finishEntry().
    void startEntry(const QString &name, const QDateTime &time);
    void write(const char *data, qint64 size);
    void write(const QByteArray &bytes) { write(bytes.constData(), bytes.size()); }
    void finishEntry();
    // One entry with the bytes of the file at `sourcePath`; names and paths are those of
    // FileNameBytes, and an entry is stored under the name's bytes. Why the file could not be
    // read, when nothing of it was written; a large file that fails while it is streamed in
    // raises ReadSourceFile.
    [[nodiscard]] std::optional<QString> addFile(const QString &name, const QString &sourcePath,
                                                 const QDateTime &time);
    // Writes the directory, waits for the disk, reads the directory back and only then moves
    // the archive into place.
    void close();

    // True when `path` names the file being written (under whatever name it has now).
    bool isArchiveFile(const QString &path) const;

private:
    struct Written
    {
        QString name;
        quint64 size = 0;
        quint64 compressedSize = 0;
        quint32 crc = 0;
    };
    struct StreamDeleter
    {
        void operator()(z_stream_s *stream) const;
    };

    void abandon();
    void openEntry(const QString &name, const QDateTime &time, bool deflated);
    void writeRaw(const char *data, qint64 size, const QString &name);
    void closeEntry(const QString &name, quint64 size, quint32 crc, quint64 compressedSize);
    // Deflates `data` whole into m_compressed, with the state reset first.
    void deflateWhole(const char *data, qint64 size);
    void addBytes(const QString &name, const char *data, qint64 size, const QDateTime &time);
    void addStreamed(const QString &name, QFile &source, const QString &sourcePath,
                     const QDateTime &time);
    void verify();

    // Why writing failed, in words; empty when nothing says.
    [[nodiscard]] QString failureReason() const;

    QString m_path;
    QSaveFile m_file;
    ZipDeviceIO::Channel m_channel{&m_file, QString()};
    void *m_zip = nullptr;
    std::unique_ptr<z_stream_s, StreamDeleter> m_deflate;
    QString m_entryName;
    QDateTime m_entryTime;
    QByteArray m_pending;
    std::vector<char> m_buffer;
    std::vector<char> m_compressed;
    std::vector<Written> m_written;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};
