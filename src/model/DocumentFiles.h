#pragma once

#include <QString>

#include <optional>

// The files that document records name. Their paths come from the data file, which a
// restore, a merge import or a hand edit may have filled with any path, so nothing here
// touches a file outside the documents folder, nor the data file and the copies kept of it.
// A document's file may be a folder, copied and removed whole.
namespace DocumentFiles {

// True for a path that resolves to a file inside the documents folder other than the
// data file.
bool isDocumentFile(const QString &path);

// Removes a document file or folder; false when the path is refused or the removal failed.
[[nodiscard]] bool remove(const QString &path);
// Removes each of `paths` that is a document file and exists, as remove() does; answers those
// that could not be removed. The folders are resolved once for all: a large delete removes
// hundreds of thousands of files from a few folders.
QStringList removeExisting(const QStringList &paths);

// What a copy into the documents folder takes: a folder only where the user handed one over.
enum class Accept { FilesOnly, FilesAndFolders };

// Copies a document file to a new document file; an existing destination is never
// replaced. The source is read through CheckedDocumentFile; copies are open to their owner
// only.
[[nodiscard]] bool copy(const QString &source, const QString &destination);

// Copies a document file into a folder of the user's choice, under `fileName`; an
// existing file there is never replaced.
[[nodiscard]] bool copyOut(const QString &source, const QString &folder, const QString &fileName);

// Copies a regular file, or a folder where `accepted` allows, from anywhere to a new document
// file; an existing destination is never replaced. FIFOs and devices are refused without
// waiting; links, FIFOs and devices inside a folder are left out, and a folder that holds the
// documents folder is refused. The error text, or nothing.
[[nodiscard]] std::optional<QString> copyIn(const QString &source, const QString &destination,
                                            Accept accepted = Accept::FilesAndFolders);

// Puts a copy of a file or folder at the document path `destination`, replacing what is
// there only once the whole copy is made: on failure the old file stays as it was.
[[nodiscard]] std::optional<QString> replaceWithCopy(const QString &source,
                                                     const QString &destination,
                                                     Accept accepted = Accept::FilesAndFolders);

// Moves the document file `temporary` to `destination`, replacing what is there; on failure
// the old file stays and `temporary` is removed.
[[nodiscard]] std::optional<QString> moveIntoPlace(const QString &temporary,
                                                   const QString &destination);

// Lists those of `paths` in the documents folder that are not there yet as made by the
// program, before it makes them: until a saved data file names them, the next start removes
// them. The reason when the list could not be written, and then none may be made.
[[nodiscard]] std::optional<QString> listMade(const QStringList &paths);
// Once each of `paths` listed by listMade() is made and written whole: notes what it is, which
// a start needs to remove it.
void madeNow(const QStringList &paths);
// The same for the file open as `fd`, whole, that is about to take the name `path`. The reason
// when that could not be noted, and then it may not take the name.
[[nodiscard]] std::optional<QString> madeAs(const QString &path, int fd);
// The temporary at `path`, just created and open as `fd`, still being written: a kill before
// it is whole leaves it to the start to remove.
void beingWritten(const QString &path, int fd);

// A free name in the documents folder for a copy being made for `destination`.
QString temporaryPathFor(const QString &destination);

} // namespace DocumentFiles
