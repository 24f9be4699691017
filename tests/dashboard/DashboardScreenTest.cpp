// The dashboard screen driven through its real widgets: the total line, the value-record bar,
// the delete confirmations, acknowledging, returned loans and a failed save.
#include "EntryFixture.h"

#include "dashboard/DashboardListPane.h"
#include "dashboard/DashboardScreen.h"
#include "dashboard/LineChartScreen.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "support/TypedAmountCases.h"
#include "widgets/AlertPopover.h"
#include "widgets/CommandBar.h"
#include "widgets/DeleteEventDialog.h"
#include "widgets/DeleteMonthlyValuesDialog.h"
#include "widgets/Popover.h"
#include "widgets/SplitViewUtils.h"
#include "widgets/TableView.h"
#include "widgets/TitleBarButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>

namespace {

// Opens a real DashboardScreen over the fixture's store, clicks and types into its widgets, and
// checks both what is shown and what the store holds afterwards. Tests add their entries first and
// then call open(), because the lists are filled from the store as the screen opens; later changes
// reach it through its own handlers or through notifications. SetUp clears the saved settings and
// starts recording the name of each notification posted, and waitFor polls that record. TearDown
// destroys the screen before the fixture it depends on.
class DashboardScreenTest : public EntryFixture
{
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        UserDefaults &defaults = UserDefaults::standard();
        // These settings outlive a test. A day count or a hidden-rows choice left by an earlier
        // one would change which rows the next screen shows.
        for (const char *key : {"warrantyDays", "policyExpireDays", "ackHideName", "loanOverdue"})
            defaults.removeObjectForKey(QLatin1String(key));
        // Saved divider positions would take the place of the defaults that the divider test
        // expects.
        defaults.removeObjectForKey(SplitViewUtils::autosaveKey(QStringLiteral("dash_hsplit_as")));
        defaults.removeObjectForKey(SplitViewUtils::autosaveKey(QStringLiteral("dash_vsplit_as")));
        // The empty name subscribes to every notification, so waitFor can look for any of them.
        NotificationCenter::defaultCenter().addObserver(
            &m_observer, NotificationName(),
            [this](const Notification &n) { m_posted.append(n.name()); });
    }
    void TearDown() override
    {
        // The screen goes first, while the store and clock of the base fixture still exist. The
        // observer goes before the test object does, because its callback captures `this`.
        screen.reset();
        NotificationCenter::defaultCenter().removeObserver(&m_observer);
        EntryFixture::TearDown();
    }
    void open(int height = 900)
    {
        screen = std::make_unique<DashboardScreen>();
        screen->resize(1400, height);
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    }
    static void select(DashboardListPane *pane, int row) { pane->table()->selectRow(row); }
    // Runs the event loop until the name turns up, since a notification may be posted after the
    // call that causes it. The record is not cleared during a test, so a posting from before the
    // call satisfies it too.
    void waitFor(const QString &name) { QTRY_VERIFY(m_posted.contains(name)); }

    // Serves only as the identity under which the callback is registered and removed.
    QObject m_observer;
    QStringList m_posted;
    std::unique_ptr<DashboardScreen> screen;
};

TEST_F(DashboardScreenTest, TotalLineAndDefaultDividers)
{
    auto a = addItem(QStringLiteral("A"), [](InventoryItem &i) { i.purchasePrice = 100.0; });
    auto b = addItem(QStringLiteral("B"), [](InventoryItem &i) {
        i.purchasePrice = 50.0;
        i.archived = true;
    });
    addRecord(2024, 2, {{a, 80.0}, {b, 30.0}});
    open(900);
    // 80 for A plus 30 for B, whose archived state does not matter once a value is recorded. The
    // accessible name carries the plain text, while the label's own text also contains the colour.
    EXPECT_EQ(screen->currentInventoryValue()->accessibleName(),
              QStringLiteral("$110 (for 2 items)"));
    EXPECT_TRUE(screen->currentInventoryValue()->text().contains(QStringLiteral("#FFAA00")));
    // The default depends on the height: 234 at 600 and 300 at 900. The screen was opened at 900,
    // so its horizontal split must start at the second figure.
    EXPECT_EQ(DashboardScreen::defaultUpperDivider(600), 234);
    EXPECT_EQ(DashboardScreen::defaultUpperDivider(900), 300);
    EXPECT_EQ(screen->topVerticalSplit()->sizes().first(), 350);
    EXPECT_EQ(screen->horizontalSplitView()->sizes().first(), 300);
}

