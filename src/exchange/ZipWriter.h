#pragma once

#include <QDateTime>
#include <QSaveFile>
#include <QString>

#include <sys/types.h>

#include <vector>

// Writes a zip archive: deflate at level 9, 64-bit extensions, UTF-8 entry names. The
// archive is written beside `path` and replaces it only when close() succeeds, so a failed
// write never destroys an older archive there. Raises ZipFailure.
class ZipWriter
{
public:
    explicit ZipWriter(const QString &path);
    // Abandons an archive that was not closed: the file at `path` stays as it was.
    ~ZipWriter();

    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    // `time` is the entry's local date and time.
    void startEntry(const QString &name, const QDateTime &time);
    void write(const char *data, qint64 size);
    void write(const QByteArray &bytes) { write(bytes.constData(), bytes.size()); }
    void finishEntry();
    // One entry with the bytes of the file at `sourcePath`, read in chunks. A file that
    // cannot be read whole raises ReadSourceFile.
    void addFile(const QString &name, const QString &sourcePath, const QDateTime &time);
    // Writes the directory and moves the archive into place.
    void close();

    // True when `path` names the file being written (under whatever name it has now).
    bool isArchiveFile(const QString &path) const;

private:
    void abandon();

    QString m_path;
    QSaveFile m_file;
    void *m_zip = nullptr;
    QString m_entryName;
    std::vector<char> m_buffer;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};
