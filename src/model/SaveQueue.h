#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>

#include <functional>
#include <optional>

struct PendingSave;

// Runs saves on a worker thread, one at a time. A save asked for starts in the next turn of
// the event loop; one asked for while one runs is started once that one has ended, from the records as they are then, and every request made
// meanwhile shares it: however quickly changes come, at most one save runs and one waits.
// Lives on the main thread, where the records live and the snapshots are taken.
class SaveQueue : public QObject
{
public:
    using Completion = std::function<void(const std::optional<QString> &error)>;
    using Prepare = std::function<PendingSave()>;
    using Commit = std::function<std::optional<QString>(const PendingSave &, QString *logLine)>;
    // Receives each finished save's line for the save log, on the main thread.
    using Log = std::function<void(const QString &line)>;

    SaveQueue(Prepare prepare, Commit commit, Log log);
    ~SaveQueue() override;

    void request(Completion completion);
    bool isBusy() const { return m_running || m_waiting || m_deferred; }
    // Blocks until the running save and the waiting one have been written; saves held back by
    // a hold stay so.
    void finish();

    // A hold keeps every save but its holder's from starting: those asked for meanwhile, and one
    // asked for before but not started yet, start once the last hold has gone. `whenHeld` runs
    // once no save is under way any more, at once when none is.
    void hold(std::function<void()> whenHeld);
    // The same, waiting here for a save under way to end.
    void holdNow();
    void release();
    bool isHeld() const { return m_holds > 0; }
    // request() for a holder: it starts during a hold.
    void requestThroughHold(Completion completion);

private:
    struct Result
    {
        std::optional<QString> error;
        QString logLine;
    };

    // Posted events that took longer than this to settle leave the fork to the next turn.
    static constexpr qint64 SettledWithinMs = 20;

    void enqueue(Completion completion);
    // Moves what was asked for but has not started to the saves held back.
    void holdBackQueued();
    void runWhenIdle();
    void start();
    void startPending();
    [[nodiscard]] Result commitCatching(const PendingSave &save) const;
    void finished(quint64 run, const Result &result);
    [[nodiscard]] Result waitForRun();

    Prepare m_prepare;
    Commit m_commit;
    Log m_log;
    bool m_running = false;
    bool m_waiting = false;
    // Asked for, to be started in the next turn.
    bool m_startPending = false;
    quint64 m_run = 0;
    std::vector<Completion> m_runningCompletions;
    std::vector<Completion> m_waitingCompletions;
    int m_holds = 0;
    // A save asked for during a hold, started once it has gone.
    bool m_deferred = false;
    std::vector<Completion> m_deferredCompletions;
    std::vector<std::function<void()>> m_whenIdle;

    // What the worker hands back; guarded by m_mutex.
    QMutex m_mutex;
    QWaitCondition m_done;
    std::optional<Result> m_result;
};
