// The shell keeps reminders in step with the data file it reads.
#include "ShellFixture.h"

#include "platform/Notifier.h"
#include "platform/gui/DBusNotifier.h"
#include "support/EnvironmentGuard.h"
#include "support/ScheduledReminders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class ReminderLaunchTest : public ShellFixture
{
protected:
    QStringList scheduledIDs() const { return scheduledReminderIDs(m_notifier); }

    FakeNotifier m_notifier;
    // Declared after m_notifier so that it is destroyed first, while the notifier it refers to
    // still exists.
    ScopedNotifier m_scopedNotifier{m_notifier};
};

} // namespace

TEST_F(ReminderLaunchTest, RemindersOfMissingEventsGoOnceTheDataIsRead)
{
    const auto event = store().insertNewEvent(QStringLiteral("Service"), QString(),
                                              QDate(2030, 5, 3).startOfDay(), QString());
    ASSERT_EQ(store().saveData(false), std::nullopt);
    const QString kept = event->ID;
    m_notifier.scheduleNotification({kept, {}, {}, {}, {}, 0, true, 0, {}, {}});
    m_notifier.scheduleNotification({QStringLiteral("GONE"), {}, {}, {}, {}, 0, true, 0, {}, {}});
    // Empties the store in memory, so the event that keeps its reminder can only come from the
    // data file the launch reads.
    store().appData = std::make_shared<StoreRoot>();

    Application &delegate = launch();
    // A notifier already in place is kept.
    EXPECT_EQ(&Notifier::current(), &m_notifier);
    EXPECT_EQ(scheduledIDs(), QStringList{kept});

    // A restore or import that takes the event away tells the screens; its reminder goes.
    m_notifier.scheduleNotification({QStringLiteral("LATER"), {}, {}, {}, {}, 0, true, 0, {}, {}});
    // The event is still in the store here, so the sweep this post sets off must drop LATER and
    // leave the other reminder alone.
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    EXPECT_EQ(scheduledIDs(), QStringList{kept});
    Q_UNUSED(delegate)
}

namespace {

// The application's own notifier, on a session without a message bus.
class DesktopReminderLaunchTest : public ShellFixture
{
protected:
    // Writes the queue file as an earlier run would have left it, with delivery dates in
    // milliseconds since the epoch. An ASSERT that fails in here returns from this helper only;
    // the calling test goes on.
    static void writeQueue(const QStringList &identifiers)
    {
        QJsonArray reminders;
        for (const QString &identifier : identifiers) {
            reminders.append(
                QJsonObject{{QStringLiteral("identifier"), identifier},
                            {QStringLiteral("deliveryDate"),
                             double(QDate(2040, 1, 1).startOfDay().toMSecsSinceEpoch())},
                            {QStringLiteral("delivered"), 0}});
        }
        const QString path = DBusNotifier::defaultQueuePath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("reminders"), reminders}}).toJson());
    }

    // A D-Bus client that finds no address in the environment may still look for the bus socket
    // under the runtime directory, so both variables are guarded.
    EnvironmentGuard m_noBus{"DBUS_SESSION_BUS_ADDRESS"};
    EnvironmentGuard m_noRuntime{"XDG_RUNTIME_DIR"};
};

} // namespace

TEST_F(DesktopReminderLaunchTest, TheFoldersQueueIsTakenUpOnlyOnceTheDataIsReadAndSwept)
{
    // A notifier already in place would be kept, and the application would then never set up its
    // own.
    ASSERT_FALSE(Notifier::isInstalled());
    const auto event = store().insertNewEvent(QStringLiteral("Service"), QString(),
                                              QDate(2040, 1, 1).startOfDay(), QString());
    ASSERT_EQ(store().saveData(false), std::nullopt);
    writeQueue({event->ID, QStringLiteral("GONE")});
    store().appData = std::make_shared<StoreRoot>();

    // Building the application and starting it are separate steps here, so that the slot is
    // connected before dataLoadStarted can be emitted.
    Application &delegate = makeDelegate();
    bool installedBeforeTheData = false;
    QObject::connect(&delegate, &Application::dataLoadStarted,
                     [&] { installedBeforeTheData = Notifier::isInstalled(); });
    delegate.applicationWillFinishLaunching();
    delegate.applicationDidFinishLaunching();
    // Loading ends after the launch call returns, so the event loop has to run, for up to ten
    // seconds, before the results can be checked.
    ASSERT_TRUE(QTest::qWaitFor([&delegate] { return delegate.isDataLoaded(); }, 10000));

    EXPECT_FALSE(installedBeforeTheData);
    ASSERT_TRUE(Notifier::isInstalled());
    EXPECT_EQ(scheduledReminderIDs(Notifier::current()), QStringList{event->ID});
    // The sweep has to reach the file as well as the list in memory; otherwise a later start
    // reading this queue would find GONE again.
    QFile queue(DBusNotifier::defaultQueuePath());
    ASSERT_TRUE(queue.open(QIODevice::ReadOnly));
    EXPECT_FALSE(queue.readAll().contains("GONE"));
    // Destroying the application must take its notifier down too. The queue file is removed only
    // afterwards, when no installed notifier is left to write it.
    m_delegate.reset();
    EXPECT_FALSE(Notifier::isInstalled());
    QFile::remove(DBusNotifier::defaultQueuePath());
}
