#include "exchange/ArchiveExchange.h"

#include "exchange/ArchiveStage.h"
#include "exchange/BackupArchive.h"
#include "exchange/DocumentRebase.h"
#include "exchange/FileReplacement.h"
#include "exchange/MergeImport.h"
#include "exchange/ZipFailure.h"
#include "model/RecordMapper.h"
#include "model/SaveHold.h"
#include "model/Store.h"
#include "platform/DataFolder.h"
#include "platform/FileNameBytes.h"
#include "platform/LeftoverRemoval.h"
#include "platform/MadeFiles.h"
#include "platform/ReplacementJournal.h"
#include "platform/gui/ProgressOverlay.h"
#include "widgets/DataSaver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// What the worker hands to the main thread: the stage, or the reason of a raised failure.
struct StageOutcome
{
    ArchiveStage stage;
    std::optional<QString> failure;
};

// The error of work behind the overlay: what it returned, or why it threw.
[[nodiscard]] std::optional<QString> errorOf(const std::optional<std::optional<QString>> &result,
                                             const std::optional<QString> &workError)
{
    return workError ? workError : result.value_or(std::nullopt);
}

// The stage of work behind the overlay; a throw becomes a raised failure's reason.
[[nodiscard]] StageOutcome outcomeOf(std::optional<StageOutcome> result,
                                     const std::optional<QString> &workError)
{
    if (workError || !result)
        return {ArchiveStage(), workError};
    return std::move(*result);
}

template <typename Work> StageOutcome catchFailure(Work work)
{
    try {
        return {work(), std::nullopt};
    } catch (const ZipFailure &failure) {
        return {ArchiveStage(), failure.text()};
    }
}

// Deletes what a restore or a merge leaves behind (thousands of replaced or unused files take
// a while) on a worker thread behind the overlay, then reports `error`. The files named go with
// the summary, and with the error they belong to.
void cleanUpThenReport(QWidget *host, const QString &text,
                       std::function<std::optional<QString>()> cleanUp,
                       const std::optional<QString> &error, const ArchiveExchange::Done &done,
                       const QString &summary = QString(), std::function<QStringList()> files = {})
{
    ProgressOverlay::run(host, text, std::move(cleanUp),
                         [error, done, summary, files = std::move(files)](
                             const std::optional<std::optional<QString>> &cleanUpError,
                             const std::optional<QString> &workError) {
                             const std::optional<QString> failure =
                                 error ? error : errorOf(cleanUpError, workError);
                             if (done)
                                 done(failure, failure ? QString() : summary,
                                      (failure && !error) || !files ? QStringList() : files());
                         });
}

// Holds every other save back for `held`; while a save under way ends first, the window stays
// covered.
void holdSavesCovered(Store &store, QWidget *host, const QString &text,
                      std::function<void(std::shared_ptr<SaveHold>)> held)
{
    const QPointer<ProgressOverlay> cover =
        store.isSaving() ? ProgressOverlay::cover(host, text) : nullptr;
    store.holdSaves([cover, held = std::move(held)](std::shared_ptr<SaveHold> hold) {
        if (cover)
            cover->end();
        held(std::move(hold));
    });
}

// Lets the saves held back go once the operation's journal is gone, then reports.
ArchiveExchange::Done releasingFirst(std::shared_ptr<SaveHold> hold, ArchiveExchange::Done done)
{
    return [hold = std::move(hold), done = std::move(done)](const std::optional<QString> &error,
                                                            const QString &summary,
                                                            const QStringList &files) {
        hold->release();
        if (done)
            done(error, summary, files);
    };
}

// The SHA-256 (hex) of the data file a save of `model` writes.
QByteArray savedDigest(const Record &model)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    RecordMapper::toSink(model, [&hash](const char *data, qint64 size) {
        hash.addData(QByteArrayView(data, size));
        return true;
    });
    return hash.result().toHex();
}

// Names the entries a restore left out for their names, or nothing.
QString leftOutText(const ArchiveStage &stage)
{
    if (stage.workingFileNames.isEmpty())
        return QString();
    QStringList names;
    for (const QString &name : stage.workingFileNames)
        names.append(FileNameBytes::readable(name));
    return ArchiveExchange::tr("These entries of the backup are named like the program's own "
                               "working files and were not restored: %1.")
        .arg(names.join(QStringLiteral(", ")));
}

} // namespace

