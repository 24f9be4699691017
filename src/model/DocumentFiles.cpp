#include "model/DocumentFiles.h"

#include "model/CheckedDocumentFile.h"
#include "model/Store.h"
#include "platform/AtomicFile.h"
#include "platform/CheckedSourceFile.h"
#include "platform/DataFolder.h"
#include "platform/MadeFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QObject>
#include <QStorageInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

#include <sys/stat.h>
#include <unistd.h>

namespace DocumentFiles {

namespace {

[[nodiscard]] QString notCopied(const QString &source)
{
    return QObject::tr("The file \"%1\" could not be copied into the documents folder.")
        .arg(QFileInfo(source).fileName());
}

// A folder that holds the documents folder would copy itself without end.
bool holdsDocumentsFolder(const QString &folder)
{
    const QString root = QFileInfo(DataFolder::documentsPath()).canonicalFilePath();
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    return !resolved.isEmpty() &&
           (root == resolved || root.startsWith(resolved + QLatin1Char('/')));
}

constexpr QFileDevice::Permissions ownerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Writes what is left of `source` to a new file at `destination`, open to its owner only; an
// existing file is never replaced. The copy is made under a temporary name and given its own
// only once it is whole and on the disk, so that a kill or a power cut never leaves a part
// under the document's name. On failure nothing is left at `destination`. Both names are
// listed as made first, unless a folder being copied in is listed for them.
[[nodiscard]] bool copyFile(const CheckedFile &source, const QString &destination,
                            QString *error = nullptr, bool listAsMade = true)
{
    const QString temporary = temporaryPathFor(destination);
    if (listAsMade) {
        if (const std::optional<QString> unlisted = listMade({temporary, destination})) {
            if (error)
                *error = *unlisted;
            return false;
        }
    }
    QFile target(temporary);
    if (!source.rewind() || !target.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                                         QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (error)
            *error = target.errorString();
        return false;
    }
    if (listAsMade)
        beingWritten(temporary, target.handle());
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    QFile &from = source.file();
    bool ok = true;
    for (;;) {
        const qint64 read = from.read(chunk.data(), chunk.size());
        if (read == 0)
            break;
        if (read < 0 || target.write(chunk.constData(), read) != read) {
            ok = false;
            break;
        }
    }
    std::optional<QString> cause;
    if (ok && (cause = AtomicFile::sync(target)))
        ok = false;
    // What the copy is, noted before it takes the name, which it then never lacks.
    if (ok && listAsMade && (cause = madeAs(destination, int(target.handle()))))
        ok = false;
    if (ok) {
        // A failed close can be the first sign of a full disk.
        target.close();
        ok = target.error() == QFileDevice::NoError;
    }
    const QByteArray from8 = QFile::encodeName(temporary);
    const QByteArray to8 = QFile::encodeName(destination);
    // A second name, which the system refuses where a file already stands, then the first goes.
    if (ok && ::link(from8.constData(), to8.constData()) != 0) {
        const int refused = errno;
        // A folder on a drive without hard links (FAT, some network shares) takes the name
        // by a rename, still never over a file that stands there.
        const bool noLinks = refused == EPERM || refused == EOPNOTSUPP || refused == ENOSYS;
        struct stat standing
        {
        };
        const bool nameFree =
            noLinks && ::lstat(to8.constData(), &standing) != 0 && errno == ENOENT;
        if (!nameFree || ::rename(from8.constData(), to8.constData()) != 0) {
            ok = false;
            cause = AtomicFile::reasonOf(noLinks && !nameFree ? EEXIST : errno);
        }
    }
    target.close();
    // Inside a folder being copied in, a temporary that stays would be part of the document.
    if (::unlink(from8.constData()) != 0 && errno != ENOENT && ok && !listAsMade) {
        cause = AtomicFile::reasonOf(errno);
        ::unlink(to8.constData());
        ok = false;
    }
    if (ok && (cause = AtomicFile::syncFolder(QFileInfo(destination).absolutePath()))) {
        ::unlink(QFile::encodeName(destination).constData());
        ok = false;
    }
    if (!ok && error)
        *error = cause                                    ? *cause
                 : target.error() != QFileDevice::NoError ? target.errorString()
                                                          : from.errorString();
    return ok;
}

// Copies the regular files and folders of `source` into the folder `destination`; links,
// FIFOs and devices are left out.
[[nodiscard]] bool copyFolderInto(const QString &source, const QString &destination)
{
    QDirIterator entries(source,
                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        if (entry.isSymLink())
            continue;
        const QString target = QDir(destination).filePath(entry.fileName());
        if (entry.isDir()) {
            if (!QDir().mkdir(target, ownerFolder) || !copyFolderInto(entry.filePath(), target))
                return false;
            continue;
        }
        const std::optional<CheckedSourceFile> file = CheckedSourceFile::open(entry.filePath());
        if (file && !copyFile(*file, target, nullptr, false))
            return false;
    }
    return true;
}

// Copies the folder `source` to `destination`, listed as made, by way of `folder`, a temporary
// name listed too: its inode is listed before anything goes into it, so that a start after a
// kill removes it whole, and it takes the name whole, never over anything standing there.
[[nodiscard]] bool copyFolderWhole(const QString &source, const QString &folder,
                                   const QString &destination)
{
    const QByteArray folder8 = QFile::encodeName(folder);
    if (!QDir().mkdir(folder, ownerFolder))
        return false;
    const int fd = ::open(folder8.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        (void)::rmdir(folder8.constData());
        return false;
    }
    beingWritten(folder, fd);
    // What the copy is, noted before it takes the name, which it then never lacks.
    bool ok = copyFolderInto(source, folder) && !AtomicFile::syncFolder(folder) &&
              !madeAs(destination, fd);
    if (ok && folder != destination) {
        const QByteArray to8 = QFile::encodeName(destination);
        if (::renameat2(AT_FDCWD, folder8.constData(), AT_FDCWD, to8.constData(),
                        RENAME_NOREPLACE) != 0) {
            // A file system that cannot refuse by itself: the name is looked at first.
            struct stat standing
            {
            };
            ok = (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) &&
                 ::lstat(to8.constData(), &standing) != 0 && errno == ENOENT &&
                 ::rename(folder8.constData(), to8.constData()) == 0;
        }
    }
    ::close(fd);
    if (ok && AtomicFile::syncFolder(QFileInfo(destination).absolutePath())) {
        QDir(destination).removeRecursively();
        return false;
    }
    if (!ok)
        QDir(folder).removeRecursively();
    return ok;
}

[[nodiscard]] bool removeAny(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink())
        return QFile::remove(path);
    // A folder takes many steps to go: it first leaves its name by one rename, for a name only
    // the program makes, listed by its inode, so that a removal cut short leaves what the next
    // start removes and no part of a folder under a document's name.
    const QString aside = temporaryPathFor(path);
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const bool listed = fd >= 0 && !listMade({aside});
    if (listed)
        beingWritten(aside, fd);
    if (fd >= 0)
        ::close(fd);
    if (listed &&
        std::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0)
        return QDir(aside).removeRecursively();
    return QDir(path).removeRecursively();
}

} // namespace

