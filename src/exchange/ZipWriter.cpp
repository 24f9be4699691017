/*
 * Writes a zip archive that takes its final place only after it has been checked. Entries come in
 * through startEntry, write and finishEntry, or from a file through addFile; deflating and
 * checksums are done here, and minizip receives finished bytes to put into the container. Each
 * closed entry is noted in m_written, which close compares with what a ZipReader finds in the new
 * file. Unless close gets as far as the commit, the destructor discards the new file. One deflate
 * stream and its buffers are reused for every entry, so entries are written strictly one after
 * another.
 */
#include "exchange/ZipWriter.h"

#include "exchange/ZipDeviceIO.h"
#include "exchange/ZipFailure.h"
#include "exchange/ZipReader.h"
#include "platform/AtomicFile.h"
#include "platform/FileNameBytes.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>
#include <zlib.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace {

constexpr int CompressionLevel = 9;
// The largest buffer of literals ends a deflate block half as often as the default does, which
// makes photos, nearly all literals, smaller by the tables of the blocks saved.
constexpr int MemoryLevel = MAX_MEM_LEVEL;
constexpr uLong Utf8NamesFlag = 1u << 11;
// Made by a Unix system, version 3.0, so that readers take the permissions below: a regular
// file its owner alone may read, as the household's files are.
constexpr uLong VersionMadeBy = (3u << 8) | 30u;
constexpr uLong RegularFileMode = 0100600u;
constexpr qint64 ChunkSize = 1 << 20;
// Files up to this size are deflated whole in memory, so that one deflate does not shrink is
// stored instead; larger ones are deflated as they are read.
constexpr qint64 WholeEntryLimit = qint64(64) << 20;

zipFile zipHandle(void *zip)
{
    return static_cast<zipFile>(zip);
}

// The year alone is clamped: 5 March 1975 is stored as 5 March 1980.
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
    // Zero tells minizip to work out the DOS date from the fields above.
    info.dosDate = 0;
    // The upper 16 bits of the external attributes hold the Unix mode.
    info.external_fa = RegularFileMode << 16;
    return info;
}

// zlib takes the length as an unsigned int, so a 64-bit size is fed in parts. The checksum so far
// goes in and the new one comes out, which lets addStreamed continue it from chunk to chunk.
quint32 crcOf(quint32 crc, const char *data, qint64 size)
{
    while (size > 0) {
        const uInt part = uInt(std::min<qint64>(size, ChunkSize));
        crc = quint32(crc32(crc, reinterpret_cast<const Bytef *>(data), part));
        data += part;
        size -= part;
    }
    return crc;
}

} // namespace

// deflateEnd frees what zlib allocated inside the stream, so it has to come before the delete.
void ZipWriter::StreamDeleter::operator()(z_stream_s *stream) const
{
    deflateEnd(stream);
    delete stream;
}

ZipWriter::ZipWriter(const QString &path) : m_path(path), m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly))
        throw ZipFailure(ZipFailure::Reason::CannotOpen, path, m_file.errorString());
    struct stat status
    {
    };
    // Remembers which file is being written, by device and inode, for isArchiveFile to compare
    // with later.
    if (::fstat(m_file.handle(), &status) == 0) {
        m_device = status.st_dev;
        m_inode = status.st_ino;
    }
    // Value-initialised, so the allocator fields are null and zlib uses its own. The stream passes
    // to m_deflate only after deflateInit2 succeeds, because the deleter there calls deflateEnd.
    // The negative window size asks for raw deflate data without a zlib header, as zip entries
    // need.
    auto stream = std::make_unique<z_stream_s>();
    if (deflateInit2(stream.get(), CompressionLevel, Z_DEFLATED, -MAX_WBITS, MemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        m_file.cancelWriting();
        throw ZipFailure(ZipFailure::Reason::CannotOpen, path);
    }
    m_deflate.reset(stream.release());
    zlib_filefunc64_def functions = ZipDeviceIO::functionsFor(m_channel);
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
        // zipClose still writes through the device, so it comes before cancelWriting, which then
        // discards everything. After close the handle is already null and is not closed twice.
        zipClose(zipHandle(m_zip), nullptr);
        m_zip = nullptr;
    }
    m_file.cancelWriting();
}

