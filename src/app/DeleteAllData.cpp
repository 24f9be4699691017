#include "app/DeleteAllData.h"

#include "model/BackgroundRelease.h"
#include "model/Store.h"
#include "model/StoreClearing.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/gui/ProgressOverlay.h"
#include "widgets/DataSaver.h"
#include "widgets/SaveThenRemoveFiles.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {

QThreadPool *workerPool = nullptr;

QThreadPool *workers()
{
    return workerPool ? workerPool : QThreadPool::globalInstance();
}

} // namespace

void DeleteAllData::setWorkerPool(QThreadPool *pool)
{
    workerPool = pool;
    SaveThenRemoveFiles::setWorkerPool(pool);
}

void DeleteAllData::start(QWidget *window, Completion completion)
{
    new DeleteAllData(window, std::move(completion));
}

DeleteAllData::DeleteAllData(QWidget *window, Completion completion)
    : QObject(window), m_completion(std::move(completion)),
      m_progress(std::make_shared<WorkProgress>())
{
    m_overlay = ProgressOverlay::coverWithProgress(window, tr("Deleting ..."),
                                                   DataSaver::OverlayDelayMs, m_progress);
    std::unique_ptr<StoreClearing::TakenRecords> taken =
        StoreClearing::takeAllRecords(Store::shared());
    // The screens let go of the old records here, so that a worker frees them.
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    m_taken = std::move(taken);
    connect(&m_gathered, &QFutureWatcher<QStringList>::finished, this,
            &DeleteAllData::saveAndRemove);
    m_gathered.setFuture(QtConcurrent::run(
        workers(), [taken = m_taken] { return StoreClearing::documentFiles(*taken); }));
}

void DeleteAllData::saveAndRemove()
{
    // Saved once the records are read, and freed once the save has ended: while the save's
    // child process lives, each page the freeing wrote to would be copied first.
    SaveThenRemoveFiles::start(
        this, m_gathered.future().takeResult(), m_progress,
        [this](const std::optional<QString> &saveError, const QStringList &notRemoved) {
            finish(saveError, notRemoved);
        });
}

void DeleteAllData::finish(const std::optional<QString> &saveError, const QStringList &notRemoved)
{
    // The old records are freed on a worker, the last reference to them with them: the
    // store's freeing thread unless a test holds its own.
    QThreadPool *freeing = workerPool ? workerPool : &BackgroundRelease::pool();
    freeing->start([taken = std::exchange(m_taken, {})]() mutable {
        StoreClearing::release(std::move(taken));
    });
    if (m_overlay)
        m_overlay->end();
    if (m_completion)
        m_completion(saveError, notRemoved);
    deleteLater();
}
