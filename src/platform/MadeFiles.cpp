#include "platform/MadeFiles.h"

#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/FileNameBytes.h"
#include "platform/RecoveryGate.h"
#include "platform/ReplacementJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace MadeFiles {

namespace {

const QByteArray header = "stowbook made files 1\n";
// Far more than the entries of any household; a larger list is none of ours.
constexpr qint64 MaximumListBytes = qint64(64) << 20;

// Appends and rewrites of the one list never interleave; saves drop entries on their worker.
QMutex listMutex;

QByteArray listPath(const QString &documentsFolder)
{
    return FileNameBytes::encode(QDir(documentsFolder).filePath(listName()));
}

// An entry's line ends in a word of its own, so that the part of a line a kill cut off is
// never read as a shorter name.
QByteArray madeLine(const QByteArray &relative)
{
    return "made " + relative.toPercentEncoding() + " end\n";
}

QByteArray haveLine(const QByteArray &relative, const FileIdentity &identity)
{
    return "have " + relative.toPercentEncoding() + ' ' + identity.text() + " end\n";
}

QByteArray openLine(const QByteArray &relative, quint64 inode)
{
    return "open " + relative.toPercentEncoding() + ' ' + QByteArray::number(inode) + " end\n";
}

// `path` relative to `folder`, as bytes; empty when it does not lie inside.
QByteArray relativeBytes(const QString &folder, const QString &path)
{
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QLatin1Char('/');
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return clean.startsWith(root) && clean.size() > root.size()
               ? FileNameBytes::encode(clean.mid(root.size()))
               : QByteArray();
}

struct Entry
{
    // What the file was once made; nothing while it was only listed.
    std::optional<FileIdentity> made;
    // The inode of a file created and still being written.
    std::optional<quint64> opened;
};

// The list: its names in order, each once, with what is known of each.
struct List
{
    QList<QByteArray> names;
    QHash<QByteArray, Entry> entries;

    Entry &entry(const QByteArray &name)
    {
        auto it = entries.find(name);
        if (it == entries.end()) {
            names << name;
            it = entries.insert(name, Entry());
        }
        return *it;
    }
    bool isEmpty() const { return names.isEmpty(); }
};

enum class Read {
    Done,
    NotOurs, // a regular file, but not a list of ours
    Refused, // not a regular file reached without a link, or past the limit: never read, left
};

// The list named `name` in the folder open as `folder` (or AT_FDCWD and a path); nothing when
// there is none. Refused is anything but a regular file reached without a link (a pipe would
// wait for a writer for ever) and a file past the limit; not ours is, with `only`, any file but
// the one it says (none, when it holds nothing), and a file without the list's header.
Read readListIn(int folder, const QByteArray &name, List &list,
                const std::optional<FileIdentity> *only = nullptr)
{
    const int fd =
        ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Read::Done : Read::Refused;
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > MaximumListBytes) {
        ::close(fd);
        return Read::Refused;
    }
    if (only && *only != FileIdentity::of(status)) {
        ::close(fd);
        return Read::NotOurs;
    }
    const std::optional<QByteArray> text = AtomicFile::readRegular(fd, MaximumListBytes);
    ::close(fd);
    if (!text)
        return Read::Refused;
    if (!text->startsWith(header))
        return Read::NotOurs;
    for (const QByteArray &line : text->mid(header.size()).split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() < 3 || words.last() != "end")
            continue;
        const QByteArray name = QByteArray::fromPercentEncoding(words.at(1));
        if (name.isEmpty())
            continue;
        // What a file is tells only of a name listed before it was made.
        if (words.at(0) == "made" && words.size() == 3) {
            list.entry(name);
        } else if (words.at(0) == "have" && words.size() == 7 && list.entries.contains(name)) {
            if (auto identity = FileIdentity::parse(words.mid(2, 4)))
                list.entry(name).made = identity;
        } else if (words.at(0) == "open" && words.size() == 4 && list.entries.contains(name)) {
            bool ok = false;
            const quint64 inode = words.at(2).toULongLong(&ok);
            if (ok)
                list.entry(name).opened = inode;
        }
    }
    return Read::Done;
}