// Begins an entry that is gathered in memory; nothing reaches the archive before finishEntry, and
// starting again drops what was gathered.
void ZipWriter::startEntry(const QString &name, const QDateTime &time)
{
    m_entryName = name;
    m_entryTime = time;
    m_pending.clear();
}

void ZipWriter::write(const char *data, qint64 size)
{
    m_pending.append(data, size);
}

void ZipWriter::finishEntry()
{
    // The members are emptied before writing, so a failure in addBytes leaves no old data behind
    // for the next entry.
    const QString name = std::exchange(m_entryName, QString());
    const QByteArray bytes = std::exchange(m_pending, QByteArray());
    addBytes(name, bytes.constData(), bytes.size(), m_entryTime);
}

void ZipWriter::openEntry(const QString &name, const QDateTime &time, bool deflated)
{
    const zip_fileinfo info = fileInfoFor(time);
    // Under the bytes the file system gave; only a name that is UTF-8 says so.
    const QByteArray bytes = FileNameBytes::encode(name);
    // The 1 after the level selects raw mode: minizip stores the bytes as they come and leaves
    // compression to this class. The last 1 turns on zip64, so an entry may pass 4 GB.
    const int result =
        zipOpenNewFileInZip4_64(zipHandle(m_zip), bytes.constData(), &info, nullptr, 0, nullptr, 0,
                                nullptr, deflated ? Z_DEFLATED : 0, deflated ? CompressionLevel : 0,
                                1, -MAX_WBITS, MemoryLevel, Z_DEFAULT_STRATEGY, nullptr, 0,
                                VersionMadeBy, FileNameBytes::isUtf8(name) ? Utf8NamesFlag : 0, 1);
    if (result != ZIP_OK)
        throw ZipFailure(ZipFailure::Reason::OpenEntryForWriting, name, failureReason());
}

// Passes bytes on in parts of at most 1 MiB, since minizip takes an unsigned length; a size of 0
// writes nothing.
void ZipWriter::writeRaw(const char *data, qint64 size, const QString &name)
{
    while (size > 0) {
        const unsigned part = unsigned(std::min(size, ChunkSize));
        if (zipWriteInFileInZip(zipHandle(m_zip), data, part) != ZIP_OK)
            throw ZipFailure(ZipFailure::Reason::WriteEntry, name, failureReason());
        data += part;
        size -= part;
    }
}

void ZipWriter::closeEntry(const QString &name, quint64 size, quint32 crc, quint64 compressedSize)
{
    // In raw mode minizip sees only the compressed bytes, so it has to be told the original size
    // and checksum.
    if (zipCloseFileInZipRaw64(zipHandle(m_zip), size, crc) != ZIP_OK)
        throw ZipFailure(ZipFailure::Reason::CloseEntry, name, failureReason());
    // Noted in archive order, which is the order verify compares in.
    m_written.push_back({name, size, compressedSize, crc});
}

void ZipWriter::deflateWhole(const char *data, qint64 size)
{
    z_stream_s &stream = *m_deflate;
    deflateReset(&stream);
    // deflateBound gives the largest possible result, so the single call with Z_FINISH below has
    // room to finish the stream.
    m_compressed.resize(deflateBound(&stream, uLong(size)));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
    stream.avail_in = uInt(size);
    stream.next_out = reinterpret_cast<Bytef *>(m_compressed.data());
    stream.avail_out = uInt(m_compressed.size());
    deflate(&stream, Z_FINISH);
    m_compressed.resize(stream.total_out);
}

