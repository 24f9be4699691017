/*
 * Qt's file system watcher reports each change to changed(), which starts a single-shot timer, and
 * the timer's end runs the handler. The handler is shared state guarded by a mutex; the timer and
 * the watcher belong to the object's own thread.
 */
#include "media/FileTreeWatcher.h"

#include <QMutexLocker>

FileTreeWatcher::FileTreeWatcher(const QString &path, std::function<void()> changeHandler,
                                 QObject *parent)
    : QObject(parent), m_paths{path}, m_handler(std::move(changeHandler))
{
    setObjectName(QStringLiteral("AAPLFileTreeWatcherThread"));
    m_latency.setSingleShot(true);
    m_latency.setInterval(LatencyMilliseconds);
    connect(&m_latency, &QTimer::timeout, this, &FileTreeWatcher::invokeChangeHandler);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileTreeWatcher::changed);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FileTreeWatcher::changed);
}

FileTreeWatcher::~FileTreeWatcher() = default;

bool FileTreeWatcher::start()
{
    return m_watcher.addPaths(m_paths).isEmpty();
}

void FileTreeWatcher::cancel()
{
    m_latency.stop();
    const QStringList watched = m_watcher.directories() + m_watcher.files();
    // removePaths() prints a warning when given an empty list, as after a failed start().
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
}

bool FileTreeWatcher::isWatching() const
{
    return !m_watcher.directories().isEmpty();
}

void FileTreeWatcher::changed()
{
    // The first event of a burst starts the wait; later ones ride along with it.
    if (!m_latency.isActive())
        m_latency.start();
}

void FileTreeWatcher::invokeChangeHandler()
{
    // Copied under the lock but called outside it, so a handler may itself call
    // detachChangeHandler() without deadlocking on this non-recursive mutex.
    std::function<void()> handler;
    {
        QMutexLocker locker(&m_handlerLock);
        handler = m_handler;
    }
    if (handler)
        handler();
}

void FileTreeWatcher::detachChangeHandler()
{
    QMutexLocker locker(&m_handlerLock);
    m_handler = nullptr;
}
