#pragma once

#include "platform/RecoveryGate.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// What the start did and what the window tells the user about it.
struct StartReport
{
    QStringList log;
    // For the window: each says what was left and where.
    QStringList notices;
    // Folders directly in the documents folder into which the start moved what it found to
    // remove; they go once the window shows (LeftoverRemoval).
    QList<QByteArray> removals;
};

// What a restore is about to do to the documents folder, written and on the disk before its
// first file moves, so that a start after a kill or a power cut can finish or undo it. Before
// its save, the restore notes a digest of the data file it writes: the start finishes it (the
// replaced files go) only when it finds that very data file, and undoes it (every replaced
// file goes back, every file it added goes) only when it finds the old one; otherwise it
// leaves everything and says where the kept files are.
//
// A merge writes one too, of the files it moves in, which replace nothing: they go unless the
// data file is no longer the one the merge found.
//
// The start decides once and writes its decision into the journal before it acts; a later
// start carries out the decision written. Every name is acted on through a RecoveryGate and
// only when it is still the file recorded; a journal with a line that fails a check is left
// whole. The journal lies beside the folder that holds the replaced files, under that
// folder's name and ".journal". Names are kept as the bytes the file system holds.
class ReplacementJournal
{
    Q_DECLARE_TR_FUNCTIONS(ReplacementJournal)
public:
    struct File
    {
        // Relative to the documents folder.
        QByteArray name;
        // Whether a file of that name was there, which then waits in the aside folder under
        // `name`.
        bool replaces = false;
        // The file moved in, as it was before the move; and the one it replaces.
        std::optional<FileIdentity> incoming;
        std::optional<FileIdentity> replaced;
    };
    enum class Way { Finish, Undo };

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
    // Before the data file's save: the SHA-256 of the data file it writes, on the disk.
    [[nodiscard]] std::optional<QString> expectDataFile(const QByteArray &digest) const;
    // Notes which way the replacement went, once it is settled, before what it kept goes: a
    // start that finds the journal carries that out, whatever data file later saves leave.
    [[nodiscard]] std::optional<QString> noteDecision(Way way) const;
    // Removes the journal once what it describes is settled either way.
    [[nodiscard]] bool remove() const;
    QString path() const;
    QString asideFolder() const { return m_aside; }

    // Settles every journal in the folder of `dataFile` that an ended copy left; call under
    // the folder's instance lock, before anything else touches the folder. `gate` has read the
    // data file for names() of every journal. A journal that could not be settled stays.
    static void settleAll(const QString &dataFile, RecoveryGate &gate, StartReport &report);
    // The names every journal beside `dataFile` may act on.
    static QSet<QByteArray> namesIn(const QString &dataFile);
    // Whether a name directly inside the documents folder is a journal.
    static bool isJournalName(const QString &name);
    static QString suffix() { return QStringLiteral(".journal"); }
    // The SHA-256 of a file's bytes; empty when it cannot be read.
    static QByteArray digestOf(const QString &path);

private:
    // The journal at `journalPath`, or why it is none the start may act on.
    [[nodiscard]] static std::optional<ReplacementJournal>
    read(const QString &documentsFolder, const QString &journalPath, const QString &dataFile,
         QString &refusal);
    QByteArray asideName() const;
    QByteArray secondName() const;
    // The way the data file shows, when it shows one.
    [[nodiscard]] std::optional<Way> decide() const;
    // Why the recorded decision cannot be the one a start made; nothing when it can be.
    [[nodiscard]] std::optional<QString> contradiction() const;
    // Why a name of the journal may not be acted on at all the `way` it is carried out;
    // nothing when all may.
    [[nodiscard]] std::optional<QString> check(const RecoveryGate &gate, Way way) const;
    [[nodiscard]] std::optional<QString> append(const QByteArray &line) const;
    // Carries out `way`; false when something was left, which the log of `report` names. A
    // folder it hands over to be removed once the window shows joins its removals.
    [[nodiscard]] bool carryOut(const RecoveryGate &gate, Way way, StartReport &report) const;
    void settle(RecoveryGate &gate, StartReport &report) const;

    QString m_documents;
    QString m_aside;
    QString m_staging;
    QByteArray m_operation = "restore";
    QString m_dataFile;
    bool m_dataExisted = false;
    std::optional<FileIdentity> m_dataIdentity;
    QList<QByteArray> m_madeFolders;
    QList<File> m_files;
    QByteArray m_digest;
    std::optional<Way> m_decision;
};