std::optional<QString> listMade(const QStringList &paths)
{
    return MadeFiles::add(DataFolder::documentsPath(), paths);
}

void madeNow(const QStringList &paths)
{
    MadeFiles::madeNow(DataFolder::documentsPath(), paths);
}

std::optional<QString> madeAs(const QString &path, int fd)
{
    return MadeFiles::madeAs(DataFolder::documentsPath(), path, fd);
}

void beingWritten(const QString &path, int fd)
{
    MadeFiles::beingWritten(DataFolder::documentsPath(), path, fd);
}

bool isDocumentFile(const QString &path)
{
    if (path.isEmpty() || !DataFolder::isInsideDocuments(path))
        return false;
    const QFileInfo info(path);
    const QString root = QFileInfo(DataFolder::documentsPath()).canonicalFilePath();
    const QString resolved =
        info.exists()
            ? info.canonicalFilePath()
            : QDir(QFileInfo(info.absolutePath()).canonicalFilePath()).filePath(info.fileName());
    return !CheckedDocumentFile::isProgramFile(resolved, root);
}

bool remove(const QString &path)
{
    return isDocumentFile(path) && removeAny(path);
}

QStringList removeExisting(const QStringList &paths)
{
    QStringList failed;
    const QString root = QFileInfo(DataFolder::documentsPath()).canonicalFilePath();
    const QString dataFile = QFileInfo(Store::dataFilePath()).canonicalFilePath();
    QHash<QString, QString> resolvedFolders;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        const QString name = info.fileName();
        struct stat status;
        // A regular file, not a link, resolves through its folder alone; anything else takes
        // the whole check.
        const bool plain = !root.isEmpty() && !name.isEmpty() && name != QLatin1String(".") &&
                           name != QLatin1String("..") &&
                           ::lstat(QFile::encodeName(path).constData(), &status) == 0 &&
                           S_ISREG(status.st_mode);
        if (!plain) {
            if (isDocumentFile(path) && QFileInfo::exists(path) && !remove(path))
                failed.append(path);
            continue;
        }
        const QString folder = info.absolutePath();
        auto resolved = resolvedFolders.find(folder);
        if (resolved == resolvedFolders.end())
            resolved = resolvedFolders.insert(folder, QFileInfo(folder).canonicalFilePath());
        if (resolved->isEmpty())
            continue;
        const QString file = *resolved + QLatin1Char('/') + name;
        if (!file.startsWith(root + QLatin1Char('/')) ||
            CheckedDocumentFile::isProgramFile(file, root, dataFile))
            continue;
        if (!QFile::remove(path))
            failed.append(path);
    }
    return failed;
}