ArchiveExchange::ArchiveExchange(Store &store) : m_store(store) {}

// --- backup ---

QString ArchiveExchange::backupToFilePath(const QString &path, QStringList *leftOut)
{
    const QByteArray json = m_store.appData ? RecordMapper::toJson(*m_store.appData) : QByteArray();
    return BackupArchive::write(path, json, DataFolder::documentsPath(), m_store.backupLogArray,
                                leftOut);
}

void ArchiveExchange::backupInBackground(QWidget *window, const QString &text, const QString &path,
                                         Done done)
{
    // A copy of the records, so that the worker never reads what the main thread changes.
    std::shared_ptr<const Record> snapshot;
    if (m_store.appData)
        snapshot = m_store.appData->clone();
    auto log = std::make_shared<QStringList>();
    auto leftOut = std::make_shared<QString>();
    auto leftOutNames = std::make_shared<QStringList>();
    const QString documents = DataFolder::documentsPath();
    Store *store = &m_store;
    ProgressOverlay::run(
        window, text,
        [snapshot, log, leftOut, leftOutNames, path, documents]() -> std::optional<QString> {
            try {
                const QByteArray json = snapshot ? RecordMapper::toJson(*snapshot) : QByteArray();
                *leftOut = BackupArchive::write(path, json, documents, *log, leftOutNames.get());
                return std::nullopt;
            } catch (const ZipFailure &failure) {
                return failure.text();
            }
        },
        [store, log, leftOut, leftOutNames,
         done = std::move(done)](const std::optional<std::optional<QString>> &result,
                                 const std::optional<QString> &workError) {
            store->backupLogArray.append(*log);
            const std::optional<QString> error = errorOf(result, workError);
            if (done)
                done(error, error ? QString() : *leftOut, error ? QStringList() : *leftOutNames);
        });
}

// --- restore ---

ArchiveStage ArchiveExchange::stageRestore(const QString &path, QStringList &log)
{
    // Files the start handed over may still be on their way out under their names.
    LeftoverRemoval::waitUntilDone();
    log.append(QStringLiteral("Restore start\n"));
    log.append(QStringLiteral("archivePath: %1\n").arg(path));
    const QString documents = DataFolder::documentsPath();
    log.append(QStringLiteral("docsDirectoryStr: %1\n").arg(documents));

    // Entries are extracted beside their final place and moved there only once the whole
    // archive has been read; the files they replace wait in a folder of their own.
    const auto pattern = [&documents](const QString &prefix) {
        return QDir(documents).filePath(prefix + QStringLiteral("XXXXXX"));
    };
    auto staging = std::make_shared<QTemporaryDir>(pattern(DataFolder::restoreStagingPrefix()));
    auto aside = std::make_shared<QTemporaryDir>(pattern(DataFolder::restoreKeptPrefix()));
    if (!staging->isValid() || !aside->isValid()) {
        ArchiveStage stage;
        stage.error = staging->isValid() ? aside->errorString() : staging->errorString();
        log.append(QStringLiteral("Error: %1\n").arg(*stage.error));
        return stage;
    }
    ArchiveStage stage = ArchiveStager::stage(path, staging->path(), documents, &log);
    stage.staging = staging;
    stage.aside = aside;
    if (stage.model)
        DocumentRebase::rebaseDocuments(*stage.model, documents,
                                        DocumentRebase::heldPaths(stage.fileNames));
    return stage;
}

