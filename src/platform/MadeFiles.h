#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class RecoveryGate;
struct FileIdentity;
struct StartReport;

// The files the program put into the documents folder that no data file on the disk may name
// yet: a document copied in, a picture or thumbnail written, the copy of a duplicate. Each is
// listed on the disk before it is made, and once made, what it is (inode, size, time) is
// listed too; its entries go once a data file that names it is on the disk. A start after the
// program ended removes every listed file its data file does not name and that is still what
// was listed; a file the list does not name, or names without saying what it was, is never
// removed here.
namespace MadeFiles {

// The list lies directly in the documents folder; backups and restores leave it alone, as they
// do the lock.
inline QString listName()
{
    return QStringLiteral(".Stowbook.made");
}
// Whether `name`, directly in the documents folder, is the list or an unfinished rewrite of it.
bool isListName(const QString &name);
// A free name beside `destination` for a copy being made for it: hidden, ending in ".part".
QString temporaryPathFor(const QString &destination);
// Whether the last part of `relative` is such a name, which only the program makes.
bool isTemporaryName(const QByteArray &relative);

// Lists each of `paths` inside `documentsFolder` that is not there yet, before it is made: the
// reason when the list could not reach the disk, and then nothing may be made.
[[nodiscard]] std::optional<QString> add(const QString &documentsFolder, const QStringList &paths);
// Once each of `paths` (listed by add()) is made and will not change: lists what it is, which
// the start needs to remove it. One not made stays unremovable litter, never a loss.
void madeNow(const QString &documentsFolder, const QStringList &paths);
// The same for the file that is to take the name `path`, open as `fd` and whole, before it
// does: a kill after the rename leaves a file the start can tell. On failure it must not take
// the name, which the start could then never tell.
[[nodiscard]] std::optional<QString> madeAs(const QString &documentsFolder, const QString &path,
                                            int fd);
// Lists `path` again as made, as the file `identity`, whatever stands there now: a file the
// program made that another open edit has put its own over, and that comes back when that edit
// is given up.
void listAgain(const QString &documentsFolder, const QString &path, const FileIdentity &identity);
// A file the program has just created at `path` (a temporaryPathFor() name) and is still
// writing, open as `fd`: its inode is listed, which lets the start remove it when the writing
// never ended.
void beingWritten(const QString &documentsFolder, const QString &path, int fd);
// The paths listed, absolute.
QStringList listed(const QString &documentsFolder);
// The names listed, relative to the folder.
QSet<QByteArray> listedNames(const QString &documentsFolder);
// Drops `paths` from the list once a data file that names them is on the disk; an entry that
// stays is checked against the data file by the next start.
void drop(const QString &documentsFolder, const QStringList &paths);
// After a save put `dataFile` on the disk: drops every entry it names, and every one whose
// file was made and is gone, with one pass over the data file. Not for the main thread.
void dropNamedBy(const QString &documentsFolder, const QString &dataFile);

// Under the folder's instance lock and before the data file is read: removes,
// through `gate` (which has read the data file for listedNames()), each listed file the data
// file does not name and that is still what was listed, then the list. What it removed, left
// or could not settle goes to `report`; what could not be settled stays listed, and a list
// that is no regular file or is past its size stays unread.
void settle(const QString &documentsFolder, const RecoveryGate &gate, StartReport &report);
// The same with a gate of its own; returns the log lines.
QStringList settle(const QString &documentsFolder, const QString &dataFile);

// At start, under the folder's instance lock, in place of settle(): moves whatever stands
// under the list's name, unread, into a new folder of the start's
// (DataFolder::removalPrefix()), by one rename, and returns that folder's name; the files it
// names are settled once the window shows (settleHandedOver()), and the running program
// starts a list of its own. Empty when there is no list, or it could not be moved: then
// settle() is for here and now.
QByteArray handOver(const QString &documentsFolder, StartReport &report);
// settle() for the list handOver() moved into the folder open as `folder` (`folderPath`, for
// messages), read from there alone and only when it is still the file `handed` says it was
// at the start (none: any list there is no list of ours), through `gate`, which reads the data
// file now. True when nothing of the list stays, or it is none: the folder may go; false when
// the list stays as it is for the next start, as does one that is no regular file or is past
// the list's size: it is left, with its folder and all in it, and named in `report`.
bool settleHandedOver(const QString &documentsFolder, int folder, const QString &folderPath,
                      const std::optional<FileIdentity> &handed, RecoveryGate &gate,
                      StartReport &report);

} // namespace MadeFiles
