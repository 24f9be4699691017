#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The files the program put into the documents folder that no data file on the disk may name
// yet: a document copied in, a picture or thumbnail written, the copy of a duplicate. Each is
// listed on the disk before it is made, and its entry goes once a data file that names it is
// on the disk. A start after the program ended removes every listed file its data file does
// not name, so that a failed save or a kill never leaves a file behind for good; a file the
// list does not name is never removed here.
namespace MadeFiles {

// The list lies directly in the documents folder; backups and restores leave it alone, as they
// do the lock.
inline QString listName()
{
    return QStringLiteral(".Stowbook.made");
}
// Whether `name`, directly in the documents folder, is the list or an unfinished rewrite of it.
bool isListName(const QString &name);

// Lists each of `paths` inside `documentsFolder` that is not there yet, before it is made: the
// reason when the list could not reach the disk, and then nothing may be made.
[[nodiscard]] std::optional<QString> add(const QString &documentsFolder, const QStringList &paths);
// The paths listed, absolute.
QStringList listed(const QString &documentsFolder);
// Drops `paths` from the list once a data file that names them is on the disk; an entry that
// stays is checked against the data file by the next start.
void drop(const QString &documentsFolder, const QStringList &paths);

// At start, under the folder's instance lock and before `dataFile` is read: removes each
// listed file that `dataFile` does not name, then the list. Returns a line for the log of
// each file removed and of what could not be settled, which stays listed.
QStringList settle(const QString &documentsFolder, const QString &dataFile);

} // namespace MadeFiles
