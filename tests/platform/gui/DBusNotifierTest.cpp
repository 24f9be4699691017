// Reminders through the desktop's notification service, on a bus of the test's own.
#include "platform/gui/PrivateBus.h"

#include "platform/Clock.h"
#include "platform/gui/DBusNotifier.h"

#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>

#include <memory>

namespace {

// The desktop's notification service as far as reminders use it: records every Notify and
// answers with a new id; the test makes it emit the service's signals.
class FakeNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // The members stand in the order of the parameters of Notify, which fills this struct by
    // position; moving one here without the other would mix up values of the same type.
    struct Call
    {
        QString appName;
        uint replacesID;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout;
    };

    // The object is registered before the name: a client that waits for the name may call as soon
    // as it appears, and the object has to answer by then.
    explicit FakeNotificationServer(const QDBusConnection &connection) : m_connection(connection)
    {
        m_connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                    QDBusConnection::ExportAllSlots);
        m_connection.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }
    // Giving up the name is what a notifier sees as the service going away; tests reset m_server
    // to run without one.
    ~FakeNotificationServer() override
    {
        m_connection.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        m_connection.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    }

    QList<Call> calls;

    // Both arguments go into the list as uint, so the signal carries unsigned integers on the bus;
    // a plain int would change its signature.
    void emitClosed(uint id, uint reason) { emitSignal("NotificationClosed", {id, reason}); }
    void emitAction(uint id, const QString &key) { emitSignal("ActionInvoked", {id, key}); }

public slots:
    // QtDBus derives the call's signature from these parameter types and sends the return value
    // back as the reply, so the types and their order are part of the protocol.
    uint Notify(const QString &appName, uint replacesID, const QString &appIcon,
                const QString &summary, const QString &body, const QStringList &actions,
                const QVariantMap &hints, int expireTimeout)
    {
        calls.append({appName, replacesID, appIcon, summary, body, actions, hints, expireTimeout});
        // The size is taken after the append, so the first call gets 101 and the second 102. The
        // tests name 101 for the first reminder, and a new server begins at 101 again.
        return uint(calls.size()) + 100;
    }

private:
    void emitSignal(const char *name, const QVariantList &arguments)
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QLatin1String(name));
        signal.setArguments(arguments);
        m_connection.send(signal);
    }

    QDBusConnection m_connection;
};

// Local time on the full hour, 10:00 unless told otherwise.
QDateTime at(int y, int m, int d, int hour = 10)
{
    return QDateTime(QDate(y, m, d), QTime(hour, 0));
}

class DBusNotifierTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.isRunning()) << "dbus-daemon did not start";
        // The counter gives each connection a name of its own: the server takes server-1, the
        // first notifier client-2, and one started after a restart client-3.
        m_server = std::make_unique<FakeNotificationServer>(
            m_bus.connect(QStringLiteral("server-%1").arg(++m_connections)));
    }

    // Starts a notifier on the test's queue file; calling it again after the former one is gone
    // plays a restart. The spy is replaced each time, so expectAccepted counts from zero for the
    // newest notifier, while expectCalls goes on counting for the server.
    std::unique_ptr<DBusNotifier> start()
    {
        auto notifier = std::make_unique<DBusNotifier>(
            m_queue, m_bus.connect(QStringLiteral("client-%1").arg(++m_connections)));
        // The spy is in place before the start, since a start sends what is overdue and its
        // acceptance must not be missed.
        m_accepted = std::make_unique<QSignalSpy>(notifier.get(), &DBusNotifier::notificationSent);
        notifier->start();
        return notifier;
    }
    // Waits until the running notifier has heard the service accept `count` reminders.
    void expectAccepted(qsizetype count)
    {
        // The server records a call before its reply gets back to the notifier, so a test that
        // goes on from the state after delivery waits here too, not just in expectCalls. Waiting
        // runs the event loop that both sides need.
        QTRY_COMPARE_WITH_TIMEOUT(m_accepted->size(), count, 5000);
    }

    // Everything but the date and the repeat is fixed, so tests can compare whole reminders. The
    // identifier is the same each time; a test that must tell two apart sets another.
    static UserNotification reminder(const QDateTime &date, int repeatMonths = 0)
    {
        return {QStringLiteral("EVENT-1"),
                QStringLiteral("Tune the piano"),
                QString(),
                QStringLiteral("Piano"),
                date,
                repeatMonths,
                true,
                0,
                QTime(),
                QString()};
    }

    // Waits until the server has taken `count` calls in all.
    void expectCalls(qsizetype count)
    {
        QTRY_COMPARE_WITH_TIMEOUT(m_server->calls.size(), count, 5000);
        // Nothing further follows.
        QTest::qWait(50);
        // The second look catches a surplus call. With a count of 0 the first comparison passes at
        // once, so the wait and this line are what show that nothing was sent.
        EXPECT_EQ(m_server->calls.size(), count);
    }

    // Members are destroyed in reverse order: the bus, declared first, outlives the server that
    // unregisters itself from it.
    PrivateBus m_bus;
    QTemporaryDir m_dir;
    // The config folder is not made here, so a notifier's first write has to make it.
    QString m_queue = m_dir.filePath(QStringLiteral("config/reminders.json"));
    std::unique_ptr<FakeNotificationServer> m_server;
    std::unique_ptr<QSignalSpy> m_accepted;
    // The clock stands at 10:00 on 1 January 2030: a reminder for 31 December 2029 is overdue from
    // the outset, later ones wait until a test moves the clock. It is declared before the
    // ScopedClock that refers to it.
    FakeClock m_clock{at(2030, 1, 1)};
    ScopedClock m_scopedClock{m_clock};
    int m_connections = 0;
};

} // namespace

TEST_F(DBusNotifierTest, SendsTheReminderAsTheServiceExpects)
{
    // The desktop file name belongs to the whole application, so it is put back below for the
    // tests that follow.
    const QString entry = QGuiApplication::desktopFileName();
    QGuiApplication::setDesktopFileName(QStringLiteral("stowbook"));
    auto notifier = start();
    EXPECT_TRUE(notifier->isAvailable());
    notifier->scheduleNotification(reminder(at(2030, 1, 2)));
    EXPECT_EQ(notifier->scheduledNotifications().size(), 1);
    // At most a minute's sleep, whenever the next reminder is due.
    EXPECT_TRUE(notifier->timer()->isActive());
    // The reminder is a day away, 86,400,000 ms, so an interval within the limit shows that the
    // wait is capped rather than taken from the due date.
    EXPECT_LE(notifier->timer()->interval(), DBusNotifier::maxWaitMs);
    expectCalls(0);

    m_clock.setNow(at(2030, 1, 2));
    // Moving the fake clock does not make the real timer fire, so the test asks for the delivery
    // itself.
    notifier->deliverDue();
    expectCalls(1);
    expectAccepted(1);
    const FakeNotificationServer::Call call = m_server->calls.first();
    EXPECT_EQ(call.replacesID, 0u);
    EXPECT_EQ(call.summary, QStringLiteral("Tune the piano"));
    EXPECT_EQ(call.body, QStringLiteral("Piano"));
    // Actions come in pairs of key and label; "default" is the key that comes back when the
    // reminder is clicked.
    EXPECT_EQ(call.actions, QStringList({QStringLiteral("default"), QStringLiteral("Show")}));
    EXPECT_TRUE(call.hints.contains(QStringLiteral("sound-name")));
    // The desktop shows whose reminder it is, with the program's icon.
    EXPECT_EQ(call.appIcon, QStringLiteral("stowbook"));
    EXPECT_EQ(call.hints.value(QStringLiteral("desktop-entry")).toString(),
              QStringLiteral("stowbook"));
    QGuiApplication::setDesktopFileName(entry);
    EXPECT_EQ(call.expireTimeout, -1);
    // A one-off reminder is done once sent, and shown until the service closes it.
    EXPECT_TRUE(notifier->scheduledNotifications().isEmpty());
    ASSERT_EQ(notifier->deliveredNotifications().size(), 1);
    // Told again until the service's reply with its id has arrived.
    QTRY_VERIFY((m_server->emitClosed(101, 2), notifier->deliveredNotifications().isEmpty()));
}