bool copy(const QString &source, const QString &destination)
{
    if (!isDocumentFile(destination))
        return false;
    const std::optional<CheckedDocumentFile> file = CheckedDocumentFile::open(source);
    return file && copyFile(*file, destination);
}

bool copyOut(const QString &source, const QString &folder, const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    const std::optional<CheckedDocumentFile> file = CheckedDocumentFile::open(source);
    // The user's own copy, wherever it goes: never listed for removal.
    return file && copyFile(*file, QDir(folder).filePath(fileName), nullptr, false);
}

std::optional<QString> copyIn(const QString &source, const QString &destination, Accept accepted)
{
    const QFileInfo info(source);
    if (source.isEmpty() || !info.exists())
        return QObject::tr("The file \"%1\" does not exist.").arg(info.fileName());
    if (!isDocumentFile(destination) || QFileInfo::exists(destination))
        return notCopied(source);
    if (accepted == Accept::FilesAndFolders && CheckedSourceFile::isFolder(source)) {
        if (holdsDocumentsFolder(source))
            return QObject::tr("The folder \"%1\" holds the documents folder and cannot be "
                               "copied into it.")
                .arg(info.fileName());
        const QString folder =
            MadeFiles::isTemporaryName(QFile::encodeName(QFileInfo(destination).fileName()))
                ? destination
                : temporaryPathFor(destination);
        if (const std::optional<QString> unlisted = listMade({folder, destination}))
            return QObject::tr("The file \"%1\" could not be copied into the documents folder: %2")
                .arg(info.fileName(), *unlisted);
        if (copyFolderWhole(source, folder, destination))
            return std::nullopt;
        return notCopied(source);
    }
    // A FIFO would wait for a writer and a device never ends: only a regular file is read.
    const std::optional<CheckedSourceFile> file = CheckedSourceFile::open(source);
    if (!file) {
        if (!info.isReadable())
            return QObject::tr("The file \"%1\" cannot be read.").arg(info.fileName());
        return QObject::tr("\"%1\" is not a regular file and cannot be copied into the "
                           "documents folder.")
            .arg(info.fileName());
    }
    QString error;
    if (copyFile(*file, destination, &error))
        return std::nullopt;
    // The system's words for a full disk vary; the free space does not.
    const QStorageInfo disk(QFileInfo(destination).absolutePath());
    const QString reason = disk.isValid() && disk.bytesAvailable() < info.size()
                               ? QObject::tr("the disk is full")
                               : error;
    return QObject::tr("The file \"%1\" could not be copied into the documents folder: %2")
        .arg(info.fileName(), reason);
}

QString temporaryPathFor(const QString &destination)
{
    return MadeFiles::temporaryPathFor(destination);
}

std::optional<QString> replaceWithCopy(const QString &source, const QString &destination,
                                       Accept accepted)
{
    if (!isDocumentFile(destination))
        return notCopied(source);
    const QString temporary = temporaryPathFor(destination);
    if (const std::optional<QString> error = copyIn(source, temporary, accepted))
        return error;
    return moveIntoPlace(temporary, destination);
}

std::optional<QString> moveIntoPlace(const QString &temporary, const QString &destination)
{
    const QString failed = QObject::tr("The file \"%1\" could not be replaced.")
                               .arg(QFileInfo(destination).fileName());
    if (!isDocumentFile(temporary) || !isDocumentFile(destination)) {
        (void)remove(temporary); // best effort: the move's failure is what is reported
        return failed;
    }
    if (listMade({destination})) {
        (void)remove(temporary); // best effort: the move's failure is what is reported
        return failed;
    }
    // The old file steps aside first, so that a failed move can put it back.
    QString aside;
    if (QFileInfo(destination).exists() || QFileInfo(destination).isSymLink()) {
        aside = temporaryPathFor(destination);
        if (!QDir().rename(destination, aside)) {
            (void)remove(temporary); // best effort: the move's failure is what is reported
            return failed;
        }
    }
    if (!QDir().rename(temporary, destination)) {
        if (!aside.isEmpty())
            QDir().rename(aside, destination);
        (void)remove(temporary); // best effort: the move's failure is what is reported
        return failed;
    }
    madeNow({destination});
    if (!aside.isEmpty())
        (void)remove(aside); // the new file is in place; a leftover costs only space
    return std::nullopt;
}

} // namespace DocumentFiles