Read readListAt(const QByteArray &path, List &list)
{
    return readListIn(AT_FDCWD, path, list);
}

bool readList(const QString &documentsFolder, List &list)
{
    return readListAt(listPath(documentsFolder), list) == Read::Done;
}

// Replaces the list at `path` by `list`, or removes it when that is empty.
std::optional<QString> writeListAt(const QByteArray &path, const List &list)
{
    if (list.isEmpty()) {
        if (::unlink(path.constData()) != 0 && errno != ENOENT)
            return AtomicFile::reasonOf(errno);
        return AtomicFile::syncFolder(FileNameBytes::decode(path.left(path.lastIndexOf('/'))));
    }
    QByteArray text = header;
    for (const QByteArray &name : list.names) {
        const Entry &entry = list.entries[name];
        text += madeLine(name);
        if (entry.opened)
            text += openLine(name, *entry.opened);
        if (entry.made)
            text += haveLine(name, *entry.made);
    }
    return AtomicFile::writeDurably(FileNameBytes::decode(path), text);
}

std::optional<QString> writeList(const QString &documentsFolder, const List &list)
{
    return writeListAt(listPath(documentsFolder), list);
}

// `list` without the names `gone` says.
template <typename Gone> List without(const List &list, Gone gone)
{
    List kept;
    for (const QByteArray &name : list.names) {
        if (!gone(name, list.entries[name])) {
            kept.names << name;
            kept.entries.insert(name, list.entries[name]);
        }
    }
    return kept;
}

// `durable`: on the disk before it returns. What a made file is needs not be: lost in a power
// cut, it leaves the file to the user, never removes one.
[[nodiscard]] std::optional<QString> append(const QString &documentsFolder, QByteArray lines,
                                            bool durable = true)
{
    // Only a regular file of the list's own: never through a link, never into a pipe or a file
    // linked elsewhere too. What else stands under the name is replaced by a list of its own,
    // with what it listed where it is one.
    const QByteArray path = listPath(documentsFolder);
    int fd = -1;
    struct stat status
    {
    };
    for (bool replaced = false;; replaced = true) {
        fd = ::open(path.constData(),
                    O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0 && errno != ELOOP)
            return AtomicFile::reasonOf(errno);
        if (fd >= 0 && ::fstat(fd, &status) != 0) {
            const int error = errno;
            ::close(fd);
            return AtomicFile::reasonOf(error);
        }
        if (fd >= 0 && S_ISREG(status.st_mode) && status.st_nlink == 1)
            break;
        if (fd >= 0)
            ::close(fd);
        if (replaced)
            return AtomicFile::reasonOf(EINVAL);
        List list;
        (void)readListAt(path, list); // refused or not a list: nothing of it is kept
        if (std::optional<QString> error = writeListAt(path, list))
            return error;
    }
    const off_t before = status.st_size;
    if (before == 0) {
        lines.prepend(header);
    } else {
        // A line a kill cut short is ended first, so that it stays unread.
        char last = '\n';
        if (::pread(fd, &last, 1, before - 1) == 1 && last != '\n')
            lines.prepend('\n');
    }
    int error = AtomicFile::writeWhole(fd, lines);
    if (error == 0 && durable && ::fdatasync(fd) != 0)
        error = errno;
    if (error != 0)
        (void)::ftruncate(fd, before); // best effort: a cut line is never read
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        return AtomicFile::reasonOf(error);
    // A new list's own name must reach the disk too.
    return before == 0 && durable ? AtomicFile::syncFolder(documentsFolder) : std::nullopt;
}

} // namespace

bool isListName(const QString &name)
{
    // An unfinished rewrite has the list's name, a point and six characters.
    return name == listName() ||
           DataFolder::isMadeFromTemplate(name, listName() + QLatin1Char('.'));
}

QString temporaryPathFor(const QString &destination)
{
    const QFileInfo info(destination);
    return info.dir().filePath(
        QStringLiteral(".%1.%2.part")
            .arg(info.fileName(), QUuid::createUuid().toString(QUuid::WithoutBraces)));
}

