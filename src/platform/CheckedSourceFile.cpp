/*
 * Turns a path into an open regular file by resolving its links before openRegular() checks it.
 */
#include "platform/CheckedSourceFile.h"

#include <QFileInfo>

std::optional<CheckedSourceFile> CheckedSourceFile::open(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    // Empty when nothing exists at the path, which openRegular() refuses.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    std::unique_ptr<QFile> file = openRegular(resolved);
    if (!file)
        return std::nullopt;
    return CheckedSourceFile(std::move(file), resolved, path);
}

bool CheckedSourceFile::isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(QFileInfo(path).canonicalFilePath()).isDir();
}