TEST_F(DashboardScreenTest, ValueBarFollowsTheSelectionAndEditToggles)
{
    auto a = addItem(QStringLiteral("A"));
    addRecord(2024, 1, {{a, 10.0}});
    addRecord(2024, 2, {{a, 20.0}});
    open();
    EXPECT_TRUE(screen->addButton()->isEnabled());
    EXPECT_FALSE(screen->editButton()->isEnabled());
    EXPECT_FALSE(screen->deleteButton()->isEnabled());
    // Row 1 is the second record of the store's list; table rows and store indexes have to agree
    // for the selection to give the right record.
    select(screen->valuePane(), 1);
    EXPECT_TRUE(screen->editButton()->isEnabled());
    EXPECT_TRUE(screen->deleteButton()->isEnabled());
    EXPECT_EQ(screen->getSelectedKSLogItem(), model().monthlyValues->at(1));

    QTest::mouseClick(screen->editButton(), Qt::LeftButton);
    ASSERT_TRUE(screen->editKSRecordPopover());
    QTRY_VERIFY(screen->editKSRecordPopover()->isShown());
    // A second click on the same button closes the editor, and the screen then no longer returns a
    // popover at all.
    QTest::mouseClick(screen->editButton(), Qt::LeftButton);
    EXPECT_FALSE(screen->editKSRecordPopover());

    screen->valuePane()->table()->clearSelection();
    EXPECT_FALSE(screen->editButton()->isEnabled());
}

TEST_F(DashboardScreenTest, DeletingARecordOnlyOnThisDialogsOk)
{
    auto a = addItem(QStringLiteral("A"), [](InventoryItem &i) { i.purchasePrice = 5.0; });
    addRecord(2024, 3, {{a, 10.0}});
    open();
    select(screen->valuePane(), 0);
    QTest::mouseClick(screen->deleteButton(), Qt::LeftButton);
    // The popover's content is the dialog itself. The same dialog is used again for the second
    // confirmation below, so the pointer has to stay valid after cancelling.
    auto *ask =
        qobject_cast<DeleteMonthlyValuesDialog *>(screen->askDeletePopover()->contentWidget());
    ASSERT_TRUE(ask);
    QTRY_VERIFY(screen->askDeletePopover()->isShown());
    EXPECT_EQ(ask->itemsNameCtl()->text(), QStringLiteral("Mar 2024"));

    // Cancelled here, then another screen's confirmation of the same name: nothing goes.
    ask->cancelButtonClick();
    // This dialog does not belong to the screen; its OK must not be taken as the answer to the
    // question cancelled above.
    DeleteMonthlyValuesDialog other;
    other.okButtonClick();
    EXPECT_EQ(model().monthlyValues->size(), 1);

    QTest::mouseClick(screen->deleteButton(), Qt::LeftButton);
    QTRY_VERIFY(screen->askDeletePopover()->isShown());
    ask->okButtonClick();
    EXPECT_TRUE(model().monthlyValues->isEmpty());
    waitFor(QStringLiteral("dataReFetched"));
    EXPECT_EQ(screen->valuePane()->table()->model()->rowCount(), 0);
    // Without the record the total falls back to the item's purchase price of 5, instead of
    // keeping the recorded 10.
    EXPECT_EQ(screen->totalAssets(), 5.0);
}

