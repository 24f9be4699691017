/*
 * Settles and deletes the removal folders that the start set aside. The static handOver() gathers
 * leftover folders into one new removal folder by renaming them. An object built on such names
 * opens the documents folder and notes what each folder's list is; removeAll() later compares
 * against that, on a thread through start() or in the caller through runNow(). A process-wide
 * count of running threads, guarded by a mutex, lets waitUntilDone() block until it is zero.
 */
#include "platform/LeftoverRemoval.h"

#include "platform/DataFolder.h"
#include "platform/FileNameBytes.h"
#include "platform/MadeFiles.h"
#include "platform/ReplacementJournal.h"

#include <QDebug>
#include <QDir>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How many removals of this process run; waitUntilDone() waits for none.
std::mutex runningMutex;
std::condition_variable runningEnded;
// A count and not a flag, since more than one object may have a thread running; read and changed
// only under runningMutex.
int running = 0;

// What the list in the folder `name` of the folder open as `documents` is, when it is a
// regular file reached without a link.
std::optional<FileIdentity> listIn(int documents, const QByteArray &name)
{
    const int folder =
        ::openat(documents, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return std::nullopt;
    struct stat status
    {
    };
    // The status is that of the entry itself, so a link under the list's name fails S_ISREG even
    // when it points to a regular file.
    const bool regular = ::fstatat(folder, FileNameBytes::encode(MadeFiles::listName()).constData(),
                                   &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                         S_ISREG(status.st_mode);
    ::close(folder);
    return regular ? std::optional(FileIdentity::of(status)) : std::nullopt;
}

} // namespace

LeftoverRemoval::LeftoverRemoval(const QString &documentsFolder, const QString &dataFile,
                                 QList<QByteArray> folders)
    : m_documentsPath(documentsFolder), m_folders(std::move(folders))
{
    if (m_folders.isEmpty())
        return;
    m_gate.emplace(documentsFolder, dataFile);
    m_gate->keepDataFileAsItIs();
    m_documents = ::open(FileNameBytes::encode(documentsFolder).constData(),
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // One entry per folder, in the same order, even when nothing was found: removeAll() pairs the
    // two lists by index.
    for (const QByteArray &name : std::as_const(m_folders))
        m_lists << listIn(m_documents, name);
}

LeftoverRemoval::~LeftoverRemoval()
{
    // The join comes before the close because the thread reaches each folder through m_documents.
    if (m_thread.joinable())
        m_thread.join();
    if (m_documents >= 0)
        ::close(m_documents);
}

void LeftoverRemoval::start()
{
    // The thread stays joinable after its work ends, until the destructor joins it, so a second
    // call does nothing.
    if (m_folders.isEmpty() || m_thread.joinable())
        return;
    const auto ended = [] {
        const std::lock_guard lock(runningMutex);
        --running;
        runningEnded.notify_all();
    };
    {
        // Counted before the thread exists: a waitUntilDone() called right after start() cannot
        // find zero while the thread has yet to run.
        const std::lock_guard lock(runningMutex);
        ++running;
    }
    try {
        m_thread = std::thread([this, ended] {
            for (const QString &line : removeAll())
                qInfo().noquote() << line;
            ended();
        });
    } catch (const std::system_error &error) {
        // No thread to be had: the folders wait for the next start, and nothing waits on them.
        ended();
        qWarning("Could not start removing what the start handed over: %s", error.what());
    }
}

QStringList LeftoverRemoval::runNow()
{
    // Once start() has made a thread, the gate and the report of the work belong to it, so the
    // result here is empty.
    return m_thread.joinable() ? QStringList() : removeAll();
}

QByteArray LeftoverRemoval::handOver(const QString &documentsFolder, QList<QByteArray> &names,
                                     StartReport &report)
{
    const QDir documents(documentsFolder);
    QByteArray removal;
    bool movedAny = false;
    for (auto it = names.begin(); it != names.end();) {
        const QString path = documents.filePath(FileNameBytes::decode(*it));
        if (!FileNameBytes::isFolder(path)) {
            ++it;
            continue;
        }
        if (removal.isEmpty()) {
            // mkdtemp() overwrites the six X in this buffer, so removal then holds the real path.
            // It is made only when the first folder to move turns up.
            removal = FileNameBytes::encode(
                documents.filePath(DataFolder::removalPrefix() + QStringLiteral("XXXXXX")));
            if (!::mkdtemp(removal.data()))
                return {};
        }
        const QByteArray moved = removal + '/' + *it;
        if (::rename(FileNameBytes::encode(path).constData(), moved.constData()) != 0) {
            ++it;
            continue;
        }
        report.log << QStringLiteral("moved %1 to %2, to be removed")
                          .arg(FileNameBytes::readable(path),
                               FileNameBytes::readable(FileNameBytes::decode(moved)));
        movedAny = true;
        // erase() returns the entry after the removed one; only the branches that keep a name
        // advance the iterator themselves.
        it = names.erase(it);
    }
    if (!movedAny) {
        // rmdir() takes only an empty folder, which this one is when no rename succeeded.
        if (!removal.isEmpty())
            (void)::rmdir(removal.constData());
        return {};
    }
    return removal.mid(removal.lastIndexOf('/') + 1);
}

void LeftoverRemoval::waitUntilDone()
{
    std::unique_lock lock(runningMutex);
    // The condition is checked before sleeping and after each wake, so the call returns at once
    // when nothing runs.
    runningEnded.wait(lock, [] { return running == 0; });
}

QStringList LeftoverRemoval::removeAll()
{
    StartReport report;
    // The gate exists only if there were folders, and the end of this method drops it, so a second
    // runNow() returns an empty log.
    if (!m_gate)
        return report.log; // none to settle, or settled once already
    for (qsizetype i = 0; i < m_folders.size(); ++i) {
        const QByteArray &name = m_folders.at(i);
        const QString path =
            FileNameBytes::readable(QDir(m_documentsPath).filePath(FileNameBytes::decode(name)));
        if (m_documents < 0) {
            report.log
                << QStringLiteral("could not open the documents folder to settle %1").arg(path);
            continue;
        }
        const int folder = ::openat(m_documents, name.constData(),
                                    O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        bool removed = false;
        if (folder >= 0) {
            // Settling comes before emptying, as the list lies inside the folder. When it fails,
            // the folder keeps its contents and its name for another try.
            if (!MadeFiles::settleHandedOver(m_documentsPath, folder, path, m_lists.at(i), *m_gate,
                                             report)) {
                report.log << QStringLiteral("kept %1 for the next start").arg(path);
                ::close(folder);
                continue;
            }
            // The contents go through the open descriptor and the folder itself by name;
            // AT_REMOVEDIR fails if anything is left inside.
            removed = FileNameBytes::emptyFolderAt(folder) &&
                      ::unlinkat(m_documents, name.constData(), AT_REMOVEDIR) == 0;
            ::close(folder);
        } else if (errno == ENOTDIR || errno == ELOOP) {
            // The name, taken by a file or a link: only the program makes such a name.
            removed = ::unlinkat(m_documents, name.constData(), 0) == 0;
        } else if (errno == ENOENT) {
            // Already gone, so there is nothing to report.
            continue;
        }
        if (removed)
            report.log << QStringLiteral("removed %1").arg(path);
        else
            report.log << QStringLiteral("could not remove %1 (%2); the next start tries again")
                              .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    // The data file as it was, replaced by saves since, holds its space on the disk until now.
    m_gate.reset();
    return report.log;
}
