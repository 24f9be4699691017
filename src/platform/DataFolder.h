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

// The folder for generated report files; never the current directory.
QString reportsPath();

// True when `path`, resolved, lies inside the documents folder.
bool isInsideDocuments(const QString &path);

} // namespace DataFolder
