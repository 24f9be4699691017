#include "exchange/ArchiveExchange.h"

#include "exchange/ArchiveStage.h"
#include "exchange/BackupArchive.h"
#include "exchange/DocumentRebase.h"
#include "exchange/MergeImport.h"
#include "exchange/ZipFailure.h"
#include "model/KSData.h"
#include "model/RecordMapper.h"
#include "platform/DataFolder.h"
#include "platform/gui/ProgressOverlay.h"
#include "widgets/DataSaver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// What the worker hands to the main thread: the stage, or the reason of a raised failure.
struct StageOutcome
{
    ArchiveStage stage;
    std::optional<QString> failure;
};

// The error of work behind the overlay: what it returned, or why it threw.
std::optional<QString> errorOf(const std::optional<std::optional<QString>> &result,
                               const std::optional<QString> &workError)
{
    return workError ? workError : result.value_or(std::nullopt);
}

// The stage of work behind the overlay; a throw becomes a raised failure's reason.
StageOutcome outcomeOf(std::optional<StageOutcome> result, const std::optional<QString> &workError)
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
// a while) on a worker thread behind the overlay, then reports `error`.
void cleanUpThenReport(QWidget *host, const QString &text,
                       std::function<std::optional<QString>()> cleanUp,
                       const std::optional<QString> &error, const ArchiveExchange::Done &done)
{
    ProgressOverlay::run(host, text, std::move(cleanUp),
                         [error, done](const std::optional<std::optional<QString>> &cleanUpError,
                                       const std::optional<QString> &workError) {
                             if (done)
                                 done(error ? error : errorOf(cleanUpError, workError));
                         });
}

bool move(const QString &source, const QString &target)
{
    return std::rename(QFile::encodeName(source).constData(),
                       QFile::encodeName(target).constData()) == 0;
}

// Puts a staged file in place of a document. The old file is first moved aside into
// `asideFolder` rather than renamed over, which some file systems answer by writing the
// new file out at once; it comes back when the new one cannot be moved in.
std::optional<QString> replaceFile(const QString &source, const QString &target,
                                   const QString &asideFolder)
{
    const QString aside = QDir(asideFolder).filePath(QFileInfo(target).fileName());
    const bool movedAside = QFileInfo::exists(target) && move(target, aside);
    if (move(source, target))
        return std::nullopt;
    const QString error = QString::fromLocal8Bit(std::strerror(errno));
    if (movedAside)
        move(aside, target);
    return error;
}

} // namespace

ArchiveExchange::ArchiveExchange(KSData &store) : m_store(store) {}

// --- backup ---

void ArchiveExchange::backupToFilePath(const QString &path)
{
    const QByteArray json = m_store.appData ? RecordMapper::toJson(*m_store.appData) : QByteArray();
    BackupArchive::write(path, json, DataFolder::documentsPath(), m_store.backupLogArray);
}

void ArchiveExchange::backupInBackground(QWidget *window, const QString &text, const QString &path,
                                         Done done)
{
    // A copy of the records, so that the worker never reads what the main thread changes.
    std::shared_ptr<const Record> snapshot;
    if (m_store.appData)
        snapshot = m_store.appData->clone();
    auto log = std::make_shared<QStringList>();
    const QString documents = DataFolder::documentsPath();
    KSData *store = &m_store;
    ProgressOverlay::run(
        window, text,
        [snapshot, log, path, documents]() -> std::optional<QString> {
            try {
                const QByteArray json = snapshot ? RecordMapper::toJson(*snapshot) : QByteArray();
                BackupArchive::write(path, json, documents, *log);
                return std::nullopt;
            } catch (const ZipFailure &failure) {
                return failure.text();
            }
        },
        [store, log, done = std::move(done)](const std::optional<std::optional<QString>> &result,
                                             const std::optional<QString> &workError) {
            store->backupLogArray.append(*log);
            if (done)
                done(errorOf(result, workError));
        });
}

// --- restore ---

ArchiveStage ArchiveExchange::stageRestore(const QString &path, QStringList &log)
{
    log.append(QStringLiteral("Restore start\n"));
    log.append(QStringLiteral("archivePath: %1\n").arg(path));
    const QString documents = DataFolder::documentsPath();
    log.append(QStringLiteral("docsDirectoryStr: %1\n").arg(documents));

    // Entries are extracted beside their final place and moved there only once the whole
    // archive has been read.
    auto staging = std::make_shared<QTemporaryDir>(
        QDir(documents).filePath(DataFolder::restoreStagingPrefix() + QStringLiteral("XXXXXX")));
    if (!staging->isValid()) {
        ArchiveStage stage;
        stage.error = staging->errorString();
        log.append(QStringLiteral("Error: %1\n").arg(*stage.error));
        return stage;
    }
    ArchiveStage stage = ArchiveStager::stage(path, staging->path(), documents, &log);
    stage.staging = staging;
    if (stage.model)
        DocumentRebase::rebaseDocuments(*stage.model, documents);
    return stage;
}

