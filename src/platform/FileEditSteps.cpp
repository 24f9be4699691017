#include "platform/FileEditSteps.h"

#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/FileNameBytes.h"
#include "platform/MadeFiles.h"
#include "platform/RecoveryGate.h"
#include "platform/ReplacementJournal.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace FileEditSteps {

using Identity = FileEditJournal::Identity;
using Entry = FileEditJournal::Entry;

// A journal is a few lines an edited file; anything larger is not one of ours.
constexpr qint64 MaxJournalBytes = 1 << 20;
// Far above any count of edits; a journal claiming more is not one of ours, and one that
// reaches it only orders no later than the edits before it.
constexpr quint64 MaxOrder = quint64(1) << 48;

QByteArray bytesOf(const QString &path)
{
    return FileNameBytes::encode(path);
}

QByteArray in(const QByteArray &folder, const QByteArray &name)
{
    return folder + '/' + name;
}

Identity identityOf(const struct stat &status)
{
    return {status.st_ino, status.st_size,
            qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

// The file itself, links not followed: its identity when it is a regular file.
std::optional<Identity> regularFile(const QByteArray &path, bool *exists)
{
    struct stat status
    {
    };
    const bool there = ::lstat(path.constData(), &status) == 0;
    if (exists)
        *exists = there || errno != ENOENT;
    if (!there || !S_ISREG(status.st_mode))
        return std::nullopt;
    return identityOf(status);
}

std::optional<Identity> fileOrFolder(const QByteArray &path, bool *exists, bool *folder)
{
    struct statx status
    {
    };
    const int result = ::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW,
                               STATX_BASIC_STATS | STATX_BTIME, &status);
    const int error = result == 0 ? 0 : errno;
    if (error == ENOSYS || error == EPERM || error == EINVAL) {
        // A system (or a sandbox) without it: a folder is known by its inode alone.
        struct stat plain
        {
        };
        const bool there = ::lstat(path.constData(), &plain) == 0;
        if (exists)
            *exists = there || errno != ENOENT;
        if (folder)
            *folder = there && S_ISDIR(plain.st_mode);
        if (there && S_ISDIR(plain.st_mode))
            return Identity{plain.st_ino, 0, 0, true};
        if (!there || !S_ISREG(plain.st_mode))
            return std::nullopt;
        return identityOf(plain);
    }
    const bool there = result == 0;
    if (exists)
        *exists = there || error != ENOENT;
    const bool isFolder = there && S_ISDIR(status.stx_mode);
    if (folder)
        *folder = isFolder;
    if (!there || (!isFolder && !S_ISREG(status.stx_mode)))
        return std::nullopt;
    const auto nanoseconds = [](const statx_timestamp &time) {
        return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
    };
    // What a folder holds is not part of it.
    if (isFolder)
        return Identity{ino_t(status.stx_ino), 0,
                        status.stx_mask & STATX_BTIME ? nanoseconds(status.stx_btime) : 0, true};
    return Identity{ino_t(status.stx_ino), off_t(status.stx_size), nanoseconds(status.stx_mtime)};
}

bool removeEntry(const QByteArray &path)
{
    bool folder = false;
    (void)fileOrFolder(path, nullptr, &folder);
    if (folder)
        return FileNameBytes::removeTree(FileNameBytes::decode(path));
    return ::unlink(path.constData()) == 0 || errno == ENOENT;
}

QByteArray identityWords(const Identity &identity)
{
    return QByteArray::number(qulonglong(identity.inode)) + ' ' +
           QByteArray::number(qlonglong(identity.size)) + ' ' +
           QByteArray::number(identity.modified);
}

std::optional<Identity> identityFrom(const QList<QByteArray> &words, qsizetype at)
{
    bool inodeRead = false;
    bool sizeRead = false;
    bool timeRead = false;
    Identity identity;
    identity.inode = ino_t(words.at(at).toULongLong(&inodeRead));
    identity.size = off_t(words.at(at + 1).toLongLong(&sizeRead));
    identity.modified = words.at(at + 2).toLongLong(&timeRead);
    if (!inodeRead || !sizeRead || !timeRead || identity.size < 0)
        return std::nullopt;
    return identity;
}

QByteArray encodedName(const QByteArray &name)
{
    return name.toPercentEncoding();
}

QString shown(const QByteArray &name)
{
    return FileNameBytes::readable(FileNameBytes::decode(name));
}

// A name an edit may give a file: a plain relative name inside the documents folder, none of
// the program's own files or folders (the data file's only when its name is given).
bool isEditableName(const QByteArray &name, const QByteArray &dataFileName)
{
    if (name.isEmpty() || name.contains('\0') || name.size() > 4096)
        return false;
    const QList<QByteArray> parts = name.split('/');
    for (const QByteArray &part : parts) {
        if (part.isEmpty() || part == "." || part == ".." || part.size() > 255)
            return false;
    }
    const QString first = FileNameBytes::decode(parts.first());
    if (DataFolder::isWorkingFolderName(first) || first.startsWith(DataFolder::fileEditPrefix()))
        return false;
    return parts.size() > 1 ||
           ((dataFileName.isEmpty() || !parts.first().startsWith(dataFileName)) &&
            first != DataFolder::lockFileName() && !MadeFiles::isListName(first) &&
            !ReplacementJournal::isJournalName(first));
}

// Whether every folder on the way from the documents folder to `name` is a folder, not a link.
bool noLinkOnTheWay(const QByteArray &documents, const QByteArray &name)
{
    QByteArray path = documents;
    const QList<QByteArray> parts = name.split('/');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        path += '/' + parts.at(i);
        struct stat status
        {
        };
        if (::lstat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
            return false;
    }
    return true;
}

// `path` relative to `documents`, as bytes; empty when it does not lie inside.
QByteArray relativeName(const QString &documents, const QString &path)
{
    const QString root = documents + QLatin1Char('/');
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return clean.startsWith(root) && clean.size() > root.size()
               ? FileNameBytes::encode(clean.mid(root.size()))
               : QByteArray();
}

bool isKeptName(const QByteArray &name)
{
    if (!name.startsWith("kept-") || name.size() <= 5 || name.size() > 16)
        return false;
    return std::all_of(name.begin() + 5, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

QByteArray companionOf(const QByteArray &kept)
{
    return kept + ".part";
}

struct Parsed
{
    QList<Entry> entries;
    bool committed = false;
    bool empty = false; // no step was recorded
};

// The journal's whole lines, each checked; nothing when any is not one this program writes. A
// last line without its end is one a kill cut short, whose step was never taken.
std::optional<Parsed> parse(const QByteArray &text, const QByteArray &dataFileName)
{
    Parsed parsed;
    if (text.size() <= header.size() && header.startsWith(text)) {
        parsed.empty = true;
        return parsed;
    }
    if (!text.startsWith(header))
        return std::nullopt;
    QList<QByteArray> lines = text.mid(header.size()).split('\n');
    const QByteArray cut = lines.takeLast(); // empty after a whole last line
    // An order line belongs to the step after it, which begins an entry.
    std::optional<quint64> order;
    for (const QByteArray &line : std::as_const(lines)) {
        if (parsed.committed)
            return std::nullopt;
        if (line == committedLine && !order) {
            parsed.committed = true;
            continue;
        }
        if (line.startsWith(orderWord + ' ')) {
            // Only as the program writes a number.
            bool read = false;
            const QByteArray number = line.mid(orderWord.size() + 1);
            const quint64 value = number.toULongLong(&read);
            if (order || !read || value == 0 || value > MaxOrder ||
                QByteArray::number(value) != number)
                return std::nullopt;
            order = value;
            continue;
        }
        const std::optional<quint64> entryOrder = std::exchange(order, std::nullopt);
        const QList<QByteArray> words = line.split(' ');
        if (words.size() < 6 || words.last() != "end")
            return std::nullopt;
        const QByteArray name = QByteArray::fromPercentEncoding(words.at(1));
        if (encodedName(name) != words.at(1) || !isEditableName(name, dataFileName))
            return std::nullopt;
        const auto entry = std::find_if(parsed.entries.begin(), parsed.entries.end(),
                                        [&name](const Entry &e) { return e.name == name; });
        const QByteArray &kind = words.at(0);
        if (kind == "keep" && words.size() == 7) {
            const std::optional<Identity> old = identityFrom(words, 3);
            // Kept again, a name may take its own kept name anew; no other's.
            const bool keptTwice = std::any_of(parsed.entries.cbegin(), parsed.entries.cend(),
                                               [&words, &name](const Entry &e) {
                                                   return e.kept == words.at(2) && e.name != name;
                                               });
            // A name kept again: the keep before failed before anything was put there.
            const bool again =
                entry != parsed.entries.end() && !entry->kept.isEmpty() && entry->put.isEmpty();
            if ((entry != parsed.entries.end() && !again) || !old || !isKeptName(words.at(2)) ||
                keptTwice)
                return std::nullopt;
            if (again)
                *entry = {name, words.at(2), *old, std::nullopt, {}, entryOrder};
            else
                parsed.entries.append({name, words.at(2), *old, std::nullopt, {}, entryOrder});
        } else if (kind == "copied" && words.size() == 6) {
            const std::optional<Identity> copy = identityFrom(words, 2);
            if (entry == parsed.entries.end() || entry->kept.isEmpty() || entry->copy || !copy ||
                entryOrder)
                return std::nullopt;
            entry->copy = copy;
        } else if (kind == "put" && words.size() == 6) {
            const std::optional<Identity> put = identityFrom(words, 2);
            if (!put)
                return std::nullopt;
            if (entry == parsed.entries.end())
                parsed.entries.append({name, {}, {}, std::nullopt, {*put}, entryOrder});
            else if (!entryOrder)
                entry->put.append(*put);
            else
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // Nothing is ever written after the commit, not even a line a kill cut short.
    if (parsed.committed && !cut.isEmpty())
        return std::nullopt;
    parsed.empty = parsed.entries.isEmpty() && !parsed.committed;
    return parsed;
}

std::optional<QByteArray> readJournal(const QByteArray &path, bool *missing);

QList<QByteArray> editFolders(const QByteArray &documents)
{
    const QByteArray prefix = bytesOf(DataFolder::fileEditPrefix());
    QList<QByteArray> folders;
    const std::unique_ptr<DIR, int (*)(DIR *)> listing(::opendir(documents.constData()),
                                                       &::closedir);
    if (!listing)
        return folders;
    while (const dirent *entry = ::readdir(listing.get())) {
        const QByteArray name(entry->d_name);
        if (name.size() == prefix.size() + DataFolder::uniqueTailLength && name.startsWith(prefix))
            folders << name;
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

// Whether `identity` is the name's old file: the very one, or the copy kept of it, which a
// give-up put back in its place.
bool isOld(const Entry &entry, const std::optional<Identity> &identity)
{
    return identity && (*identity == entry.old || (entry.copy && *identity == *entry.copy));
}

// The journal in the edit folder `folder` as it reads, its names unchecked; nothing when it
// does not read.
std::optional<Parsed> parsedIn(const QByteArray &folder)
{
    bool missing = false;
    const std::optional<QByteArray> text = readJournal(in(folder, journalName), &missing);
    return text ? parse(*text, {}) : std::nullopt;
}

// Whether the entry of order `other` took its name surely after the one of order `own`: where
// both journals tell, and the two differ. Orders that are equal (a journal at the largest one
// read) tell nothing.
bool surelyLater(const std::optional<quint64> &other, const std::optional<quint64> &own)
{
    return other && own && *other > *own;
}

quint64 nextOrder(const QByteArray &documents)
{
    quint64 last = 0;
    for (const QByteArray &name : editFolders(documents)) {
        if (const std::optional<Parsed> parsed = parsedIn(in(documents, name))) {
            for (const Entry &entry : parsed->entries)
                last = std::max(last, entry.order.value_or(0));
        }
    }
    return std::min(last + 1, MaxOrder);
}

// Whether an entry of a journal that reads, in an edit folder other than `folder`, is one
// `matches` takes; with `openOnly`, of a journal not committed.
template <typename Matches>
bool anotherEditHas(const QByteArray &documents, const QByteArray &folder, const Matches &matches,
                    bool openOnly = false)
{
    for (const QByteArray &other : editFolders(documents)) {
        const QByteArray otherFolder = in(documents, other);
        if (otherFolder == folder)
            continue;
        const std::optional<Parsed> parsed = parsedIn(otherFolder);
        if (parsed && !(openOnly && parsed->committed) &&
            std::any_of(parsed->entries.cbegin(), parsed->entries.cend(), matches))
            return true;
    }
    return false;
}

// Whether another edit, which took the name while this one held it, keeps a file this one put
// under the name (with `orOld`, or this one's old file): giving that edit up brings the file
// back, and only then may this edit's bytes follow. Only ever a reason to keep bytes longer, so
// any journal that reads is heeded, unless both journals tell the other took the name first.
bool keptByALaterEdit(const QByteArray &documents, const QByteArray &folder, const Entry &entry,
                      bool orOld = false)
{
    return !entry.put.isEmpty() &&
           anotherEditHas(documents, folder, [&entry, orOld](const Entry &later) {
               return later.name == entry.name && !later.kept.isEmpty() &&
                      !surelyLater(entry.order, later.order) &&
                      (entry.put.contains(later.old) || (orOld && isOld(entry, later.old)));
           });
}

FileIdentity madeIdentity(const Identity &identity)
{
    FileIdentity made;
    made.inode = quint64(identity.inode);
    made.size = qint64(identity.size);
    made.modifiedSeconds = identity.modified / 1000000000;
    made.modifiedNanoseconds = identity.modified % 1000000000;
    return made;
}

bool putByAnOpenEdit(const QByteArray &documents, const QByteArray &folder, const QByteArray &name,
                     const Identity &identity)
{
    return anotherEditHas(
        documents, folder,
        [&](const Entry &entry) { return entry.name == name && entry.put.contains(identity); },
        true);
}

bool noLinks(int error)
{
    return error == EPERM || error == EXDEV || error == EMLINK || error == EOPNOTSUPP ||
           error == ENOSYS;
}

// `a` and `b` trade places by one rename; where the file system cannot, `b` (the edit's own)
// goes and `a` takes its name, a file over a file by that rename alone.
bool exchanged(const QByteArray &a, const QByteArray &b)
{
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
    bool aIsFolder = false;
    bool bIsFolder = false;
    (void)fileOrFolder(a, nullptr, &aIsFolder);
    (void)fileOrFolder(b, nullptr, &bIsFolder);
    return ((!aIsFolder && !bIsFolder) || removeEntry(b)) &&
           std::rename(a.constData(), b.constData()) == 0;
}

// `kept` (in the edit's folder) and the name `name` trade places for good: the edit's entry
// under the name is to stay. Where the file system cannot exchange two names, the name's entry
// first goes to the kept name's companion (by a second link where both are files, so that the
// name never lacks one), the kept one takes the name, and the companion the kept name; a start
// after a kill between finds the companion and finishes or undoes the trade.
bool tradedPlaces(const QByteArray &documents, const QByteArray &folder, const QByteArray &kept,
                  const QByteArray &name, bool aFolder)
{
    if (::renameat2(AT_FDCWD, kept.constData(), AT_FDCWD, name.constData(), RENAME_EXCHANGE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
    const QByteArray companion = companionOf(kept);
    bool taken = false;
    (void)fileOrFolder(companion, &taken);
    if (taken) {
        errno = EEXIST; // a companion left over is the start's to settle
        return false;
    }
    const QString documentsFolder = FileNameBytes::decode(documents);
    const QString editFolder = FileNameBytes::decode(folder);
    const bool linked = !aFolder && ::link(name.constData(), companion.constData()) == 0;
    if (!linked && !aFolder && !noLinks(errno))
        return false;
    if (!linked && std::rename(name.constData(), companion.constData()) != 0)
        return false;
    const auto synced = [](const QString &where) {
        const std::optional<QString> error = AtomicFile::syncFolder(where);
        if (error)
            errno = EIO;
        return !error;
    };
    // The name holds the edit's entry again, and the reason stays.
    const auto undone = [&] {
        const int reason = errno;
        (void)(linked ? ::unlink(companion.constData())
                      : std::rename(companion.constData(), name.constData()));
        errno = reason;
        return false;
    };
    // Each step on the disk before the next: the kept name is given up only once the
    // companion holds the edit's entry, and the companion only once the name holds the old one.
    if (!synced(editFolder) || (!linked && !synced(documentsFolder)) ||
        std::rename(kept.constData(), name.constData()) != 0)
        return undone();
    return synced(documentsFolder) && std::rename(companion.constData(), kept.constData()) == 0 &&
           synced(editFolder);
}

// Whether the kept name holds what the edit put under the name: a give-up traded the two
// back, and the edit's file waits there until the save naming the old files again lands.
bool holdsTraded(const Entry &entry, const std::optional<Identity> &kept)
{
    return kept && entry.put.contains(*kept);
}

// Removes the kept bytes of `entry` once the edit no longer needs them, or the edit's own file
// a give-up traded back; false when the file under the kept name is neither.
bool dropKept(const QByteArray &folder, const Entry &entry, QStringList &lines)
{
    if (entry.kept.isEmpty())
        return true;
    const QByteArray kept = in(folder, entry.kept);
    bool exists = false;
    const std::optional<Identity> found = fileOrFolder(kept, &exists);
    if (!exists)
        return true;
    if (found != (entry.copy ? *entry.copy : entry.old) && !holdsTraded(entry, found)) {
        lines << QStringLiteral("%1 is not the file the edit kept; left as it is")
                     .arg(FileNameBytes::readable(FileNameBytes::decode(kept)));
        return false;
    }
    if (!removeEntry(kept)) {
        lines << QStringLiteral("could not remove %1: %2")
                     .arg(FileNameBytes::readable(FileNameBytes::decode(kept)),
                          QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

// Gives the name back the bytes kept for it, where it still holds the edit's file or none; a
// name another change gave a file since keeps it. False when it could not be settled.
bool putBack(const QByteArray &documents, const QByteArray &folder, const Entry &entry,
             QStringList &lines, bool *made, Traded traded, bool *taken)
{
    const QByteArray name = in(documents, entry.name);
    if (!noLinkOnTheWay(documents, entry.name)) {
        lines << QStringLiteral("a link or no folder is on the way to %1; left as it is")
                     .arg(shown(entry.name));
        return false;
    }
    bool nameExists = false;
    bool nameIsFolder = false;
    const std::optional<Identity> holds = fileOrFolder(name, &nameExists, &nameIsFolder);
    if (entry.kept.isEmpty()) {
        // The name had no file: the edit's own, for whoever knows the records to remove.
        const bool own = holds && entry.put.contains(*holds);
        if (made && own)
            *made = true;
        if (holds && !own && !entry.put.isEmpty()) {
            const bool stacked = putByAnOpenEdit(documents, folder, entry.name, *holds);
            if (taken)
                *taken = !stacked;
            // The edit's own file comes back when that edit is given up: the start removes it
            // where no saved record names it.
            if (stacked)
                MadeFiles::listAgain(FileNameBytes::decode(documents), FileNameBytes::decode(name),
                                     madeIdentity(entry.put.last()));
        }
        return true;
    }
    const QByteArray kept = in(folder, entry.kept);
    bool keptExists = false;
    bool keptIsFolder = false;
    const std::optional<Identity> keptFile = fileOrFolder(kept, &keptExists, &keptIsFolder);
    const Identity recorded = entry.copy ? *entry.copy : entry.old;
    if (!keptExists) {
        // Put back already, or never kept: the step was not taken.
        if (holds != entry.old && holds != recorded && !entry.put.isEmpty())
            lines << QStringLiteral("the old file of %1 is not there to put back")
                         .arg(shown(entry.name));
        return true;
    }
    if (holdsTraded(entry, keptFile)) {
        // Traded back already: what the edit put there is left to go, whatever the name holds
        // since.
        if (traded == Traded::Stay || removeEntry(kept))
            return true;
        lines << QStringLiteral("could not remove %1: %2")
                     .arg(FileNameBytes::readable(FileNameBytes::decode(kept)),
                          QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (keptFile != recorded) {
        lines << QStringLiteral("%1 is not the file the edit kept; left as it is")
                     .arg(FileNameBytes::readable(FileNameBytes::decode(kept)));
        return false;
    }
    if (nameExists && !holds) {
        lines << QStringLiteral("%1 is no longer a file; it and the old file kept for it are "
                                "left as they are")
                     .arg(shown(entry.name));
        return false;
    }
    if (holds == entry.old) {
        // The new file never took the name.
        if (removeEntry(kept))
            return true;
    } else if (!holds || entry.put.contains(*holds)) {
        // A name a save removed since is listed, so that the next start removes it again where
        // no saved record names it.
        const QString path = FileNameBytes::decode(name);
        if (!holds) {
            if (const std::optional<QString> unlisted =
                    MadeFiles::add(FileNameBytes::decode(documents), {path})) {
                lines << QStringLiteral("could not put back %1: %2")
                             .arg(shown(entry.name), *unlisted);
                return false;
            }
        }
        // A folder, or a file where a folder stands, cannot be renamed over: the two trade
        // places, and what the edit put there goes. Where it is to stay, files trade too.
        const bool exchange = holds && (nameIsFolder || keptIsFolder || traded == Traded::Stay);
        const bool aFolder = nameIsFolder || keptIsFolder;
        if (!exchange                ? std::rename(kept.constData(), name.constData()) == 0
            : traded == Traded::Stay ? tradedPlaces(documents, folder, kept, name, aFolder)
                                     : exchanged(kept, name) && removeEntry(kept)) {
            // What it is, too: where the save naming the name again never lands, the start
            // can tell it and remove it.
            if (!holds)
                MadeFiles::madeNow(FileNameBytes::decode(documents), {path});
            lines << QStringLiteral("%1 holds its old file again").arg(shown(entry.name));
            return true;
        }
    } else if (keptByALaterEdit(documents, folder, entry)) {
        lines << QStringLiteral("%1 holds the file of a later edit that keeps this edit's; its "
                                "old file waits until that edit is settled")
                     .arg(shown(entry.name));
        return false;
    } else {
        lines << QStringLiteral("%1 holds a file another change put there, which stays")
                     .arg(shown(entry.name));
        if (taken)
            *taken = !putByAnOpenEdit(documents, folder, entry.name, *holds);
        // The kept old entry goes, a folder as a file: left, each start would say so again.
        if (removeEntry(kept))
            return true;
    }
    lines << QStringLiteral("could not put back %1: %2")
                 .arg(shown(entry.name), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

// For an edit finished after a give-up traded its file back: the edit's file takes the name
// again from the old one, which then goes as a kept file does. A name another change gave a
// file since keeps it, unless an edit begun since keeps this one's old file there. False when
// it could not be settled.
bool takeBackTraded(const QByteArray &documents, const QByteArray &folder, const Entry &entry,
                    QStringList &lines)
{
    if (entry.kept.isEmpty())
        return true;
    const QByteArray kept = in(folder, entry.kept);
    if (!holdsTraded(entry, fileOrFolder(kept)))
        return true;
    const QByteArray name = in(documents, entry.name);
    bool nameExists = false;
    const std::optional<Identity> holds = fileOrFolder(name, &nameExists);
    if (nameExists && !isOld(entry, holds)) {
        if (keptByALaterEdit(documents, folder, entry, true)) {
            lines << QStringLiteral("%1 holds the file of a later edit that keeps this edit's "
                                    "old file; it waits until that edit is settled")
                         .arg(shown(entry.name));
            return false;
        }
        lines << QStringLiteral("%1 holds a file another change put there, which stays")
                     .arg(shown(entry.name));
        return true;
    }
    if (nameExists ? exchanged(kept, name) : std::rename(kept.constData(), name.constData()) == 0) {
        lines << QStringLiteral("%1 holds the edit's file again").arg(shown(entry.name));
        return true;
    }
    lines << QStringLiteral("could not put back %1: %2")
                 .arg(shown(entry.name), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

// Removes the edit's own `identity` at the name, which no saved record names: a file through
// the gate, a folder (known by its inode and birth) with all it holds now, as a removal cut
// short leaves it.
bool dropUnnamed(const QByteArray &documents, const Entry &entry, const Identity &identity,
                 bool folder, const RecoveryGate &gate, QStringList &lines)
{
    QString why;
    if (folder) {
        if (removeEntry(in(documents, entry.name))) {
            lines
                << QStringLiteral("removed %1, which no saved record names").arg(shown(entry.name));
            return true;
        }
        lines << QStringLiteral("could not remove %1: %2")
                     .arg(shown(entry.name), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    switch (gate.remove(entry.name, madeIdentity(identity), why)) {
    case RecoveryGate::Outcome::Done:
        lines << QStringLiteral("removed %1, which no saved record names").arg(shown(entry.name));
        return true;
    case RecoveryGate::Outcome::Missing:
        return true;
    case RecoveryGate::Outcome::Refused:
    case RecoveryGate::Outcome::Failed:
        break;
    }
    lines << QStringLiteral("could not remove %1: %2").arg(shown(entry.name), why);
    return false;
}

// A name the edit's save was to remove, which no saved record names now and which still holds
// the file or folder kept for it, goes: a kill before the save removed it, or after a give-up
// put it back, leaves it named by nothing.
bool dropOldName(const QByteArray &documents, const Entry &entry, const RecoveryGate &gate,
                 QStringList &lines)
{
    if (entry.kept.isEmpty() || !entry.put.isEmpty() || gate.named(entry.name))
        return true;
    bool folder = false;
    if (fileOrFolder(in(documents, entry.name), nullptr, &folder) != entry.old)
        return true;
    return dropUnnamed(documents, entry, entry.old, folder, gate, lines);
}

// What a kill left under the kept name's companion, brought to the state before the step or
// after it: with the kept name free, the recorded copy or the edit's entry a trade moved aside
// takes it, and a copy never recorded goes (the name still holds the old file); with the kept
// name taken, the edit's entry goes back to a free name, or goes. With `act` unset only tells
// whether it can. False for anything else under the companion, which is left as it is.
bool settleCompanion(const QByteArray &documents, const QByteArray &folder, const Entry &entry,
                     bool committed, bool act, QStringList &lines)
{
    if (entry.kept.isEmpty())
        return true;
    const QByteArray kept = in(folder, entry.kept);
    const QByteArray companion = companionOf(kept);
    bool exists = false;
    bool isFolder = false;
    const std::optional<Identity> found = fileOrFolder(companion, &exists, &isFolder);
    if (!exists)
        return true;
    // A committed edit was never given up: it traded nothing.
    const bool traded = found && !committed && entry.put.contains(*found);
    // A copy the journal recorded, or one cut short before its line: no other file.
    const bool copy = found && !isFolder && !traded && (!entry.copy || *found == *entry.copy);
    bool keptTaken = false;
    (void)fileOrFolder(kept, &keptTaken);
    const QByteArray name = in(documents, entry.name);
    bool nameTaken = false;
    (void)fileOrFolder(name, &nameTaken);
    const QString shownCompanion = FileNameBytes::readable(FileNameBytes::decode(companion));
    if (keptTaken ? !traded : (!traded && !copy)) {
        lines
            << QStringLiteral("%1 is not a file the edit made; left as it is").arg(shownCompanion);
        return false;
    }
    if (!act)
        return true;
    const bool recorded = traded || (entry.copy && *found == *entry.copy);
    const bool done = !keptTaken
                          ? (recorded ? std::rename(companion.constData(), kept.constData()) == 0
                                      : ::unlink(companion.constData()) == 0)
                      : nameTaken ? removeEntry(companion)
                                  : std::rename(companion.constData(), name.constData()) == 0;
    if (!done) {
        lines << QStringLiteral("could not settle %1: %2")
                     .arg(shownCompanion, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    (void)AtomicFile::syncFolder(FileNameBytes::decode(folder));
    (void)AtomicFile::syncFolder(FileNameBytes::decode(documents));
    return true;
}

// Whether every step `entry` allows can be proven the edit's own: no link on the way to its
// name, and a kept file, where there is one, the very file recorded.
bool provable(const QByteArray &documents, const QByteArray &folder, const Entry &entry,
              const RecoveryGate &gate, bool committed, QStringList &lines)
{
    std::optional<QString> refused = gate.refusal(entry.name);
    if (!refused)
        refused = gate.linkOnTheWay(entry.name);
    if (refused) {
        lines << QStringLiteral("%1: %2; left as it is").arg(shown(entry.name), *refused);
        return false;
    }
    if (!noLinkOnTheWay(documents, entry.name)) {
        lines << QStringLiteral("a link or no folder is on the way to %1; left as it is")
                     .arg(shown(entry.name));
        return false;
    }
    if (entry.kept.isEmpty())
        return true;
    if (!settleCompanion(documents, folder, entry, committed, false, lines))
        return false;
    const QByteArray kept = in(folder, entry.kept);
    bool exists = false;
    const std::optional<Identity> found = fileOrFolder(kept, &exists);
    // A committed edit was never given up: it holds no traded file.
    if (exists && (committed || !holdsTraded(entry, found)) &&
        found != (entry.copy ? *entry.copy : entry.old)) {
        lines << QStringLiteral("%1 is not the file the edit kept; left as it is")
                     .arg(FileNameBytes::readable(FileNameBytes::decode(kept)));
        return false;
    }
    return true;
}

std::optional<QByteArray> readJournal(const QByteArray &path, bool *missing)
{
    // A pipe under its name would hold the start for ever.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    *missing = fd < 0 && errno == ENOENT;
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> text = AtomicFile::readRegular(fd, MaxJournalBytes);
    ::close(fd);
    return text;
}

std::optional<QByteArray> laterEditOfTheSameName(const QByteArray &documents,
                                                 const QByteArray &folderName,
                                                 const QList<QByteArray> &pending)
{
    const std::optional<Parsed> own = parsedIn(in(documents, folderName));
    if (!own)
        return std::nullopt;
    for (const QByteArray &other : pending) {
        if (other == folderName)
            continue;
        const std::optional<Parsed> parsed = parsedIn(in(documents, other));
        if (!parsed)
            continue;
        for (const Entry &entry : own->entries) {
            if (std::any_of(
                    parsed->entries.cbegin(), parsed->entries.cend(), [&entry](const Entry &later) {
                        return later.name == entry.name && surelyLater(later.order, entry.order);
                    }))
                return other;
        }
    }
    return std::nullopt;
}

QSet<QByteArray> journalNames(const QByteArray &documents)
{
    QSet<QByteArray> names;
    for (const QByteArray &name : editFolders(documents)) {
        if (const std::optional<Parsed> parsed = parsedIn(in(documents, name))) {
            for (const Entry &entry : parsed->entries)
                names.insert(entry.name);
        }
    }
    return names;
}

// Settles one edit's folder; false when something stays for the next start.
bool settle(const QByteArray &documents, const QByteArray &folderName,
            const QByteArray &dataFileName, const RecoveryGate &gate, QStringList &lines)
{
    const QByteArray folder = in(documents, folderName);
    const QString shownFolder = FileNameBytes::readable(FileNameBytes::decode(folder));
    struct stat status
    {
    };
    if (::lstat(folder.constData(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        lines << QStringLiteral("%1: not the folder of an edit; left as it is").arg(shownFolder);
        return false;
    }
    const QByteArray journal = in(folder, journalName);
    bool missing = false;
    const std::optional<QByteArray> text = readJournal(journal, &missing);
    const std::optional<Parsed> parsed = missing ? std::optional<Parsed>(Parsed{{}, false, true})
                                         : text  ? parse(*text, dataFileName)
                                                 : std::nullopt;
    if (!parsed) {
        lines << QStringLiteral("%1: the journal of an edit cannot be read or names files it "
                                "may not change; left as it is")
                     .arg(shownFolder);
        return false;
    }
    QStringList done;
    // A journal with any step the program cannot prove its own is not acted on at all.
    for (const Entry &entry : parsed->entries) {
        if (!provable(documents, folder, entry, gate, parsed->committed, done)) {
            lines << QStringLiteral("%1: %2").arg(shownFolder, done.join(QStringLiteral("; ")));
            return false;
        }
    }
    // Bytes on their way to a kept name first reach it or go back: only then does the kept
    // name tell what the edit kept.
    for (const Entry &entry : parsed->entries) {
        if (!settleCompanion(documents, folder, entry, parsed->committed, true, done)) {
            lines << QStringLiteral("%1: %2").arg(shownFolder, done.join(QStringLiteral("; ")));
            return false;
        }
    }
    // An edit that gave a document a file of another name was saved when the data file names
    // none of the names the edit's save removes and each it put a file under: it is finished
    // as its commit would have. Where the names stay the same the data file cannot tell.
    bool finished = parsed->committed;
    if (!finished && gate.dataFileReadable()) {
        bool renamed = false;
        bool saved = true;
        for (const Entry &entry : parsed->entries) {
            const bool removedBySave = !entry.kept.isEmpty() && entry.put.isEmpty();
            renamed = renamed || removedBySave;
            saved = saved && gate.named(entry.name) != removedBySave;
        }
        finished = renamed && saved;
    }
    bool settled = true;
    for (auto entry = parsed->entries.crbegin(); entry != parsed->entries.crend(); ++entry) {
        if (finished) {
            if (!takeBackTraded(documents, folder, *entry, done)) {
                settled = false;
                continue;
            }
            settled = dropOldName(documents, *entry, gate, done) && settled;
            settled = dropKept(folder, *entry, done) && settled;
        } else {
            settled = putBack(documents, folder, *entry, done, nullptr, Traded::Go) && settled;
        }
    }
    if (settled && (!missing && ::unlink(journal.constData()) != 0)) {
        done << QStringLiteral("could not remove its journal: %1")
                    .arg(QString::fromLocal8Bit(std::strerror(errno)));
        settled = false;
    }
    if (settled && ::rmdir(folder.constData()) != 0) {
        done << QStringLiteral("could not remove its folder, which holds files the edit did "
                               "not record: %1")
                    .arg(QString::fromLocal8Bit(std::strerror(errno)));
        settled = false;
    }
    if (const std::optional<QString> error =
            AtomicFile::syncFolder(FileNameBytes::decode(documents)))
        done << QStringLiteral("the documents folder could not be synced: %1").arg(*error);
    const QString outcome =
        parsed->empty ? QStringLiteral("undid an interrupted file edit that had not begun")
        : finished    ? QStringLiteral("finished an interrupted file edit")
                      : QStringLiteral("undid an interrupted file edit");
    lines << QStringLiteral("%1: %2%3%4")
                 .arg(shownFolder, outcome, done.isEmpty() ? QString() : QStringLiteral("; "),
                      done.join(QStringLiteral("; ")));
    return settled;
}

} // namespace FileEditSteps
