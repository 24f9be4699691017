#include "platform/LeftoverSweep.h"

#include "platform/DataFolder.h"
#include "platform/FileLinks.h"
#include "platform/InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace LeftoverSweep {

namespace {

// `prefix` followed by as many characters as the system puts in place of XXXXXX.
bool madeFromTemplate(const QString &name, const QString &prefix)
{
    return name.size() == prefix.size() + DataFolder::uniqueTailLength && name.startsWith(prefix);
}

// A folder is removed with its contents; a link, even to a folder, only as the link.
bool removeEntry(const QFileInfo &entry)
{
    if (entry.isDir() && !entry.isSymLink())
        return QDir(entry.filePath()).removeRecursively();
    return QFile::remove(entry.filePath());
}

void sweepSavesOf(const QString &dataFile, QStringList &removed)
{
    const QFileInfo data(dataFile);
    const QString prefix = data.fileName() + QLatin1String(DataFolder::savingMark);
    const QDir folder = data.dir();
    const QFileInfoList entries = folder.entryInfoList(
        {prefix + QLatin1Char('*')}, QDir::AllEntries | QDir::Hidden | QDir::CaseSensitive |
                                         QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (madeFromTemplate(entry.fileName(), prefix) && removeEntry(entry))
            removed << entry.filePath();
    }
}

} // namespace

QStringList run(const InstanceLock &lock, const QString &dataFilePath)
{
    QStringList removed;
    if (!lock.isHeld())
        return removed;
    const QString dataFile = QFileInfo(dataFilePath).absoluteFilePath();
    sweepSavesOf(dataFile, removed);
    // A save writes beside the file the data file links to.
    const QString target = QFile::decodeName(FileLinks::resolved(QFile::encodeName(dataFile)));
    if (QFileInfo(target).absoluteFilePath() != dataFile)
        sweepSavesOf(QFileInfo(target).absoluteFilePath(), removed);

    const QDir documents = QFileInfo(dataFile).dir();
    const QString staging = DataFolder::restoreStagingPrefix();
    const QFileInfoList entries =
        documents.entryInfoList({staging + QLatin1Char('*'), DataFolder::mergeWorkFolderName()},
                                QDir::AllEntries | QDir::Hidden | QDir::System |
                                    QDir::NoDotAndDotDot | QDir::CaseSensitive);
    for (const QFileInfo &entry : entries) {
        const bool ours = entry.fileName() == DataFolder::mergeWorkFolderName() ||
                          madeFromTemplate(entry.fileName(), staging);
        if (ours && removeEntry(entry))
            removed << entry.filePath();
    }
    return removed;
}

} // namespace LeftoverSweep
