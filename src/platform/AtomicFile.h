#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QFileDevice;

namespace AtomicFile {

// Replaces the file at `path` with `bytes` whole, or leaves it as it was: the error text, or
// nothing when every byte reached the disk.
std::optional<QString> write(const QString &path, const QByteArray &bytes);

// The same with the bytes made as they are written: `fill` writes them to the device and
// returns false when the device refused any.
std::optional<QString> writeStreamed(const QString &path,
                                     const std::function<bool(QFileDevice &)> &fill);

// The same replacement by a rename, without waiting for the disk: for files that can be made
// again (thumbnails), where a sync per file would double the time of writing many. After a
// power cut the file is the old one, the new one or missing, never a part of either.
std::optional<QString> writeUnsynced(const QString &path, const QByteArray &bytes);

} // namespace AtomicFile
