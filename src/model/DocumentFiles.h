#pragma once

#include <QString>

// The files that document records name. Their paths come from the data file, which a
// restore, a merge import or a hand edit may have filled with any path, so nothing here
// touches a file outside the documents folder, nor the data file and the copies kept of it.
namespace DocumentFiles {

// True for a path that resolves to a file inside the documents folder other than the
// data file.
bool isDocumentFile(const QString &path);

// Removes a document file; false when the path is refused or the removal failed.
bool remove(const QString &path);

// Copies a document file to a new document file; an existing destination is never
// replaced.
bool copy(const QString &source, const QString &destination);

// Copies a document file into a folder of the user's choice, under `fileName`; an
// existing file there is never replaced.
bool copyOut(const QString &source, const QString &folder, const QString &fileName);

} // namespace DocumentFiles
