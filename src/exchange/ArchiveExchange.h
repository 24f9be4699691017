#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class ReplacementJournal;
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
    // which files it left out (empty when none).
    using Done = std::function<void(const std::optional<QString> &error, const QString &summary)>;

    explicit ArchiveExchange(Store &store);

    // The whole operation on the calling thread, which must be the one the records live on.
    // Each raises ZipFailure where the archive cannot be read or written.
    // Returns what the backup left out, in words; empty when every file went in.
    QString backupToFilePath(const QString &path);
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
    [[nodiscard]] std::optional<QString> commitRestore(ArchiveStage &stage, QStringList &log);
    // After the data file's save: on its failure the records and files before the restore
    // come back, and the error says what was left.
    [[nodiscard]] std::optional<QString> finishRestore(ArchiveStage &stage,
                                                       const std::optional<QString> &saveError);
    // The staging folder, the aside folder unless it keeps files, and then the journal.
    static void removeRestoreFolders(const ArchiveStage &stage);
    struct Merged
    {
        QString summary;
        std::shared_ptr<const ReplacementJournal> journal;
    };
    Merged commitImport(ArchiveStage &stage);
    // Once the data file that names the merged files is saved, their journal goes.
    static void forgetMergeJournal(const std::shared_ptr<const ReplacementJournal> &journal);
    // `log`, when given, is the restore log.
    void keepPartlyReadData(const ArchiveStage &stage, QStringList *log);
    [[nodiscard]] static std::optional<QString> removeWorkFolder(const ArchiveStage &stage);

    Store &m_store;
};
