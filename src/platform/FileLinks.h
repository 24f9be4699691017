#pragma once

#include <QByteArray>

// Where a file's bytes really live when its name is a symbolic link.
namespace FileLinks {

// `path` with every symbolic link along its last component followed: the file a write should
// replace so that the link stays and its target is updated. The target need not exist; a
// chain of links that never ends gives `path` itself. Makes system calls only.
QByteArray resolved(const QByteArray &path);

} // namespace FileLinks
