#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <sys/types.h>

class RecoveryGate;

// One edit's replacement of files that records name inside the documents folder: a
// document given a new file or picture, a picture saved over its file and thumbnail. The old
// bytes of a name are kept under another name first (a second link), so that the new file
// takes the name by one rename and the name never lacks a whole file. A folder, a file a folder
// replaces, or a file being replaced where the file system makes no links, is kept by moving it
// into the edit's folder; the new one then takes the free name. A file only to be removed by
// the save keeps its name, by a copy where there are no links. Each step is in the journal, on the
// disk, before it is taken. The step that takes a name is ordered after every step the
// journals held then: edits that took one name are settled the latest first.
//
// The edit commits with a "committed" line once its last step is on the disk (for a document,
// the data file that no longer needs the old bytes saved); only then do the kept bytes go. An
// edit given up puts them back under their names, and so does the next start for an edit that
// never committed. The journal and the kept bytes lie in a folder of the edit's own,
// DataFolder::fileEditPrefix() and six characters, directly in the documents folder.
//
// Not thread safe: one edit, one thread at a time.
class FileEditJournal
{
public:
    explicit FileEditJournal(QString documentsFolder);
    FileEditJournal(const FileEditJournal &) = delete;
    FileEditJournal &operator=(const FileEditJournal &) = delete;
    // An edit neither committed nor given up stays on the disk: the next start puts the old
    // bytes back.
    ~FileEditJournal() = default;

    // `temporary`, a new file or folder on the disk in the documents folder, takes the place of
    // the file or folder `name` (inside the documents folder) by one rename, once what stood
    // there is kept;
    // a name without a file is the edit's own from then on. On failure `name` holds what it
    // held and `temporary` is the caller's. The reason, or nothing.
    // A folder on either side only where `folders` allows (a document's file may be one).
    enum class Folders { Refused, Allowed };
    [[nodiscard]] std::optional<QString> replace(const QString &temporary, const QString &name,
                                                 Folders folders = Folders::Refused);
    // Keeps the bytes of `name` for the edit while they stay under their name: a file the
    // edit's save removes once no record names it, which giving up brings back (a copy where
    // there are no links). A folder, where `folders` allows, moves into the edit's folder at
    // once, and the commit removes it there.
    [[nodiscard]] std::optional<QString> keep(const QString &name,
                                              Folders folders = Folders::Refused);

    // The edit's last step is on the disk: writes the committed line, then removes what was
    // kept and the journal; the journal stays for the next start while a kept file could not be
    // removed. The reason when the line could not be written; the edit then stays open, to be
    // given up.
    [[nodiscard]] std::optional<QString> commit();
    // Puts the kept bytes back under each name that still holds the edit's file or none, and
    // ends the edit. The reason when one could not be put back; the journal then stays for the
    // next start. `made` receives the names the edit gave a file that had none; `taken` those
    // that hold a file another change put there to stay (not an edit still open).
    //
    // An edit whose save may have reached the disk ends `AfterSave`: the kept bytes trade
    // places with the edit's files, which stay in the edit's folder with the journal until
    // endGivenUp(), once the save that names the old files again is on the disk. Cut short
    // before that, the edit is the next start's to settle as the data file on the disk names
    // it: finished, the edit's files take their names again.
    enum class Ending { Now, AfterSave };
    [[nodiscard]] std::optional<QString>
    giveUp(QStringList *made = nullptr, Ending ending = Ending::Now, QStringList *taken = nullptr);
    // After giveUp(…, AfterSave): the data file names the old files again; the edit's files go
    // and the edit ends. Where one cannot go, the journal stays for the next start.
    void endGivenUp();

    // Whether the edit has written anything yet.
    bool isOpen() const { return !m_folder.isEmpty(); }
    // Given up, its new files waiting for endGivenUp().
    bool isGivenUp() const { return isOpen() && m_givenUp; }
    // Whether the edit holds the name `name`: kept its bytes, or gave it a file.
    bool holds(const QString &name) const;
    // The edit's folder; empty until it is open.
    QString folder() const { return m_folder; }

