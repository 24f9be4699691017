#pragma once

#include <QString>

// Where the application keeps its files.
namespace DataFolder {

// The documents folder holding the data file and the copied documents:
// $STOWBOOK_DOCUMENTS when set, else the application data folder. Created when missing.
QString documentsPath();

// The name of the lock file in the documents folder that keeps a second running copy from
// writing the same data; backups skip it and restores never write over it.
inline QString lockFileName()
{
    return QStringLiteral(".Stowbook.lock");
}

// Names of the program's own working files in the documents folder, which backups leave out
// and a start removes when the copy that made them no longer runs: a save's new data file
// before it is renamed into place ("<data file>.saving-" and six characters), a restore's
// staging folders (the prefix and six characters) and a merge's working folder.
inline constexpr char savingMark[] = ".saving-";
inline QString restoreStagingPrefix()
{
    return QStringLiteral(".stowbook-restore-");
}
inline QString mergeWorkFolderName()
{
    return QStringLiteral("temp");
}
// How many characters the system puts in place of a template's XXXXXX.
inline constexpr int uniqueTailLength = 6;
// Whether a folder directly inside the documents folder is a restore's or a merge's: they
// hold copies of archive entries, never the user's own files.
inline bool isWorkingFolderName(const QString &name)
{
    return name == mergeWorkFolderName() || name.startsWith(restoreStagingPrefix());
}

// The folder for generated report files, "reports" in the documents folder: they hold the
// whole inventory, so it stays with the data, open to its owner only (mode 0700), and never
// in the current directory. Created when missing. Backups leave it out.
QString reportsPath();
inline QString reportsFolderName() { return QStringLiteral("reports"); }

// True when `path`, resolved, lies inside the documents folder.
bool isInsideDocuments(const QString &path);

} // namespace DataFolder
