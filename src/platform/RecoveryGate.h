#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

struct stat;

// What a file was when the program made it or moved it: its inode, size and time of last
// change. Not the device, which a reboot may number anew. A file whose identity matches is
// the one recorded; anything else at that name is not ours to remove.
struct FileIdentity
{
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;

    // The entry at `path` itself, links not followed; nothing when there is none.
    static std::optional<FileIdentity> of(const QString &path);
    // What `status` tells of its file.
    static FileIdentity of(const struct stat &status);
    // "inode size seconds nanoseconds".
    QByteArray text() const;
    // Four decimal words; nothing when they are not.
    static std::optional<FileIdentity> parse(const QList<QByteArray> &words);
    bool operator==(const FileIdentity &other) const = default;
};

// The one door every removal and move the start makes in the documents folder goes through,
// for names it read from a journal or from the list of made files, which anything that can
// write into the folder may have written. A name is acted on only when it is a plain relative
// name inside the folder, reached with no link on its way, and none of the program's own files
// (the data file and its temporaries, the lock, the list, a journal, a working folder) nor a
// file a record of the data file names or a folder holding one; a file or folder is removed
// only when it is still what was recorded of it.
class RecoveryGate
{
public:
    RecoveryGate(const QString &documentsFolder, const QString &dataFile);

    // The data file's records are read once, for every name the start may act on: `names` are
    // relative names, and afterwards named() tells for each of them. An unreadable data file
    // counts as naming them all.
    void readNamed(const QSet<QByteArray> &names);
    // Keeps the data file as it is now, open: readNamed() then reads it too, beside the file
    // under its name by then, so that one the load moved aside as unreadable, or a save
    // replaced, still keeps what it names.
    void keepDataFileAsItIs();
    bool named(const QByteArray &relative) const;
    bool dataFileReadable() const { return m_dataReadable; }

    // Why `relative` may not be named by a recovery file at all: not plain, out of the folder,
    // or one of the program's own names. Nothing when it may. `ownFolder`, when given, is the
    // one working folder (a journal's aside folder) the name may lie in.
    std::optional<QString> refusal(const QByteArray &relative,
                                   const QByteArray &ownFolder = QByteArray()) const;
    // Why `relative` cannot be reached now without a link on the way; nothing when it can (or
    // when a folder on the way is missing, and with it the name).
    std::optional<QString> linkOnTheWay(const QByteArray &relative) const;

    // Missing: nothing there. Refused: not acted on, by the checks. Failed: the system refused.
    enum class Outcome { Done, Missing, Refused, Failed };
    // Removes the file or folder (with what it holds, links not followed) at `relative` when it
    // is what `recorded` says. `why` tells a refusal or failure.
    Outcome remove(const QByteArray &relative, const FileIdentity &recorded, QString &why,
                   const QByteArray &ownFolder = QByteArray()) const;
    // Renames `from`, when it is `moving`, to `to`, over what stands at `to` only when that is
    // `standing` (or nothing stands there). Missing: nothing at `from`.
    Outcome move(const QByteArray &from, const FileIdentity &moving, const QByteArray &to,
                 const std::optional<FileIdentity> &standing, QString &why,
                 const QByteArray &ownFolder = QByteArray()) const;
    // Removes the folder at `relative` when it holds nothing.
    bool removeEmptyFolder(const QByteArray &relative,
                           const QByteArray &ownFolder = QByteArray()) const;

    // Removes every folder under `relative` (and it) that holds nothing, deepest first.
    void removeEmptyFolders(const QByteArray &relative,
                            const QByteArray &ownFolder = QByteArray()) const;
    // A name for messages.
    QString pathOf(const QByteArray &relative) const;

private:
    // The folder holding `relative`'s last part, opened one part at a time from the documents
    // folder without following a link; -1 with errno when it cannot be.
    int openParent(const QByteArray &relative) const;
    // The documents folder as the gate opened it when it was made.
    int openFolder() const;
    static QByteArray leafOf(const QByteArray &relative);
    // The data file's text, and the one kept as it was; false when one cannot be read.
    bool readDataFile(QList<QByteArray> &texts) const;

    QString m_documents;
    struct Held;
    // Every name is reached from the folder as it was when the gate was made: opened once,
    // not looked up anew for each of thousands of names.
    std::shared_ptr<const Held> m_folder;
    QByteArray m_dataFileName;
    // Where the data file's bytes live when its name links to a file inside the folder:
    // relative, or empty.
    QByteArray m_dataTarget;
    QString m_dataFile;
    // The data file as keepDataFileAsItIs() found it; nothing there when it was missing.
    std::shared_ptr<const Held> m_dataThen;
    bool m_dataThenMissing = false;
    QSet<QByteArray> m_named;
    bool m_dataReadable = true;
};
