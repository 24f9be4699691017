/*
 * Removes, moves and clears away files and folders below the documents folder, each time after
 * checking that the name may be touched. A relative name passes refusal(), which judges its text,
 * and linkOnTheWay(), which looks at the disk; openParent() then gives a descriptor of the parent,
 * and the last step works on the leaf through it. remove() and move() also compare the entry with
 * a recorded FileIdentity. remove() refuses names the data file mentions, so readNamed() has to
 * run before it with the names in question.
 */
#include "platform/RecoveryGate.h"

#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/FileLinks.h"
#include "platform/FileNameBytes.h"
#include "platform/MadeFiles.h"
#include "platform/ReplacementJournal.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The data file is as large as the household made it; only what it is limits its read.
constexpr qint64 DataFileLimit = std::numeric_limits<qint64>::max();

// Owns a descriptor, closing it once.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    // Hands the descriptor to the caller, who must close it; the -1 left behind keeps the
    // destructor from closing it too.
    int release() { return std::exchange(m_fd, -1); }
    // Takes `fd` in place of the one held, which it closes.
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

FileIdentity identityOfStatus(const struct stat &status)
{
    return FileIdentity{quint64(status.st_ino), qint64(status.st_size),
                        qint64(status.st_mtim.tv_sec), qint64(status.st_mtim.tv_nsec)};
}

// Adds to `named` each of `wanted` that a text of `data` ends in after a slash, or that is a
// folder on the way of such a path: one pass over the data file.
void collectNamed(const QByteArray &data, const QSet<QByteArrayView> &wanted,
                  QSet<QByteArray> &named)
{
    // The candidates are views into the data, looked up by hash, so nothing is copied until one
    // matches. The inner loop stops at the closing quote and the outer step passes it, so the next
    // quote found opens a new text.
    const char *const begin = data.constData();
    const qsizetype size = data.size();
    for (qsizetype at = 0; at < size; ++at) {
        if (begin[at] != '"')
            continue;
        ++at;
        QList<qsizetype> slashes;
        for (; at < size && begin[at] != '"'; ++at) {
            // A backslash takes the next character with it, so an escaped quote does not end the
            // text.
            if (begin[at] == '\\')
                ++at;
            else if (begin[at] == '/')
                slashes << at;
        }
        // In a text cut off right after a backslash, `at` ends one beyond the size.
        const qsizetype end = std::min(at, size);
        // Each slash may be where the documents folder ends, so every tail is tried. For
        // "/d/Docs/a.pdf" the tails are d/Docs/a.pdf, Docs/a.pdf and a.pdf, and the inner loop
        // tries the folders d, d/Docs and Docs.
        for (qsizetype i = 0; i < slashes.size(); ++i) {
            const qsizetype from = slashes.at(i) + 1;
            const QByteArrayView tail(begin + from, end - from);
            if (const auto found = wanted.constFind(tail); found != wanted.cend())
                named.insert(found->toByteArray());
            for (qsizetype j = i + 1; j < slashes.size(); ++j) {
                const QByteArrayView folder(begin + from, slashes.at(j) - from);
                if (const auto found = wanted.constFind(folder); found != wanted.cend())
                    named.insert(found->toByteArray());
            }
        }
    }
}

// A name the data file would hold as it is, between quotes: UTF-8 with nothing escaped.
bool quotable(const QByteArray &name)
{
    if (!FileNameBytes::isUtf8(FileNameBytes::decode(name)))
        return false;
    // These characters would stand escaped in the data file, where the byte comparison of
    // collectNamed() could not find them. The cast keeps bytes from 0x80 up from counting as
    // negative, and so as below 0x20, where char is signed.
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\')
            return false;
    }
    return true;
}

} // namespace

std::optional<FileIdentity> FileIdentity::of(const QString &path)
{
    struct stat status
    {
    };
    // lstat describes a link itself and not what it points to. Any failure gives no identity, not
    // only a missing file.
    if (::lstat(FileNameBytes::encode(path).constData(), &status) != 0)
        return std::nullopt;
    return identityOfStatus(status);
}

FileIdentity FileIdentity::of(const struct stat &status)
{
    return identityOfStatus(status);
}

