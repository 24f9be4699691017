/*
 * Walks a zip archive through minizip and hands out the contents of its entries. The constructor
 * opens the file and counts the entries; first, next and goTo then select one and load its details
 * into m_current. read and readAll work on that selection, so one of the three has to succeed
 * before them. Errors are raised as ZipFailure, while a false result means the end of the list or
 * a sink that stopped.
 */
#include "exchange/ZipReader.h"

#include "exchange/ZipDeviceIO.h"
#include "exchange/ZipFailure.h"
#include "platform/FileNameBytes.h"

#include <unzip.h>

#include <algorithm>

namespace {

constexpr qsizetype ReadChunkSize = 1 << 18;
constexpr uLong EncryptedFlag = 1u;
// A first allocation for a whole entry; it grows from there, whatever the header claims.
constexpr quint64 InitialReserve = quint64(64) << 20;

// The class keeps the handle as a plain void pointer, so its header can do without unzip.h.
unzFile unzipHandle(void *unzip)
{
    return static_cast<unzFile>(unzip);
}

} // namespace

ZipReader::ZipReader(const QString &path) : m_path(path), m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly))
        throw ZipFailure(ZipFailure::Reason::CannotOpen, path, m_file.errorString());
    zlib_filefunc64_def functions = ZipDeviceIO::functionsFor(m_channel);
    // The name only satisfies minizip's interface: openDevice ignores it and the bytes come from
    // m_file through m_channel.
    const QByteArray name = QFile::encodeName(path);
    m_unzip = unzOpen2_64(name.constData(), &functions);
    // The file is there and readable: what fails now is its content.
    if (!m_unzip)
        throw ZipFailure(ZipFailure::Reason::NotAnArchive, path);
    unz_global_info64 info{};
    if (unzGetGlobalInfo64(unzipHandle(m_unzip), &info) != UNZ_OK) {
        // The destructor does not run when a constructor throws, so the handle has to be closed
        // here.
        unzClose(unzipHandle(m_unzip));
        m_unzip = nullptr;
        throw ZipFailure(ZipFailure::Reason::GlobalInfo, path);
    }
    m_entryCount = info.number_entry;
}

ZipReader::~ZipReader()
{
    if (m_unzip)
        unzClose(unzipHandle(m_unzip));
}

bool ZipReader::first()
{
    if (m_entryCount == 0)
        return false;
    if (unzGoToFirstFile(unzipHandle(m_unzip)) != UNZ_OK)
        throw ZipFailure(ZipFailure::Reason::FirstEntry, m_path);
    loadCurrent();
    return true;
}

bool ZipReader::next()
{
    // At the end of the list m_current is left as it was, still describing the last entry.
    const int result = unzGoToNextFile(unzipHandle(m_unzip));
    if (result == UNZ_END_OF_LIST_OF_FILE)
        return false;
    if (result != UNZ_OK)
        throw ZipFailure(ZipFailure::Reason::NextEntry, m_path);
    loadCurrent();
    return true;
}

void ZipReader::loadCurrent()
{
    // Asks twice: the first call gives only the length of the name, the second fills a buffer of
    // exactly that many bytes.
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(unzipHandle(m_unzip), &info, nullptr, 0, nullptr, 0, nullptr, 0) !=
        UNZ_OK) {
        throw ZipFailure(ZipFailure::Reason::EntryInfo, m_path);
    }
    QByteArray name(qsizetype(info.size_filename), Qt::Uninitialized);
    if (unzGetCurrentFileInfo64(unzipHandle(m_unzip), &info, name.data(), uLong(name.size()),
                                nullptr, 0, nullptr, 0) != UNZ_OK) {
        throw ZipFailure(ZipFailure::Reason::EntryInfo, m_path);
    }
    m_current.name = FileNameBytes::decode(name);
    m_current.size = info.uncompressed_size;
    m_current.compressedSize = info.compressed_size;
    m_current.crc = quint32(info.crc);
}