TEST_F(DashboardScreenTest, AcknowledgingAndHidingEvents)
{
    auto past = store().insertNewEvent(QStringLiteral("past"), QString(), m_clock.now().addDays(-1),
                                       QString());
    store().insertNewEvent(QStringLiteral("later"), QString(), m_clock.now().addDays(3), QString());
    open();
    ASSERT_EQ(screen->eventsPane()->table()->model()->rowCount(), 2);
    // The handler takes a table row. Events are listed by date, so row 0 is the one from
    // yesterday.
    screen->dashboardAckButtonHandler(0);
    EXPECT_TRUE(past->acked);
    waitFor(QStringLiteral("EventsSave"));

    QTest::mouseClick(screen->hideAckedButton(), Qt::LeftButton);
    EXPECT_TRUE(UserDefaults::standard().boolForKey(QStringLiteral("ackHideName")));
    // Acknowledging alone leaves the event in the list; it disappears only when the button hides
    // acknowledged events.
    ASSERT_EQ(screen->eventsPane()->table()->model()->rowCount(), 1);
    // With "past" hidden, row 0 of the table is "later", while index 0 of the store is still
    // "past". The selection must be resolved through the rows shown, or the deletion below would
    // remove the wrong event.
    select(screen->eventsPane(), 0);
    EXPECT_EQ(screen->getSelectedEvent()->name, QStringLiteral("later"));

    // The row shown is the one deleted, and only on this dialog's OK.
    screen->deleteEventHandler(screen->deleteButtonE());
    // The dialog's OK is the only step that deletes; opening the popover changes nothing in the
    // store.
    auto *ask = qobject_cast<DeleteEventDialog *>(screen->askDeleteEventPopover()->contentWidget());
    QTRY_VERIFY(screen->askDeleteEventPopover()->isShown());
    ask->okButtonClick();
    ASSERT_EQ(model().events->size(), 1);
    EXPECT_EQ(model().events->first(), past);
}

TEST_F(DashboardScreenTest, MarkingALoanReturnedAndAFailedSave)
{
    auto item = addItem(QStringLiteral("Drill"));
    auto loan =
        store().insertNewLoan(QStringLiteral("Ann"), QString(), m_clock.now(), item->ID, 1.0);
    open();
    ASSERT_EQ(screen->loansPane()->table()->model()->rowCount(), 1);
    select(screen->loansPane(), 0);
    // Blocked only after the loan is stored and the screen is open, so that marking the loan is
    // the save that fails.
    blockSaving();
    screen->markAsReturnedFromLoans();
    // The loan stays marked as returned in memory even though it could not be saved. The user is
    // told by an alert with a text, and the list still refreshes and drops the row.
    EXPECT_TRUE(loan->returned);
    QTRY_VERIFY(screen->alertPopover()->isShown());
    auto *alert = qobject_cast<AlertPopover *>(screen->alertPopover()->contentWidget());
    EXPECT_FALSE(alert->alertCtl()->text().isEmpty());
    waitFor(QStringLiteral("LoansUpdated"));
    EXPECT_EQ(screen->loansPane()->table()->model()->rowCount(), 0);
}

TEST_F(DashboardScreenTest, AHiddenDashboardFillsItsListsAsItIsShown)
{
    auto item = addItem(QStringLiteral("Drill"));
    open();
    // The entries are added while the screen is hidden, so the notifications below find it unable
    // to show them.
    screen->hide();
    store().insertNewEvent(QStringLiteral("later"), QString(), m_clock.now().addDays(3), QString());
    store().insertNewLoan(QStringLiteral("Ann"), QString(), m_clock.now(), item->ID, 1.0);
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.post(Notifications::DashboardEventChange);
    center.post(Notifications::LoansUpdated);
    // A hidden screen leaves its lists as they were, although it has been told of both changes.
    EXPECT_EQ(screen->eventsPane()->table()->model()->rowCount(), 0);
    EXPECT_EQ(screen->loansPane()->table()->model()->rowCount(), 0);
    screen->show();
    // Checked straight after show() with no wait: the lists must be filled by the time it returns,
    // not on a later pass of the event loop.
    EXPECT_EQ(screen->eventsPane()->table()->model()->rowCount(), 1);
    EXPECT_EQ(screen->loansPane()->table()->model()->rowCount(), 1);
}

