#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A reminder handed to the system's notification service.
struct UserNotification
{
    QString identifier;
    QString title;
    QString subtitle;
    QString informativeText;
    QDateTime deliveryDate;
    // Months between repeats: 0 (once), 1, 3, 6 or 12.
    int repeatMonths = 0;
    bool showsButtons = false;
    // The repeats' day of the month (the month's last day where it is shorter) and time of
    // day; 0 and null take the delivery date's own.
    int repeatDay = 0;
    QTime repeatTime;
    // The zone the repeats' day and time are kept in, as a name TimeZoneName::zone() takes;
    // empty (or a name it refuses) for the local zone.
    QString repeatZone;

    bool operator==(const UserNotification &) const = default;
};

// The system's notification centre: reminders scheduled for a date, and those delivered and
// still shown. Replaceable in tests.
class Notifier
{
public:
    virtual ~Notifier() = default;

    virtual void scheduleNotification(const UserNotification &notification) = 0;
    // Removes the first scheduled reminder with this identifier, if any.
    virtual void removeScheduledNotification(const QString &identifier) = 0;
    // Removes, for each identifier, the first scheduled reminder with it that is still there,
    // as removing them one by one does, at once: a large delete takes many reminders along.
    virtual void removeScheduledNotifications(const QStringList &identifiers)
    {
        for (const QString &identifier : identifiers)
            removeScheduledNotification(identifier);
    }
    virtual QList<UserNotification> scheduledNotifications() const = 0;
    virtual QList<UserNotification> deliveredNotifications() const = 0;
    virtual void removeDeliveredNotification(const QString &identifier) = 0;
    // Whether reminders can be shown at all: false without a notification service.
    virtual bool isAvailable() const { return true; }

    // The centre in force: an in-memory one unless the application or a test installed
    // another.
    static Notifier &current();
    static void setCurrent(Notifier *notifier);
    static bool isInstalled();

    // Drops every scheduled reminder whose identifier `keep` rejects.
    template <typename Keep> void removeScheduledNotificationsUnless(Keep keep)
    {
        const QList<UserNotification> scheduled = scheduledNotifications();
        QStringList removed;
        for (const UserNotification &notification : scheduled) {
            if (!keep(notification.identifier))
                removed.append(notification.identifier);
        }
        if (!removed.isEmpty())
            removeScheduledNotifications(removed);
    }

protected:
    // Takes out of `list`, for each identifier, the first element with it still there; true
    // when any went. `identifierOf` reads an element's identifier.
    template <typename Element, typename IdentifierOf>
    static bool removeFirstOf(QList<Element> &list, const QStringList &identifiers,
                              IdentifierOf identifierOf)
    {
        QHash<QString, int> counts;
        for (const QString &identifier : identifiers)
            ++counts[identifier];
        const qsizetype before = list.size();
        QList<Element> kept;
        kept.reserve(before);
        for (const Element &element : std::as_const(list)) {
            const auto count = counts.find(identifierOf(element));
            if (count != counts.end() && *count > 0)
                --*count;
            else
                kept.append(element);
        }
        if (kept.size() == before)
            return false;
        list = std::move(kept);
        return true;
    }
};

// Keeps reminders in memory; `deliver` plays the service showing one.
class FakeNotifier final : public Notifier
{
public:
    void scheduleNotification(const UserNotification &notification) override;
    void removeScheduledNotification(const QString &identifier) override;
    void removeScheduledNotifications(const QStringList &identifiers) override;
    QList<UserNotification> scheduledNotifications() const override { return m_scheduled; }
    QList<UserNotification> deliveredNotifications() const override { return m_delivered; }
    void removeDeliveredNotification(const QString &identifier) override;
    bool isAvailable() const override { return m_available; }
    void setAvailable(bool available) { m_available = available; }

    // Moves the first scheduled reminder with this identifier to the delivered ones.
    void deliver(const QString &identifier);

private:
    QList<UserNotification> m_scheduled;
    QList<UserNotification> m_delivered;
    bool m_available = true;
};

// Installs a notifier for the lifetime of the scope.
class ScopedNotifier
{
public:
    explicit ScopedNotifier(Notifier &notifier) { Notifier::setCurrent(&notifier); }
    ~ScopedNotifier() { Notifier::setCurrent(nullptr); }
    ScopedNotifier(const ScopedNotifier &) = delete;
    ScopedNotifier &operator=(const ScopedNotifier &) = delete;
};