std::optional<QString> ArchiveExchange::commitRestore(ArchiveStage &stage, QStringList &log)
{
    // Nothing moves into a folder the save after it would refuse to write.
    if (std::optional<QString> refused = m_store.mayWriteDataFolder()) {
        log.append(QStringLiteral("Error: %1\n").arg(*refused));
        return refused;
    }
    stage.replacement = std::make_shared<FileReplacement>(stage.folder, stage.aside->path(),
                                                          DataFolder::documentsPath());
    stage.replacement->keepDataFile(Store::dataFilePath());
    std::optional<QString> error = stage.replacement->replace(stage.fileNames);
    if (!error) {
        stage.previousModel = std::exchange(m_store.appData, stage.model);
        m_store.sortMonthlyValues(m_store.appData->monthlyValues);
        // The data file the save writes, which alone tells a start that the restore is done.
        if (auto unnoted = stage.replacement->expectDataFile(savedDigest(*m_store.appData))) {
            m_store.appData = stage.previousModel;
            m_store.sortMonthlyValues(m_store.appData->monthlyValues);
            error = stage.replacement->afterRollBack(*unnoted, stage.replacement->rollBack());
        }
    }
    if (error) {
        if (stage.replacement->keepsAside())
            stage.aside->setAutoRemove(false);
        log.append(QStringLiteral("Error: %1\n").arg(*error));
        return error;
    }
    return std::nullopt;
}

std::optional<QString> ArchiveExchange::finishRestore(ArchiveStage &stage,
                                                      const std::optional<QString> &saveError)
{
    if (!saveError) {
        // Where the note fails, the data file decides until a later save; the journal then
        // goes even where what it kept stays (removeRestoreFolders).
        (void)stage.replacement->noteFinished();
        keepPartlyReadData(stage, &m_store.restoreLogArray);
        // A restored file is the archive's, not one the program made for a record it never
        // saved, whatever name that one had.
        QStringList restored;
        for (const QString &name : std::as_const(stage.fileNames))
            restored << QDir(DataFolder::documentsPath()).filePath(name);
        MadeFiles::drop(DataFolder::documentsPath(), restored);
        return std::nullopt;
    }
    m_store.appendRestoreLog(QStringLiteral("Error: %1\n").arg(*saveError));
    // The old data file is still on disk: the records and files it names come back too.
    m_store.appData = stage.previousModel;
    const bool rolledBack = stage.replacement->rollBack();
    if (!rolledBack)
        stage.aside->setAutoRemove(false);
    return stage.replacement->afterRollBack(*saveError, rolledBack);
}

void ArchiveExchange::removeRestoreFolders(const ArchiveStage &stage)
{
    // By the bytes of the names: Qt's own removal leaves a file whose name is not UTF-8.
    if (stage.staging)
        (void)FileNameBytes::removeTree(stage.staging->path());
    bool keptGone = true;
    if (stage.aside && stage.aside->autoRemove())
        keptGone = FileNameBytes::removeTree(stage.aside->path());
    // Only once the replaced files are gone: until then the journal, which by now says which
    // way the restore went, has the next start settle what is left, a kill or a file that
    // would not go. A journal that start could not carry out would only tell at every start
    // that it cannot: it goes, and what would not go stays kept.
    if (stage.replacement && (keptGone || !stage.replacement->startSettlesAlone()))
        (void)stage.replacement->forgetJournal();
}

std::optional<QString> ArchiveExchange::restoreFromFilePath(const QString &path, QString *summary)
{
    m_store.clearRestoreLog();
    QStringList &log = m_store.restoreLogArray;
    ArchiveStage stage = stageRestore(path, log);
    if (stage.error)
        return stage.error;
    const std::shared_ptr<SaveHold> hold = m_store.holdSavesNow();
    std::optional<QString> error = commitRestore(stage, log);
    if (!error) {
        log.append(QStringLiteral("Saving restored data\n"));
        error = finishRestore(stage, hold->save());
    }
    removeRestoreFolders(stage);
    hold->release();
    if (!error && summary)
        *summary = leftOutText(stage);
    return error;
}

