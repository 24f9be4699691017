#include "model/ForkedSave.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ForkedSave {

namespace {

// The child's report: whether it wrote the file, how many bytes, and on failure errno.
struct Report
{
    Outcome::Kind kind = Outcome::Kind::Lost;
    qint32 error = 0;
    qint64 bytes = 0;
    DataFileIdentity identity;
};

// Sent every so many bytes while writing, so that a slow disk is not taken for a hung child.
constexpr qint64 HeartbeatBytes = 16 << 20;

// The words on the report pipe: a heartbeat, the report, and the identity of the new file
// just before its rename.
constexpr char BeatWord = 0;
constexpr char ReportWord = 1;
constexpr char StagedWord = 2;

// Writes all of `size` bytes, or fails.
[[nodiscard]] bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// Reads all of `size` bytes, or fails, also when no byte comes for `silenceLimitMs`.
[[nodiscard]] bool readAll(int fd, char *data, qint64 size, int silenceLimitMs)
{
    while (size > 0) {
        pollfd watch{fd, POLLIN, 0};
        const int ready = ::poll(&watch, 1, silenceLimitMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t n = ::read(fd, data, std::size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// More than any question's answer can be: a length beyond it is a damaged report.
constexpr qint64 MaxAnswerBytes = qint64(1) << 30;

// The child's whole life; never returns.
[[noreturn]] void writeInChild(const Record &root, const QByteArray &target, int reportFd,
                               const ChildQuestion &question,
                               const std::optional<DataFileIdentity> &expected)
{
    qint64 sinceBeat = 0;
    const auto beat = [&](qint64 size) {
        sinceBeat += size;
        if (sinceBeat >= HeartbeatBytes) {
            sinceBeat = 0;
            (void)!::write(reportFd, &BeatWord, 1);
        }
    };
    // Told before the rename: a child killed after it leaves its file at the path, which the
    // parent then knows for this copy's own.
    const auto tellStaged = [reportFd](const DataFileIdentity &staged) {
        (void)(writeAll(reportFd, &StagedWord, 1) &&
               writeAll(reportFd, reinterpret_cast<const char *>(&staged), sizeof staged));
    };
    const StagedDataFile::Outcome outcome =
        StagedDataFile::write(root, target, StagedDataFile::NoLimit, beat)
            ->putInPlace(expected, tellStaged);
    Report report;
    report.kind = outcome.kind;
    report.error = outcome.error;
    report.bytes = outcome.bytes;
    report.identity = outcome.identity;
    // The report goes first: a question that fails must not make a written file look lost.
    if (writeAll(reportFd, &ReportWord, 1) &&
        writeAll(reportFd, reinterpret_cast<const char *>(&report), sizeof report) && question) {
        const QByteArray answer = question();
        const qint64 answerBytes = answer.size();
        (void)(writeAll(reportFd, reinterpret_cast<const char *>(&answerBytes),
                        sizeof answerBytes) &&
               writeAll(reportFd, answer.constData(), answerBytes));
    }
    ::_exit(0);
}

// The whole pages inside `regions`, marked to stay out of a child until unmarked.
class LeftOutOfChild
{
public:
    explicit LeftOutOfChild(const Regions &regions)
    {
        const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
        for (const Region &region : regions) {
            const auto first = (std::uintptr_t(region.start) + page - 1) & ~(page - 1);
            const auto end = (std::uintptr_t(region.start) + region.size) & ~(page - 1);
            if (!region.start || end <= first)
                continue;
            void *pages = reinterpret_cast<void *>(first);
            if (::madvise(pages, end - first, MADV_DONTFORK) == 0)
                m_marked.push_back({pages, end - first});
        }
    }
    // In the parent: the pages are copied into later children again, which may find records
    // there once the buffer is freed.
    ~LeftOutOfChild()
    {
        for (const Region &region : m_marked)
            ::madvise(const_cast<void *>(region.start), region.size, MADV_DOFORK);
    }
    LeftOutOfChild(const LeftOutOfChild &) = delete;
    LeftOutOfChild &operator=(const LeftOutOfChild &) = delete;

private:
    Regions m_marked;
};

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

std::optional<Child> start(const Record &root, const QString &path,
                           const RegionsToLeaveOut &leaveOut, const ChildQuestion &question,
                           const std::optional<DataFileIdentity> &expected)
{
    if (!available())
        return std::nullopt;
    // The name in the system's encoding, made before the fork.
    const QByteArray target = QFile::encodeName(path);
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return std::nullopt;
    pid_t pid = -1;
    {
        const LeftOutOfChild leftOut(leaveOut ? leaveOut() : Regions());
        pid = ::fork();
        if (pid == 0) {
            ::close(pipeEnds[0]);
            writeInChild(root, target, pipeEnds[1], question, expected);
        }
    }
    if (pid < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return std::nullopt;
    }
    ::close(pipeEnds[1]);
    return Child{int(pid), pipeEnds[0], target};
}

Outcome finish(const Child &child, int silenceLimitMs, std::optional<QByteArray> *answer)
{
    Outcome outcome;
    Report report;
    bool reported = false;
    DataFileIdentity staged;
    if (answer)
        answer->reset();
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
        if (word == StagedWord &&
            !readAll(child.report, reinterpret_cast<char *>(&staged), sizeof staged,
                     silenceLimitMs))
            staged = {};
        if (word == ReportWord) {
            reported = readAll(child.report, reinterpret_cast<char *>(&report), sizeof report,
                               silenceLimitMs);
            qint64 answerBytes = -1;
            if (reported && answer &&
                readAll(child.report, reinterpret_cast<char *>(&answerBytes), sizeof answerBytes,
                        silenceLimitMs) &&
                answerBytes >= 0 && answerBytes <= MaxAnswerBytes) {
                QByteArray bytes(answerBytes, Qt::Uninitialized);
                if (readAll(child.report, bytes.data(), answerBytes, silenceLimitMs))
                    *answer = std::move(bytes);
            }
            break;
        }
    }
    // A child still at its question when the parent stops listening is of no more use.
    if (answer && !*answer)
        ::kill(child.pid, SIGKILL);
    ::close(child.report);
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!reported) {
        // Killed between its rename and its report: the new file is in place all the same.
        const DataFileIdentity found = DataFileIdentity::of(child.target);
        if (staged.present && found.present && staged.admits(found)) {
            outcome.kind = Outcome::Kind::Failed;
            outcome.identity = found;
            outcome.bytes = found.size;
        }
        return outcome;
    }
    outcome.bytes = report.bytes;
    outcome.identity = report.identity;
    switch (report.kind) {
    case Outcome::Kind::Written:
    case Outcome::Kind::NotTheOneRead:
        outcome.kind = report.kind;
        break;
    default:
        outcome.kind = Outcome::Kind::Failed;
        outcome.error = report.error;
    }
    return outcome;
}

} // namespace ForkedSave
