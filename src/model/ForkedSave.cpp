#include "model/ForkedSave.h"

#include "model/RecordMapper.h"

#include <QFile>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace ForkedSave {

namespace {

// The child's report: whether it wrote the file, how many bytes, and on failure errno and
// the step that failed.
struct Report
{
    qint32 ok = 0;
    qint32 error = 0;
    qint64 bytes = 0;
};

// Sent every so many bytes while writing, so that a slow disk is not taken for a hung child.
constexpr qint64 HeartbeatBytes = 16 << 20;
// Handed to the disk every so many bytes while writing.
constexpr qint64 FlushBytes = 8 << 20;
// Written on the serialising thread: a thread of its own takes longer to start than so many
// bytes take to copy into the page cache.
constexpr qint64 DirectBytes = 4 << 20;

bool writeAll(int fd, const char *data, qint64 size)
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
    bool put(const char *data, qint64 size)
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

// The child's whole life; never returns.
[[noreturn]] void writeInChild(const Record &root, const char *target, char *temporary,
                               int reportFd)
{
    Report report;
    // Made readable and writable by its owner only: it holds the household's whole inventory.
    const int fd = ::mkstemp(temporary);
    if (fd < 0) {
        report.error = errno;
    } else {
        qint64 sinceBeat = 0;
        std::optional<ChunkWriter> writer(std::in_place, fd);
        const RecordMapper::ByteSink sink = [&](const char *data, qint64 size) {
            if (!writer->put(data, size))
                return false;
            sinceBeat += size;
            if (sinceBeat >= HeartbeatBytes) {
                sinceBeat = 0;
                const char beat = 0;
                (void)!::write(reportFd, &beat, 1);
            }
            return true;
        };
        qint64 bytes = RecordMapper::toSink(root, sink);
        const int writeError = writer->finish();
        writer.reset();
        if (writeError != 0) {
            errno = writeError;
            bytes = -1;
        }
        struct stat info;
        if (bytes <= 0)
            report.error = errno ? errno : EIO;
        // A write cut short can still look like success: the size on disk decides.
        else if (::fstat(fd, &info) != 0 || info.st_size != bytes)
            report.error = errno ? errno : EIO;
        else if (::fsync(fd) != 0)
            report.error = errno;
        if (::close(fd) != 0 && report.error == 0)
            report.error = errno;
        if (report.error == 0 && ::rename(temporary, target) != 0)
            report.error = errno;
        if (report.error != 0)
            ::unlink(temporary);
        report.ok = report.error == 0;
        report.bytes = bytes;
    }
    const char done = 1;
    (void)!::write(reportFd, &done, 1);
    (void)!::write(reportFd, &report, sizeof report);
    ::_exit(0);
}

} // namespace

bool available()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

std::optional<Child> start(const Record &root, const QString &path)
{
    if (!available())
        return std::nullopt;
    // Everything the child needs is made before the fork.
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary = target + ".saving-XXXXXX";
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(pipeEnds[0]);
        writeInChild(root, target.constData(), temporary.data(), pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    return Child{int(pid), pipeEnds[0]};
}

Outcome finish(const Child &child, int silenceLimitMs)
{
    Outcome outcome;
    Report report;
    bool reported = false;
    for (;;) {
        pollfd watch{child.report, POLLIN, 0};
        const int ready = ::poll(&watch, 1, silenceLimitMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            // Silent for too long: a child stuck on a lock it inherited never ends.
            ::kill(child.pid, SIGKILL);
            break;
        }
        char word = 0;
        const ssize_t n = ::read(child.report, &word, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        if (word == 1) {
            reported = ::read(child.report, &report, sizeof report) == ssize_t(sizeof report);
            break;
        }
    }
    ::close(child.report);
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!reported)
        return outcome;
    outcome.bytes = report.bytes;
    if (report.ok) {
        outcome.kind = Outcome::Kind::Written;
    } else {
        outcome.kind = Outcome::Kind::Failed;
        outcome.reason = QString::fromLocal8Bit(std::strerror(report.error));
    }
    return outcome;
}

} // namespace ForkedSave