void ArchiveExchange::restoreInBackground(QWidget *window, const QString &text, const QString &path,
                                          Done done)
{
    m_store.clearRestoreLog();
    auto log = std::make_shared<QStringList>();
    QPointer<QWidget> host(window);
    ArchiveExchange exchange(m_store);
    ProgressOverlay::run(
        window, text,
        [path, log] { return catchFailure([&] { return stageRestore(path, *log); }); },
        [exchange, log, host, text, done = std::move(done)](
            std::optional<StageOutcome> result, const std::optional<QString> &workError) mutable {
            auto outcome = std::make_shared<StageOutcome>(outcomeOf(std::move(result), workError));
            exchange.m_store.restoreLogArray.append(*log);
            // The staging folders go whatever the outcome; files that could not be put back
            // keep theirs.
            const auto removeStaging = [outcome]() -> std::optional<QString> {
                removeRestoreFolders(outcome->stage);
                return std::nullopt;
            };
            const auto named = [outcome] { return namedFiles(outcome->stage); };
            if (const std::optional<QString> error =
                    outcome->failure ? outcome->failure : outcome->stage.error) {
                cleanUpThenReport(host, text, removeStaging, error, done);
                return;
            }
            holdSavesCovered(exchange.m_store, host, text,
                             [exchange, outcome, host, text, removeStaging, named,
                              done](std::shared_ptr<SaveHold> hold) mutable {
                                 const Done report = releasingFirst(hold, done);
                                 if (const std::optional<QString> error = exchange.commitRestore(
                                         outcome->stage, exchange.m_store.restoreLogArray)) {
                                     cleanUpThenReport(host, text, removeStaging, error, report,
                                                       QString(), named);
                                     return;
                                 }
                                 exchange.m_store.appendRestoreLog(
                                     QStringLiteral("Saving restored data\n"));
                                 DataSaver::saveBehindOverlay(
                                     host,
                                     [exchange, outcome, host, text, removeStaging, named,
                                      report](const std::optional<QString> &saveError) mutable {
                                         const std::optional<QString> error =
                                             exchange.finishRestore(outcome->stage, saveError);
                                         cleanUpThenReport(host, text, removeStaging, error, report,
                                                           leftOutText(outcome->stage), named);
                                     },
                                     text, hold.get());
                             });
        });
}

QStringList ArchiveExchange::namedFiles(const ArchiveStage &stage)
{
    QStringList names;
    if (stage.aside && !stage.aside->autoRemove())
        names.append(stage.aside->path());
    for (const QString &name : stage.workingFileNames)
        names.append(FileNameBytes::readable(name));
    return names;
}

// --- merge import ---

ArchiveStage ArchiveExchange::stageImport(const QString &path)
{
    LeftoverRemoval::waitUntilDone();
    // A folder of its own each time, never one found there: a user's folder of any name is
    // left alone. It goes with the stage, also when staging throws.
    auto working = std::make_shared<QTemporaryDir>(
        QDir(DataFolder::documentsPath())
            .filePath(DataFolder::mergeWorkPrefix() + QStringLiteral("XXXXXX")));
    if (!working->isValid()) {
        ArchiveStage stage;
        stage.error = tr("The working folder %1 could not be made.").arg(working->path());
        return stage;
    }
    const QString folder = working->path();
    ArchiveStage stage = ArchiveStager::stage(path, folder, folder, nullptr);
    stage.staging = working;
    if (stage.model)
        DocumentRebase::rebaseDocuments(*stage.model, DataFolder::documentsPath(),
                                        DocumentRebase::heldPaths(stage.fileNames));
    return stage;
}

ArchiveExchange::Merged ArchiveExchange::commitImport(ArchiveStage &stage)
{
    // Asked under the hold, once a save under way has landed: asked before, the file that
    // save puts in place is not the one the check saw. Nothing moves into a folder the save
    // after it would refuse to write.
    if (std::optional<QString> refused = m_store.mayWriteDataFolder())
        return {refused, QString(), {}, nullptr};
    MergeImport merge(m_store, stage.folder, DataFolder::documentsPath(), Store::dataFilePath());
    const MergeSummary summary = merge.merge(*stage.model);
    if (merge.failure())
        return {merge.failure(), QString(), {}, nullptr};
    m_store.sortMonthlyValues(m_store.appData->monthlyValues);
    keepPartlyReadData(stage, nullptr);
    return {std::nullopt, summary.text(), summary.unmovedFiles(), merge.journal()};
}

void ArchiveExchange::forgetMergeJournal(const std::shared_ptr<const ReplacementJournal> &journal)
{
    // A journal that stays is settled by the next start, which finds the data file new.
    if (journal && journal->remove())
        QDir().rmdir(journal->asideFolder());
}

