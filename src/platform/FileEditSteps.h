#pragma once

#include "platform/FileEditJournal.h"
#include "platform/RecoveryGate.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class RecoveryGate;

// The file steps of FileEditJournal that an edit and the start's settling share: what a name
// holds, putting kept bytes back, removing them, and settling one edit's folder. Names are
// the bytes the file system holds, relative to the documents folder.
namespace FileEditSteps {

using Identity = FileEditJournal::Identity;
using Entry = FileEditJournal::Entry;

inline const QByteArray header = "stowbook file edit 1\n";
inline const QByteArray journalName = "journal";
inline const QByteArray committedLine = "committed";
// "order N" before the step that takes a name, N above every order the journals held then, so
// that edits that took one name are settled the latest first.
inline const QByteArray orderWord = "order";
inline QByteArray orderLine(quint64 order)
{
    return orderWord + ' ' + QByteArray::number(order) + '\n';
}

QByteArray bytesOf(const QString &path);
QByteArray in(const QByteArray &folder, const QByteArray &name);
// The file itself, links not followed: its identity when it is a regular file. `exists` tells
// whether anything is there.
std::optional<Identity> regularFile(const QByteArray &path, bool *exists = nullptr);
// The same for a regular file or a real folder, whose identity is its inode and its birth
// where the file system keeps it: what it holds is not part of it. `folder` tells which.
std::optional<Identity> fileOrFolder(const QByteArray &path, bool *exists = nullptr,
                                     bool *folder = nullptr);
// Removes the file or folder (with all it holds, links not followed) at `path`; true when
// nothing is left of it.
bool removeEntry(const QByteArray &path);
// Whether an edit other than the one in `folder`, not committed, put `identity` under `name`:
// the file is that edit's only while it is open, and goes back when it is given up.
// `identity` as the list of made files and the start's gate know a file.
FileIdentity madeIdentity(const Identity &identity);
bool putByAnOpenEdit(const QByteArray &documents, const QByteArray &folder, const QByteArray &name,
                     const Identity &identity);
// Whether a refused link says the file system makes none.
bool noLinks(int error);
// The name in the edit's folder under which bytes on their way to the kept name `kept` lie: a
// copy being made, or the edit's own entry a trade without an exchange moves aside. A start
// finds it and finishes or undoes that step.
QByteArray companionOf(const QByteArray &kept);
QByteArray identityWords(const Identity &identity);
QByteArray encodedName(const QByteArray &name);
// A name for messages.
QString shown(const QByteArray &name);
// `path` relative to `documents`, as bytes; empty when it does not lie inside.
QByteArray relativeName(const QString &documents, const QString &path);
// Whether every folder on the way from the documents folder to `name` is a folder, not a link.
bool noLinkOnTheWay(const QByteArray &documents, const QByteArray &name);

// The edit folders directly in the documents folder, sorted.
QList<QByteArray> editFolders(const QByteArray &documents);
// The order for a name an edit takes now.
quint64 nextOrder(const QByteArray &documents);
// An edit among `pending` that took a name surely after the edit in `folderName` took it, which
// is settled first; nothing where the journals do not tell.
std::optional<QByteArray> laterEditOfTheSameName(const QByteArray &documents,
                                                 const QByteArray &folderName,
                                                 const QList<QByteArray> &pending);

// Removes the kept bytes of `entry` once the edit no longer needs them, or the edit's own file
// a give-up traded back; false when the file under the kept name is neither.
bool dropKept(const QByteArray &folder, const Entry &entry, QStringList &lines);
// What the edit put under a name, once the kept bytes are back there: it goes, or it stays
// under the kept name (traded) until the save naming the old files again is on the disk, so
// that a start after a kill can still finish the edit a saved data file names.
enum class Traded { Go, Stay };
// Gives the name back the bytes kept for it, where it still holds the edit's file or none; a
// name another change gave a file since keeps it, unless an edit begun on top of this one keeps
// this one's file there. False when it could not be settled. `made`
// is set for a name the edit gave a file that had none, which still holds it; `taken` for a
// name that holds a file another change put there to stay (not one of an edit still open).
bool putBack(const QByteArray &documents, const QByteArray &folder, const Entry &entry,
             QStringList &lines, bool *made, Traded traded, bool *taken = nullptr);
// The names every edit folder's journal that reads holds, for the start's one read of the
// data file.
QSet<QByteArray> journalNames(const QByteArray &documents);
// Settles the edit folder `folderName` an ended copy left, as its journal says, each name
// held to the checks of `gate` as every name the start acts on; an edit never committed is
// finished where the names `gate` read of the data file show it saved. False when something
// stays for the next start. A line for the log goes to `lines`.
bool settle(const QByteArray &documents, const QByteArray &folderName,
            const QByteArray &dataFileName, const RecoveryGate &gate, QStringList &lines);

} // namespace FileEditSteps
