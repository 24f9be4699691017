// The events tab: acknowledging, the editor it opens, and deletes that take the reminder.
#include "records/RecordTabFixture.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/Notifier.h"
#include "records/EventCell.h"
#include "records/EventEditor.h"
#include "records/EventsTab.h"
#include "records/RecordTableModel.h"
#include "widgets/AlertPopover.h"
#include "widgets/ConfirmationDialog.h"
#include "widgets/Popover.h"
#include "widgets/TableView.h"
#include "widgets/TitleBarButton.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>

namespace {

// Exercises the events tab with real clicks and handler calls, and checks the model, a fake
// notifier and the cells the tab draws. Events are put straight into the store before a tab is
// shown, and reminders exist only where a test schedules them itself. Changes made through the tab
// reach the dashboard as a notification that the fixture counts, and waitForChange() waits for
// that count to grow.
class EventsTabTest : public RecordTabFixture
{
protected:
    void SetUp() override
    {
        RecordTabFixture::SetUp();
        // Only the number of notifications matters here, so the sender is ignored.
        NotificationCenter::defaultCenter().addObserver(
            &m_observer, Notifications::DashboardEventChange,
            [this](const Notification &) { ++m_dashboardChanges; });
    }
    void TearDown() override
    {
        // The handler writes to a member through this, so it is removed before the fixture goes.
        NotificationCenter::defaultCenter().removeObserver(&m_observer);
        RecordTabFixture::TearDown();
    }