TEST_F(DBusNotifierTest, ClickedReminderLeavesTheDeliveredList)
{
    auto notifier = start();
    // Already overdue, so a started notifier sends it without a call to deliverDue.
    notifier->scheduleNotification(reminder(at(2029, 12, 31)));
    expectCalls(1);
    expectAccepted(1);
    ASSERT_EQ(notifier->deliveredNotifications().size(), 1);
    // The comma expression sends the click again at each poll, in case the notifier does not know
    // id 101 yet.
    QTRY_VERIFY((m_server->emitAction(101, QStringLiteral("default")),
                 notifier->deliveredNotifications().isEmpty()));
}

TEST_F(DBusNotifierTest, QueueSurvivesARestartAndRemovalsAreKept)
{
    {
        auto notifier = start();
        notifier->scheduleNotification(reminder(at(2030, 1, 31), 1));
        UserNotification other = reminder(at(2030, 3, 1));
        other.identifier = QStringLiteral("EVENT-2");
        notifier->scheduleNotification(other);
        notifier->removeScheduledNotification(QStringLiteral("EVENT-2"));
        // Many at once, as deleting many items does: the first of each identifier goes.
        for (const char *identifier : {"EVENT-3", "EVENT-4", "EVENT-3"}) {
            other.identifier = QString::fromLatin1(identifier);
            notifier->scheduleNotification(other);
        }
        // EVENT-3 is queued twice but named once, so its second entry stays; EVENT-9 was never
        // queued and must do no harm.
        notifier->removeScheduledNotifications(
            {QStringLiteral("EVENT-3"), QStringLiteral("EVENT-4"), QStringLiteral("EVENT-9")});
        EXPECT_TRUE(notifier->lastWriteError().isNull());
    }
    auto notifier = start();
    // Left are EVENT-1 and the second EVENT-3, in the order they were queued. The block above
    // ended the first notifier, so this is read from the file.
    ASSERT_EQ(notifier->scheduledNotifications().size(), 2);
    EXPECT_EQ(notifier->scheduledNotifications().first(), reminder(at(2030, 1, 31), 1));
    EXPECT_EQ(notifier->scheduledNotifications().last().identifier, QStringLiteral("EVENT-3"));
    expectCalls(0);
}

TEST_F(DBusNotifierTest, AQueuedReminderOfAnEarlierVersionIsTitledByItsEvent)
{
    // Queued under the program's name, the item's and the event's below it.
    QDir().mkpath(QFileInfo(m_queue).absolutePath());
    QFile file(m_queue);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"reminders": [{"identifier": "EVENT-1", "title": "Pellwick Stowbook",
        "subtitle": "Piano", "informativeText": "Tune the piano", "deliveryDate": )" +
               QByteArray::number(at(2030, 1, 2).toMSecsSinceEpoch()) +
               R"(, "repeatMonths": 0, "showsButtons": true, "delivered": 0}]})");
    file.close();
    {
        auto notifier = start();
        ASSERT_EQ(notifier->scheduledNotifications().size(), 1);
        // Comparing the whole value shows that the old informativeText has become the title and
        // the old subtitle the text below it, and that fields missing in the file take the values
        // reminder() gives them.
        EXPECT_EQ(notifier->scheduledNotifications().first(), reminder(at(2030, 1, 2)));
        m_clock.setNow(at(2030, 1, 2));
        notifier->deliverDue();
        expectCalls(1);
        EXPECT_EQ(m_server->calls.first().summary, QStringLiteral("Tune the piano"));
        EXPECT_EQ(m_server->calls.first().body, QStringLiteral("Piano"));
        expectAccepted(1);
    }
    // Rewritten once: a reminder of the new kind is taken as it stands.
    m_clock.setNow(at(2030, 1, 1));
    auto notifier = start();
    notifier->scheduleNotification(reminder(at(2030, 1, 3)));
    notifier.reset();
    // The former notifier is gone before this one reads the file. A list of one also shows that
    // the reminder sent above was not queued again.
    EXPECT_EQ(start()->scheduledNotifications(), QList<UserNotification>{reminder(at(2030, 1, 3))});
}