void ZipWriter::addBytes(const QString &name, const char *data, qint64 size, const QDateTime &time)
{
    // Compression comes before openEntry because the entry's header names the method, and that
    // depends on the result.
    deflateWhole(data, size);
    const quint32 crc = crcOf(quint32(crc32(0, nullptr, 0)), data, size);
    // As other zip tools do: what deflate cannot shrink is stored as it is.
    const bool deflated = qint64(m_compressed.size()) < size;
    // Equal size counts as not shrunk. An empty entry deflates to 2 bytes, and 2 is not less than
    // 0, so it is stored with no data at all.
    openEntry(name, time, deflated);
    const char *out = deflated ? m_compressed.data() : data;
    const qint64 outSize = deflated ? qint64(m_compressed.size()) : size;
    writeRaw(out, outSize, name);
    closeEntry(name, quint64(size), crc, quint64(outSize));
}

// Compresses while reading, so memory use stays the same however large the file is. The header
// goes out first, so the entry is marked as deflated even if that does not make it smaller.
void ZipWriter::addStreamed(const QString &name, QFile &source, const QString &sourcePath,
                            const QDateTime &time)
{
    z_stream_s &stream = *m_deflate;
    deflateReset(&stream);
    openEntry(name, time, true);
    m_buffer.resize(ChunkSize);
    m_compressed.resize(ChunkSize);
    quint32 crc = quint32(crc32(0, nullptr, 0));
    quint64 size = 0;
    quint64 compressedSize = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        const qint64 n = source.read(m_buffer.data(), qint64(m_buffer.size()));
        // The entry is already open in the archive at this point, so the failure is raised rather
        // than returned as addFile does for smaller files.
        if (n < 0)
            throw ZipFailure(ZipFailure::Reason::ReadSourceFile,
                             FileNameBytes::readable(sourcePath), source.errorString());
        crc = crcOf(crc, m_buffer.data(), n);
        size += quint64(n);
        stream.next_in = reinterpret_cast<Bytef *>(m_buffer.data());
        stream.avail_in = uInt(n);
        // A read of 0 bytes is the end of the file, and only then is deflate asked to finish;
        // until it reports the stream's end, the outer loop goes on.
        const int flush = n == 0 ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer may mean that more is waiting, so deflate is called again until it
        // leaves space. Otherwise the next read would replace input that it has not consumed yet.
        do {
            stream.next_out = reinterpret_cast<Bytef *>(m_compressed.data());
            stream.avail_out = uInt(m_compressed.size());
            status = deflate(&stream, flush);
            const qint64 produced = qint64(m_compressed.size()) - qint64(stream.avail_out);
            writeRaw(m_compressed.data(), produced, name);
            compressedSize += quint64(produced);
        } while (stream.avail_out == 0 && status != Z_STREAM_END);
    }
    closeEntry(name, size, crc, compressedSize);
}

