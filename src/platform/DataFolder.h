#pragma once

#include <QString>

// Where the application keeps its files.
namespace DataFolder {

// The documents folder holding the data file and the copied documents:
// $STOWBOOK_DOCUMENTS when set, else the application data folder. Created when missing.
QString documentsPath();

// The folder for generated report files; never the current directory.
QString reportsPath();

// True when `path`, resolved, lies inside the documents folder.
bool isInsideDocuments(const QString &path);

} // namespace DataFolder