ZipReader::Position ZipReader::position() const
{
    unz64_file_pos position{};
    if (unzGetFilePos64(unzipHandle(m_unzip), &position) != UNZ_OK)
        throw ZipFailure(ZipFailure::Reason::EntryInfo, m_path);
    return {position.pos_in_zip_directory, position.num_of_file};
}

// Takes a position that position() gave for this same archive. The details are loaded again
// because read compares its byte count with m_current.size.
void ZipReader::goTo(const Position &position)
{
    unz64_file_pos target{position.directoryOffset, position.index};
    if (unzGoToFilePos64(unzipHandle(m_unzip), &target) != UNZ_OK)
        throw ZipFailure(ZipFailure::Reason::EntryInfo, m_path);
    loadCurrent();
}

bool ZipReader::read(const Sink &sink)
{
    const QString &name = m_current.name;
    // Entry does not carry the header's flags, so they are fetched again here.
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(unzipHandle(m_unzip), &info, nullptr, 0, nullptr, 0, nullptr, 0) !=
        UNZ_OK) {
        throw ZipFailure(ZipFailure::Reason::EntryInfo, m_path);
    }
    // Without a password an encrypted entry would only give noise.
    if (info.flag & EncryptedFlag)
        throw ZipFailure(ZipFailure::Reason::Encrypted, m_path);
    if (unzOpenCurrentFile(unzipHandle(m_unzip)) != UNZ_OK)
        throw ZipFailure(ZipFailure::Reason::OpenEntryForReading, m_path);

    m_buffer.resize(ReadChunkSize);
    quint64 count = 0;
    for (;;) {
        const int n =
            unzReadCurrentFile(unzipHandle(m_unzip), m_buffer.data(), unsigned(ReadChunkSize));
        if (n < 0) {
            unzCloseCurrentFile(unzipHandle(m_unzip));
            throw ZipFailure(ZipFailure::Reason::DamagedEntry, name);
        }
        if (n == 0)
            break;
        count += quint64(n);
        if (!sink(m_buffer.data(), n)) {
            // The result of this close is ignored, so a stopped entry says nothing about its
            // checksum.
            unzCloseCurrentFile(unzipHandle(m_unzip));
            return false;
        }
    }
    // A short entry ends without an error from minizip: only the count shows it.
    if (count != m_current.size) {
        unzCloseCurrentFile(unzipHandle(m_unzip));
        throw ZipFailure(ZipFailure::Reason::DamagedEntry, name);
    }
    // minizip reports a wrong checksum only at this close. The sink has received every byte by
    // then, so what it kept counts only once read has returned true.
    const int closed = unzCloseCurrentFile(unzipHandle(m_unzip));
    if (closed == UNZ_CRCERROR)
        throw ZipFailure(ZipFailure::Reason::DamagedEntry, name);
    if (closed != UNZ_OK)
        throw ZipFailure(ZipFailure::Reason::CloseEntry, name);
    return true;
}

QByteArray ZipReader::readAll(quint64 maxSize)
{
    // Turns away an entry by its claimed size before anything is allocated or unpacked.
    if (m_current.size > maxSize)
        throw ZipFailure(ZipFailure::Reason::EntryTooLarge, m_current.name);
    QByteArray bytes;
    // An entry that claims 10 GB reserves 64 MiB at first, if maxSize lets it through at all.
    bytes.reserve(qsizetype(std::min(m_current.size, InitialReserve)));
    bool tooLarge = false;
    // the sink's own flag says why it stopped
    (void)read([&](const char *data, qint64 size) {
        // The header may claim too little, so the real bytes are counted as well. With maxSize 100
        // and 90 bytes held, a chunk of 20 would make 110 and stops the read before it is
        // appended.
        if (quint64(bytes.size()) + quint64(size) > maxSize) {
            tooLarge = true;
            return false;
        }
        bytes.append(data, size);
        return true;
    });
    if (tooLarge)
        throw ZipFailure(ZipFailure::Reason::EntryTooLarge, m_current.name);
    return bytes;
}
