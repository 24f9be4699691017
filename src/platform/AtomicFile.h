#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace AtomicFile {

// Replaces the file at `path` with `bytes` whole, or leaves it as it was: the error text, or
// nothing when every byte reached the disk.
std::optional<QString> write(const QString &path, const QByteArray &bytes);

} // namespace AtomicFile
