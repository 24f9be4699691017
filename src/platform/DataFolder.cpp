#include "platform/DataFolder.h"

#include <QDir>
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
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                         QStringLiteral("/reports");
    QDir().mkpath(path);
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
