#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class ProgressOverlay;
class QThreadPool;
class QWidget;

namespace StoreClearing {
struct TakenRecords;
}

// Deletes all data without holding up the window. The store is emptied in one step on the main
// thread and the screens are told at once; a worker gathers the document files; the emptied
// store is saved; then workers free the old records and, once a data file that no longer names
// them is on disk, remove the files, never one that a record names again by then. From the
// overlay's delay on, the overlay covers the window and its bar counts the files removed.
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

    void showOverlay();
    void showProgress();
    void save();
    void saved(const std::optional<QString> &error);
    void removeFiles(QStringList files);
    void finish(const std::optional<QString> &saveError, const QStringList &notRemoved);

    QPointer<QWidget> m_window;
    Completion m_completion;
    std::shared_ptr<StoreClearing::TakenRecords> m_taken;
    QFutureWatcher<QStringList> m_gathered;
    QFutureWatcher<QStringList> m_removal;
    std::shared_ptr<std::atomic<qint64>> m_removed = std::make_shared<std::atomic<qint64>>(0);
    qint64 m_total = 0;
    QPointer<ProgressOverlay> m_overlay;
    QTimer m_progressTimer;
    bool m_done = false;
};
