/*
 * Holds a queue of reminders and hands the due ones to the notification service by asynchronous
 * calls. deliverDue() picks the due entries and send() starts the calls; the answer arrives later
 * from the event loop, where accepted() removes the entry or moves it to its next date, and
 * refused() leaves it queued. m_sending keeps a reminder from being sent twice while its answer is
 * pending, and m_serviceMissing halts sending until the service appears. Changes to the queue go
 * to disk through writeQueue(), and each pass of deliverDue() after start() rearms the timer.
 */
#include "platform/gui/DBusNotifier.h"

#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/LocalTimeZone.h"
#include "platform/TimeZoneName.h"
#include "platform/gui/KeychainSecretStore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QtDebug>

namespace {

const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString servicePath = QStringLiteral("/org/freedesktop/Notifications");
const QString queueKey = QStringLiteral("reminders");
// Queues before layout 2 titled every reminder with the program's name, the item's name and
// then the event's in the text; from 2 on the event's name is the title.
const QString layoutKey = QStringLiteral("layout");
constexpr int queueLayout = 2;

// Must run once per entry, since a second run would shift the texts again. Subtitle "Passport"
// with text "Renewal" becomes title "Renewal" with text "Passport"; run again, the title would
// turn into "Passport". readQueue() guards this by the stored layout number.
void retitleEarlierReminder(UserNotification &n)
{
    if (n.subtitle.isEmpty() && n.informativeText.isEmpty())
        return;
    if (!n.informativeText.isEmpty())
        n.title = n.informativeText;
    // The text may be overwritten here because the title has already taken it. Without an event
    // name the old title stays and the subtitle alone moves down.
    n.informativeText = n.subtitle;
    n.subtitle.clear();
}

// The keys must match those read by fromJson(), except "delivered", which readQueue() takes itself
// because it belongs to the entry and not to the notification. A missing repeat time is stored as
// -1, as 0 means midnight.
QJsonObject toJson(const UserNotification &n, int delivered)
{
    return {
        {QStringLiteral("identifier"), n.identifier},
        {QStringLiteral("title"), n.title},
        {QStringLiteral("subtitle"), n.subtitle},
        {QStringLiteral("informativeText"), n.informativeText},
        // An instant, so that a change of time zone moves nothing.
        {QStringLiteral("deliveryDate"), double(n.deliveryDate.toMSecsSinceEpoch())},
        {QStringLiteral("repeatMonths"), n.repeatMonths},
        {QStringLiteral("repeatDay"), n.repeatDay},
        {QStringLiteral("repeatTime"),
         n.repeatTime.isValid() ? n.repeatTime.msecsSinceStartOfDay() : -1},
        {QStringLiteral("repeatZone"), n.repeatZone},
        {QStringLiteral("showsButtons"), n.showsButtons},
        {QStringLiteral("delivered"), delivered},
    };
}

UserNotification fromJson(const QJsonObject &o)
{
    UserNotification n;
    n.identifier = o.value(QStringLiteral("identifier")).toString();
    n.title = o.value(QStringLiteral("title")).toString();
    n.subtitle = o.value(QStringLiteral("subtitle")).toString();
    n.informativeText = o.value(QStringLiteral("informativeText")).toString();
    n.deliveryDate =
        QDateTime::fromMSecsSinceEpoch(qint64(o.value(QStringLiteral("deliveryDate")).toDouble()));
    n.repeatMonths = o.value(QStringLiteral("repeatMonths")).toInt();
    n.repeatDay = o.value(QStringLiteral("repeatDay")).toInt();
    // The default of -1 makes an absent key read as no time; repeatTime then stays invalid and
    // dueDate() falls back to the time of the first date.
    const int repeatTime = o.value(QStringLiteral("repeatTime")).toInt(-1);
    if (repeatTime >= 0)
        n.repeatTime = QTime::fromMSecsSinceStartOfDay(repeatTime);
    n.repeatZone = o.value(QStringLiteral("repeatZone")).toString();
    n.showsButtons = o.value(QStringLiteral("showsButtons")).toBool();
    return n;
}

} // namespace