void ArchiveExchange::keepPartlyReadData(const ArchiveStage &stage, QStringList *log)
{
    if (stage.partlyReadData.isNull())
        return;
    const QString kept = m_store.keepPartlyReadBackupData(stage.partlyReadData, stage.issues);
    if (log)
        log->append(
            kept.isEmpty()
                ? QStringLiteral("The backup's data was read in part; no copy could be kept\n")
                : QStringLiteral("The backup's data was read in part; it was kept as %1\n")
                      .arg(kept));
}

std::optional<QString> ArchiveExchange::removeWorkFolder(const ArchiveStage &stage)
{
    if (!stage.staging || FileNameBytes::removeTree(stage.staging->path()))
        return std::nullopt;
    return tr("The working folder %1 could not be removed.").arg(stage.staging->path());
}

std::optional<QString> ArchiveExchange::importFromFilePath(const QString &path, QString *summary)
{
    ArchiveStage stage = stageImport(path);
    if (stage.error) {
        (void)removeWorkFolder(stage); // the stage's own error is the one to report
        return stage.error;
    }
    const std::shared_ptr<SaveHold> hold = m_store.holdSavesNow();
    const Merged merged = commitImport(stage);
    if (merged.error) {
        hold->release();
        (void)removeWorkFolder(stage); // nothing was merged: that is what to report
        return merged.error;
    }
    if (summary)
        *summary = merged.summary;
    // After a failed save the merged files stay, named by the records in memory, and so does
    // their journal: the next start settles it by the data file it then finds.
    const std::optional<QString> saved = hold->save();
    if (!saved)
        forgetMergeJournal(merged.journal);
    hold->release();
    // The records and files are in and saved: a working folder left behind is told, not
    // reported as the merge's failure.
    if (auto leftover = removeWorkFolder(stage); leftover && summary)
        *summary += QLatin1Char('\n') + *leftover;
    return saved;
}

void ArchiveExchange::importInBackground(QWidget *window, const QString &text, const QString &path,
                                         Done done)
{
    QPointer<QWidget> host(window);
    ArchiveExchange exchange(m_store);
    ProgressOverlay::run(
        window, text, [path] { return catchFailure([&] { return stageImport(path); }); },
        [exchange, host, text, done = std::move(done)](
            std::optional<StageOutcome> result, const std::optional<QString> &workError) mutable {
            auto outcome = std::make_shared<StageOutcome>(outcomeOf(std::move(result), workError));
            std::optional<QString> error = outcome->failure ? outcome->failure : outcome->stage.error;
            const auto removeWorking = [staging = outcome->stage.staging] {
                ArchiveStage held;
                held.staging = staging;
                return removeWorkFolder(held);
            };
            if (error) {
                cleanUpThenReport(host, text, removeWorking, error, done);
                return;
            }
            holdSavesCovered(
                exchange.m_store, host, text,
                [exchange, outcome, host, text, removeWorking,
                 done](std::shared_ptr<SaveHold> hold) mutable {
                    const Merged merged = exchange.commitImport(outcome->stage);
                    if (merged.error) {
                        cleanUpThenReport(host, text, removeWorking, merged.error,
                                          releasingFirst(hold, done));
                        return;
                    }
                    DataSaver::saveBehindOverlay(
                        host,
                        [hold, host, text, done, removeWorking,
                         merged](const std::optional<QString> &saveError) {
                            if (!saveError)
                                forgetMergeJournal(merged.journal);
                            // A journal left by a failed save is the next start's: saves go on.
                            hold->release();
                            // A working folder left behind is told after the summary, as the
                            // direct form does; it never makes a saved merge a failure.
                            ProgressOverlay::run(
                                host, text, removeWorking,
                                [saveError, done,
                                 merged](const std::optional<std::optional<QString>> &removal,
                                         const std::optional<QString> &workError) {
                                    const auto leftover = errorOf(removal, workError);
                                    if (!done)
                                        return;
                                    if (saveError)
                                        done(saveError, QString(), {});
                                    else
                                        done(std::nullopt,
                                             leftover
                                                 ? merged.summary + QLatin1Char('\n') + *leftover
                                                 : merged.summary,
                                             merged.unmoved);
                                });
                        },
                        text, hold.get());
                });
        });
}
