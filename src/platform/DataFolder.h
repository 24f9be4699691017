#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>

// Where the application keeps its files.
namespace DataFolder {

// The documents folder holding the data file and the copied documents:
// $STOWBOOK_DOCUMENTS when set, else the application data folder. Only the path: the folder
// is made at start, before it is locked, and again only by a save that retakes the lock.
QString documentsPath();
// Makes the documents folder when it is missing; false when it could not be made.
bool makeDocumentsFolder();

// The name of the lock file in the documents folder that keeps a second running copy from
// writing the same data; backups skip it and restores never write over it.
inline QString lockFileName()
{
    return QStringLiteral(".Stowbook.lock");
}

// Names of the program's own working files in the documents folder, which backups leave out
// and a start removes when the copy that made them no longer runs: a save's new data file
// before it is renamed into place ("<data file>.saving-" and six characters), and the folders
// of restores, merges and reports (each prefix and six characters). No user picks such a
// name, and each is made fresh, so a folder of the user's is never taken for one.
inline constexpr char savingMark[] = ".saving-";
inline QString restoreStagingPrefix()
{
    return QStringLiteral(".stowbook-restore-");
}
// The files a restore replaced wait here until it has succeeded. Not a name the start's sweep
// removes: after a failed roll-back they are the only copies, and the user is told where.
inline QString restoreKeptPrefix()
{
    return QStringLiteral(".stowbook-kept-");
}
inline QString mergeWorkPrefix()
{
    return QStringLiteral(".stowbook-merge-");
}
inline QString reportsPrefix()
{
    return QStringLiteral(".stowbook-reports-");
}
// An edit that replaces files records name keeps their old bytes and its journal here until
// it is committed or given up (FileEditJournal).
inline QString fileEditPrefix()
{
    return QStringLiteral(".stowbook-edit-");
}
// The start hands the list of files made for records an ended copy never saved over into
// such a folder, by one rename, and settles it once the window shows (LeftoverRemoval); into
// another it moves whole the folders an ended restore or merge left, which go with it. A
// start finds one a copy left when it ended before it was done, and takes it up too.
inline QString removalPrefix()
{
    return QStringLiteral(".stowbook-removing-");
}
// How many characters the system puts in place of a template's XXXXXX.
inline constexpr int uniqueTailLength = 6;
// Whether `name` is `prefix` and the six characters of a template.
inline bool isMadeFromTemplate(const QString &name, const QString &prefix)
{
    return name.size() == prefix.size() + uniqueTailLength && name.startsWith(prefix);
}
// Whether a folder directly inside the documents folder is a restore's, a merge's, an edit's,
// the start's removal or this program's reports: copies of archive entries, replaced files,
// files on their way out and generated files.
inline const QStringList &workingFolderPrefixes()
{
    static const QStringList prefixes{restoreStagingPrefix(), restoreKeptPrefix(),
                                      mergeWorkPrefix(),      reportsPrefix(),
                                      fileEditPrefix(),       removalPrefix()};
    return prefixes;
}
inline bool isWorkingFolderName(const QString &name)
{
    return std::any_of(workingFolderPrefixes().cbegin(), workingFolderPrefixes().cend(),
                       [&name](const QString &prefix) { return isMadeFromTemplate(name, prefix); });
}

// The folder for this run's generated report files, in the documents folder: they hold the
// whole inventory, so it stays with the data, open to its owner only (mode 0700), and never
// in the current directory. Made fresh on first use; the next start removes it. Empty when it
// cannot be made. Backups leave it out.
QString reportsPath();

// True when `path`, resolved, lies inside the documents folder.
bool isInsideDocuments(const QString &path);

} // namespace DataFolder