DBusNotifier::DBusNotifier(const QString &queuePath, const QDBusConnection &connection,
                           QObject *parent)
    : QObject(parent), m_queuePath(queuePath), m_connection(connection),
      m_serviceWatcher(serviceName, connection, QDBusServiceWatcher::WatchForRegistration)
{
    // Single shot, because deliverDue() computes a new wait after each firing.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DBusNotifier::deliverDue);
    // The slots are found by their text signature at run time, so the argument types here must
    // stay in step with the slots declared in the header; the compiler reports no mismatch.
    m_connection.connect(QString(), servicePath, serviceName, QStringLiteral("ActionInvoked"), this,
                         SLOT(actionInvoked(uint, QString)));
    m_connection.connect(QString(), servicePath, serviceName, QStringLiteral("NotificationClosed"),
                         this, SLOT(notificationClosed(uint, uint)));
    connect(&m_serviceWatcher, &QDBusServiceWatcher::serviceRegistered, this, [this] {
        // Cleared before the call, since deliverDue() sends nothing while the flag is set. If
        // start() has not run yet, the call returns at once.
        m_serviceMissing = false;
        deliverDue();
    });
    readQueue();
}

DBusNotifier::~DBusNotifier() = default;

// Reminders scheduled before this are queued and written but not sent, as deliverDue() returns
// early until the flag is set.
void DBusNotifier::start()
{
    m_started = true;
    deliverDue();
}

QString DBusNotifier::defaultQueuePath()
{
    return queuePathFor(DataFolder::documentsPath());
}

QString DBusNotifier::queuePathFor(const QString &documentsFolder)
{
    QString folder = qEnvironmentVariable("STOWBOOK_CONFIG");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QDir settings(folder);
    // Named after the documents folder, so that two data folders sharing the settings keep
    // their reminders apart.
    const QFileInfo documents(documentsFolder);
    // The canonical path resolves symbolic links, so two routes to one existing folder give the
    // same queue. It is empty for a folder that does not exist, hence the cleaned absolute path.
    const QString key = documents.exists() ? documents.canonicalFilePath()
                                           : QDir::cleanPath(documents.absoluteFilePath());
    const QByteArray hash =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    const QString path =
        settings.filePath(QStringLiteral("reminders-%1.json").arg(QString::fromLatin1(hash)));
    // The queue of an earlier version, kept for all folders in one file, goes to the first
    // folder that starts.
    const QString shared = settings.filePath(QStringLiteral("reminders.json"));
    // Asking for the path can therefore move a file. Once renamed, the shared queue is gone, so a
    // second folder does not get the same reminders; a folder that already has its own queue
    // leaves the shared one alone.
    if (!QFileInfo::exists(path) && QFileInfo::exists(shared))
        QFile::rename(shared, path);
    return path;
}

QDBusConnection DBusNotifier::sessionConnection()
{
    if (KeychainSecretStore::sessionBusConfigured())
        return QDBusConnection::sessionBus();
    return QDBusConnection(QStringLiteral("stowbook-no-session-bus"));
}

// The entry is added without looking for an equal identifier, so replacing a reminder takes a
// removal first. It is written before delivery, so one due at once is on disk while it waits for
// its answer.
void DBusNotifier::scheduleNotification(const UserNotification &notification)
{
    m_queue.append({notification, 0});
    writeQueue();
    deliverDue();
}

// Takes out the first match and writes nothing when there is none. A call already under way is not
// recalled: its answer still records the reminder as delivered, but accepted() then finds no entry
// to advance.
void DBusNotifier::removeScheduledNotification(const QString &identifier)
{
    for (qsizetype i = 0; i < m_queue.size(); ++i) {
        if (m_queue.at(i).notification.identifier == identifier) {
            m_queue.removeAt(i);
            writeQueue();
            return;
        }
    }
}

