#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The tags a desktop keeps for a file, in the extended attribute "user.xdg.tags" as a
// comma-separated list (the freedesktop.org convention file managers share).
namespace FileTags {

// The file's tag names, in stored order; nothing when the file has no tags or the attribute
// cannot be read.
std::optional<QStringList> tagNames(const QString &path);

// Stores the tag names (an empty list removes the attribute); the error text, or nothing when
// they were stored. File systems without user attributes refuse.
[[nodiscard]] std::optional<QString> setTagNames(const QString &path, const QStringList &names);

} // namespace FileTags