    // Setting createNotification only flags the event. A test that needs a reminder in the
    // notifier has to call scheduleSystemNotificationForItem() as well.
    std::shared_ptr<ItemEvent> event(const QString &name, const QDateTime &date, bool repeats,
                                     int period = 0, bool reminder = false)
    {
        auto e = store().insertNewEvent(name, QString(), date, item->ID);
        e->repeats = repeats;
        e->repeatPeriod = period;
        e->createNotification = reminder;
        return e;
    }
    // A left click on the acknowledge button of `row`, as a user makes it.
    void clickAck(EventsTab &tab, int row)
    {
        // visualRect() gives viewport coordinates, so the click goes to the viewport and not to
        // the table itself. The tab must have been shown, or the cell has no usable geometry.
        const QRect cell = tab.table()->visualRect(tab.model()->index(row, 0));
        const QPoint at = EventCell::ackButtonRect(cell).center();
        QTest::mouseClick(tab.table()->viewport(), Qt::LeftButton, {}, at);
    }
    static void selectRow(RecordTab &tab, int row)
    {
        tab.table()->selectionModel()->select(tab.model()->index(row, 0),
                                              QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
    }
    // Presses OK in the tab's confirmation whether or not its popover is open. The delete test
    // relies on this for a tab that never asked for a delete.
    static void confirm(RecordTab &tab)
    {
        qobject_cast<ConfirmationDialog *>(tab.deletePopover()->contentWidget())->okButtonClick();
    }
    // Takes the count that has to be exceeded: 0 waits for the first change, 1 for the second.
    void waitForChange(int before) { QTRY_VERIFY(m_dashboardChanges > before); }

    FakeNotifier m_notifier;
    // Declared after the fake it installs, so it is destroyed before it.
    ScopedNotifier m_scopedNotifier{m_notifier};
    QObject m_observer;
    int m_dashboardChanges = 0;
};

} // namespace

TEST_F(EventsTabTest, AcknowledgingMovesARepeatingEventAndItsReminder)
{
    const auto monthly = event(QStringLiteral("Service"),
                               QDateTime(QDate(2024, 3, 31), QTime(9, 30)), true, 0, true);
    // Schedules the March reminder, so the test shows that acknowledging replaces it: one reminder
    // must remain, now for April.
    monthly->scheduleSystemNotificationForItem(item->Name.toString());
    EventsTab tab;
    show(tab);
    ASSERT_EQ(tab.model()->rowCount(), 1);
    clickAck(tab, 0);
    // April has no 31st; the time of day stays.
    const QDateTime april(QDate(2024, 4, 30), QTime(9, 30));
    EXPECT_EQ(monthly->date, april);
    EXPECT_EQ(monthly->nextDate, monthly->date);
    EXPECT_FALSE(monthly->acked);
    ASSERT_EQ(m_notifier.scheduledNotifications().size(), 1);
    const UserNotification reminder = m_notifier.scheduledNotifications().first();
    EXPECT_EQ(reminder.deliveryDate, april);
    // The reminder keeps the series' 31st although this instance falls on the 30th; otherwise
    // May's would come a day early.
    EXPECT_EQ(reminder.repeatDay, 31);
    EXPECT_EQ(reminder.repeatTime, QTime(9, 30));
    EXPECT_EQ(reminder.informativeText, QStringLiteral("Piano"));
    EXPECT_EQ(reminder.repeatMonths, 1);
    // The dashboard notification may arrive later than the changes checked above, so it is waited
    // for.
    waitForChange(0);
}

TEST_F(EventsTabTest, AcknowledgingAOneOffEventFlipsItTwice)
{
    const QDateTime date(QDate(2030, 5, 3), QTime(9, 30));
    const auto oneOff = event(QStringLiteral("Inspection"), date, false);
    EventsTab tab;
    show(tab);
    auto *delegate = static_cast<EventCellDelegate *>(tab.cellDelegate());
    clickAck(tab, 0);
    EXPECT_TRUE(oneOff->acked);
    // The delegate fills one cell object from the given index, so it has to be filled again after
    // each click before its images are read.
    delegate->fillCell(tab.model()->index(0, 0));
    EXPECT_EQ(delegate->eventCell().ackButton.imageName, QStringLiteral("Check_ON"));
    EXPECT_EQ(delegate->eventCell().calendarView.imageName, QStringLiteral("KSCalendar3_OFF"));
    // The first change has to arrive before the second click, so that waitForChange(1) below
    // really waits for the second.
    waitForChange(0);
    clickAck(tab, 0);
    EXPECT_FALSE(oneOff->acked);
    delegate->fillCell(tab.model()->index(0, 0));
    EXPECT_EQ(delegate->eventCell().ackButton.imageName, QStringLiteral("Check_OFF"));
    EXPECT_EQ(delegate->eventCell().calendarView.imageName, QStringLiteral("KSCalendar3"));
    waitForChange(1);
    // Unlike a repeating event, a one-off stays on its day and only its mark changes.
    EXPECT_EQ(oneOff->date, date);
    EXPECT_TRUE(m_notifier.scheduledNotifications().isEmpty());
}

TEST_F(EventsTabTest, FailedSaveAfterAnAcknowledgementIsShown)
{
    event(QStringLiteral("Inspection"), QDate(2030, 5, 3).startOfDay(), false);
    EventsTab tab;
    show(tab);
    // Saving is blocked only after the tab is up, so the acknowledgement's save is the one that
    // fails.
    blockSaving();
    clickAck(tab, 0);
    // The failure may be reported after the click has returned, hence the wait.
    QTRY_VERIFY(tab.alertPopover()->isShown());
    const auto *alert = qobject_cast<AlertPopover *>(tab.alertPopover()->contentWidget());
    EXPECT_FALSE(alert->alertCtl()->text().isEmpty());
}

TEST_F(EventsTabTest, ConfirmedDeleteTakesTheReminderAlong)
{
    const auto doomed =
        event(QStringLiteral("Service"), QDate(2030, 5, 3).startOfDay(), true, 0, true);
    const auto kept =
        event(QStringLiteral("Other"), QDate(2030, 6, 3).startOfDay(), false, 0, true);
    doomed->scheduleSystemNotificationForItem(item->Name.toString());
    kept->scheduleSystemNotificationForItem(item->Name.toString());
    EventsTab tab;
    EventsTab other;
    show(tab);
    // The second tab gets the same item but is not shown and has no delete pending.
    other.setOwner({item->ID, item->Name.toString()});
    // The rows' order is looked up rather than assumed, so the test does not depend on how the tab
    // sorts.
    const int row = tab.model()->recordAt(0) == doomed ? 0 : 1;
    selectRow(tab, row);
    // This only opens the confirmation; both events and both reminders must still be there until
    // OK is pressed.
    tab.deleteHandler(tab.deleteButton());
    ASSERT_TRUE(tab.deletePopover()->isShown());
    // The other tab's confirmation deletes nothing here.
    confirm(other);
    EXPECT_EQ(model().events->size(), 2);
    EXPECT_EQ(m_notifier.scheduledNotifications().size(), 2);
    confirm(tab);
    ASSERT_EQ(model().events->size(), 1);
    EXPECT_EQ(model().events->first(), kept);
    ASSERT_EQ(m_notifier.scheduledNotifications().size(), 1);
    // Reminders are matched by the event's ID, so the other event's reminder has to survive the
    // delete.
    EXPECT_EQ(m_notifier.scheduledNotifications().first().identifier, kept->ID);
    waitForChange(0);
}

TEST_F(EventsTabTest, EditorStaysOpenThroughAForeignSave)
{
    const auto service = event(QStringLiteral("Service"), QDate(2030, 5, 3).startOfDay(), false);
    EventsTab tab;
    show(tab);
    selectRow(tab, 0);
    tab.editClickHandler(tab.editButton());
    ASSERT_TRUE(tab.editPopover() && tab.editPopover()->isShown());
    // The same pointer is used again after the foreign save, so the form must be kept and not
    // rebuilt. It is not touched once the popover has closed.
    EventEditor *editor = tab.editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectRecord(), service);
    EXPECT_EQ(editor->inventoryItemID(), item->ID);
    EXPECT_EQ(editor->inventoryItem()->text(), QStringLiteral("Piano"));
    EXPECT_EQ(editor->categoryNameCtl()->text(), QStringLiteral("Service"));

    // The hourly timer's save reloads the rows and leaves the form alone.
    NotificationCenter::defaultCenter().post(Notifications::EventsSave);
    ASSERT_TRUE(tab.editPopover() && tab.editPopover()->isShown());
    editor->categoryNameCtl()->setText(QStringLiteral("Serviced"));
    editor->saveButtonClick();
    // The editor's own save closes the popover, unlike the foreign one above. editPopover() is
    // null once that is done, which may take a turn of the event loop.
    QTRY_VERIFY(!tab.editPopover());
    EXPECT_EQ(service->name, QStringLiteral("Serviced"));

    // Adding opens an empty form for the tab's item.
    tab.addNewHandler(tab.addButton());
    ASSERT_TRUE(tab.editor());
    EXPECT_EQ(tab.editor()->objectRecord(), nullptr);
    EXPECT_EQ(tab.editor()->inventoryItemID(), item->ID);
    EXPECT_EQ(tab.editor()->titleLabel()->text(), QStringLiteral("Add a new event entry"));
}