TEST_F(DBusNotifierTest, MissedReminderIsSentOnceAndRepeatsWithoutDrift)
{
    // The temporary notifier ends with this statement and leaves just the queue file behind.
    start()->scheduleNotification(reminder(at(2030, 1, 31), 1));
    // Closed over three dates: one reminder at the next start.
    m_clock.setNow(at(2030, 4, 15));
    auto notifier = start();
    // 31 January, 28 February and 31 March have all passed by 15 April, yet one call is expected,
    // not three.
    expectCalls(1);
    expectAccepted(1);
    ASSERT_EQ(notifier->scheduledNotifications().size(), 1);

    // Counted from the first date: April 30, then May 31, not May 30.
    m_clock.setNow(at(2030, 4, 30));
    notifier->deliverDue();
    expectCalls(2);
    expectAccepted(2);
    m_clock.setNow(at(2030, 5, 30));
    notifier->deliverDue();
    // Adding a month to 30 April would make the reminder due today; counting from 31 January makes
    // it 31 May, so the count stays at 2.
    expectCalls(2);
    m_clock.setNow(at(2030, 5, 31));
    notifier->deliverDue();
    expectCalls(3);
}

TEST_F(DBusNotifierTest, RepeatsFallOnTheSeriesDayAndTimeAfterAShortMonth)
{
    // The pending instance is cut to 29 February; the series runs on the 31st at 09:30.
    UserNotification capped = reminder(QDateTime(QDate(2032, 2, 29), QTime(9, 30)), 1);
    // The delivery date alone would make the series run on the 29th, so the day and time it really
    // falls on are carried separately.
    capped.repeatDay = 31;
    capped.repeatTime = QTime(9, 30);
    start()->scheduleNotification(capped);
    m_clock.setNow(at(2032, 2, 29, 12));
    // Read back from the queue file.
    auto notifier = start();
    ASSERT_EQ(notifier->scheduledNotifications().size(), 1);
    // No event loop has run since the start, so the due instance still stands in the list; after
    // the waits below it may have moved on to 31 March.
    EXPECT_EQ(notifier->scheduledNotifications().first(), capped);
    expectCalls(1);
    expectAccepted(1);
    m_clock.setNow(QDateTime(QDate(2032, 3, 31), QTime(9, 29)));
    notifier->deliverDue();
    // One minute early: the next instance is due on 31 March at 09:30, neither on the 29th nor at
    // the hour of the last delivery.
    expectCalls(1);
    m_clock.setNow(QDateTime(QDate(2032, 3, 31), QTime(9, 30)));
    notifier->deliverDue();
    expectCalls(2);
}

TEST_F(DBusNotifierTest, WithoutTheServiceItSaysSo)
{
    m_server.reset();
    auto notifier = start();
    EXPECT_FALSE(notifier->isAvailable());
    // Kept nonetheless, for when a service is there.
    notifier->scheduleNotification(reminder(at(2030, 2, 1)));
    EXPECT_EQ(notifier->scheduledNotifications().size(), 1);
}

TEST_F(DBusNotifierTest, NothingIsSentBeforeStart)
{
    // Built directly, because the start() helper would start it at once; it has no spy, so just
    // the server's calls are checked.
    DBusNotifier notifier(m_queue, m_bus.connect(QStringLiteral("client-quiet")));
    notifier.scheduleNotification(reminder(at(2029, 12, 31)));
    expectCalls(0);
    notifier.start();
    expectCalls(1);
}

