/*
 * Replaces files so that a reader finds the old contents or the new, not a mixture: the bytes go
 * into a temporary file beside the target, which is then renamed over it. write() and
 * writeStreamed() sync the data through commit(), writeDurably() syncs the folder as well, and the
 * unsynced pair leaves syncing out. An optional string is empty on success and otherwise holds the
 * reason; readRegular() is the other way round, returning the contents or nothing.
 */
#include "platform/AtomicFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile {

namespace {

[[nodiscard]] QString incompleteWrite()
{
    return QCoreApplication::translate("AtomicFile", "the file was not written completely");
}

// A write cut short (a full disk, a size limit) still reports success when some bytes went
// out, so the size on disk is checked before the old file is replaced.
[[nodiscard]] bool writtenWhole(QFileDevice &file, const QByteArray &bytes)
{
    // The flush must come before the size is read, as write() may only have filled Qt's buffer.
    // The file must have been empty before.
    return file.write(bytes) == bytes.size() && file.flush() && file.size() == bytes.size();
}

[[nodiscard]] QString reasonOfDevice(const QFileDevice &file)
{
    const QString reason = file.errorString();
    // Qt passes on the system's words; a full disk is named as reasonOf() names it.
    for (const int error : {ENOSPC, EDQUOT}) {
        if (reason == QString::fromLocal8Bit(std::strerror(error)))
            return reasonOf(error);
    }
    // "Unknown error" is Qt's text when it recorded no error, as when the size check alone failed.
    return reason.isEmpty() || reason == QLatin1String("Unknown error") ? incompleteWrite()
                                                                        : reason;
}

} // namespace

std::optional<QString> write(const QString &path, const QByteArray &bytes)
{
    return writeStreamed(path, [&bytes](QFileDevice &file) { return writtenWhole(file, bytes); });
}

int writeWhole(int fd, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        // A short write goes on where it stopped: of 10 bytes with 4 taken, the next call offers
        // 6. An interrupted call matches no branch below and is repeated; one that takes nothing
        // ends as EIO, so the loop cannot spin.
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EINTR)
            return errno;
        else if (n == 0)
            return EIO;
    }
    return 0;
}

std::optional<QByteArray> readRegular(int fd, qint64 limit)
{
    struct stat status
    {
    };
    // Checked before reserving, so that an oversized file costs no memory and a pipe or device is
    // not read at all.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > limit)
        return std::nullopt;
    QByteArray text;
    text.reserve(qsizetype(status.st_size));
    char buffer[65536];
    for (off_t at = 0;;) {
        // Reads at an explicit offset, so the descriptor's own position neither matters nor moves.
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return text;
        // Grown past the limit while it is read.
        if (at + got > limit)
            return std::nullopt;
        text.append(buffer, got);
        at += got;
    }
}

std::optional<QString> writeDurably(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    // mkstemp() writes the chosen name over the X's, so this buffer then names the file to rename
    // or unlink.
    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return reasonOf(errno);
    int error = writeWhole(fd, bytes);
    // Synced before the rename; otherwise a crash could leave the target's name on contents that
    // never reached the disk.
    if (error == 0 && ::fdatasync(fd) != 0)
        error = errno;
    // Closed even after a failure, and the first error is the one reported.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && std::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return reasonOf(error);
    }
    // The rename itself lasts through a crash only once the folder is synced. A failure here is
    // reported although the new file is already in place.
    return syncFolder(QFileInfo(path).absolutePath());
}

std::optional<QString> writeStreamed(const QString &path,
                                     const std::function<bool(QFileDevice &)> &fill)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (!fill(file) || !file.flush()) {
        // Read first, since cancelWriting() sets an error text of its own.
        const QString reason = reasonOfDevice(file);
        file.cancelWriting();
        return reason;
    }
    return commit(file);
}

std::optional<QString> writeUnsynced(const QString &path, const QByteArray &bytes)
{
    return writeUnsyncedTelling(path, bytes, {});
}

std::optional<QString>
writeUnsyncedTelling(const QString &path, const QByteArray &bytes,
                     const std::function<std::optional<QString>(int fd)> &beforeRename)
{
    const QFileInfo target(path);
    // In the target's folder, so that the rename never crosses file systems.
    QTemporaryFile file(target.absolutePath() + QLatin1String("/.") + target.fileName() +
                        QLatin1String(".XXXXXX"));
    if (!file.open())
        return file.errorString();
    if (!writtenWhole(file, bytes) || !file.flush())
        return reasonOfDevice(file);
    // The callback sees the complete contents under the temporary name; a reason it returns leaves
    // the target untouched, and the temporary file is removed.
    if (beforeRename) {
        if (std::optional<QString> refused = beforeRename(int(file.handle())))
            return refused;
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        return reasonOfDevice(file);
    // std::rename replaces an existing file in one step; QFile::rename would not.
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    // Until here each early return lets the destructor delete the temporary file; after the rename
    // that name is no longer ours.
    file.setAutoRemove(false);
    return std::nullopt;
}

std::optional<QString> sync(QFileDevice &file)
{
    // Qt's buffer is emptied first, because fdatasync() covers only what the system has been
    // given.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return reasonOfDevice(file);
    if (::fdatasync(file.handle()) != 0)
        return reasonOf(errno);
    return std::nullopt;
}

std::optional<QString> commit(QSaveFile &file)
{
    if (auto error = sync(file)) {
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return reasonOfDevice(file);
    return std::nullopt;
}

namespace {

[[nodiscard]] std::optional<QString> syncOpenedFolder(const QString &folder, int (*sync)(int))
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return reasonOf(errno);
    const bool synced = sync(fd) == 0;
    // Saved before close(), which may overwrite errno.
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    // Some file systems cannot sync a folder at all; that is no failure of the disk.
    if (!synced && error != EINVAL && error != ENOTSUP && error != EBADF)
        return reasonOf(error);
    if (!closed)
        return reasonOf(errno);
    return std::nullopt;
}

} // namespace

std::optional<QString> syncFolder(const QString &folder)
{
    return syncOpenedFolder(folder, ::fsync);
}

std::optional<QString> syncFileSystemOf(const QString &folder)
{
    return syncOpenedFolder(folder, ::syncfs);
}

QString reasonOf(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return QCoreApplication::translate("AtomicFile", "the disk is full");
    return QString::fromLocal8Bit(std::strerror(error));
}

// An empty string means that the device recorded no error.
QString reasonOfWrite(const QFileDevice &file)
{
    return file.error() == QFileDevice::NoError ? QString() : reasonOfDevice(file);
}

} // namespace AtomicFile
