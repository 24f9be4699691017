#include "platform/LeftoverSweep.h"

#include "platform/DataFolder.h"
#include "platform/FileEditJournal.h"
#include "platform/FileLinks.h"
#include "platform/FileNameBytes.h"
#include "platform/InstanceLock.h"
#include "platform/LeftoverRemoval.h"
#include "platform/MadeFiles.h"
#include "platform/RecoveryGate.h"
#include "platform/ReplacementJournal.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <dirent.h>
#include <functional>
#include <memory>
#include <unistd.h>

namespace LeftoverSweep {

namespace {

// `prefix` followed by as many characters as the system puts in place of XXXXXX.
bool madeFromTemplate(const QByteArray &name, const QByteArray &prefix)
{
    return name.size() == prefix.size() + DataFolder::uniqueTailLength && name.startsWith(prefix);
}

// A working folder is removed with its contents, by the bytes of the names (Qt's own removal
// leaves a file whose name is not UTF-8); a link, even to a folder, only as the link. A save
// only ever leaves a file, so a folder of a save's name is someone else's.
[[nodiscard]] bool removeEntry(const QString &path, bool saveFile)
{
    if (FileNameBytes::isFolder(path))
        return !saveFile && FileNameBytes::removeTree(path);
    return ::unlink(FileNameBytes::encode(path).constData()) == 0;
}

// The names the system lists, without a look at each entry: the folder may hold a hundred
// thousand documents, and this runs before the window shows anything.
QList<QByteArray> namesIn(const QString &folder,
                          const std::function<bool(const QByteArray &)> &wanted)
{
    QList<QByteArray> names;
    const std::unique_ptr<DIR, int (*)(DIR *)> listing(
        ::opendir(FileNameBytes::encode(folder).constData()), &::closedir);
    if (!listing)
        return names;
    while (const dirent *entry = ::readdir(listing.get())) {
        const QByteArray name =
            QByteArray::fromRawData(entry->d_name, qsizetype(std::strlen(entry->d_name)));
        if (wanted(name))
            names << QByteArray(name.constData(), name.size());
    }
    return names;
}

void removeAll(const QString &folder, const QList<QByteArray> &names, const QByteArray &saving,
               QStringList &removed)
{
    for (const QByteArray &name : names) {
        const QString path = QDir(folder).filePath(FileNameBytes::decode(name));
        if (removeEntry(path, madeFromTemplate(name, saving)))
            removed << path;
    }
}

// Moves the working folders among `names` (not a save's name) into a removal folder, which goes
// once the window shows: a restore or a merge cut short leaves a household's every document in
// one. Returns that folder's name, empty when nothing moved; what did not move stays in
// `names`, to be removed here as before.
QByteArray handOverFolders(const QString &documents, QList<QByteArray> &names,
                           const QByteArray &saving, StartReport &report, QStringList &removed)
{
    QList<QByteArray> folders;
    for (auto it = names.begin(); it != names.end();) {
        if (madeFromTemplate(*it, saving)) {
            ++it;
            continue;
        }
        folders << *it;
        it = names.erase(it);
    }
    const QList<QByteArray> handed = folders;
    const QByteArray removal = LeftoverRemoval::handOver(documents, folders, report);
    for (const QByteArray &name : handed) {
        if (!folders.contains(name))
            removed << QDir(documents).filePath(FileNameBytes::decode(name));
    }
    names += folders;
    return removal;
}

// The aside folder of a restore killed before it wrote its journal holds nothing, and the
// journal's unfinished new file is no journal yet; an aside folder that holds anything was
// kept for the user, or has a journal that could not be settled yet.
void removeUnjournaledRestores(const QString &documents, QStringList &removed)
{
    const QByteArray kept = QFile::encodeName(DataFolder::restoreKeptPrefix());
    const QByteArray journal = QFile::encodeName(ReplacementJournal::suffix()) + '.';
    const auto isUnfinishedJournal = [&](const QByteArray &name) {
        const qsizetype tail = kept.size() + DataFolder::uniqueTailLength;
        return madeFromTemplate(name.left(tail), kept) && madeFromTemplate(name.mid(tail), journal);
    };
    for (const QByteArray &name : namesIn(documents, [&](const QByteArray &name) {
             return madeFromTemplate(name, kept) || isUnfinishedJournal(name);
         })) {
        const QByteArray path = FileNameBytes::encode(documents) + '/' + name;
        if (isUnfinishedJournal(name) ? ::unlink(path.constData()) == 0
                                      : ::rmdir(path.constData()) == 0)
            removed << FileNameBytes::decode(path);
    }
}

} // namespace

QStringList run(const InstanceLock &lock, const QString &dataFilePath, StartReport *report)
{
    QStringList removed;
    if (!lock.isHeld())
        return removed;
    const QFileInfo data(QFileInfo(dataFilePath).absoluteFilePath());
    const QString documents = data.absolutePath();
    // One read of the data file tells, for every name the journals hold, whether a record
    // names it.
    RecoveryGate gate(documents, data.filePath());
    gate.readNamed(ReplacementJournal::namesIn(data.filePath()) +
                   FileEditJournal::namesIn(documents));
    StartReport settled;
    // A restore cut short is settled first: its aside folder holds the files it replaced.
    ReplacementJournal::settleAll(data.filePath(), gate, settled);
    removeUnjournaledRestores(documents, removed);
    for (const QString &line :
         FileEditJournal::settleAll(documents, data.filePath(), gate, &settled.notices))
        qInfo().noquote() << line;
    // Then what the program made for records that never reached the data file, which is as
    // the journals left it: each listed file is looked at once the window shows, so that
    // thousands of them do not hold it back. What ended copies handed over and did not
    // settle goes with it.
    // One listing of the folder, which may hold a hundred thousand names, for those and for
    // the working files swept below.
    const QByteArray removal = QFile::encodeName(DataFolder::removalPrefix());
    const QByteArray saving = QFile::encodeName(data.fileName()) + DataFolder::savingMark;
    const QByteArray staging = QFile::encodeName(DataFolder::restoreStagingPrefix());
    const QByteArray merging = QFile::encodeName(DataFolder::mergeWorkPrefix());
    const QByteArray reports = QFile::encodeName(DataFolder::reportsPrefix());
    const QByteArray madeList = QFile::encodeName(MadeFiles::listName()) + '.';
    QList<QByteArray> working;
    for (const QByteArray &name : namesIn(documents, [&](const QByteArray &name) {
             return madeFromTemplate(name, removal) || madeFromTemplate(name, saving) ||
                    madeFromTemplate(name, staging) || madeFromTemplate(name, merging) ||
                    madeFromTemplate(name, reports) || madeFromTemplate(name, madeList);
         })) {
        if (!madeFromTemplate(name, removal))
            working << name;
        else if (!settled.removals.contains(name)) // a journal above may have handed it over
            settled.removals << name;
    }
    if (const QByteArray folder = MadeFiles::handOver(documents, settled); !folder.isEmpty())
        settled.removals << folder;
    else
        settled.log += MadeFiles::settle(documents, data.filePath());
    // The journals above are settled and act on no working folder, which goes whole.
    if (const QByteArray folder = handOverFolders(documents, working, saving, settled, removed);
        !folder.isEmpty())
        settled.removals << folder;
    if (!report)
        settled.log += LeftoverRemoval(documents, data.filePath(), settled.removals).runNow();
    for (const QString &line : std::as_const(settled.log))
        qInfo().noquote() << line;
    if (report) {
        report->log += settled.log;
        report->notices += settled.notices;
        report->removals += settled.removals;
    }
    removeAll(documents, working, saving, removed);
    // A save writes beside the file the data file links to.
    const QFileInfo target(
        QFile::decodeName(FileLinks::resolved(QFile::encodeName(data.filePath()))));
    if (target.absoluteFilePath() != data.filePath()) {
        const QByteArray targetSaving =
            QFile::encodeName(target.fileName()) + DataFolder::savingMark;
        const QString folder = target.absolutePath();
        removeAll(
            folder,
            namesIn(folder,
                    [&](const QByteArray &name) { return madeFromTemplate(name, targetSaving); }),
            targetSaving, removed);
    }
    return removed;
}

} // namespace LeftoverSweep
