/*
 * Deletes album documents in two stages while an overlay covers the window. Starting a run sends
 * the planning to a worker, whose progress the overlay shows. proceed() then counts down what is
 * still being waited for, and at zero applyAndSave() changes the store and passes the files on to
 * be removed after the save.
 */
#include "album/DocumentsDeleteRun.h"

#include "model/DocumentDeletion.h"
#include "model/Store.h"
#include "platform/gui/ProgressOverlay.h"
#include "widgets/DataSaver.h"

#include <QtConcurrent/QtConcurrentRun>

DocumentsDeleteRun *DocumentsDeleteRun::start(QWidget *window,
                                              QList<std::shared_ptr<ItemDocument>> documents,
                                              SaveThenRemoveFiles::Completion completion)
{
    auto progress = std::make_shared<WorkProgress>();
    ProgressOverlay *overlay = ProgressOverlay::coverWithProgress(
        window, tr("Deleting ..."), DataSaver::OverlayDelayMs, progress);
    auto deletion = std::make_shared<DocumentDeletion>(Store::shared(), std::move(documents));
    return new DocumentsDeleteRun(overlay, std::move(progress), std::move(deletion),
                                  std::move(completion));
}

DocumentsDeleteRun::DocumentsDeleteRun(ProgressOverlay *overlay,
                                       std::shared_ptr<WorkProgress> progress,
                                       std::shared_ptr<DocumentDeletion> deletion,
                                       SaveThenRemoveFiles::Completion completion)
    : QObject(overlay), m_overlay(overlay), m_progress(std::move(progress)),
      m_deletion(std::move(deletion)), m_completion(std::move(completion))
{
    // Connected before setFuture(), so that a plan that finishes at once is not missed.
    connect(&m_planning, &QFutureWatcher<void>::finished, this, &DocumentsDeleteRun::proceed);
    // The task holds its own shares of the deletion and the progress, so both stay alive if the
    // run, a child of the overlay, is destroyed first.
    m_planning.setFuture(QtConcurrent::run([deletion = m_deletion, progress = m_progress] {
        deletion->plan([&progress](qint64 done, qint64 total) { progress->set(done, total); });
    }));
}

void DocumentsDeleteRun::proceed()
{
    // The count starts at 1 for the plan. One holdBack() makes it 2, the plan's end 1 and
    // release() 0, so whichever of the two comes last starts the change.
    if (--m_waiting == 0)
        applyAndSave();
}

void DocumentsDeleteRun::applyAndSave()
{
    QStringList files = m_deletion->apply(Store::shared());
    // The worker that removes the files lets go of the records that went, once the save's
    // child is gone and before the screens reload.
    SaveThenRemoveFiles::start(
        this, std::move(files), m_progress,
        [this](const std::optional<QString> &error, const QStringList &notRemoved) {
            if (m_overlay)
                m_overlay->end();
            if (m_completion)
                m_completion(error, notRemoved);
        },
        std::exchange(m_deletion, nullptr));
}