bool isTemporaryName(const QByteArray &relative)
{
    const QByteArray leaf = relative.mid(relative.lastIndexOf('/') + 1);
    constexpr qsizetype uuidLength = 36;
    const QByteArray suffix = ".part";
    const qsizetype uuidAt = leaf.size() - suffix.size() - uuidLength;
    // A point, a name of at least one character, a point, the UUID, the suffix.
    if (uuidAt < 3 || !leaf.startsWith('.') || !leaf.endsWith(suffix) || leaf.at(uuidAt - 1) != '.')
        return false;
    const QUuid uuid = QUuid::fromString(QLatin1StringView(leaf.mid(uuidAt, uuidLength)));
    return !uuid.isNull() && uuid.toByteArray(QUuid::WithoutBraces) == leaf.mid(uuidAt, uuidLength);
}

std::optional<QString> add(const QString &documentsFolder, const QStringList &paths)
{
    QByteArray lines;
    for (const QString &path : paths) {
        const QByteArray relative = relativeBytes(documentsFolder, path);
        if (!relative.isEmpty() && !FileNameBytes::existsOrLinks(path))
            lines += madeLine(relative);
    }
    if (lines.isEmpty())
        return std::nullopt;
    const QMutexLocker lock(&listMutex);
    return append(documentsFolder, lines);
}

void madeNow(const QString &documentsFolder, const QStringList &paths)
{
    QByteArray lines;
    for (const QString &path : paths) {
        const QByteArray relative = relativeBytes(documentsFolder, path);
        const std::optional<FileIdentity> identity = FileIdentity::of(path);
        if (!relative.isEmpty() && identity)
            lines += haveLine(relative, *identity);
    }
    if (lines.isEmpty())
        return;
    const QMutexLocker lock(&listMutex);
    // Not listed as made, the file stays after a kill: litter, never a loss.
    (void)append(documentsFolder, lines, false);
}

void listAgain(const QString &documentsFolder, const QString &path, const FileIdentity &identity)
{
    const QByteArray relative = relativeBytes(documentsFolder, path);
    if (relative.isEmpty())
        return;
    const QMutexLocker lock(&listMutex);
    // Not listed, the file stays after the other edit is given up: litter, never a loss.
    (void)append(documentsFolder, madeLine(relative) + haveLine(relative, identity));
}

std::optional<QString> madeAs(const QString &documentsFolder, const QString &path, int fd)
{
    struct stat status
    {
    };
    const QByteArray relative = relativeBytes(documentsFolder, path);
    if (relative.isEmpty())
        return std::nullopt;
    if (::fstat(fd, &status) != 0)
        return AtomicFile::reasonOf(errno);
    const QMutexLocker lock(&listMutex);
    return append(documentsFolder, haveLine(relative, FileIdentity::of(status)), false);
}

void beingWritten(const QString &documentsFolder, const QString &path, int fd)
{
    struct stat status
    {
    };
    const QByteArray relative = relativeBytes(documentsFolder, path);
    if (relative.isEmpty() || ::fstat(fd, &status) != 0)
        return;
    const QMutexLocker lock(&listMutex);
    (void)append(documentsFolder, openLine(relative, quint64(status.st_ino)), false);
}

QStringList listed(const QString &documentsFolder)
{
    List list;
    {
        const QMutexLocker lock(&listMutex);
        (void)readList(documentsFolder, list);
    }
    QStringList paths;
    paths.reserve(list.names.size());
    for (const QByteArray &name : std::as_const(list.names))
        paths << QDir(documentsFolder).filePath(FileNameBytes::decode(name));
    return paths;
}

QSet<QByteArray> listedNames(const QString &documentsFolder)
{
    List list;
    const QMutexLocker lock(&listMutex);
    (void)readList(documentsFolder, list);
    return QSet<QByteArray>(list.names.cbegin(), list.names.cend());
}

void drop(const QString &documentsFolder, const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    QSet<QByteArray> dropped;
    for (const QString &path : paths)
        dropped.insert(relativeBytes(documentsFolder, path));
    const QMutexLocker lock(&listMutex);
    List list;
    if (!readList(documentsFolder, list) || list.isEmpty())
        return;
    const List kept = without(
        list, [&](const QByteArray &name, const Entry &) { return dropped.contains(name); });
    if (kept.names.size() != list.names.size())
        (void)writeList(documentsFolder, kept); // what stays listed is checked at the next start
}

