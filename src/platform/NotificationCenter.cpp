/*
 * Keeps a list of observers and calls their handlers when a notification is posted, either on the
 * posting thread or, through the event loop, on the application's. A post becomes a Notification
 * that deliver() matches against the list; queue() hands the same call to the event loop. The
 * list, the owner connections and the id counter are guarded by m_mutex, which deliver() lets go
 * before it calls handlers.
 */
#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(QObject *owner, NotificationName name, Handler handler,
                                     const void *sender)
{
    Q_ASSERT(owner);
    QMutexLocker lock(&m_mutex);
    m_observers.push_back(
        {m_nextId++, owner, name, sender, std::make_shared<Handler>(std::move(handler))});
    // One connection to destroyed serves an owner however many observers it has; a second would
    // only run forgetOwner() again.
    if (!m_ownerConnections.contains(owner)) {
        m_ownerConnections.insert(owner, QObject::connect(owner, &QObject::destroyed,
                                                          [this, owner] { forgetOwner(owner); }));
    }
}

void NotificationCenter::removeObserver(QObject *owner, NotificationName name)
{
    QMutexLocker lock(&m_mutex);
    std::erase_if(m_observers, [&](const Observer &o) {
        return o.owner.data() == owner && (name.isEmpty() || o.name == name);
    });
    // The connection is shared by the owner's observers, so it goes only with the last of them.
    // For an owner never added, take() gives an empty connection and disconnecting that does
    // nothing.
    const bool ownerLeft = std::any_of(m_observers.cbegin(), m_observers.cend(),
                                       [owner](const Observer &o) { return o.owner == owner; });
    if (!ownerLeft)
        QObject::disconnect(m_ownerConnections.take(owner));
}

void NotificationCenter::forgetOwner(QObject *owner)
{
    QMutexLocker lock(&m_mutex);
    // The QPointer is already cleared while the owner is destroyed, so match null owners too.
    std::erase_if(m_observers, [owner](const Observer &o) { return o.owner.isNull() || o.owner == owner; });
    m_ownerConnections.remove(owner);
}

bool NotificationCenter::isRegistered(quint64 id) const
{
    QMutexLocker lock(&m_mutex);
    return std::any_of(m_observers.cbegin(), m_observers.cend(),
                       [id](const Observer &o) { return o.id == id && !o.owner.isNull(); });
}

int NotificationCenter::observerCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_observers.size());
}

QList<NotificationName> NotificationCenter::namesObservedWithin(const QObject *root) const
{
    QMutexLocker lock(&m_mutex);
    QList<NotificationName> names;
    for (const Observer &observer : m_observers) {
        const QObject *owner = observer.owner;
        // Climbs the parents until root or the top is met; a null owner, or one outside root, ends
        // as null and is passed over.
        while (owner && owner != root)
            owner = owner->parent();
        if (owner && !observer.name.toString().isEmpty() && !names.contains(observer.name))
            names.append(observer.name);
    }
    return names;
}

void NotificationCenter::post(NotificationName name, const QVariantMap &userInfo)
{
    deliver(Notification(name, std::any(), nullptr, userInfo));
}

void NotificationCenter::postOnMainThread(NotificationName name, const QVariantMap &userInfo)
{
    queue(Notification(name, std::any(), nullptr, userInfo));
}

void NotificationCenter::deliver(const Notification &notification)
{
    // Handlers may add or remove observers, so deliver from a snapshot and
    // skip observers removed meanwhile.
    std::vector<std::pair<quint64, std::shared_ptr<Handler>>> targets;
    {
        QMutexLocker lock(&m_mutex);
        for (const Observer &o : m_observers) {
            if (o.owner.isNull())
                continue;
            if (!o.name.isEmpty() && o.name != notification.notificationName())
                continue;
            if (o.sender && o.sender != notification.objectIdentity())
                continue;
            // The shared pointer keeps the handler alive even if it removes its own observer while
            // running.
            targets.emplace_back(o.id, o.handler);
        }
    }
    for (const auto &[id, handler] : targets) {
        // Asked anew before each call, since an earlier handler may have removed this observer or
        // destroyed its owner.
        if (isRegistered(id))
            (*handler)(notification);
    }
}

void NotificationCenter::queue(Notification notification)
{
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application object there is no event loop to wait for, so the notification is
    // delivered at once on the calling thread.
    if (!app) {
        deliver(notification);
        return;
    }
    QMetaObject::invokeMethod(
        app, [this, notification = std::move(notification)] { deliver(notification); },
        Qt::QueuedConnection);
}
