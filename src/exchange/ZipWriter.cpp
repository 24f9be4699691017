#include "exchange/ZipWriter.h"

#include "exchange/ZipDeviceIO.h"
#include "exchange/ZipFailure.h"

#include <QFile>

#include <zip.h>

#include <sys/stat.h>

#include <algorithm>
#include <utility>

namespace {

constexpr int CompressionLevel = 9;
constexpr uLong Utf8NamesFlag = 1u << 11;
// Made by a Unix system, version 3.0, so that readers take the permissions below: a regular
// file its owner alone may read, as the household's files are.
constexpr uLong VersionMadeBy = (3u << 8) | 30u;
constexpr uLong RegularFileMode = 0100600u;
constexpr qint64 WriteChunkSize = 1 << 20;

zipFile zipHandle(void *zip)
{
    return static_cast<zipFile>(zip);
}

zip_fileinfo fileInfoFor(const QDateTime &time)
{
    zip_fileinfo info{};
    const QDate date = time.date();
    const QTime clock = time.time();
    info.tmz_date.tm_sec = uInt(clock.second());
    info.tmz_date.tm_min = uInt(clock.minute());
    info.tmz_date.tm_hour = uInt(clock.hour());
    info.tmz_date.tm_mday = uInt(date.day());
    info.tmz_date.tm_mon = uInt(date.month() - 1); // minizip counts months from 0
    // A zip date holds the years 1980 to 2107 only.
    info.tmz_date.tm_year = uInt(std::clamp(date.year(), 1980, 2107));
    info.dosDate = 0;
    info.external_fa = RegularFileMode << 16;
    return info;
}

} // namespace

ZipWriter::ZipWriter(const QString &path) : m_path(path), m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly))
        throw ZipFailure(ZipFailure::Reason::CannotOpen, path);
    struct stat status
    {
    };
    if (::fstat(m_file.handle(), &status) == 0) {
        m_device = status.st_dev;
        m_inode = status.st_ino;
    }
    zlib_filefunc64_def functions = ZipDeviceIO::functionsFor(m_file);
    const QByteArray name = QFile::encodeName(path);
    m_zip = zipOpen2_64(name.constData(), APPEND_STATUS_CREATE, nullptr, &functions);
    if (!m_zip) {
        m_file.cancelWriting();
        throw ZipFailure(ZipFailure::Reason::CannotOpen, path);
    }
}

ZipWriter::~ZipWriter()
{
    abandon();
}

void ZipWriter::abandon()
{
    if (m_zip) {
        if (!m_entryName.isNull())
            zipCloseFileInZip(zipHandle(m_zip));
        zipClose(zipHandle(m_zip), nullptr);
        m_zip = nullptr;
    }
    m_file.cancelWriting();
}

void ZipWriter::startEntry(const QString &name, const QDateTime &time)
{
    const zip_fileinfo info = fileInfoFor(time);
    const QByteArray utf8 = name.toUtf8();
    const int result =
        zipOpenNewFileInZip4_64(zipHandle(m_zip), utf8.constData(), &info, nullptr, 0, nullptr, 0,
                                nullptr, Z_DEFLATED, CompressionLevel, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                Z_DEFAULT_STRATEGY, nullptr, 0, VersionMadeBy, Utf8NamesFlag, 1);
    if (result != ZIP_OK)
        throw ZipFailure(ZipFailure::Reason::OpenEntryForWriting, name);
    m_entryName = name;
}

void ZipWriter::write(const char *data, qint64 size)
{
    while (size > 0) {
        const unsigned part = unsigned(std::min(size, WriteChunkSize));
        if (zipWriteInFileInZip(zipHandle(m_zip), data, part) != ZIP_OK)
            throw ZipFailure(ZipFailure::Reason::WriteEntry, m_entryName);
        data += part;
        size -= part;
    }
}

void ZipWriter::finishEntry()
{
    const QString name = std::exchange(m_entryName, QString());
    if (zipCloseFileInZip(zipHandle(m_zip)) != ZIP_OK)
        throw ZipFailure(ZipFailure::Reason::CloseEntry, name);
}

void ZipWriter::addFile(const QString &name, const QString &sourcePath, const QDateTime &time)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        throw ZipFailure(ZipFailure::Reason::ReadSourceFile, sourcePath, source.errorString());
    startEntry(name, time);
    m_buffer.resize(WriteChunkSize);
    for (;;) {
        const qint64 n = source.read(m_buffer.data(), qint64(m_buffer.size()));
        if (n < 0)
            throw ZipFailure(ZipFailure::Reason::ReadSourceFile, sourcePath, source.errorString());
        if (n == 0)
            break;
        write(m_buffer.data(), n);
    }
    finishEntry();
}

void ZipWriter::close()
{
    const int result = zipClose(zipHandle(m_zip), nullptr);
    m_zip = nullptr;
    if (result != ZIP_OK) {
        m_file.cancelWriting();
        throw ZipFailure(ZipFailure::Reason::CloseArchive, m_path);
    }
    if (!m_file.commit())
        throw ZipFailure(ZipFailure::Reason::CloseArchive, m_path);
}

bool ZipWriter::isArchiveFile(const QString &path) const
{
    struct stat status
    {
    };
    if (m_inode == 0 || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    return status.st_dev == m_device && status.st_ino == m_inode;
}