void dropNamedBy(const QString &documentsFolder, const QString &dataFile)
{
    const QMutexLocker lock(&listMutex);
    List list;
    if (!readList(documentsFolder, list) || list.isEmpty())
        return;
    RecoveryGate gate(documentsFolder, dataFile);
    gate.readNamed(QSet<QByteArray>(list.names.cbegin(), list.names.cend()));
    if (!gate.dataFileReadable())
        return;
    const QDir folder(documentsFolder);
    const List kept = without(list, [&](const QByteArray &name, const Entry &entry) {
        // A file made and gone since needs no entry; one listed and not made yet may be in
        // the making.
        return gate.named(name) ||
               ((entry.made || entry.opened) &&
                !FileIdentity::of(folder.filePath(FileNameBytes::decode(name))));
    });
    if (kept.names.size() != list.names.size())
        (void)writeList(documentsFolder, kept);
}

namespace {

// Removes, through `gate`, each entry of `list` the data file does not name and that is still
// what was listed, and syncs the folder: returns the entries to try again, those that could
// not be removed, or all when the folder could not be synced.
List removeListed(const QString &documentsFolder, const List &list, const RecoveryGate &gate,
                  StartReport &report)
{
    const QDir folder(documentsFolder);
    List failed;
    for (const QByteArray &name : std::as_const(list.names)) {
        const Entry &entry = list.entries[name];
        const QString path = FileNameBytes::readable(folder.filePath(FileNameBytes::decode(name)));
        const std::optional<FileIdentity> now =
            FileIdentity::of(folder.filePath(FileNameBytes::decode(name)));
        if (!now || gate.named(name))
            continue; // gone, or the data file's own
        // What was listed once made, or the file created and never finished: known by its
        // inode alone, which the system reuses, so only under a name none but the program makes.
        const bool opened = entry.opened && now->inode == *entry.opened && isTemporaryName(name) &&
                            (!entry.made || *entry.made == *now);
        if (!(entry.made && *entry.made == *now) && !opened) {
            report.log << QStringLiteral("left %1, listed as made but %2")
                              .arg(path, entry.made ? QStringLiteral("not what was listed")
                                                    : QStringLiteral("without what it was"));
            continue;
        }
        QString why;
        switch (gate.remove(name, *now, why)) {
        case RecoveryGate::Outcome::Done:
            report.log << QStringLiteral("removed %1, which the program made and no saved "
                                         "record names")
                              .arg(path);
            break;
        case RecoveryGate::Outcome::Missing:
            break;
        case RecoveryGate::Outcome::Refused:
            report.log << QStringLiteral("left %1, listed as made: %2").arg(path, why);
            break;
        case RecoveryGate::Outcome::Failed:
            report.log << QStringLiteral("could not remove %1, which no saved record names: %2")
                              .arg(path, why);
            failed.entry(name) = entry;
            break;
        }
    }
    if (auto error = AtomicFile::syncFolder(documentsFolder)) {
        report.log << QStringLiteral("the documents folder could not be synced: %1").arg(*error);
        return list;
    }
    // Gone, named or left, each entry is settled.
    return failed;
}

} // namespace