void DBusNotifier::removeScheduledNotifications(const QStringList &identifiers)
{
    // One write of the queue for them all.
    if (removeFirstOf(m_queue, identifiers,
                      [](const Entry &entry) { return entry.notification.identifier; }))
        writeQueue();
}

QList<UserNotification> DBusNotifier::scheduledNotifications() const
{
    QList<UserNotification> list;
    list.reserve(m_queue.size());
    for (const Entry &entry : m_queue)
        list.append(entry.notification);
    return list;
}

// Changes the list kept here and does not ask the service to close what it shows.
void DBusNotifier::removeDeliveredNotification(const QString &identifier)
{
    for (qsizetype i = 0; i < m_delivered.size(); ++i) {
        if (m_delivered.at(i).identifier == identifier) {
            m_delivered.removeAt(i);
            return;
        }
    }
}

bool DBusNotifier::isAvailable() const
{
    QDBusConnectionInterface *bus = m_connection.interface();
    if (!m_connection.isConnected() || !bus)
        return false;
    // An activatable service counts as available though it is not running, because the bus can
    // start it when a call arrives. Both questions wait for the bus to answer; the second is asked
    // when the first gives false.
    return bus->isServiceRegistered(serviceName).value() ||
           bus->activatableServiceNames().value().contains(serviceName);
}

QDateTime DBusNotifier::dueDate(const Entry &entry)
{
    return dueDate(entry.notification, entry.delivered);
}

// For a first date of 31 January 2025 repeating every month, delivered 1 gives February and
// qMin(31, 28), so the 28th; delivered 2 gives 31 March. One-time reminders and those not
// delivered yet keep their stored date, which may be invalid, so callers check it.
QDateTime DBusNotifier::dueDate(const UserNotification &n, int delivered)
{
    if (n.repeatMonths <= 0 || delivered <= 0 || !n.deliveryDate.isValid())
        return n.deliveryDate;
    // Counted from the first date each time, on the series' day and at its wall-clock time in
    // its zone: 31 January stays the 31st after February, 09:00 stays 09:00 across summer time.
    const QTimeZone zone = n.repeatZone.isEmpty() ? QTimeZone() : TimeZoneName::zone(n.repeatZone);
    // The zone is applied before the day is read, since the day depends on it: 23:30 UTC on 31
    // January is already 1 February in Berlin. An empty or unknown zone falls back to local time.
    const QDateTime first =
        zone.isValid() ? n.deliveryDate.toTimeZone(zone) : n.deliveryDate.toLocalTime();
    const QDate month =
        QDate(first.date().year(), first.date().month(), 1).addMonths(delivered * n.repeatMonths);
    // repeatDay matters when the first date was itself cut short by its month: from 28 February
    // with repeatDay 31, the next monthly date is 31 March, not 28 March.
    const int day = n.repeatDay > 0 ? n.repeatDay : first.date().day();
    const QTime time = n.repeatTime.isValid() ? n.repeatTime : first.time();
    const QDate due(month.year(), month.month(), qMin(day, month.daysInMonth()));
    if (zone.isValid())
        return LocalTimeZone::dateTime(due, time, zone).toLocalTime();
    return LocalTimeZone::dateTime(due, time);
}

void DBusNotifier::deliverDue()
{
    if (!m_started)
        return;
    // Taken once, so that all entries are judged against the same instant.
    const QDateTime now = Clock::current().now();
    for (const Entry &entry : std::as_const(m_queue)) {
        if (m_serviceMissing)
            break;
        // Sent once however many dates were missed; again only if the service did not take it.
        if (entry.notification.deliveryDate.isValid() && dueDate(entry) <= now &&
            !m_sending.contains(entry.notification.identifier))
            send(entry);
    }
    // Armed even while the service is missing, so the passes go on; they send nothing until the
    // flag is cleared.
    armTimer();
}

