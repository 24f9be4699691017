/*
 * Checks that system reminders stay in step with the events they belong to. The fixture puts a
 * fake notifier in place and adds events to the store; the tests call
 * scheduleSystemNotificationForItem themselves and read back what the fake holds. A reminder
 * carries its event's ID, which ties it to that event when it is rescheduled, deleted or checked
 * for orphans.
 */
#include "support/StoreFixture.h"

#include "model/EventReminders.h"
#include "platform/Notifier.h"
#include "support/ScheduledReminders.h"

namespace {

class EventRemindersTest : public StoreFixture
{
protected:
    std::shared_ptr<ItemEvent> addEvent(const QString &name, const QString &itemID,
                                        bool reminder = true)
    {
        auto event = store().insertNewEvent(name, QString(),
                                            QDateTime(QDate(2030, 5, 3), QTime(14, 45)), itemID);
        event->createNotification = reminder;
        return event;
    }

    QStringList scheduledIDs() const { return scheduledReminderIDs(m_notifier); }

    FakeNotifier m_notifier;
    // Must stay below m_notifier: members are destroyed in reverse order, so the fake outlives the
    // object that was given it.
    ScopedNotifier m_scoped{m_notifier};
};

} // namespace

TEST_F(EventRemindersTest, ReminderCarriesTheEventAndRepeatsByPeriod)
{
    const auto event = addEvent(QStringLiteral("Service the boiler"), QStringLiteral("ITEM"));
    event->scheduleSystemNotificationForItem(QStringLiteral("Boiler"));
    ASSERT_EQ(m_notifier.scheduledNotifications().size(), 1);
    const UserNotification shown = m_notifier.scheduledNotifications().first();
    EXPECT_EQ(shown.identifier, event->ID);
    // Titled by the event, the item below it.
    EXPECT_EQ(shown.title, QStringLiteral("Service the boiler"));
    EXPECT_TRUE(shown.subtitle.isEmpty());
    EXPECT_EQ(shown.informativeText, QStringLiteral("Boiler"));
    EXPECT_EQ(shown.deliveryDate, event->date);
    EXPECT_TRUE(shown.showsButtons);
    EXPECT_EQ(shown.repeatMonths, 0);

    event->repeats = true;
    // With repeats on, the period code picks the interval: 1 gives 12 months, 3 gives 3. Code 7
    // gives 0, the same value as for an event that does not repeat.
    const struct
    {
        int period;
        int months;
    } periods[] = {{0, 1}, {1, 12}, {2, 6}, {3, 3}, {7, 0}};
    for (const auto &p : periods) {
        event->repeatPeriod = p.period;
        event->scheduleSystemNotificationForItem(QString());
        // Rescheduling replaces: still one reminder for the event.
        ASSERT_EQ(m_notifier.scheduledNotifications().size(), 1) << p.period;
        EXPECT_EQ(m_notifier.scheduledNotifications().first().repeatMonths, p.months) << p.period;
    }

    // The scheduling call also withdraws: with the flag off it removes the reminder left by the
    // last loop pass.
    event->createNotification = false;
    event->scheduleSystemNotificationForItem(QString());
    EXPECT_TRUE(m_notifier.scheduledNotifications().isEmpty());
}

TEST_F(EventRemindersTest, EveryWayOutOfTheStoreDropsTheReminder)
{
    const auto lamp = store().insertNewItem(QStringLiteral("Lamp"), QString());
    const auto chair = store().insertNewItem(QStringLiteral("Chair"), QString());
    const auto single = addEvent(QStringLiteral("Single"), chair->ID);
    const auto lampA = addEvent(QStringLiteral("Lamp A"), lamp->ID);
    const auto lampB = addEvent(QStringLiteral("Lamp B"), lamp->ID);
    const auto kept = addEvent(QStringLiteral("Kept"), chair->ID);
    for (const auto &event : {single, lampA, lampB, kept})
        event->scheduleSystemNotificationForItem(QString());
    ASSERT_EQ(scheduledIDs().size(), 4);

    // The list compared is in the order of scheduling, so the three that remain must also keep
    // their places.
    store().deleteEvent(single);
    EXPECT_EQ(scheduledIDs(), QStringList({lampA->ID, lampB->ID, kept->ID}));

    // Deleting an item takes the reminders of both its events with it, 3 down to 1; kept survives
    // because it belongs to the chair.
    store().deleteInventoryItem(lamp);
    EXPECT_EQ(scheduledIDs(), QStringList({kept->ID}));

    (void)store().deleteAllRecords(); // the reminders are tested here, not the save
    EXPECT_TRUE(scheduledIDs().isEmpty());
}

TEST_F(EventRemindersTest, OrphanRemindersAreDropped)
{
    const auto event = addEvent(QStringLiteral("Still here"), QStringLiteral("ITEM"));
    event->scheduleSystemNotificationForItem(QString());
    // The values fill UserNotification by position, the first being the identifier. No event added
    // here has the ID GONE.
    m_notifier.scheduleNotification({QStringLiteral("GONE"), {}, {}, {}, {}, 0, true, 0, {}, {}});
    EventReminders::removeOrphans(store());
    EXPECT_EQ(scheduledIDs(), QStringList({event->ID}));
}