TEST_F(DashboardScreenTest, DayCountsAreReadAsTheSessionWritesThem)
{
    // Set before open(), so that the screen is built under this session as well as typed into.
    const TypedAmounts::ScopedSession german(TypedAmounts::sessions[1]);
    open();
    QLineEdit *warranty = screen->warrantyDaysCtl();
    warranty->setFocus();
    // Selects the old count so that the typed keys replace it instead of being added to it.
    warranty->selectAll();
    QTest::keyClicks(warranty, QStringLiteral("1.000"));
    QTest::keyClick(warranty, Qt::Key_Return);
    // In this session the point groups thousands, so "1.000" is one thousand and not one. The
    // count is taken over when Return is pressed.
    EXPECT_EQ(screen->warrantyDays(), 1000);
    QLineEdit *policies = screen->fldPolicyExpireDays();
    policies->setFocus();
    policies->selectAll();
    QTest::keyClicks(policies, QStringLiteral("45"));
    QTest::keyClick(policies, Qt::Key_Return);
    EXPECT_EQ(screen->policyExpireDays(), 45);
    // No key is dropped as it is typed: a count out of range is refused whole, and said so.
    for (const char *text : {"40000", "2,5", "-1", "12abc"}) {
        // The four texts are a count above the limit, a fraction, a negative number and digits
        // followed by letters. Each stays in the field exactly as typed until Return; then the
        // field goes back to 45 and the stored count is unchanged.
        policies->selectAll();
        QTest::keyClicks(policies, QString::fromUtf8(text));
        EXPECT_EQ(policies->text(), QString::fromUtf8(text));
        QTest::keyClick(policies, Qt::Key_Return);
        EXPECT_EQ(screen->policyExpireDays(), 45) << text;
        EXPECT_EQ(policies->text(), QStringLiteral("45"));
        // The tooltip names the upper limit, written with this session's own thousands separator.
        EXPECT_TRUE(policies->toolTip().contains(QStringLiteral("36.500"))) << text;
    }
}

TEST_F(DashboardScreenTest, CommandBarsFollowTheAppearance)
{
    open();
    for (CommandBar *bar : screen->commandBars()) {
        EXPECT_EQ(bar->noiseOpacity(), 0.03);
        EXPECT_EQ(bar->noiseBlendMode(), NoiseGradientView::MultiplyBlend);
    }
}

} // namespace

