#pragma once

#include <QString>

// Where the application keeps its files.
namespace DataFolder {

// The documents folder holding the data file and the copied documents:
// $STOWBOOK_DOCUMENTS when set, else the application data folder. Created when missing.
QString documentsPath();

// The name of the lock file in the documents folder that keeps a second running copy from
// writing the same data; backups skip it and restores never write over it.
inline QString lockFileName() { return QStringLiteral(".Stowbook.lock"); }

// The folder for generated report files, "reports" in the documents folder: they hold the
// whole inventory, so it stays with the data, open to its owner only (mode 0700), and never
// in the current directory. Created when missing. Backups leave it out.
QString reportsPath();
inline QString reportsFolderName() { return QStringLiteral("reports"); }

// True when `path`, resolved, lies inside the documents folder.
bool isInsideDocuments(const QString &path);

} // namespace DataFolder