// Returns a reason when the source cannot be opened or, up to WholeEntryLimit, cannot be read;
// nothing of the entry has been written then and the caller can go on with other files. Trouble
// with the archive itself is raised as ZipFailure.
std::optional<QString> ZipWriter::addFile(const QString &name, const QString &sourcePath,
                                          const QDateTime &time)
{
    // Opened by its bytes: Qt would open a name that is not UTF-8 as another one.
    const int descriptor =
        ::open(FileNameBytes::encode(sourcePath).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return AtomicFile::reasonOf(errno);
    // Once open succeeds, the QFile owns the descriptor and closes it; when it fails, the
    // descriptor has to be closed by hand.
    QFile source;
    if (!source.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return source.errorString();
    }
    if (source.size() > WholeEntryLimit) {
        addStreamed(name, source, sourcePath, time);
        return std::nullopt;
    }
    // The extra byte lets the loop see the end without growing the buffer: a file of 100 bytes
    // gets 101, the first read takes 100 and the next returns 0. It also keeps the buffer from
    // being empty, as doubling 0 would never grow it.
    m_buffer.resize(size_t(source.size()) + 1);
    qint64 total = 0;
    for (;;) {
        // A file that grew since its size was taken is read on to its end.
        if (total == qint64(m_buffer.size()))
            m_buffer.resize(m_buffer.size() * 2);
        const qint64 n = source.read(m_buffer.data() + total, qint64(m_buffer.size()) - total);
        if (n < 0)
            return source.errorString();
        if (n == 0)
            break;
        total += n;
    }
    addBytes(name, m_buffer.data(), total, time);
    return std::nullopt;
}

// The order matters: the zip directory is written, the data synced and the result checked before
// commit puts the file in place, so an earlier archive at the path survives any failure up to
// there.
void ZipWriter::close()
{
    const int result = zipClose(zipHandle(m_zip), nullptr);
    // Cleared before anything can be raised, so that abandon does not close the handle again.
    m_zip = nullptr;
    if (result != ZIP_OK) {
        // Taken before cancelWriting, which may change the error the file reports.
        const QString reason = failureReason();
        m_file.cancelWriting();
        throw ZipFailure(ZipFailure::Reason::CloseArchive, m_path, reason);
    }
    if (auto reason = AtomicFile::sync(m_file)) {
        m_file.cancelWriting();
        throw ZipFailure(ZipFailure::Reason::CloseArchive, m_path, *reason);
    }
    try {
        verify();
    } catch (const ZipFailure &failure) {
        m_file.cancelWriting();
        // The failure from verify may name an entry or the descriptor's path, so it becomes the
        // detail of one that names the archive.
        throw ZipFailure(ZipFailure::Reason::Unverified, m_path, failure.text());
    }
    if (auto reason = AtomicFile::commit(m_file))
        throw ZipFailure(ZipFailure::Reason::CloseArchive, m_path, *reason);
    // Comes after the commit, so a failure here is raised although the new archive already stands
    // at its path.
    if (auto reason = AtomicFile::syncFolder(QFileInfo(m_path).absolutePath()))
        throw ZipFailure(ZipFailure::Reason::CloseArchive, m_path, *reason);
}

// Compares names, sizes and checksums as the zip directory lists them; the entries' contents are
// not unpacked again.
void ZipWriter::verify()
{
    // The file as written so far, read through a descriptor of its own.
    ZipReader reader(QStringLiteral("/proc/self/fd/%1").arg(m_file.handle()));
    size_t index = 0;
    for (bool more = reader.first(); more; more = reader.next(), ++index) {
        const ZipReader::Entry &entry = reader.current();
        if (index >= m_written.size())
            throw ZipFailure(ZipFailure::Reason::DamagedEntry, entry.name);
        const Written &expected = m_written[index];
        if (entry.name != expected.name || entry.size != expected.size ||
            entry.compressedSize != expected.compressedSize || entry.crc != expected.crc)
            throw ZipFailure(ZipFailure::Reason::DamagedEntry, expected.name);
    }
    // A surplus entry was raised inside the loop, so a difference here means too few, and index
    // points at the first one missing.
    if (index != m_written.size())
        throw ZipFailure(ZipFailure::Reason::DamagedEntry, m_written[index].name);
}

QString ZipWriter::failureReason() const
{
    // The channel's words come first because they belong to the first failure; the file is asked
    // only when none were kept.
    return m_channel.failure.isEmpty() ? AtomicFile::reasonOfWrite(m_file) : m_channel.failure;
}

// stat follows symbolic links, so another path that leads to the same file matches too. An inode
// of 0 means the file could not be identified, and then no path matches.
bool ZipWriter::isArchiveFile(const QString &path) const
{
    struct stat status
    {
    };
    if (m_inode == 0 || ::stat(FileNameBytes::encode(path).constData(), &status) != 0)
        return false;
    return status.st_dev == m_device && status.st_ino == m_inode;
}