QByteArray FileIdentity::text() const
{
    // Inode, size, seconds and nanoseconds in the order parse() reads them, for example "12 300 50
    // 7".
    return QByteArray::number(inode) + ' ' + QByteArray::number(size) + ' ' +
           QByteArray::number(modifiedSeconds) + ' ' + QByteArray::number(modifiedNanoseconds);
}

std::optional<FileIdentity> FileIdentity::parse(const QList<QByteArray> &words)
{
    if (words.size() != 4)
        return std::nullopt;
    bool ok[4] = {};
    FileIdentity identity{words.at(0).toULongLong(&ok[0]), words.at(1).toLongLong(&ok[1]),
                          words.at(2).toLongLong(&ok[2]), words.at(3).toLongLong(&ok[3])};
    // Each word must be a number as a whole. A negative size is turned down, while negative
    // seconds pass, being a time before 1970.
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || identity.size < 0)
        return std::nullopt;
    return identity;
}

// A descriptor the gate and its copies hold, closed with the last of them.
struct RecoveryGate::Held
{
    explicit Held(int fd) : fd(fd) {}
    ~Held()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;
    const int fd;
};

// Opens the documents folder once for this gate and its copies. A failed open is not reported: it
// leaves -1, and openFolder() then opens by path on each call. m_dataTarget stays empty when the
// data file is not a link or its target lies outside the documents folder.
RecoveryGate::RecoveryGate(const QString &documentsFolder, const QString &dataFile)
    : m_documents(documentsFolder),
      m_folder(std::make_shared<const Held>(::open(
          FileNameBytes::encode(documentsFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))),
      m_dataFileName(FileNameBytes::encode(QFileInfo(dataFile).fileName())), m_dataFile(dataFile)
{
    // A save writes to the file the data file links to, and beside it.
    const QByteArray name = FileNameBytes::encode(QFileInfo(dataFile).absoluteFilePath());
    const QByteArray target = FileLinks::resolved(name);
    if (target == name)
        return;
    const QFileInfo targetInfo(FileNameBytes::decode(target));
    // The target itself may not exist, and canonicalFilePath() is empty for a missing file, so its
    // folder is resolved and the file name put back afterwards.
    const QString targetFolder = QFileInfo(targetInfo.absolutePath()).canonicalFilePath();
    const QString root = QFileInfo(documentsFolder).canonicalFilePath() + QLatin1Char('/');
    // For a missing documents folder the canonical path is empty and root is a lone slash, which
    // every absolute path would start with.
    if (targetFolder.isEmpty() || root.size() == 1)
        return;
    const QString inFolder = QDir(targetFolder).filePath(targetInfo.fileName());
    // Root ends in a slash so that /h/Docs2 does not count as inside /h/Docs. With root /h/Docs/
    // (8 characters), /h/Docs/sub/data becomes sub/data.
    if (inFolder.startsWith(root))
        m_dataTarget = FileNameBytes::encode(inFolder.mid(root.size()));
}

void RecoveryGate::keepDataFileAsItIs()
{
    // The open descriptor stays on this file even when a later save renames another over its name,
    // so readDataFile() can still read the earlier contents. O_NONBLOCK keeps the open from
    // waiting if the name belongs to a pipe.
    const int fd =
        ::open(FileNameBytes::encode(m_dataFile).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // A link whose target is gone gives ENOENT too; it does not count as missing, so
    // readDataFile() will report failure.
    m_dataThenMissing = fd < 0 && errno == ENOENT && !QFileInfo(m_dataFile).isSymLink();
    m_dataThen = std::make_shared<const Held>(fd);
}

// Collects the contents kept by keepDataFileAsItIs(), if it was called, and those of now, so a
// name found in either counts. False means that one of them could not be read; readNamed() then
// ignores whatever `texts` holds.
bool RecoveryGate::readDataFile(QList<QByteArray> &texts) const
{
    if (m_dataThen && !m_dataThenMissing) {
        const std::optional<QByteArray> then =
            m_dataThen->fd >= 0 ? AtomicFile::readRegular(m_dataThen->fd, DataFileLimit) : std::nullopt;
        if (!then)
            return false;
        texts << *then;
    }
    const Descriptor data(
        ::open(FileNameBytes::encode(m_dataFile).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // A data file that is not there names nothing; one that cannot be read, everything.
    if (data.get() < 0)
        return errno == ENOENT && !QFileInfo(m_dataFile).isSymLink();
    const std::optional<QByteArray> now = AtomicFile::readRegular(data.get(), DataFileLimit);
    if (now)
        texts << *now;
    return now.has_value();
}

// Replaces the result of the call before. The views in `wanted` point into `names`, which
// therefore has to stay unchanged until the search is over.
void RecoveryGate::readNamed(const QSet<QByteArray> &names)
{
    m_named.clear();
    QSet<QByteArrayView> wanted;
    for (const QByteArray &name : names) {
        if (quotable(name))
            wanted.insert(QByteArrayView(name));
        else
            m_named.insert(name); // never removed for a mistaken "not named"
    }
    if (wanted.isEmpty())
        return;
    QList<QByteArray> texts;
    m_dataReadable = readDataFile(texts);
    if (!m_dataReadable) {
        // Nothing can be ruled out without the data file, so every candidate counts as named and
        // remove() refuses it.
        m_named.unite(names);
        return;
    }
    for (const QByteArray &text : std::as_const(texts))
        collectNamed(text, wanted, m_named);
}

// Knows only the names given to the last readNamed(); any other gives false, just like one the
// data file does not mention.
bool RecoveryGate::named(const QByteArray &relative) const
{
    return m_named.contains(relative);
}

// Gives the reason a name may not be touched, or nothing when it may. Only the text is judged;
// whether the entry exists is left to the callers.
std::optional<QString> RecoveryGate::refusal(const QByteArray &relative,
                                             const QByteArray &ownFolder) const
{
    if (relative.isEmpty())
        return QStringLiteral("an empty name");
    if (relative.size() > 4096)
        return QStringLiteral("a name longer than any path");
    // The system calls take C strings and would stop at the NUL, acting on a shorter name than the
    // one checked.
    if (relative.contains('\0'))
        return QStringLiteral("a name holding a NUL");
    if (relative.startsWith('/'))
        return QStringLiteral("an absolute path");
    // a//b and a/ give an empty part, and a part of two dots would climb out of the documents
    // folder.
    const QList<QByteArray> parts = relative.split('/');
    for (const QByteArray &part : parts) {
        if (part.isEmpty() || part == "." || part == "..")
            return QStringLiteral("a name that is not plain");
    }
    const QByteArray &first = parts.first();
    // Below ownFolder a name passes here, without the checks for reserved names that follow; the
    // folder itself is refused.
    if (!ownFolder.isEmpty() && first == ownFolder)
        return parts.size() > 1 ? std::nullopt
                                : std::optional<QString>(QStringLiteral("the folder itself"));
    const QString top = FileNameBytes::decode(first);
    // The dot bounds the match: for a data file named data, data.x is refused here and data2 is
    // not.
    if (first == m_dataFileName || first.startsWith(m_dataFileName + '.'))
        return QStringLiteral("the data file or one of its temporaries");
    // With m_dataTarget sub/data this refuses sub/data, sub/data.x and the folder sub; the added
    // slash lets a name such as su through.
    if (!m_dataTarget.isEmpty() &&
        (relative == m_dataTarget || relative.startsWith(m_dataTarget + '.') ||
         m_dataTarget.startsWith(relative + '/')))
        return QStringLiteral("the file the data file links to, one of its temporaries or a "
                              "folder holding it");
    // From here on only the first part is compared, so these names are reserved directly in the
    // documents folder and not deeper.
    if (top == DataFolder::lockFileName())
        return QStringLiteral("the lock");
    if (MadeFiles::isListName(top))
        return QStringLiteral("the list of made files");
    if (ReplacementJournal::isJournalName(top) || top.endsWith(ReplacementJournal::suffix()))
        return QStringLiteral("a journal");
    if (DataFolder::isWorkingFolderName(top))
        return QStringLiteral("a working folder of the program");
    return std::nullopt;
}

QByteArray RecoveryGate::leafOf(const QByteArray &relative)
{
    // Without a slash lastIndexOf() gives -1, so the whole name is returned; a/b.pdf gives b.pdf.
    return relative.mid(relative.lastIndexOf('/') + 1);
}

// Gives a descriptor the caller must close, or -1. The duplicate refers to the folder opened at
// construction, even if that has been renamed since.
int RecoveryGate::openFolder() const
{
    return m_folder->fd >= 0 ? ::fcntl(m_folder->fd, F_DUPFD_CLOEXEC, 0)
                             : ::open(FileNameBytes::encode(m_documents).constData(),
                                      O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int RecoveryGate::openParent(const QByteArray &relative) const
{
    Descriptor folder(openFolder());
    if (folder.get() < 0)
        return -1;
    const QList<QByteArray> parts = relative.split('/');
    // Stops before the last part: for a/b/c.pdf it opens a, then b inside a, and returns b. A name
    // of one part gives the documents folder. Going part by part matters because O_NOFOLLOW guards
    // only the last component of a path.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const int inner = ::openat(folder.get(), parts.at(i).constData(),
                                   O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner < 0)
            return -1;
        folder.reset(inner);
    }
    return folder.release();
}

// Checks every part, the last one included. No answer means that no link was met, which also
// covers a path that is missing or blocked by a file; openParent() or the callers' own look at the
// leaf deals with those.
std::optional<QString> RecoveryGate::linkOnTheWay(const QByteArray &relative) const
{
    Descriptor folder(openFolder());
    if (folder.get() < 0)
        return std::nullopt;
    const QList<QByteArray> parts = relative.split('/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        struct stat status
        {
        };
        if (::fstatat(folder.get(), parts.at(i).constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            return std::nullopt; // missing: nothing below it to reach
        if (S_ISLNK(status.st_mode))
            return QStringLiteral("a link on the way");
        // The last part may be a file, so it is not opened as a folder.
        if (i + 1 == parts.size())
            break;
        if (!S_ISDIR(status.st_mode))
            return std::nullopt;
        const int next = ::openat(folder.get(), parts.at(i).constData(),
                                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0)
            return QStringLiteral("a folder on the way that cannot be opened");
        folder.reset(next);
    }
    return std::nullopt;
}

// Refused means a check turned the entry down and nothing was tried, Failed that the removal
// itself did not work, and Missing that there was nothing to remove. `why` is filled for the first
// two only.
RecoveryGate::Outcome RecoveryGate::remove(const QByteArray &relative,
                                           const FileIdentity &recorded, QString &why,
                                           const QByteArray &ownFolder) const
{
    if (auto refused = refusal(relative, ownFolder)) {
        why = *refused;
        return Outcome::Refused;
    }
    if (named(relative)) {
        why = QStringLiteral("a record of the data file names it");
        return Outcome::Refused;
    }
    if (auto link = linkOnTheWay(relative)) {
        why = *link;
        return Outcome::Refused;
    }
    Descriptor parent(openParent(relative));
    if (parent.get() < 0) {
        if (errno == ENOENT)
            return Outcome::Missing;
        why = QString::fromLocal8Bit(std::strerror(errno));
        return Outcome::Refused;
    }
    const QByteArray leaf = leafOf(relative);
    struct stat status
    {
    };
    if (::fstatat(parent.get(), leaf.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return Outcome::Missing;
    // For a folder the size and time must match as well, so one that had entries added or taken
    // out since it was recorded is refused.
    if (S_ISLNK(status.st_mode) || !(identityOfStatus(status) == recorded)) {
        why = QStringLiteral("not the one recorded");
        return Outcome::Refused;
    }
    // A folder goes only when empty; its contents are never removed along with it.
    if (S_ISDIR(status.st_mode)) {
        Descriptor inner(
            ::openat(parent.get(), leaf.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (inner.get() < 0 || !FileNameBytes::emptyFolderAt(inner.get()) ||
            ::unlinkat(parent.get(), leaf.constData(), AT_REMOVEDIR) != 0) {
            why = QString::fromLocal8Bit(std::strerror(errno));
            return Outcome::Failed;
        }
        return Outcome::Done;
    }
    if (::unlinkat(parent.get(), leaf.constData(), 0) != 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return Outcome::Failed;
    }
    return Outcome::Done;
}

RecoveryGate::Outcome RecoveryGate::move(const QByteArray &from, const FileIdentity &moving,
                                         const QByteArray &to,
                                         const std::optional<FileIdentity> &standing, QString &why,
                                         const QByteArray &ownFolder) const
{
    // Both names pass the checks before anything is opened or moved.
    for (const QByteArray &name : {from, to}) {
        if (auto refused = refusal(name, ownFolder)) {
            why = *refused;
            return Outcome::Refused;
        }
        if (auto link = linkOnTheWay(name)) {
            why = *link;
            return Outcome::Refused;
        }
    }
    Descriptor fromParent(openParent(from));
    Descriptor toParent(openParent(to));
    if (fromParent.get() < 0)
        return Outcome::Missing;
    if (toParent.get() < 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return Outcome::Refused;
    }
    struct stat status
    {
    };
    if (::fstatat(fromParent.get(), leafOf(from).constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return Outcome::Missing;
    if (S_ISLNK(status.st_mode) || !(identityOfStatus(status) == moving)) {
        why = QStringLiteral("%1 is not the one recorded").arg(pathOf(from));
        return Outcome::Refused;
    }
    // renameat() replaces what stands at the target, so that must be the entry recorded in
    // `standing`; with no record anything there is refused. A free target is accepted either way.
    if (::fstatat(toParent.get(), leafOf(to).constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        (!standing || S_ISLNK(status.st_mode) || !(identityOfStatus(status) == *standing))) {
        why = QStringLiteral("what stands at %1 is not the one recorded").arg(pathOf(to));
        return Outcome::Refused;
    }
    if (::renameat(fromParent.get(), leafOf(from).constData(), toParent.get(),
                   leafOf(to).constData()) != 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return Outcome::Failed;
    }
    return Outcome::Done;
}

// Compares no identity and relies on AT_REMOVEDIR, which fails for a file and for a folder that
// still holds something. False stands for a refused name as well as for a failed removal.
bool RecoveryGate::removeEmptyFolder(const QByteArray &relative, const QByteArray &ownFolder) const
{
    if (refusal(relative, ownFolder) || linkOnTheWay(relative))
        return false;
    Descriptor parent(openParent(relative));
    return parent.get() >= 0 &&
           ::unlinkat(parent.get(), leafOf(relative).constData(), AT_REMOVEDIR) == 0;
}

namespace {

// Removes the empty folders under the folder open at `fd`, deepest first.
void removeEmptyFoldersIn(int fd)
{
    // closedir() also closes the descriptor given to fdopendir(), so a duplicate is listed and
    // `fd` stays usable for the calls below.
    const int listingFd = ::dup(fd);
    DIR *listing = listingFd >= 0 ? ::fdopendir(listingFd) : nullptr;
    if (!listing) {
        if (listingFd >= 0)
            ::close(listingFd);
        return;
    }
    QList<QByteArray> folders;
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        // Links have a type of their own and are left out, so the descent stays inside this
        // folder.
        if (name != "." && name != ".." && entry->d_type == DT_DIR)
            folders << name;
    }
    ::closedir(listing);
    // Works from the collected names after the listing is closed, so the folder does not change
    // while it is being read.
    for (const QByteArray &name : folders) {
        Descriptor inner(
            ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (inner.get() < 0)
            continue;
        // The inner folders go first, so one that held only empty folders is empty when its turn
        // comes. Where a file remains, the removal fails and the folder stays, and with it those
        // above.
        removeEmptyFoldersIn(inner.get());
        (void)::unlinkat(fd, name.constData(), AT_REMOVEDIR);
    }
}

} // namespace

void RecoveryGate::removeEmptyFolders(const QByteArray &relative, const QByteArray &ownFolder) const
{
    // refusal() turns down ownFolder itself, but here it may be cleared too, since only empty
    // folders go.
    if ((relative != ownFolder && refusal(relative, ownFolder)) || linkOnTheWay(relative))
        return;
    Descriptor parent(openParent(relative));
    if (parent.get() < 0)
        return;
    const QByteArray leaf = leafOf(relative);
    Descriptor folder(
        ::openat(parent.get(), leaf.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.get() < 0)
        return;
    removeEmptyFoldersIn(folder.get());
    (void)::unlinkat(parent.get(), leaf.constData(), AT_REMOVEDIR);
}

// For messages such as those of move(), not for opening the file: the name is passed through
// readable().
QString RecoveryGate::pathOf(const QByteArray &relative) const
{
    return FileNameBytes::readable(QDir(m_documents).filePath(FileNameBytes::decode(relative)));
}