// With reminders due in 10 seconds and in 5 minutes the wait is 10 seconds; with the later one
// alone it is maxWaitMs. The cap also keeps the cast to int in range and lets a changed system
// clock be noticed within about a minute. Starting a running timer replaces its earlier wait.
void DBusNotifier::armTimer()
{
    const QDateTime now = Clock::current().now();
    qint64 wait = maxWaitMs;
    // Reminders due already wait for the service's answer or its appearance, or for the
    // next minute's try.
    for (const Entry &entry : std::as_const(m_queue)) {
        const QDateTime due = dueDate(entry);
        // Strictly later than now, the counterpart of the <= in deliverDue(); an overdue entry
        // would give a zero or negative wait.
        if (due.isValid() && due > now)
            wait = qMin(wait, now.msecsTo(due));
    }
    m_timer.start(int(wait));
}

void DBusNotifier::send(const Entry &entry)
{
    const UserNotification &notification = entry.notification;
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, servicePath, serviceName,
                                                       QStringLiteral("Notify"));
    // Actions go as pairs of key and label, so the list must keep an even length.
    const QStringList actions = notification.showsButtons
                                    ? QStringList{QStringLiteral("default"), tr("Show")}
                                    : QStringList();
    // The desktop entry names the program and its icon, whose name is the entry's.
    const QString desktopEntry = QGuiApplication::desktopFileName();
    QVariantMap hints{{QStringLiteral("sound-name"), QStringLiteral("message-new-instant")}};
    if (!desktopEntry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), desktopEntry);
    // Empty lines are dropped so that a missing subtitle or text leaves no stray line break in the
    // body.
    QStringList lines{notification.subtitle, notification.informativeText};
    lines.removeAll(QString());
    const QString body = lines.join(QLatin1Char('\n'));
    // The service expects these arguments in this order and with these types, hence the explicit
    // casts. The 0 replaces no earlier notification, and -1 leaves the display time to the
    // service.
    call << QCoreApplication::applicationName() << uint(0) << desktopEntry << notification.title
         << body << actions << hints << int(-1);
    // Marked before the call goes out, as the timer or a newly scheduled reminder can run
    // deliverDue() again before the answer comes.
    m_sending.insert(notification.identifier);
    auto *watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call), this);
    // The notification and its due date are captured by value: the entry lives in m_queue, which
    // may change before the answer. The watcher is deleted later because this runs inside its own
    // signal.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, notification, due = dueDate(entry)](QDBusPendingCallWatcher *finished) {
                const QDBusPendingReply<uint> reply = *finished;
                if (reply.isError())
                    refused(notification.identifier, reply.error());
                else
                    accepted(notification, due, reply.value());
                finished->deleteLater();
            });
}

void DBusNotifier::accepted(const UserNotification &notification, const QDateTime &due,
                            uint serverID)
{
    const QString &identifier = notification.identifier;
    m_sending.remove(identifier);
    // Keeps one delivered record per identifier when a repeating reminder is sent again.
    removeDeliveredNotification(identifier);
    m_delivered.append(notification);
    m_shown.insert(serverID, identifier);
    // The queue moves on from the date that was sent; one removed or rescheduled meanwhile
    // stays as it now is.
    const QDateTime now = Clock::current().now();
    for (qsizetype i = 0; i < m_queue.size(); ++i) {
        Entry &entry = m_queue[i];
        // The date is compared as well as the identifier, so a reminder replaced under the same
        // identifier with another date is not advanced by the answer to the old one.
        if (entry.notification.identifier != identifier || dueDate(entry) != due)
            continue;
        // One-time reminders must leave here: their due date does not depend on the count, so the
        // loop below would not end for them.
        if (entry.notification.repeatMonths <= 0) {
            m_queue.removeAt(i);
        } else {
            // Skips the dates missed meanwhile. A monthly reminder first due on 10 January and
            // accepted on 15 March goes from 0 to 3, making 10 April the next date, so February
            // and March are not sent separately.
            while (dueDate(entry) <= now)
                ++entry.delivered;
        }
        writeQueue();
        break;
    }
    // The wait set earlier passed over this entry as overdue; its new date may now be the nearest.
    armTimer();
    emit notificationSent(identifier);
}

