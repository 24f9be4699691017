#include "platform/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

#include <cstdlib>

namespace DataFolder {

QString documentsPath()
{
    QString path = qEnvironmentVariable("STOWBOOK_DOCUMENTS");
    if (path.isEmpty())
        path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(path).absolutePath();
}

bool makeDocumentsFolder()
{
    const QString path = documentsPath();
    if (QFileInfo(path).isDir())
        return true;
    // It holds the household's whole inventory: open to its owner only. A folder that
    // already exists keeps the permissions its owner gave it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return QDir().mkdir(path,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString reportsPath()
{
    // One folder a run (and a documents folder), made fresh on first use: never one found
    // there. mkdtemp makes it 0700 whatever the umask.
    static QMutex mutex;
    static QString folder;
    const QMutexLocker locker(&mutex);
    const QString documents = documentsPath();
    const QFileInfo made(folder);
    if (folder.isEmpty() || made.absolutePath() != documents || !made.isDir() || made.isSymLink()) {
        QByteArray pattern =
            QFile::encodeName(QDir(documents).filePath(reportsPrefix() + QStringLiteral("XXXXXX")));
        folder = ::mkdtemp(pattern.data()) ? QFile::decodeName(pattern) : QString();
    }
    return folder;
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