void settle(const QString &documentsFolder, const RecoveryGate &gate, StartReport &report)
{
    const QMutexLocker lock(&listMutex);
    const QByteArray listBytes = listPath(documentsFolder);
    const QString listFile = FileNameBytes::decode(listBytes);
    List list;
    if (const Read read = readListAt(listBytes, list); read == Read::Refused) {
        report.log << QStringLiteral("left %1, which is no list of made files; nothing was "
                                     "removed")
                          .arg(FileNameBytes::readable(listFile));
        return;
    } else if (read == Read::NotOurs) {
        report.log
            << QStringLiteral("%1 is no list of made files; nothing was removed").arg(listFile);
        (void)writeListAt(listBytes, {});
        return;
    }
    if (list.isEmpty()) {
        // An empty list, or one a kill cut short before its first whole line.
        if (FileNameBytes::existsOrLinks(listFile) && !writeListAt(listBytes, {}))
            report.log
                << QStringLiteral("removed %1, a list of made files naming none").arg(listFile);
        return;
    }
    if (!gate.dataFileReadable()) {
        report.log << QStringLiteral("the data file could not be read; the made files stay "
                                     "listed");
        return;
    }
    if (const List again = removeListed(documentsFolder, list, gate, report); !again.isEmpty()) {
        (void)writeListAt(listBytes, again);
        return;
    }
    if (auto error = writeListAt(listBytes, {}))
        report.log << QStringLiteral("the list of made files could not be removed: %1").arg(*error);
    else
        report.log << QStringLiteral("removed %1, a list of made files now settled").arg(listFile);
}

QByteArray handOver(const QString &documentsFolder, StartReport &report)
{
    const QByteArray list = listPath(documentsFolder);
    const QMutexLocker lock(&listMutex);
    struct stat status
    {
    };
    // Whatever stands there is moved without being read; the removal refuses what is no list.
    if (::lstat(list.constData(), &status) != 0)
        return {};
    QByteArray folder = FileNameBytes::encode(
        QDir(documentsFolder).filePath(DataFolder::removalPrefix() + QStringLiteral("XXXXXX")));
    if (!::mkdtemp(folder.data()))
        return {};
    const QByteArray moved = folder + '/' + FileNameBytes::encode(listName());
    // Its new place synced; where a power cut loses the move, the files it names stay as
    // unlisted litter, never a loss.
    if (::rename(list.constData(), moved.constData()) != 0 ||
        AtomicFile::syncFolder(FileNameBytes::decode(folder))) {
        (void)::rename(moved.constData(), list.constData());
        (void)::rmdir(folder.constData());
        return {};
    }
    report.log << QStringLiteral("moved %1 to %2, to be settled once the window shows")
                      .arg(FileNameBytes::readable(FileNameBytes::decode(list)),
                           FileNameBytes::readable(FileNameBytes::decode(moved)));
    return folder.mid(folder.lastIndexOf('/') + 1);
}

bool settleHandedOver(const QString &documentsFolder, int folder, const QString &folderPath,
                      const std::optional<FileIdentity> &handed, RecoveryGate &gate,
                      StartReport &report)
{
    const QByteArray name = FileNameBytes::encode(listName());
    const QString listFile = FileNameBytes::readable(QDir(folderPath).filePath(listName()));
    List list;
    if (const Read read = readListIn(folder, name, list, &handed); read == Read::Refused) {
        // Left with its folder, and with everything beside it: what is no file may be anyone's.
        report.log << QStringLiteral("left %1, which is no list of made files; nothing was "
                                     "removed")
                          .arg(listFile);
        return false;
    } else if (read == Read::NotOurs) {
        report.log
            << QStringLiteral("%1 is no list of made files; nothing was removed").arg(listFile);
        return true;
    }
    if (list.isEmpty())
        return true;
    gate.readNamed(QSet<QByteArray>(list.names.cbegin(), list.names.cend()));
    if (!gate.dataFileReadable()) {
        report.log << QStringLiteral("the data file could not be read; the made files stay "
                                     "listed");
        return false;
    }
    // What could not be settled now is tried again, by the next start, from the list as it is.
    if (!removeListed(documentsFolder, list, gate, report).isEmpty())
        return false;
    if (::unlinkat(folder, name.constData(), 0) != 0) {
        report.log << QStringLiteral("the list of made files could not be removed: %1")
                          .arg(AtomicFile::reasonOf(errno));
        return false;
    }
    report.log << QStringLiteral("removed %1, a list of made files now settled").arg(listFile);
    return true;
}

QStringList settle(const QString &documentsFolder, const QString &dataFile)
{
    RecoveryGate gate(documentsFolder, dataFile);
    gate.readNamed(listedNames(documentsFolder));
    StartReport report;
    settle(documentsFolder, gate, report);
    return report.log;
}

} // namespace MadeFiles
