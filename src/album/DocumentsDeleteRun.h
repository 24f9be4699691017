#pragma once

#include "widgets/SaveThenRemoveFiles.h"

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class DocumentDeletion;
class ItemDocument;
class ProgressOverlay;
class QWidget;
class WorkProgress;

// The album's delete of documents, from the confirmation on. The window takes no input from the
// start; a worker finds what goes; then the store changes in one short step and is saved, and
// the files go once the save is written (SaveThenRemoveFiles).
class DocumentsDeleteRun : public QObject
{
    Q_OBJECT
public:
    // Main thread. The completion runs once the overlay has gone.
    static DocumentsDeleteRun *start(QWidget *window,
                                     QList<std::shared_ptr<ItemDocument>> documents,
                                     SaveThenRemoveFiles::Completion completion);
    // Holds the change back until release(): for a confirmation still fading out, since
    // painting the fade while the save's child process lives would copy every page it writes to.
    void holdBack() { ++m_waiting; }
    void release() { proceed(); }

private:
    DocumentsDeleteRun(ProgressOverlay *overlay, std::shared_ptr<WorkProgress> progress,
                       std::shared_ptr<DocumentDeletion> deletion,
                       SaveThenRemoveFiles::Completion completion);
    void proceed();
    void applyAndSave();

    QPointer<ProgressOverlay> m_overlay;
    std::shared_ptr<WorkProgress> m_progress;
    std::shared_ptr<DocumentDeletion> m_deletion;
    SaveThenRemoveFiles::Completion m_completion;
    QFutureWatcher<void> m_planning;
    // The plan, and whatever holds the change back.
    int m_waiting = 1;
};
