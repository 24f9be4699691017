/*
 * Holds the pointer to the notifier in force and implements the in-memory one that serves while
 * none is installed. current() reads the pointer on each call, so setCurrent() takes effect from
 * the next one, and setCurrent(nullptr) brings the in-memory notifier back.
 */
#include "platform/Notifier.h"

#include <atomic>

namespace {

std::atomic<Notifier *> installedNotifier{nullptr};

qsizetype indexOf(const QList<UserNotification> &list, const QString &identifier)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).identifier == identifier)
            return i;
    }
    return -1;
}

} // namespace

Notifier &Notifier::current()
{
    // One object for the whole run, so reminders scheduled in it are still there after another
    // notifier was installed and taken out again.
    static FakeNotifier memory;
    Notifier *notifier = installedNotifier.load();
    return notifier ? *notifier : memory;
}

bool Notifier::isInstalled()
{
    return installedNotifier.load() != nullptr;
}

void Notifier::setCurrent(Notifier *notifier)
{
    // Only the address is kept: the notifier must outlive its installation.
    installedNotifier.store(notifier);
}

void FakeNotifier::scheduleNotification(const UserNotification &notification)
{
    m_scheduled.append(notification);
}

void FakeNotifier::removeScheduledNotification(const QString &identifier)
{
    if (const qsizetype i = indexOf(m_scheduled, identifier); i >= 0)
        m_scheduled.removeAt(i);
}

void FakeNotifier::removeScheduledNotifications(const QStringList &identifiers)
{
    removeFirstOf(m_scheduled, identifiers,
                  [](const UserNotification &notification) { return notification.identifier; });
}

void FakeNotifier::removeDeliveredNotification(const QString &identifier)
{
    if (const qsizetype i = indexOf(m_delivered, identifier); i >= 0)
        m_delivered.removeAt(i);
}

void FakeNotifier::deliver(const QString &identifier)
{
    // An identifier that is not scheduled changes nothing.
    if (const qsizetype i = indexOf(m_scheduled, identifier); i >= 0)
        m_delivered.append(m_scheduled.takeAt(i));
}
