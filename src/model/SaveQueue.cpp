#include "model/SaveQueue.h"

#include "model/Store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThreadPool>
#include <QTimer>

#include <exception>
#include <utility>

SaveQueue::SaveQueue(Prepare prepare, Commit commit, Log log)
    : m_prepare(std::move(prepare)), m_commit(std::move(commit)), m_log(std::move(log))
{
}

SaveQueue::~SaveQueue()
{
    // At exit the windows the completions would report to may be gone already.
    m_runningCompletions.clear();
    m_waitingCompletions.clear();
    finish();
}

void SaveQueue::request(Completion completion)
{
    if (m_holds > 0) {
        m_deferred = true;
        if (completion)
            m_deferredCompletions.push_back(std::move(completion));
        return;
    }
    enqueue(std::move(completion));
}

void SaveQueue::requestThroughHold(Completion completion)
{
    enqueue(std::move(completion));
}

void SaveQueue::hold(std::function<void()> whenHeld)
{
    ++m_holds;
    holdBackQueued();
    if (m_running) {
        m_whenIdle.push_back(std::move(whenHeld));
        return;
    }
    if (whenHeld)
        whenHeld();
}

void SaveQueue::holdNow()
{
    ++m_holds;
    holdBackQueued();
    // Only the save under way is left to write: the others wait for the release.
    finish();
    runWhenIdle();
}

void SaveQueue::release()
{
    if (m_holds == 0 || --m_holds > 0 || !std::exchange(m_deferred, false))
        return;
    std::vector<Completion> completions = std::exchange(m_deferredCompletions, {});
    if (completions.empty())
        completions.emplace_back();
    for (Completion &completion : completions)
        enqueue(std::move(completion));
}

void SaveQueue::holdBackQueued()
{
    const auto holdBack = [this](std::vector<Completion> &completions) {
        m_deferred = true;
        for (Completion &completion : std::exchange(completions, {}))
            m_deferredCompletions.push_back(std::move(completion));
    };
    if (std::exchange(m_startPending, false)) {
        m_running = false;
        holdBack(m_runningCompletions);
    }
    if (std::exchange(m_waiting, false))
        holdBack(m_waitingCompletions);
}

void SaveQueue::runWhenIdle()
{
    if (m_running)
        return;
    for (const std::function<void()> &whenHeld : std::exchange(m_whenIdle, {})) {
        if (whenHeld)
            whenHeld();
    }
}

void SaveQueue::enqueue(Completion completion)
{
    // A save not started yet will see this request's changes too.
    if (m_startPending) {
        if (completion)
            m_runningCompletions.push_back(std::move(completion));
        return;
    }
    if (m_running) {
        m_waiting = true;
        if (completion)
            m_waitingCompletions.push_back(std::move(completion));
        return;
    }
    if (completion)
        m_runningCompletions.push_back(std::move(completion));
    // The snapshot is taken in a turn of its own, once the turn that asked has done what it
    // still does to the screens: every page the main thread writes while a forked save's child
    // lives is copied first, so that work is better done before the fork than after it.
    m_running = true;
    m_startPending = true;
    QTimer::singleShot(0, this, [this] { startPending(); });
}

void SaveQueue::startPending()
{
    if (!m_startPending)
        return;
    // The layouts and repaints the asking turn left behind are done before the fork as well.
    // One of them may have ended the queue with finish(), which starts the save itself. When
    // they took a while, the fork waits for a turn of its own, so that no turn holds both.
    QElapsedTimer settling;
    settling.start();
    QCoreApplication::sendPostedEvents();
    if (m_startPending && settling.elapsed() >= SettledWithinMs) {
        QTimer::singleShot(0, this, [this] {
            if (std::exchange(m_startPending, false))
                start();
        });
        return;
    }
    if (std::exchange(m_startPending, false))
        start();
}

void SaveQueue::start()
{
    m_running = true;
    const quint64 run = ++m_run;
    // The snapshot is taken here, on the main thread; the worker reads nothing else.
    PendingSave save = m_prepare();
    QThreadPool::globalInstance()->start([this, run, save = std::move(save)] {
        const Result result = commitCatching(save);
        // Posted before the result is handed over: once it is, finish() may end the queue.
        QMetaObject::invokeMethod(
            this, [this, run, result] { finished(run, result); }, Qt::QueuedConnection);
        QMutexLocker lock(&m_mutex);
        m_result = result;
        m_done.wakeAll();
    });
}

SaveQueue::Result SaveQueue::commitCatching(const PendingSave &save) const
{
    // A throw on the worker would end the program, and on the main thread it would leave the
    // waiting completions uncalled: it becomes the save's error.
    Result result;
    try {
        result.error = m_commit(save, &result.logLine);
    } catch (const std::exception &e) {
        result.error = QCoreApplication::translate("SaveQueue", "The data could not be saved: %1")
                           .arg(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        result.error = QCoreApplication::translate("SaveQueue", "The data could not be saved.");
    }
    if (result.error && result.logLine.isEmpty())
        result.logLine = QStringLiteral("Save failed: %1\n").arg(*result.error);
    return result;
}

SaveQueue::Result SaveQueue::waitForRun()
{
    QMutexLocker lock(&m_mutex);
    while (!m_result)
        m_done.wait(&m_mutex);
    return *std::exchange(m_result, std::nullopt);
}

void SaveQueue::finished(quint64 run, const Result &result)
{
    // A run that finish() has already handled.
    if (run != m_run || !m_running)
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_result.reset();
    }
    m_running = false;
    if (m_log)
        m_log(result.logLine);
    const std::vector<Completion> completions = std::exchange(m_runningCompletions, {});
    if (m_waiting) {
        m_waiting = false;
        m_runningCompletions = std::exchange(m_waitingCompletions, {});
        start();
    }
    for (const Completion &completion : completions)
        completion(result.error);
    runWhenIdle();
}

void SaveQueue::finish()
{
    if (!m_running)
        return;
    // A save asked for but not started yet starts here, without waiting for the event loop.
    if (std::exchange(m_startPending, false))
        start();
    const Result result = waitForRun();
    // The queued report of this run is now stale.
    ++m_run;
    m_running = false;
    if (m_log)
        m_log(result.logLine);
    for (const Completion &completion : std::exchange(m_runningCompletions, {}))
        completion(result.error);
    if (std::exchange(m_waiting, false)) {
        // The last save is written here and now: no worker may be left running at exit.
        const Result last = commitCatching(m_prepare());
        if (m_log)
            m_log(last.logLine);
        for (const Completion &completion : std::exchange(m_waitingCompletions, {}))
            completion(last.error);
    }
    runWhenIdle();
}