    // At start, under the folder's instance lock: commits or undoes each edit an ended copy
    // left, as its journal says. A journal that is not wholly one this program writes, names
    // anything but a plain name in the folder or the data file, the lock, a list or journal or
    // a working folder, or files other than those it recorded, is left whole. Returns a line
    // for the log of each edit; `notices`, for the window, receives where each edit not
    // settled keeps its files.
    static QStringList settleAll(const QString &documentsFolder, const QString &dataFile,
                                 QStringList *notices = nullptr);
    // The same with the start's gate, which has read namesIn() of the data file: an edit that
    // never committed is finished where the data file names its new names and not its old.
    static QStringList settleAll(const QString &documentsFolder, const QString &dataFile,
                                 const RecoveryGate &gate, QStringList *notices);
    // The names the journals of the edit folders hold.
    static QSet<QByteArray> namesIn(const QString &documentsFolder);

    struct Identity
    {
        ino_t inode = 0;
        off_t size = 0;
        // Nanoseconds: a file's last change, a folder's birth (0 where the file system keeps
        // none), so that a folder removed and made again under a reused inode is another.
        qint64 modified = 0;
        bool folder = false; // read of a folder on the disk; not in the journal
        // A folder recorded without its birth is known by its inode alone.
        bool operator==(const Identity &other) const
        {
            // Only a recorded identity meets a folder on the disk, and by its inode alone where
            // either side knows no birth.
            return inode == other.inode && size == other.size &&
                   (modified == other.modified ||
                    (folder != other.folder && (modified == 0 || other.modified == 0)));
        }
    };
    // What `path` holds, links not followed: a regular file, or a folder known by its inode.
    static std::optional<Identity> identityOf(const QString &path);
    // Whether an edit still open in `documentsFolder` put `identity` under `path`: that
    // edit's file only until it is given up.
    static bool isPutByAnOpenEdit(const QString &documentsFolder, const QString &path,
                                  const Identity &identity);
    // `made`, a file the edit made under `path`, which an edit still open put its own over:
    // listed as made again, so that the start removes it where it comes back and no saved
    // record names it.
    static void listMadeAgain(const QString &documentsFolder, const QString &path,
                              const Identity &made);
    struct Entry
    {
        QByteArray name;              // relative to the documents folder
        QByteArray kept;              // in the edit's folder; empty when the name had no file
        Identity old;                 // the file the name held
        std::optional<Identity> copy; // the kept copy, where no link could be made
        QList<Identity> put;          // the files the edit put under the name
        // When the edit took the name, above every order the journals held then; none in a
        // journal of old.
        std::optional<quint64> order;
    };

private:
    [[nodiscard]] std::optional<QString> open();
    [[nodiscard]] std::optional<QString> append(const QByteArray &line);
    // `move`: the name's file or folder moves into the edit's folder instead of a second link.
    // `nameStays`: the name keeps its file until the edit's save, which removes it only where
    // no record names it (a copy where the file system makes no links).
    [[nodiscard]] std::optional<QString> keepEntry(const QByteArray &name, Entry *&entry, bool move,
                                                   bool nameStays);
    // Copies the file at `path` to the kept name `keptPath` by way of its companion.
    [[nodiscard]] std::optional<QString> keepCopy(const QByteArray &path,
                                                  const QByteArray &keptPath, Entry &entry);
    Entry *entryOf(const QByteArray &name);
    void end();
    // Ends the edit where every kept file was dropped (`lines` say what was not); else lets go
    // of it, its journal left to the next start.
    void endOrLeave(bool dropped, const QStringList &lines);

    QString m_documents;
    QString m_folder;
    QList<Entry> m_entries;
    int m_keptCount = 0;
    // The kept name of each name whose keep failed, which trying again takes.
    QHash<QByteArray, QByteArray> m_failedKeeps;
    bool m_givenUp = false;
};