std::optional<QString> ArchiveExchange::commitRestore(ArchiveStage &stage, QStringList &log)
{
    const QDir documents(DataFolder::documentsPath());
    for (const QString &name : std::as_const(stage.fileNames)) {
        if (QFileInfo(documents.filePath(name)).isDir()) {
            const QString error =
                tr("A folder named '%1' is in the way of a file of the backup.").arg(name);
            log.append(QStringLiteral("Error: %1\n").arg(error));
            return error;
        }
    }
    // Replaced files go into the staging folder, which is removed with the stage.
    const QString aside = QDir(stage.folder).filePath(QStringLiteral(".replaced"));
    QDir().mkpath(aside);
    for (const QString &name : std::as_const(stage.fileNames)) {
        if (auto error =
                replaceFile(QDir(stage.folder).filePath(name), documents.filePath(name), aside)) {
            log.append(QStringLiteral("Error: %1\n").arg(*error));
            return error;
        }
    }
    m_store.appData = stage.model;
    m_store.sortKSArray(m_store.appData->ksLogArray);
    keepPartlyReadData(stage, &log);
    return std::nullopt;
}

std::optional<QString> ArchiveExchange::restoreFromFilePath(const QString &path)
{
    m_store.clearRestoreLog();
    QStringList &log = m_store.restoreLogArray;
    ArchiveStage stage = stageRestore(path, log);
    if (stage.error)
        return stage.error;
    if (auto error = commitRestore(stage, log))
        return error;
    log.append(QStringLiteral("Saving restored data\n"));
    const std::optional<QString> error = m_store.saveData(false);
    if (error)
        log.append(QStringLiteral("Error: %1\n").arg(*error));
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
            StageOutcome outcome = outcomeOf(std::move(result), workError);
            QStringList &restoreLog = exchange.m_store.restoreLogArray;
            restoreLog.append(*log);
            std::optional<QString> error = outcome.failure ? outcome.failure : outcome.stage.error;
            if (!error)
                error = exchange.commitRestore(outcome.stage, restoreLog);
            const auto removeStaging = [staging =
                                            outcome.stage.staging]() -> std::optional<QString> {
                if (staging)
                    staging->remove();
                return std::nullopt;
            };
            if (error) {
                cleanUpThenReport(host, text, removeStaging, error, done);
                return;
            }
            exchange.m_store.appendRestoreLog(QStringLiteral("Saving restored data\n"));
            DataSaver::saveBehindOverlay(
                host,
                [store = &exchange.m_store, host, text, removeStaging,
                 done](const std::optional<QString> &saveError) {
                    if (saveError)
                        store->appendRestoreLog(QStringLiteral("Error: %1\n").arg(*saveError));
                    cleanUpThenReport(host, text, removeStaging, saveError, done);
                },
                text);
        });
}

// --- merge import ---

ArchiveStage ArchiveExchange::stageImport(const QString &path)
{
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
        DocumentRebase::rebaseDocuments(*stage.model, DataFolder::documentsPath());
    return stage;
}

void ArchiveExchange::commitImport(ArchiveStage &stage)
{
    MergeImport(m_store, stage.folder, DataFolder::documentsPath()).merge(*stage.model);
    m_store.sortKSArray(m_store.appData->ksLogArray);
    keepPartlyReadData(stage, nullptr);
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
    if (!stage.staging || stage.staging->remove() || !QFileInfo::exists(stage.staging->path()))
        return std::nullopt;
    return tr("The working folder %1 could not be removed.").arg(stage.staging->path());
}

std::optional<QString> ArchiveExchange::importFromFilePath(const QString &path)
{
    ArchiveStage stage = stageImport(path);
    if (stage.error) {
        removeWorkFolder(stage);
        return stage.error;
    }
    commitImport(stage);
    const std::optional<QString> saved = m_store.saveData(false);
    if (auto error = removeWorkFolder(stage))
        return error;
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
            StageOutcome outcome = outcomeOf(std::move(result), workError);
            const std::optional<QString> error =
                outcome.failure ? outcome.failure : outcome.stage.error;
            const auto removeWorking = [staging = outcome.stage.staging] {
                ArchiveStage held;
                held.staging = staging;
                return removeWorkFolder(held);
            };
            if (error) {
                cleanUpThenReport(host, text, removeWorking, error, done);
                return;
            }
            exchange.commitImport(outcome.stage);
            DataSaver::saveBehindOverlay(
                host,
                [host, text, done, removeWorking](const std::optional<QString> &saveError) {
                    // A failed removal of the working folder is reported before the save's
                    // result, as the direct form does.
                    ProgressOverlay::run(
                        host, text, removeWorking,
                        [saveError, done](const std::optional<std::optional<QString>> &removal,
                                          const std::optional<QString> &workError) {
                            const auto removalError = errorOf(removal, workError);
                            if (done)
                                done(removalError ? removalError : saveError);
                        });
                },
                text);
        });
}
