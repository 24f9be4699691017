// The shell keeps reminders in step with the data file it reads.
#include "ShellFixture.h"

#include "platform/Notifier.h"
#include "support/ScheduledReminders.h"

namespace {

class ReminderLaunchTest : public ShellFixture
{
protected:
    QStringList scheduledIDs() const { return scheduledReminderIDs(m_notifier); }

    FakeNotifier m_notifier;
    ScopedNotifier m_scopedNotifier{m_notifier};
};

} // namespace

TEST_F(ReminderLaunchTest, RemindersOfMissingEventsGoOnceTheDataIsRead)
{
    const auto event = store().insertNewEvent(QStringLiteral("Service"), QString(),
                                              QDate(2030, 5, 3).startOfDay(), QString());
    ASSERT_EQ(store().saveData(false), std::nullopt);
    const QString kept = event->ID;
    m_notifier.scheduleNotification({kept, {}, {}, {}, {}, 0, true});
    m_notifier.scheduleNotification({QStringLiteral("GONE"), {}, {}, {}, {}, 0, true});
    store().appData = std::make_shared<KSP_Model>();

    AppDelegate &delegate = launch();
    // A notifier already in place is kept.
    EXPECT_EQ(&Notifier::current(), &m_notifier);
    EXPECT_EQ(scheduledIDs(), QStringList{kept});

    // A restore or import that takes the event away tells the screens; its reminder goes.
    m_notifier.scheduleNotification({QStringLiteral("LATER"), {}, {}, {}, {}, 0, true});
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    EXPECT_EQ(scheduledIDs(), QStringList{kept});
    Q_UNUSED(delegate)
}
