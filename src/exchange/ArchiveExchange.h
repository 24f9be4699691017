#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class ReplacementJournal;
class SaveHold;
class Store;
class StoreRoot;
class QWidget;
struct ArchiveStage;

// Backup, restore and merge import of the store's data set and the documents folder.
// The archive is read and written on a worker thread; the store's records change only on
// the main thread, after the archive has been checked and its data entry read, so an archive
// that cannot be used leaves the store, the data file and every document as they were.
class ArchiveExchange
{
    Q_DECLARE_TR_FUNCTIONS(ArchiveExchange)
public:
    // Receives the error text (returned or raised), or nothing on success; after a merge,
    // `summary` tells what it brought in and what it left out, after a backup or a restore
    // which files it left out (empty when none). `files` are the files and folders the error
    // or the summary names, by their readable names, for a list the user can copy.
    using Done = std::function<void(const std::optional<QString> &error, const QString &summary,
                                    const QStringList &files)>;

    explicit ArchiveExchange(Store &store);

    // The whole operation on the calling thread, which must be the one the records live on.
    // Each raises ZipFailure where the archive cannot be read or written.
    // Returns what the backup left out, in words; empty when every file went in. `leftOut`,
    // when given, receives the names of the entries left out.
    QString backupToFilePath(const QString &path, QStringList *leftOut = nullptr);
    // `summary`, when given, names the entries a restore left out.
    [[nodiscard]] std::optional<QString> restoreFromFilePath(const QString &path,
                                                             QString *summary = nullptr);
    [[nodiscard]] std::optional<QString> importFromFilePath(const QString &path,
                                                            QString *summary = nullptr);

    // The same behind a progress overlay over `window` showing `text`; `done` runs on the
    // main thread.
    void backupInBackground(QWidget *window, const QString &text, const QString &path, Done done);
    void restoreInBackground(QWidget *window, const QString &text, const QString &path, Done done);
    void importInBackground(QWidget *window, const QString &text, const QString &path, Done done);

private:
    // Worker side: no record is read or changed.
    [[nodiscard]] static ArchiveStage stageRestore(const QString &path, QStringList &log);
    [[nodiscard]] static ArchiveStage stageImport(const QString &path);
    // Main-thread side.
    // Before it the caller holds every other save back: from the journal on, the data file is
    // the restore's alone until the journal is gone.
    [[nodiscard]] std::optional<QString> commitRestore(ArchiveStage &stage, QStringList &log);
    // After the data file's save: on its failure the records and files before the restore
    // come back, and the error says what was left.
    [[nodiscard]] std::optional<QString> finishRestore(ArchiveStage &stage,
                                                       const std::optional<QString> &saveError);
    // The staging folder, the aside folder unless it keeps files, and then the journal.
    static void removeRestoreFolders(const ArchiveStage &stage);
    struct Merged
    {
        // Why nothing was merged, or nothing.
        std::optional<QString> error;
        QString summary;
        QStringList unmoved;
        std::shared_ptr<const ReplacementJournal> journal;
    };
    // Before it, as before a restore's commit, the caller holds every other save back.
    Merged commitImport(ArchiveStage &stage);
    // Once the data file that names the merged files is saved, their journal goes.
    static void forgetMergeJournal(const std::shared_ptr<const ReplacementJournal> &journal);
    // `log`, when given, is the restore log.
    void keepPartlyReadData(const ArchiveStage &stage, QStringList *log);
    [[nodiscard]] static std::optional<QString> removeWorkFolder(const ArchiveStage &stage);
    // The entries a restore left out, or the folder keeping files it could not put back.
    [[nodiscard]] static QStringList namedFiles(const ArchiveStage &stage);

    Store &m_store;
};