void DBusNotifier::refused(const QString &identifier, const QDBusError &error)
{
    // The entry itself is still in m_queue, so lifting this mark is enough for a later pass to
    // send it again.
    m_sending.remove(identifier);
    qWarning().noquote() << "Reminder not shown, kept for later:" << error.message();
    // Without a service, the next try is when its name appears on the bus; any other failure
    // is tried again with the timer.
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::NoServer:
    case QDBusError::Disconnected:
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        m_serviceMissing = true;
        break;
    default:
        break;
    }
}

// An unknown id is normal: the signal may concern another program's notification, or be the second
// one for a reminder that was clicked and then closed. The queue is untouched, so a repeating
// reminder keeps its next date.
void DBusNotifier::forgetServerID(uint serverID)
{
    const auto found = m_shown.constFind(serverID);
    if (found == m_shown.constEnd())
        return;
    // Done before the erase, because the identifier passed here is stored in the hash item being
    // erased.
    removeDeliveredNotification(*found);
    m_shown.erase(found);
}

void DBusNotifier::actionInvoked(uint serverID, const QString &)
{
    forgetServerID(serverID);
}

void DBusNotifier::notificationClosed(uint serverID, uint)
{
    forgetServerID(serverID);
}

void DBusNotifier::readQueue()
{
    QFile file(m_queuePath);
    if (!file.exists())
        return;
    QJsonParseError error{};
    const QJsonDocument document = file.open(QIODevice::ReadOnly)
                                       ? QJsonDocument::fromJson(file.readAll(), &error)
                                       : QJsonDocument();
    file.close();
    // A file that could not be opened ends here too, as its document is empty.
    if (!document.isObject()) {
        // Kept aside rather than written over by the next change.
        qWarning().noquote() << "Unreadable reminder queue kept aside:" << m_queuePath;
        // QFile::rename() does not overwrite, so an older copy set aside must go first; the latest
        // one is kept.
        QFile::remove(m_queuePath + QStringLiteral(".unreadable"));
        QFile::rename(m_queuePath, m_queuePath + QStringLiteral(".unreadable"));
        return;
    }
    const QJsonArray reminders = document.object().value(queueKey).toArray();
    // A file without a layout number reads as 0 and so counts as earlier.
    const bool earlierLayout = document.object().value(layoutKey).toInt() < queueLayout;
    for (const QJsonValue &value : reminders) {
        const QJsonObject object = value.toObject();
        Entry entry{fromJson(object), qMax(0, object.value(QStringLiteral("delivered")).toInt())};
        if (earlierLayout)
            retitleEarlierReminder(entry.notification);
        // An element that is not an object reads as an empty one and is dropped here for its empty
        // identifier.
        if (!entry.notification.identifier.isEmpty())
            m_queue.append(entry);
    }
    // Written at once so that the file carries the new layout number along with the moved texts.
    // If the write fails, the old file still has both old texts and old number, and the next start
    // converts it again.
    if (earlierLayout && !m_queue.isEmpty())
        writeQueue();
}

// A failed write does not undo the change in memory: the queue stays in force, the error is logged
// and kept for lastWriteError(), and the next change writes the whole queue again.
void DBusNotifier::writeQueue()
{
    QJsonArray reminders;
    for (const Entry &entry : m_queue)
        reminders.append(toJson(entry.notification, entry.delivered));
    QDir().mkpath(QFileInfo(m_queuePath).absolutePath());
    const std::optional<QString> error = AtomicFile::write(
        m_queuePath,
        QJsonDocument(QJsonObject{{queueKey, reminders}, {layoutKey, queueLayout}}).toJson());
    m_lastWriteError = error.value_or(QString());
    if (error)
        qWarning().noquote() << "Reminder queue not written:" << *error;
}
