#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class ProgressOverlay;
class QThreadPool;
class QWidget;
class WorkProgress;

namespace StoreClearing {
struct TakenRecords;
}

// Deletes all data without holding up the window. The store is emptied in one step on the main
// thread and the screens are told at once; a worker gathers the document files; the emptied
// store is saved; then workers free the old records and, once a data file that no longer names
// them is on disk, remove the files, never one that a record names again by then. The window
// takes no input until the end; from the overlay's delay on, the overlay shows, its bar
// counting the files removed.
class DeleteAllData : public QObject
{
    Q_OBJECT
public:
    // The save's error text (the files then wait for the next save that succeeds), or the files
    // that could not be removed.
    using Completion = std::function<void(const std::optional<QString> &saveError,
                                          const QStringList &notRemoved)>;

    // The completion runs on the main thread once the overlay has gone. The run ends early,
    // without its completion, when `window` goes.
    static void start(QWidget *window, Completion completion);
    // The pool the run's own workers take (the shared one when null); a test holds its own to
    // see the run in the middle.
    static void setWorkerPool(QThreadPool *pool);

private:
    DeleteAllData(QWidget *window, Completion completion);

    void saveAndRemove();
    void finish(const std::optional<QString> &saveError, const QStringList &notRemoved);

    Completion m_completion;
    std::shared_ptr<StoreClearing::TakenRecords> m_taken;
    QFutureWatcher<QStringList> m_gathered;
    std::shared_ptr<WorkProgress> m_progress;
    QPointer<ProgressOverlay> m_overlay;
};
