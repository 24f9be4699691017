#include "platform/MadeFiles.h"

#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/FileNameBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace MadeFiles {

namespace {

const QByteArray header = "stowbook made files 1\n";

// Appends and rewrites of the one list never interleave; saves drop entries on their worker.
QMutex listMutex;

QByteArray listPath(const QString &documentsFolder)
{
    return FileNameBytes::encode(QDir(documentsFolder).filePath(listName()));
}

// An entry's line ends in a word of its own, so that the part of a line a kill cut off is
// never read as a shorter name.
QByteArray lineOf(const QByteArray &relative)
{
    return "made " + relative.toPercentEncoding() + " end\n";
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

// Every name the list holds, each once; nothing when there is no list. False when there is
// one that is not a list of ours.
bool readList(const QString &documentsFolder, QList<QByteArray> &names)
{
    QFile file(QFile::decodeName(listPath(documentsFolder)));
    if (!file.open(QIODevice::ReadOnly))
        return !file.exists();
    const QByteArray text = file.readAll();
    if (!text.startsWith(header))
        return false;
    for (const QByteArray &line : text.mid(header.size()).split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() != 3 || words.at(0) != "made" || words.at(2) != "end")
            continue;
        const QByteArray name = QByteArray::fromPercentEncoding(words.at(1));
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return true;
}

// Replaces the list by `names`, or removes it when there are none.
std::optional<QString> writeList(const QString &documentsFolder, const QList<QByteArray> &names)
{
    const QByteArray path = listPath(documentsFolder);
    if (names.isEmpty()) {
        if (::unlink(path.constData()) != 0 && errno != ENOENT)
            return AtomicFile::reasonOf(errno);
        return AtomicFile::syncFolder(documentsFolder);
    }
    QByteArray text = header;
    for (const QByteArray &name : names)
        text += lineOf(name);
    return AtomicFile::writeDurably(QFile::decodeName(path), text);
}

[[nodiscard]] std::optional<QString> append(const QString &documentsFolder, QByteArray lines)
{
    const int fd = ::open(listPath(documentsFolder).constData(),
                          O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return AtomicFile::reasonOf(errno);
    struct stat status
    {
    };
    int error = ::fstat(fd, &status) == 0 ? 0 : errno;
    const off_t before = status.st_size;
    if (error == 0 && before == 0) {
        lines.prepend(header);
    } else if (error == 0) {
        // A line a kill cut short is ended first, so that it stays unread.
        char last = '\n';
        if (::pread(fd, &last, 1, before - 1) == 1 && last != '\n')
            lines.prepend('\n');
    }
    if (error == 0)
        error = AtomicFile::writeWhole(fd, lines);
    if (error == 0 && ::fdatasync(fd) != 0)
        error = errno;
    if (error != 0)
        (void)::ftruncate(fd, before); // best effort: a cut line is never read
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        return AtomicFile::reasonOf(error);
    // A new list's own name must reach the disk too.
    return before == 0 ? AtomicFile::syncFolder(documentsFolder) : std::nullopt;
}

// The name as the data file holds it, the end of a document's path: UTF-8 between quotes,
// after a slash. Nothing for a name the data file would hold escaped, which is then taken
// for named: a file is never removed for a mistaken "not named".
std::optional<QByteArray> quotedTail(const QByteArray &relative)
{
    if (!FileNameBytes::isUtf8(FileNameBytes::decode(relative)))
        return std::nullopt;
    for (const char c : relative) {
        if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\')
            return std::nullopt;
    }
    return '/' + relative + '"';
}

// A name the program never makes a document of: its own files at the top, a way out of the
// folder anywhere.
bool mayRemove(const QByteArray &relative, const QByteArray &dataFileName)
{
    const QList<QByteArray> parts = relative.split('/');
    for (const QByteArray &part : parts) {
        if (part.isEmpty() || part == "." || part == "..")
            return false;
    }
    const QString first = FileNameBytes::decode(parts.first());
    if (parts.size() > 1)
        return !DataFolder::isWorkingFolderName(first);
    return !parts.first().startsWith(dataFileName) && first != DataFolder::lockFileName() &&
           !isListName(first);
}

} // namespace

bool isListName(const QString &name)
{
    // An unfinished rewrite has the list's name, a point and six characters.
    return name == listName() ||
           DataFolder::isMadeFromTemplate(name, listName() + QLatin1Char('.'));
}

std::optional<QString> add(const QString &documentsFolder, const QStringList &paths)
{
    QByteArray lines;
    for (const QString &path : paths) {
        const QByteArray relative = relativeBytes(documentsFolder, path);
        if (!relative.isEmpty() && !FileNameBytes::existsOrLinks(path))
            lines += lineOf(relative);
    }
    if (lines.isEmpty())
        return std::nullopt;
    const QMutexLocker lock(&listMutex);
    return append(documentsFolder, lines);
}

QStringList listed(const QString &documentsFolder)
{
    QList<QByteArray> names;
    {
        const QMutexLocker lock(&listMutex);
        (void)readList(documentsFolder, names);
    }
    QStringList paths;
    for (const QByteArray &name : names)
        paths << QDir(documentsFolder).filePath(FileNameBytes::decode(name));
    return paths;
}

void drop(const QString &documentsFolder, const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    const QMutexLocker lock(&listMutex);
    QList<QByteArray> names;
    if (!readList(documentsFolder, names))
        return;
    qsizetype dropped = 0;
    for (const QString &path : paths)
        dropped += names.removeAll(relativeBytes(documentsFolder, path));
    if (dropped > 0)
        (void)writeList(documentsFolder, names); // what stays listed is checked at the next start
}

QStringList settle(const QString &documentsFolder, const QString &dataFile)
{
    QStringList lines;
    const QMutexLocker lock(&listMutex);
    QList<QByteArray> names;
    if (!readList(documentsFolder, names)) {
        lines << QStringLiteral("%1 is no list of made files; nothing was removed")
                     .arg(QFile::decodeName(listPath(documentsFolder)));
        (void)writeList(documentsFolder, {});
        return lines;
    }
    if (names.isEmpty()) {
        // An empty list, or one a kill cut short before its first whole line.
        const QString list = FileNameBytes::decode(listPath(documentsFolder));
        if (FileNameBytes::existsOrLinks(list) && !writeList(documentsFolder, {}))
            lines << QStringLiteral("removed %1, a list of made files naming none").arg(list);
        return lines;
    }
    // The data file as it is on the disk; one that is not there names nothing.
    QFile data(dataFile);
    QByteArray text;
    if (data.open(QIODevice::ReadOnly)) {
        text = data.readAll();
        if (data.error() != QFileDevice::NoError) {
            lines << QStringLiteral("the data file could not be read (%1); the made files stay "
                                    "listed")
                         .arg(data.errorString());
            return lines;
        }
    } else if (data.exists() || QFileInfo(dataFile).isSymLink()) {
        lines << QStringLiteral("the data file could not be read (%1); the made files stay listed")
                     .arg(data.errorString());
        return lines;
    }
    const QByteArray dataFileName = FileNameBytes::encode(QFileInfo(dataFile).fileName());
    QList<QByteArray> kept;
    for (const QByteArray &name : names) {
        const QString path = QDir(documentsFolder).filePath(FileNameBytes::decode(name));
        if (!FileNameBytes::existsOrLinks(path))
            continue;
        const std::optional<QByteArray> tail = quotedTail(name);
        if (!tail || text.contains(*tail) || !mayRemove(name, dataFileName))
            continue;
        if (FileNameBytes::removeTree(path)) {
            lines << QStringLiteral("removed %1, which the program made and no saved record "
                                    "names")
                         .arg(FileNameBytes::readable(path));
        } else {
            lines << QStringLiteral("could not remove %1, which no saved record names")
                         .arg(FileNameBytes::readable(path));
            kept << name;
        }
    }
    if (auto error = AtomicFile::syncFolder(documentsFolder); error || !kept.isEmpty()) {
        if (error)
            lines << QStringLiteral("the documents folder could not be synced: %1").arg(*error);
        // Gone or named, each entry is settled; one that could not be removed is tried again.
        (void)writeList(documentsFolder, error ? names : kept);
        return lines;
    }
    if (auto error = writeList(documentsFolder, {}))
        lines << QStringLiteral("the list of made files could not be removed: %1").arg(*error);
    else
        lines << QStringLiteral("removed %1, a list of made files now settled")
                     .arg(FileNameBytes::decode(listPath(documentsFolder)));
    return lines;
}

} // namespace MadeFiles
