#include "model/DocumentFiles.h"

#include "model/KSData.h"
#include "platform/DataFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QStorageInfo>
#include <QUuid>

namespace DocumentFiles {

namespace {

QString notCopied(const QString &source)
{
    return QObject::tr("The file \"%1\" could not be copied into the documents folder.")
        .arg(QFileInfo(source).fileName());
}

// A folder that holds the documents folder would copy itself without end.
bool holdsDocumentsFolder(const QString &folder)
{
    const QString root = QFileInfo(DataFolder::documentsPath()).canonicalFilePath();
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    return !resolved.isEmpty() &&
           (root == resolved || root.startsWith(resolved + QLatin1Char('/')));
}

bool copyFolder(const QString &source, const QString &destination)
{
    if (!QDir().mkdir(destination))
        return false;
    QDirIterator entries(source,
                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        if (entry.isSymLink())
            continue;
        const QString target = QDir(destination).filePath(entry.fileName());
        const bool copied = entry.isDir() ? copyFolder(entry.filePath(), target)
                                          : QFile::copy(entry.filePath(), target);
        if (!copied)
            return false;
    }
    return true;
}

bool removeAny(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

} // namespace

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
    return isDocumentFile(path) && removeAny(path);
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

std::optional<QString> copyIn(const QString &source, const QString &destination)
{
    const QFileInfo info(source);
    if (source.isEmpty() || !info.exists())
        return QObject::tr("The file \"%1\" does not exist.").arg(info.fileName());
    if (!isDocumentFile(destination) || QFileInfo::exists(destination))
        return notCopied(source);
    if (info.isDir()) {
        if (holdsDocumentsFolder(source))
            return QObject::tr("The folder \"%1\" holds the documents folder and cannot be "
                               "copied into it.")
                .arg(info.fileName());
        if (copyFolder(source, destination))
            return std::nullopt;
        QDir(destination).removeRecursively();
        return notCopied(source);
    }
    if (!info.isReadable())
        return QObject::tr("The file \"%1\" cannot be read.").arg(info.fileName());
    QFile file(source);
    if (file.copy(destination))
        return std::nullopt;
    // The system's words for a full disk vary; the free space does not.
    const QStorageInfo disk(QFileInfo(destination).absolutePath());
    const QString reason = disk.isValid() && disk.bytesAvailable() < info.size()
                               ? QObject::tr("the disk is full")
                               : file.errorString();
    return QObject::tr("The file \"%1\" could not be copied into the documents folder: %2")
        .arg(info.fileName(), reason);
}

QString temporaryPathFor(const QString &destination)
{
    const QFileInfo info(destination);
    return info.dir().filePath(
        QStringLiteral(".%1.%2.part")
            .arg(info.fileName(), QUuid::createUuid().toString(QUuid::WithoutBraces)));
}

std::optional<QString> replaceWithCopy(const QString &source, const QString &destination)
{
    if (!isDocumentFile(destination))
        return notCopied(source);
    const QString temporary = temporaryPathFor(destination);
    if (const std::optional<QString> error = copyIn(source, temporary))
        return error;
    return moveIntoPlace(temporary, destination);
}

std::optional<QString> moveIntoPlace(const QString &temporary, const QString &destination)
{
    const QString failed = QObject::tr("The file \"%1\" could not be replaced.")
                               .arg(QFileInfo(destination).fileName());
    if (!isDocumentFile(temporary) || !isDocumentFile(destination)) {
        remove(temporary);
        return failed;
    }
    // The old file steps aside first, so that a failed move can put it back.
    QString aside;
    if (QFileInfo(destination).exists() || QFileInfo(destination).isSymLink()) {
        aside = temporaryPathFor(destination);
        if (!QDir().rename(destination, aside)) {
            remove(temporary);
            return failed;
        }
    }
    if (!QDir().rename(temporary, destination)) {
        if (!aside.isEmpty())
            QDir().rename(aside, destination);
        remove(temporary);
        return failed;
    }
    if (!aside.isEmpty())
        remove(aside);
    return std::nullopt;
}

} // namespace DocumentFiles
