#include "platform/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace DataFolder {

QString documentsPath()
{
    QString path = qEnvironmentVariable("STOWBOOK_DOCUMENTS");
    if (path.isEmpty())
        path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    path = QDir(path).absolutePath();
    if (!QFileInfo::exists(path)) {
        // It holds the household's whole inventory: open to its owner only. A folder that
        // already exists keeps the permissions its owner gave it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QDir().mkdir(path,
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return path;
}

QString reportsPath()
{
    const QString path = QDir(documentsPath()).filePath(reportsFolderName());
    constexpr QFileDevice::Permissions ownerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QFileInfo folder(path);
    if (!folder.exists())
        QDir().mkdir(path, ownerOnly);
    // A folder made by an earlier version with the default permissions is closed too; it is
    // the program's own.
    else if (folder.isDir() && !folder.isSymLink() &&
             (folder.permissions() &
              (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
               QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther)))
        QFile::setPermissions(path, ownerOnly);
    return path;
}

bool isInsideDocuments(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString root = QFileInfo(documentsPath()).canonicalFilePath();
    QFileInfo info(path);
    // A file that does not exist yet resolves through its folder.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (root.isEmpty() || folder.isEmpty())
        return false;
    const QString resolved =
        info.exists() ? info.canonicalFilePath() : QDir(folder).filePath(info.fileName());
    return resolved.startsWith(root + QLatin1Char('/'));
}

} // namespace DataFolder
