#include "model/DocumentFiles.h"

#include "model/KSData.h"
#include "platform/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DocumentFiles {

bool isDocumentFile(const QString &path)
{
    if (path.isEmpty() || !DataFolder::isInsideDocuments(path))
        return false;
    const QFileInfo info(path);
    const QString name =
        info.exists() ? QFileInfo(info.canonicalFilePath()).fileName() : info.fileName();
    // The data file, its unfinished saves and the unreadable copies kept beside it, and the
    // lock of the running copy.
    return !name.startsWith(KSData::dataFileName()) && name != DataFolder::lockFileName();
}

bool remove(const QString &path)
{
    return isDocumentFile(path) && QFile::remove(path);
}

bool copy(const QString &source, const QString &destination)
{
    return isDocumentFile(source) && isDocumentFile(destination) && QFileInfo(source).isFile() &&
           QFile::copy(source, destination);
}

bool copyOut(const QString &source, const QString &folder, const QString &fileName)
{
    if (!isDocumentFile(source) || fileName.isEmpty())
        return false;
    const QFileInfo info(source);
    return info.isFile() && info.isReadable() &&
           QFile::copy(source, QDir(folder).filePath(fileName));
}

} // namespace DocumentFiles
