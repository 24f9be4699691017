/*
 * Saves the data and, once that has succeeded, deletes the given files from disk on a worker
 * thread. start() waits for DataSaver; on success removeFiles() hands the worker a copy of the
 * store, removeUnnamed() deletes in chunks the files which that copy does not name, and a watcher
 * passes the failures to the completion. If the save fails or the context is gone, the files are
 * handed to Store::removeFilesAfterSave() instead.
 */
#include "widgets/SaveThenRemoveFiles.h"

#include "model/DocumentFileRemovals.h"
#include "model/DocumentFiles.h"
#include "model/Store.h"
#include "platform/gui/ProgressOverlay.h"
#include "widgets/DataSaver.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QSet>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace SaveThenRemoveFiles {

namespace {

QThreadPool *workerPool = nullptr;

QThreadPool *workers()
{
    return workerPool ? workerPool : QThreadPool::globalInstance();
}

// Files removed between two updates of the count: small enough for the bar to move steadily.
constexpr qsizetype RemovalChunk = 2000;

QStringList removeUnnamed(QStringList &files, const Store &reading, WorkProgress &progress)
{
    progress.set(0, files.size());
    const QSet<QString> named =
        reading.appData ? DocumentFileRemovals::namedPaths(*reading.appData) : QSet<QString>();
    QStringList failed;
    for (qsizetype from = 0; from < files.size(); from += RemovalChunk) {
        QStringList chunk = files.mid(from, RemovalChunk);
        if (!named.isEmpty()) {
            chunk.removeIf([&named](const QString &file) {
                return DocumentFileRemovals::namedBy(named, file);
            });
        }
        failed += DocumentFiles::removeExisting(chunk);
        // The last chunk may be short: 4500 files report 2000, 4000 and then 4500, where from +
        // RemovalChunk alone would be 6000.
        progress.set(std::min(from + RemovalChunk, files.size()), files.size());
    }
    return failed;
}

void removeFiles(QObject *context, QStringList files, std::shared_ptr<WorkProgress> progress,
                 Completion completion, std::shared_ptr<const void> held)
{
    // The lists as they are now, for the worker; a record added since the delete keeps its file.
    std::shared_ptr<const Store> reading = Store::shared().readingCopy();
    // A child of the context: if that is destroyed first, the watcher goes with it and the
    // completion is not called, while a removal already running goes on.
    auto *watcher = new QFutureWatcher<QStringList>(context);
    // Connected before setFuture() so that a run finishing at once is not missed.
    QObject::connect(watcher, &QFutureWatcher<QStringList>::finished, watcher,
                     [watcher, completion = std::move(completion)] {
                         const QStringList failed = watcher->result();
                         watcher->deleteLater();
                         if (completion)
                             completion(std::nullopt,
                                        failed + Store::shared().takeFilesNotRemoved());
                     });
    watcher->setFuture(QtConcurrent::run(
        workers(), [files = std::move(files), reading = std::move(reading),
                    progress = std::move(progress), held = std::move(held)]() mutable {
            held.reset();
            QStringList failed = removeUnnamed(files, *reading, *progress);
            // Hundreds of thousands of texts and the copy's lists: let go of here, not by the
            // window.
            files = QStringList();
            reading.reset();
            return failed;
        }));
}

} // namespace

void setWorkerPool(QThreadPool *pool)
{
    workerPool = pool;
}

void start(QObject *context, QStringList files, std::shared_ptr<WorkProgress> progress,
           Completion completion, std::shared_ptr<const void> heldUntilSaved)
{
    // The worker dereferences progress, so a caller that passes null still needs one.
    if (!progress)
        progress = std::make_shared<WorkProgress>();
    // The context may be destroyed before the save reports back; the guard then reads null.
    const QPointer<QObject> guard(context);
    DataSaver::save([guard, files = std::move(files), progress = std::move(progress),
                     completion = std::move(completion), held = std::move(heldUntilSaved)](
                        const std::optional<QString> &error) mutable {
        if (!guard || error) {
            // If this is the last reference, what it holds is destroyed on a worker rather than on
            // the thread running this callback.
            workers()->start([held = std::move(held)]() mutable { held.reset(); });
            // The data file on disk still names them: they wait for a save that succeeds.
            Store::shared().removeFilesAfterSave(std::move(files));
            if (guard && completion)
                completion(error, {});
            return;
        }
        removeFiles(guard, std::move(files), std::move(progress), std::move(completion),
                    std::move(held));
    });
}

} // namespace SaveThenRemoveFiles
