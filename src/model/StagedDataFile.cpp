#include "model/StagedDataFile.h"

#include "model/RecordMapper.h"
#include "platform/DataFolder.h"
#include "platform/FileLinks.h"

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Handed to the disk every so many bytes while writing.
constexpr qint64 FlushBytes = 8 << 20;
// Written on the serialising thread: a thread of its own takes longer to start than so many
// bytes take to copy into the page cache.
constexpr qint64 DirectBytes = 4 << 20;

[[nodiscard]] bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Past its first few megabytes, writes to the file on a thread of its own, a chunk behind the
// serialising: copying into the page cache then costs no time of the serialising, and the disk
// is set to work on the file as it grows, so that the sync at the end waits for the last few
// megabytes only.
class ChunkWriter
{
public:
    explicit ChunkWriter(int fd) : m_fd(fd) {}
    ~ChunkWriter() { finish(); }
    ChunkWriter(const ChunkWriter &) = delete;
    ChunkWriter &operator=(const ChunkWriter &) = delete;

    // Writes the bytes, or takes a copy of them once the chunk before is written; false once a
    // write failed.
    [[nodiscard]] bool put(const char *data, qint64 size)
    {
        if (!m_thread.joinable()) {
            if (m_error)
                return false;
            if (m_direct + size <= DirectBytes) {
                if (!writeAll(m_fd, data, size)) {
                    m_error = errno ? errno : EIO;
                    return false;
                }
                m_direct += size;
                return true;
            }
            m_thread = std::thread([this] { run(); });
        }
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_full || m_error; });
        if (m_error)
            return false;
        m_chunk.assign(data, data + size);
        m_full = true;
        m_changed.notify_all();
        return true;
    }

    // Waits for the last chunk; errno of the first failed write, else 0.
    int finish()
    {
        if (!m_thread.joinable())
            return m_error;
        {
            std::lock_guard lock(m_mutex);
            m_closing = true;
            m_changed.notify_all();
        }
        if (m_thread.joinable())
            m_thread.join();
        return m_error;
    }

private:
    void run()
    {
        std::vector<char> chunk;
        qint64 written = m_direct;
        qint64 flushed = 0;
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return m_full || m_closing; });
                if (!m_full)
                    return;
                chunk.swap(m_chunk);
                m_full = false;
                m_changed.notify_all();
            }
            if (!writeAll(m_fd, chunk.data(), qint64(chunk.size()))) {
                std::lock_guard lock(m_mutex);
                m_error = errno ? errno : EIO;
                m_changed.notify_all();
                return;
            }
            written += qint64(chunk.size());
            if (written - flushed >= FlushBytes) {
                (void)::sync_file_range(m_fd, flushed, written - flushed, SYNC_FILE_RANGE_WRITE);
                flushed = written;
            }
        }
    }

    const int m_fd;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<char> m_chunk;
    bool m_full = false;
    bool m_closing = false;
    int m_error = 0;
    // Written before the thread started; only the serialising thread changes it.
    qint64 m_direct = 0;
    std::thread m_thread;
};

} // namespace

StagedDataFile::StagedDataFile(const QByteArray &target) : m_target(FileLinks::resolved(target)) {}

StagedDataFile::~StagedDataFile()
{
    discard();
}

std::unique_ptr<StagedDataFile> StagedDataFile::write(const Record &root, const QByteArray &target,
                                                      qint64 limit, const Progress &progress)
{
    std::unique_ptr<StagedDataFile> file(new StagedDataFile(target));
    // Beside the file it replaces: a rename cannot cross file systems.
    file->m_temporary = file->m_target + DataFolder::savingMark + "XXXXXX";
    // Made readable and writable by its owner only: it holds the household's whole inventory.
    file->m_fd = ::mkstemp(file->m_temporary.data());
    if (file->m_fd < 0) {
        file->m_error = errno;
        file->m_temporary.clear();
        return file;
    }
    qint64 made = 0;
    int writeError = 0;
    {
        ChunkWriter writer(file->m_fd);
        const RecordMapper::ByteSink sink = [&](const char *data, qint64 size) {
            made += size;
            if (limit != NoLimit && made > limit) {
                file->m_tooLarge = true;
                return false;
            }
            if (!writer.put(data, size))
                return false;
            if (progress)
                progress(size);
            return true;
        };
        file->m_bytes = RecordMapper::toSink(root, sink);
        writeError = writer.finish();
    }
    if (file->m_tooLarge)
        file->discard();
    else if (writeError != 0)
        file->m_error = writeError;
    else if (file->m_bytes <= 0)
        file->m_error = errno ? errno : EIO;
    return file;
}

StagedDataFile::Outcome StagedDataFile::putInPlace(const std::optional<DataFileIdentity> &expected,
                                                   const BeforeRename &beforeRename)
{
    Outcome outcome;
    if (m_fd < 0 && m_error == 0)
        return outcome;
    int error = m_error;
    struct stat info;
    // A write cut short can still look like success: the size on disk decides.
    if (error == 0 && (::fstat(m_fd, &info) != 0 || info.st_size != m_bytes))
        error = errno ? errno : EIO;
    if (error == 0 && ::fsync(m_fd) != 0)
        error = errno;
    if (m_fd >= 0 && ::close(m_fd) != 0 && error == 0)
        error = errno;
    m_fd = -1;
    // A data file its owner made read-only is not written over: a rename would replace it
    // all the same.
    if (error == 0 && isReadOnly(m_target))
        error = EACCES;
    if (error == 0 && expected) {
        const DataFileIdentity found = DataFileIdentity::of(m_target);
        if (!expected->admits(found)) {
            discard();
            outcome.kind = Outcome::Kind::NotTheOneRead;
            outcome.identity = found;
            outcome.bytes = m_bytes;
            return outcome;
        }
    }
    if (error == 0 && beforeRename)
        beforeRename(DataFileIdentity::of(m_temporary));
    if (error == 0 && ::rename(m_temporary.constData(), m_target.constData()) != 0)
        error = errno;
    if (error == 0) {
        m_temporary.clear();
        // Looked at by its name, as the next save will: a file system may stamp a file's time
        // as it is closed.
        outcome.identity = DataFileIdentity::of(m_target);
        // The new file is in place but may not outlast a power cut: the save is not done.
        error = syncFolderOf(m_target);
    }
    discard();
    m_error = error;
    outcome.kind = error == 0 ? Outcome::Kind::Written : Outcome::Kind::Failed;
    outcome.bytes = m_bytes;
    outcome.error = error;
    return outcome;
}

bool StagedDataFile::isReadOnly(const QByteArray &target)
{
    struct stat info;
    return ::stat(target.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
           !(info.st_mode & S_IWUSR);
}

QString StagedDataFile::Outcome::reason() const
{
    return kind == Kind::Failed ? QString::fromLocal8Bit(std::strerror(error)) : QString();
}

int StagedDataFile::syncFolderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? "/" : path.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    if (error == EINVAL || error == ENOTSUP || error == EBADF)
        error = 0;
    const int closeError = ::close(fd) == 0 ? 0 : errno;
    return error ? error : closeError;
}

void StagedDataFile::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
}
