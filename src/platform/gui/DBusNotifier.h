#pragma once

#include "platform/Notifier.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimer>

class QDBusError;

// Reminders shown through the desktop's notification service
// (org.freedesktop.Notifications). The program schedules them itself while it runs: the queue
// is kept in a JSON file, written whole on every change, and a timer wakes at least once a
// minute to send what has come due. A repeating reminder's dates are counted from its first
// date, so they do not drift; reminders that came due while the program was closed are sent
// once when it starts. Nothing is shown while the program is closed.
//
// A reminder counts as delivered only once the service has accepted it. While no service
// answers (at login the program may start before the desktop's), due reminders wait, and
// they are sent when the service's name appears on the bus, or at the next start.
class DBusNotifier final : public QObject, public Notifier
{
    Q_OBJECT
public:
    static constexpr int maxWaitMs = 60 * 1000;

    // Reads the queue at `queuePath`; nothing is sent before start().
    explicit DBusNotifier(const QString &queuePath,
                          const QDBusConnection &connection = sessionConnection(),
                          QObject *parent = nullptr);
    ~DBusNotifier() override;

    // Sends what is due and keeps sending as reminders come due.
    void start();

    // The queue file of the documents folder's data: beside the user defaults, outside the
    // documents folder, one for each documents folder that shares the settings.
    static QString defaultQueuePath();
    static QString queuePathFor(const QString &documentsFolder);
    // The session bus, or an unconnected bus when the session has none: asking for a missing
    // one would start a bus daemon that outlives the program.
    static QDBusConnection sessionConnection();

    void scheduleNotification(const UserNotification &notification) override;
    void removeScheduledNotification(const QString &identifier) override;
    void removeScheduledNotifications(const QStringList &identifiers) override;
    QList<UserNotification> scheduledNotifications() const override;
    QList<UserNotification> deliveredNotifications() const override { return m_delivered; }
    void removeDeliveredNotification(const QString &identifier) override;
    bool isAvailable() const override;

    // Sends every reminder due by now and arms the timer for the next one.
    void deliverDue();
    // No service answered the last reminder: the due ones wait for its name on the bus.
    bool waitsForService() const { return m_serviceMissing; }
    QTimer *timer() { return &m_timer; }
    // When a reminder is due once it has been delivered `delivered` times.
    static QDateTime dueDate(const UserNotification &notification, int delivered);
    // The error of the last write of the queue; null when it was written.
    [[nodiscard]] QString lastWriteError() const { return m_lastWriteError; }

signals:
    // The service accepted a reminder; it is delivered.
    void notificationSent(const QString &identifier);

private:
    struct Entry
    {
        UserNotification notification;
        // Deliveries made so far; the next is due this many periods after the first date.
        int delivered = 0;
    };

    static QDateTime dueDate(const Entry &entry);
    void send(const Entry &entry);
    // The service's answer to a reminder sent for `due`.
    void accepted(const UserNotification &notification, const QDateTime &due, uint serverID);
    void refused(const QString &identifier, const QDBusError &error);
    void readQueue();
    void writeQueue();
    void armTimer();
    void forgetServerID(uint serverID);

private slots:
    // The service's signals; either ends a shown reminder.
    void actionInvoked(uint serverID, const QString &actionKey);
    void notificationClosed(uint serverID, uint reason);

private:
    QString m_queuePath;
    QDBusConnection m_connection;
    QList<Entry> m_queue;
    QList<UserNotification> m_delivered;
    // The service's id of each shown reminder, to the reminder's identifier.
    QHash<uint, QString> m_shown;
    QTimer m_timer;
    QString m_lastWriteError;
    bool m_started = false;
    // No service answered: nothing is sent until its name appears on the bus.
    bool m_serviceMissing = false;
    // Reminders sent whose answer has not come yet.
    QSet<QString> m_sending;
    QDBusServiceWatcher m_serviceWatcher;
};
