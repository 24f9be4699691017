#pragma once

#include "platform/NotificationName.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <any>
#include <functional>
#include <memory>
#include <vector>

// One posted notification: its name, the object it is about and extra details.
class Notification
{
public:
    Notification() = default;
    Notification(NotificationName name, std::any object, const void *identity, QVariantMap userInfo)
        : m_name(name), m_object(std::move(object)), m_identity(identity),
          m_userInfo(std::move(userInfo))
    {
    }

    QString name() const { return m_name.toString(); }
    NotificationName notificationName() const { return m_name; }
    const QVariantMap &userInfo() const { return m_userInfo; }
    // The address of the object, for comparing senders; null when there is none.
    const void *objectIdentity() const { return m_identity; }
    bool hasObject() const { return m_object.has_value(); }

    // The object as the type it was posted with, or a default value.
    template<typename T>
    T object() const
    {
        if (const T *value = std::any_cast<T>(&m_object))
            return *value;
        return T{};
    }

private:
    NotificationName m_name;
    std::any m_object;
    const void *m_identity = nullptr;
    QVariantMap m_userInfo;
};

// Named notifications delivered synchronously on the posting thread.
// Observers belong to an owner QObject and disappear with it.
class NotificationCenter
{
public:
    using Handler = std::function<void(const Notification &)>;

    static NotificationCenter &defaultCenter();

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter &) = delete;
    NotificationCenter &operator=(const NotificationCenter &) = delete;

    // Observes `name` (every name when empty); when `sender` is set, only
    // notifications whose object is that very object reach the handler.
    void addObserver(QObject *owner, NotificationName name, Handler handler,
                     const void *sender = nullptr);
    // Removes the owner's observers of `name`, or all of them when `name` is empty.
    void removeObserver(QObject *owner, NotificationName name = NotificationName());

    void post(NotificationName name, const QVariantMap &userInfo = {});
    template <typename T>
    void post(NotificationName name, const std::shared_ptr<T> &object,
              const QVariantMap &userInfo = {})
    {
        deliver(Notification(name, object, object.get(), userInfo));
    }
    template <typename T>
    void post(NotificationName name, T *object, const QVariantMap &userInfo = {})
    {
        deliver(Notification(name, object, object, userInfo));
    }

    // Posts later on the main thread, from any thread; the event loop delivers it.
    void postOnMainThread(NotificationName name, const QVariantMap &userInfo = {});
    template <typename T>
    void postOnMainThread(NotificationName name, const std::shared_ptr<T> &object,
                          const QVariantMap &userInfo = {})
    {
        queue(Notification(name, object, object.get(), userInfo));
    }

    int observerCount() const;
    // The names observed by `root` or by objects below it, once each, in the order first
    // observed (the empty name of an observer of every name left out).
    QList<NotificationName> namesObservedWithin(const QObject *root) const;

private:
    struct Observer
    {
        quint64 id;
        QPointer<QObject> owner;
        NotificationName name;
        const void *sender;
        std::shared_ptr<Handler> handler;
    };

    void deliver(const Notification &notification);
    void queue(Notification notification);
    void forgetOwner(QObject *owner);
    bool isRegistered(quint64 id) const;

    mutable QRecursiveMutex m_mutex;
    std::vector<Observer> m_observers;
    QHash<QObject *, QMetaObject::Connection> m_ownerConnections;
    quint64 m_nextId = 1;
};
