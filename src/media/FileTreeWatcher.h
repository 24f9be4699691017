#pragma once

#include <QFileSystemWatcher>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

// Tells its change handler, on the main thread, that something changed in one folder. Events
// arriving within a second of the first one are merged into one call, so a burst of changes
// costs one handler call. The kernel's notifications arrive through the event loop of the
// thread that made the watcher: no thread of its own is needed.
class FileTreeWatcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int LatencyMilliseconds = 1000;

    FileTreeWatcher(const QString &path, std::function<void()> changeHandler,
                    QObject *parent = nullptr);
    ~FileTreeWatcher() override;

    QStringList paths() const { return m_paths; }
    // Starts watching; false when the folder cannot be watched (nothing is reported then).
    [[nodiscard]] bool start();
    // Stops watching; a merged call still pending is dropped.
    void cancel();
    bool isWatching() const;

    // Calls the handler, if one is attached.
    void invokeChangeHandler();
    // Drops the handler: later changes call nothing.
    void detachChangeHandler();

private:
    void changed();

    const QStringList m_paths;
    QFileSystemWatcher m_watcher;
    QTimer m_latency;
    mutable QMutex m_handlerLock;
    std::function<void()> m_handler;
};