namespace {

TEST_F(DashboardScreenTest, TheChartTabHoldsAValueHistoryChartOfItsOwn)
{
    open();
    ASSERT_NE(screen->lineChart(), nullptr);
    // Together with the check of the first tab below, this places the chart inside that tab and
    // not merely somewhere on the screen.
    EXPECT_EQ(screen->lineChart()->parentWidget(), screen->customChartView());
    const auto *tabs = screen->findChild<QTabWidget *>(QStringLiteral("chartMapTabView"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->widget(0), screen->customChartView());
}

} // namespace

namespace {

// In the narrowest main window, with the header texts of a wordier language, the lists keep
// their controls whole: nothing sticks out of its list and no two controls overlap.
TEST_F(DashboardScreenTest, ListsFitTheNarrowestWindowWithWordyHeaders)
{
    open(580);
    // The names are object names, by which findChild looks up the boxes.
    const QList<std::pair<const char *, QString>> wordy = {
        {"hideAckedButton", QStringLiteral("Bestätigte ausblenden")},
        {"fldHideExpiredPolicy", QStringLiteral("Abgelaufene ausblenden")},
        {"showOverdueItemsBtn", QStringLiteral("Nur überfällige")}};
    for (const auto &[name, text] : wordy) {
        auto *box = screen->findChild<QCheckBox *>(QLatin1String(name));
        ASSERT_NE(box, nullptr) << name;
        // The texts change after the screen is built and shown, so the layout has to adapt to them
        // and cannot rely on widths measured at the start.
        box->setText(text);
    }
    screen->insurancePane()->titleLabel()->setText(QStringLiteral("Ablaufende Policen"));
    screen->loansPane()->titleLabel()->setText(QStringLiteral("Verliehene Gegenstände"));
    // The main window's floor (900) less its sidebar (72).
    constexpr int narrowest = 828;
    // If the screen asked for more than this, the main window could not shrink to its floor.
    EXPECT_LE(screen->minimumSizeHint().width(), narrowest);
    screen->resize(narrowest, 580);
    // Lets the pending layout work finish; the geometries read below would otherwise be those from
    // before the resize.
    QApplication::processEvents();

    QList<QRect> columns;
    for (DashboardListPane *pane :
         {screen->eventsPane(), screen->insurancePane(), screen->loansPane()}) {
        // The panes may have different parents, so their positions are mapped to the screen before
        // they are compared.
        const QRect column(pane->mapTo(screen.get(), QPoint()), pane->size());
        EXPECT_LE(column.right(), screen->rect().right()) << qPrintable(pane->objectName());
        // Compares only with the panes already seen. The pane itself is appended afterwards, so it
        // is never tested against itself and each pair is checked once.
        for (const QRect &other : std::as_const(columns))
            EXPECT_FALSE(column.intersects(other)) << qPrintable(pane->objectName());
        columns.append(column);
        QList<QRect> controls;
        // Only direct children, because geometry() is relative to the parent: a nested widget's
        // rectangle could not be compared with the pane's.
        for (QWidget *control : pane->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // A hidden control takes up no room for the user, so its geometry is not held against
            // the others.
            if (!control->isVisible())
                continue;
            EXPECT_TRUE(pane->rect().contains(control->geometry()))
                << qPrintable(pane->objectName()) << " " << qPrintable(control->objectName());
            for (const QRect &other : std::as_const(controls))
                EXPECT_FALSE(control->geometry().intersects(other))
                    << qPrintable(pane->objectName()) << " " << qPrintable(control->objectName());
            controls.append(control->geometry());
        }
    }
}

} // namespace

namespace {

// Where `widget` stands on Tab, counted from the screen.
int tabPosition(const QWidget *screen, const QWidget *widget)
{
    int position = 0;
    // The focus chain is a ring, so the walk ends when it comes back to the screen. It also passes
    // widgets that take no focus, which makes the positions useful for comparing order but not as
    // a count of Tab presses.
    for (const QWidget *w = screen->nextInFocusChain(); w != screen; w = w->nextInFocusChain()) {
        if (w == widget)
            return position;
        ++position;
    }
    // The ring was walked once without meeting the widget.
    return -1;
}

} // namespace

TEST_F(DashboardScreenTest, TabReachesEachListsHeaderControlsBeforeTheListAndItsButtonsAfter)
{
    open();
    // Pairs each list with the header controls that must come before it, in their Tab order. The
    // value list has none, so only its table and buttons are checked.
    const QList<std::pair<DashboardListPane *, QList<QWidget *>>> cases = {
        {screen->eventsPane(), {screen->findChild<QCheckBox *>(QStringLiteral("hideAckedButton"))}},
        {screen->warrantiesPane(),
         {screen->findChild<QLineEdit *>(QStringLiteral("warrantyDaysCtl"))}},
        {screen->insurancePane(),
         {screen->findChild<QLineEdit *>(QStringLiteral("fldPolicyExpireDays")),
          screen->findChild<QCheckBox *>(QStringLiteral("fldHideExpiredPolicy"))}},
        {screen->loansPane(),
         {screen->findChild<QCheckBox *>(QStringLiteral("showOverdueItemsBtn"))}},
        {screen->valuePane(), {}},
    };
    for (const auto &[pane, header] : cases) {
        SCOPED_TRACE(pane->objectName().toStdString());
        // Builds the full expected sequence: header controls, then the table, then the buttons of
        // the bar in the order findChildren returns them.
        QList<QWidget *> order = header;
        order.append(pane->table());
        for (auto *button : pane->bar()->findChildren<TitleBarButton *>())
            order.append(button);
        // Comparing neighbours is enough: if each comes before the next, the whole sequence is in
        // order.
        for (qsizetype i = 1; i < order.size(); ++i) {
            // A header control that findChild did not find is null and stops the test here, before
            // its position is asked for.
            ASSERT_TRUE(order.at(i - 1));
            EXPECT_LT(tabPosition(screen.get(), order.at(i - 1)),
                      tabPosition(screen.get(), order.at(i)))
                << i;
        }
    }
}