// At login the program may start before the desktop's notification service.
TEST_F(DBusNotifierTest, AReminderDueWithoutAServiceIsShownOnceWhenTheServiceAppears)
{
    m_server.reset();
    {
        auto notifier = start();
        notifier->scheduleNotification(reminder(at(2029, 12, 31)));
        // That no service answers is learnt through the event loop, so the state is waited for.
        // The reminder must then still be queued and not count as delivered.
        QTRY_VERIFY_WITH_TIMEOUT(notifier->waitsForService(), 5000);
        EXPECT_EQ(notifier->scheduledNotifications().size(), 1);
        EXPECT_TRUE(notifier->deliveredNotifications().isEmpty());
        EXPECT_TRUE(m_accepted->isEmpty());
    }
    // Still due at the next start, and still waiting.
    auto notifier = start();
    QTRY_VERIFY_WITH_TIMEOUT(notifier->waitsForService(), 5000);
    EXPECT_EQ(notifier->scheduledNotifications().size(), 1);

    // The service takes its name on the bus.
    const QDBusConnection observer = m_bus.connect(QStringLiteral("observer"));
    // The watcher has its own connection and is set up before the server, so the name's appearance
    // cannot slip by unseen.
    QDBusServiceWatcher appearing(QStringLiteral("org.freedesktop.Notifications"), observer,
                                  QDBusServiceWatcher::WatchForRegistration);
    QSignalSpy registered(&appearing, &QDBusServiceWatcher::serviceRegistered);
    m_server = std::make_unique<FakeNotificationServer>(m_bus.connect(QStringLiteral("late")));
    ASSERT_TRUE(registered.wait(5000));
    // The late server starts with an empty list, so this one call is the reminder held back over
    // both runs.
    expectCalls(1);
    expectAccepted(1);
    EXPECT_FALSE(notifier->waitsForService());
    EXPECT_TRUE(notifier->scheduledNotifications().isEmpty());
    EXPECT_EQ(notifier->deliveredNotifications().size(), 1);

    // Delivered is delivered: a restart does not show it again.
    notifier.reset();
    // The old notifier was reset first: a plain assignment would run start() before destroying it,
    // with two notifiers on one queue file for a while.
    notifier = start();
    expectCalls(1);
    EXPECT_TRUE(notifier->scheduledNotifications().isEmpty());
}

TEST_F(DBusNotifierTest, EachDocumentsFolderHasItsOwnQueue)
{
    QTemporaryDir first, second;
    const QString a = DBusNotifier::queuePathFor(first.path());
    const QString b = DBusNotifier::queuePathFor(second.path());
    EXPECT_NE(a, b);
    // The same folder spelled differently must lead to the same queue, or its reminders would seem
    // lost.
    EXPECT_EQ(DBusNotifier::queuePathFor(first.path() + QStringLiteral("/.")), a);
    EXPECT_EQ(QFileInfo(a).absolutePath(),
              QDir(qEnvironmentVariable("STOWBOOK_CONFIG")).absolutePath());

    // The shared queue of an earlier version goes to the first folder that starts.
    const QString shared = QFileInfo(a).absoluteDir().filePath(QStringLiteral("reminders.json"));
    // Neither folder may have a queue of its own when the shared one is offered.
    QFile::remove(a);
    QFile::remove(b);
    QDir().mkpath(QFileInfo(shared).absolutePath());
    {
        QFile file(shared);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"reminders": []})");
    }
    // Asking for the path has a side effect: the shared file becomes this folder's queue. It is
    // moved, not copied, so the second folder cannot send the same reminders again.
    const QString taken = DBusNotifier::queuePathFor(first.path());
    EXPECT_TRUE(QFile::exists(taken));
    EXPECT_FALSE(QFile::exists(shared));
    EXPECT_FALSE(QFile::exists(DBusNotifier::queuePathFor(second.path())));
    // The queue lies in the configuration folder, not in the temporary ones, so it is removed by
    // hand.
    QFile::remove(taken);
}

#include "DBusNotifierTest.moc"
