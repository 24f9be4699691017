#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// File names as the file system holds them: bytes, not always UTF-8. Qt's own conversion
// turns bytes that are not UTF-8 into U+FFFD and its folder listing skips such names, so a
// file under one could neither be found nor written back. Here every name has a QString that
// gives its bytes back: valid UTF-8 is decoded as usual, and each byte of an invalid sequence
// becomes a lone low surrogate U+DC80..U+DCFF, which no valid UTF-8 decodes to.
namespace FileNameBytes {

QString decode(const QByteArray &bytes);
QByteArray encode(const QString &name);
// False when `name` holds a byte that is not UTF-8.
bool isUtf8(const QString &name);
// `name` for a message: each byte that is not UTF-8 shown as U+FFFD.
QString readable(const QString &name);

// The file itself, links not followed; nothing when there is none.
std::optional<unsigned> modeOf(const QString &path);
bool existsOrLinks(const QString &path);
// A real folder, not a link to one.
bool isFolder(const QString &path);
// Makes `path` and every folder above it that is missing; true when it is a folder then.
bool makePath(const QString &path);

// Removes `path` and all it holds, links not followed; true when nothing is left of it.
bool removeTree(const QString &path);
// Removes what the folder open as `fd` holds, links only as links, reached by descriptors
// alone: a folder renamed or replaced by a link meanwhile leads nowhere else. True when the
// folder is empty.
bool emptyFolderAt(int fd);

// Every entry under `folder` whatever the bytes of its name, each folder before what it
// holds, in the order the file system gives; links are not followed. `visit` receives the
// entry's path, its path relative to `folder` and its lstat mode, and returns whether to go
// into a folder. A folder inside that cannot be listed goes to `unlisted` with its errno;
// false when `folder` itself cannot.
using Visit = std::function<bool(const QString &path, const QString &relative, unsigned mode)>;
using Unlisted = std::function<void(const QString &relative, int error)>;
bool walk(const QString &folder, const Visit &visit, const Unlisted &unlisted);

} // namespace FileNameBytes
