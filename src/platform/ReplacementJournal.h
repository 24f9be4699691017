#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What a restore is about to do to the documents folder, written and on the disk before its
// first file moves, so that a start after a kill or a power cut can finish or undo it. The
// data file decides: still the one the restore found, every replaced file goes back and every
// file it added goes (all old); the restored one, the files it replaced go (all new).
//
// A merge writes one too, of the files it moves in, which replace nothing: they go unless the
// data file that names them was saved.
//
// The journal lies beside the folder that holds the replaced files, under that folder's name
// and ".journal"; neither name is one the start's sweep removes. Names are kept as the bytes
// the file system holds.
class ReplacementJournal
{
public:
    struct File
    {
        // Relative to the documents folder.
        QByteArray name;
        // Whether a file of that name was there, which then waits in the aside folder under
        // `name`.
        bool replaces = false;
    };

    // The journal of a replacement whose replaced files go into `asideFolder`, which lies
    // directly inside `documentsFolder`.
    ReplacementJournal(const QString &documentsFolder, const QString &asideFolder);

    // The data file whose identity decides, as it is now; a missing one counts too.
    void keepDataFile(const QString &path);
    void setStagingFolder(const QString &folder) { m_staging = folder; }
    // What the log lines call the operation: "restore" unless set.
    void setOperation(const QByteArray &operation) { m_operation = operation; }
    // A folder the replacement makes, and removes again when it rolls back.
    void addMadeFolder(const QByteArray &relativeName) { m_madeFolders << relativeName; }
    void addFile(const File &file) { m_files << file; }

    // Writes the journal whole and waits for the disk: the reason when it could not.
    [[nodiscard]] std::optional<QString> write() const;
    // Removes the journal once what it describes is settled either way.
    [[nodiscard]] bool remove() const;
    QString path() const;
    QString asideFolder() const { return m_aside; }

    // Settles every journal in `documentsFolder` that an ended copy left; call under the
    // folder's instance lock, before anything else touches the folder. Returns a line for the
    // log of each journal, and keeps a journal that could not be settled for the next start.
    static QStringList settleAll(const QString &documentsFolder);
    // Whether a name directly inside the documents folder is a journal.
    static bool isJournalName(const QString &name);
    static QString suffix() { return QStringLiteral(".journal"); }

private:
    [[nodiscard]] static std::optional<ReplacementJournal> read(const QString &documentsFolder,
                                                                const QString &journalPath);
    [[nodiscard]] bool dataFileIsNew() const;
    // False when what the journal describes could not be settled; `line` says how it ended.
    [[nodiscard]] bool settle(QString &line) const;
    [[nodiscard]] bool rollBack() const;

    QString m_documents;
    QString m_aside;
    QString m_staging;
    QByteArray m_operation = "restore";
    QString m_dataFile;
    bool m_dataExisted = false;
    // The data file's device, inode, size and time of last change, as the journal keeps them.
    QByteArray m_dataIdentity;
    QList<QByteArray> m_madeFolders;
    QList<File> m_files;
};
