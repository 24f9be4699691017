#include "app/DeleteAllData.h"

#include "model/DocumentFileRemovals.h"
#include "model/DocumentFiles.h"
#include "model/KSData.h"
#include "model/StoreClearing.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/gui/ProgressOverlay.h"
#include "widgets/DataSaver.h"

#include <QSet>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

QThreadPool *workerPool = nullptr;

QThreadPool *workers()
{
    return workerPool ? workerPool : QThreadPool::globalInstance();
}

void releaseElsewhere(QStringList &&files)
{
    workers()->start([held = std::move(files)]() mutable { held.clear(); });
}

// Files removed between two looks at the count: small enough for the bar to move steadily.
constexpr qsizetype RemovalChunk = 2000;
constexpr int ProgressIntervalMs = 100;

} // namespace

void DeleteAllData::setWorkerPool(QThreadPool *pool)
{
    workerPool = pool;
}

void DeleteAllData::start(QWidget *window, Completion completion)
{
    new DeleteAllData(window, std::move(completion));
}

DeleteAllData::DeleteAllData(QWidget *window, Completion completion)
    : QObject(window), m_window(window), m_completion(std::move(completion))
{
    std::unique_ptr<StoreClearing::TakenRecords> taken =
        StoreClearing::takeAllRecords(KSData::shared());
    // The screens let go of the old records here, so that a worker frees them.
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    m_taken = std::move(taken);
    connect(&m_gathered, &QFutureWatcher<QStringList>::finished, this, &DeleteAllData::save);
    m_gathered.setFuture(QtConcurrent::run(
        workers(), [taken = m_taken] { return StoreClearing::documentFiles(*taken); }));
    m_progressTimer.setInterval(ProgressIntervalMs);
    connect(&m_progressTimer, &QTimer::timeout, this, &DeleteAllData::showProgress);
    QTimer::singleShot(DataSaver::OverlayDelayMs, this, &DeleteAllData::showOverlay);
}

void DeleteAllData::showOverlay()
{
    if (m_done || !m_window)
        return;
    m_overlay = ProgressOverlay::cover(m_window, tr("Deleting ..."));
    showProgress();
    m_progressTimer.start();
}

void DeleteAllData::showProgress()
{
    if (m_overlay)
        m_overlay->setProgress(m_removed->load(), std::max<qint64>(1, m_total));
}

void DeleteAllData::save()
{
    // Saved once the records are read: while the save's child process lives, each page the
    // freeing would write to is copied first.
    const QPointer<DeleteAllData> self(this);
    KSData::shared().saveInBackground([self](const std::optional<QString> &error) {
        if (self)
            self->saved(error);
    });
}

void DeleteAllData::saved(const std::optional<QString> &error)
{
    // The old records are freed on a worker, the last reference to them with them.
    workers()->start([taken = std::exchange(m_taken, {})]() mutable {
        taken.reset();
    });
    QStringList files = m_gathered.future().takeResult();
    if (error) {
        // The data file on disk still names them: they wait for a save that succeeds.
        KSData &store = KSData::shared();
        for (const QString &file : std::as_const(files))
            store.removeFileAfterSave(file);
        releaseElsewhere(std::move(files));
        finish(error, {});
        return;
    }
    removeFiles(std::move(files));
}

void DeleteAllData::removeFiles(QStringList files)
{
    m_total = files.size();
    showProgress();
    // A record added since the records were taken keeps its file.
    QSet<QString> named = DocumentFileRemovals::namedPaths(*KSData::shared().appData);
    connect(&m_removal, &QFutureWatcher<QStringList>::finished, this, [this] {
        finish(std::nullopt, m_removal.result() + KSData::shared().takeFilesNotRemoved());
    });
    m_removal.setFuture(QtConcurrent::run(workers(), [files = std::move(files), named,
                                           removed = m_removed]() mutable {
        QStringList failed;
        for (qsizetype from = 0; from < files.size(); from += RemovalChunk) {
            QStringList chunk = files.mid(from, RemovalChunk);
            if (!named.isEmpty()) {
                chunk.removeIf([&named](const QString &file) {
                    return DocumentFileRemovals::namedBy(named, file);
                });
            }
            failed += DocumentFiles::removeExisting(chunk);
            removed->store(std::min(from + RemovalChunk, files.size()));
        }
        // Hundreds of thousands of texts: freed here, not by the window.
        files = QStringList();
        return failed;
    }));
}

void DeleteAllData::finish(const std::optional<QString> &saveError, const QStringList &notRemoved)
{
    m_done = true;
    m_progressTimer.stop();
    if (m_overlay)
        m_overlay->end();
    if (m_completion)
        m_completion(saveError, notRemoved);
    deleteLater();
}
