#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QFileDevice;
class QSaveFile;

namespace AtomicFile {

// Replaces the file at `path` with `bytes` whole, or leaves it as it was: the error text, or
// nothing when every byte reached the disk.
[[nodiscard]] std::optional<QString> write(const QString &path, const QByteArray &bytes);

// The same with every step a system call of its own, each checked: the bytes go to a new file
// beside `path` (open to its owner only), which is synced, closed, renamed over `path`, and
// the folder synced. The old file stays whole until the rename.
[[nodiscard]] std::optional<QString> writeDurably(const QString &path, const QByteArray &bytes);

// The same with the bytes made as they are written: `fill` writes them to the device and
// returns false when the device refused any.
[[nodiscard]] std::optional<QString> writeStreamed(const QString &path,
                                                   const std::function<bool(QFileDevice &)> &fill);

// The same replacement by a rename, without waiting for the disk: for files that can be made
// again (thumbnails), where a sync per file would double the time of writing many. After a
// power cut the file is the old one, the new one or missing, never a part of either.
[[nodiscard]] std::optional<QString> writeUnsynced(const QString &path, const QByteArray &bytes);
// The same, and `beforeRename` hears the new file's descriptor once it is whole, before it
// takes the name; a reason it answers stops the write there, and the new file goes.
[[nodiscard]] std::optional<QString>
writeUnsyncedTelling(const QString &path, const QByteArray &bytes,
                     const std::function<std::optional<QString>(int fd)> &beforeRename);

// Flushes `file`, waits for the disk and only then commits it; on failure the old file stays
// and the reason is returned. Qt's own commit() reports success when its last flush fails
// and ignores a failed sync.
[[nodiscard]] std::optional<QString> commit(QSaveFile &file);

// Writes every byte of `bytes` to the descriptor `fd`, going on after a short or interrupted
// write: 0, or the errno that stopped it.
[[nodiscard]] int writeWhole(int fd, const QByteArray &bytes);

// The whole of the regular file open as `fd`, read from its start; nothing when it is no
// regular file (a pipe would wait for a writer for ever, a device never ends), holds more
// than `limit` bytes (told by its size before a byte is read) or a read fails.
[[nodiscard]] std::optional<QByteArray> readRegular(int fd, qint64 limit);

// Flushes `file` and waits for the disk to hold it: the reason when either fails.
[[nodiscard]] std::optional<QString> sync(QFileDevice &file);

// Waits for the disk to hold `folder`'s own entries (names renamed into it), or every file
// written anywhere on the file system that holds it: the reason when the disk refuses.
[[nodiscard]] std::optional<QString> syncFolder(const QString &folder);
[[nodiscard]] std::optional<QString> syncFileSystemOf(const QString &folder);

// The system's words for `error` (an errno value), a full disk named as such.
[[nodiscard]] QString reasonOf(int error);
// Why the last write to `file` failed, a full disk named as such; empty when the device holds
// no error.
[[nodiscard]] QString reasonOfWrite(const QFileDevice &file);

} // namespace AtomicFile
