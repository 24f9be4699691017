// The record tab template, driven through the journal, insurance, events and loans tabs.
#include "records/RecordTabFixture.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "records/ClaimsTab.h"
#include "records/DocumentsTab.h"
#include "records/EventsTab.h"
#include "records/InsuranceTab.h"
#include "records/JournalEntryEditor.h"
#include "records/JournalTab.h"
#include "records/LoansTab.h"
#include "records/RecordTableModel.h"
#include "widgets/AlertPopover.h"
#include "widgets/ConfirmationDialog.h"
#include "widgets/TableView.h"
#include "widgets/TitleBarButton.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>

#include <functional>

namespace {

class RecordTabTest : public RecordTabFixture
{
protected:
    // Entries belong to the fixture's item, so a tab given that item by show lists them. They all
    // carry the same date, so only name and amount tell them apart.
    std::shared_ptr<JournalEntry> journal(const QString &name, Number amount = 1.0)
    {
        return store().insertNewJournalEntry(name, QString(), QDate(2024, 1, 1).startOfDay(),
                                             item->ID, amount);
    }
    // ClearAndSelect replaces an earlier selection and Rows widens the one index to its whole row.
    // select() leaves the table's current index alone, so this does not stand in for keyboard
    // navigation.
    static void selectRow(RecordTab &tab, int row)
    {
        tab.table()->selectionModel()->select(tab.model()->index(row, 0),
                                              QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
    }
    // A right click on `row` (-1: below the rows) as the table reports it; the menu is closed
    // again at once.
    static void openContextMenu(RecordTab &tab, int row)
    {
        // Both positions are in viewport coordinates. The one for -1 lies two pixels above the
        // lower edge, so it misses the rows only while they do not fill the table's height.
        const QPoint pos = row < 0 ? QPoint(5, tab.table()->viewport()->height() - 2)
                                   : tab.table()->visualRect(tab.model()->index(row, 0)).center();
        // Emitting the signal sends no mouse press, so the table itself does not select the row as
        // it might on a real click.
        emit tab.table()->customContextMenuRequested(pos);
        tab.contextMenu()->hide();
    }
    // The length of the save log is read at the moment of the call, so saves logged earlier count
    // as the baseline.
    static void waitForSave() { waitForSaveAfter(store().lastSaveLog.size()); }
};

// Each case builds its tab on defaults that SetUp emptied, then checks the direction key and the
// check boxes. The cases share one defaults store but use different direction keys, so an earlier
// case cannot supply the value a later one looks for.
TEST_F(RecordTabTest, EachTabStoresItsKeysUnderTheScreensName)
{
    struct Case
    {
        std::function<std::unique_ptr<RecordTab>()> make;
        const char *directionKey;
        bool ascending;
        const char *searchAllKey;
        const char *hideReturnedKey = "";
    };
    const Case cases[] = {
        {[] { return std::make_unique<JournalTab>(); },
         "InventoryViewController_journalSortOrderKey", true,
         "InventoryViewController_journalSearchAllKey"},
        {[] { return std::make_unique<InsuranceTab>(); },
         "InventoryViewController_insuranceSortOrderKey", false,
         "InventoryViewController_insuranceSearchAllKey"},
        {[] { return std::make_unique<ClaimsTab>(); }, "InventoryViewController_claimSortOrderKey",
         false, "InventoryViewController_claimSearchAllKey"},
        {[] { return std::make_unique<EventsTab>(); }, "InventoryViewController_eventsSortOrderKey",
         true, "InventoryViewController_eventsSearchAllKey"},
        {[] { return std::make_unique<LoansTab>(); }, "InventoryViewController_loansSortOrderKey",
         true, "InventoryViewController_loansSearchAllKey",
         "InventoryViewController_loansHideReturnedKey"},
        {[] { return std::make_unique<DocumentsTab>(); },
         "InventoryViewController_socumentsSortOrderKey", true, ""},
    };
    UserDefaults &defaults = UserDefaults::standard();
    for (const Case &c : cases) {
        const auto tab = c.make();
        // Keeps checking the model while the sort order and the boxes change below. Being declared
        // after the tab, it is destroyed before the tab's model.
        QAbstractItemModelTester tester(tab->model());
        const QString key = QLatin1String(c.directionKey);
        EXPECT_EQ(tab->directionKey(), key);
        // SetUp removed this key, so finding it here shows that the tab stores its starting
        // direction without any user action.
        ASSERT_TRUE(defaults.hasObjectForKey(key)) << c.directionKey;
        EXPECT_EQ(defaults.boolForKey(key), c.ascending) << c.directionKey;
        EXPECT_EQ(tab->searchAllKey(), QLatin1String(c.searchAllKey));
        // The first character of the case's key decides the expectation: a key that is not empty
        // calls for a check box, an empty one for none. The hide-returned box is handled the same
        // way below.
        EXPECT_EQ(tab->searchAllCheck() != nullptr, *c.searchAllKey != 0);

        // The direction flips, is stored at once, and flips back.
        tab->sortOrderChangeHandler();
        EXPECT_EQ(defaults.boolForKey(key), !c.ascending);
        tab->sortOrderChangeHandler();
        EXPECT_EQ(defaults.boolForKey(key), c.ascending);

        // The boxes store what they show under their own keys.
        const auto clickStores = [&defaults](QCheckBox *box, const char *stored) {
            // An ASSERT inside the lambda returns from the lambda only, so a missing box ends this
            // check but not the loop. Comparing with isChecked() instead of a fixed value makes
            // the check independent of the starting state, and the two clicks cover both changes
            // and restore it.
            ASSERT_TRUE(box) << stored;
            box->click();
            ASSERT_TRUE(defaults.hasObjectForKey(QLatin1String(stored))) << stored;
            EXPECT_EQ(defaults.boolForKey(QLatin1String(stored)), box->isChecked()) << stored;
            box->click();
            EXPECT_EQ(defaults.boolForKey(QLatin1String(stored)), box->isChecked()) << stored;
        };
        if (*c.searchAllKey)
            clickStores(tab->searchAllCheck(), c.searchAllKey);
        EXPECT_EQ(tab->hideReturnedCheck() != nullptr, *c.hideReturnedKey != 0);
        if (*c.hideReturnedKey)
            clickStores(tab->hideReturnedCheck(), c.hideReturnedKey);
    }
}

TEST_F(RecordTabTest, SortMenuStoresTheKeyAndMarksOneEntry)
{
    // The amounts run against both other orders: by insertion b would come first and by name a
    // would, but ascending by amount gives c (10), a (20), b (30). Finding c in row 0 therefore
    // proves the sort by amount.
    journal(QStringLiteral("b"), 30.0);
    journal(QStringLiteral("a"), 20.0);
    journal(QStringLiteral("c"), 10.0);
    {
        // The inner scope destroys this tab before the next one is built, so the second can know
        // the choice only from the defaults.
        JournalTab tab;
        show(tab);
        tab.sortMenu()->actions().at(2)->trigger();
        EXPECT_EQ(tab.sortBy(), 2);
        EXPECT_EQ(UserDefaults::standard().integerForKey(QStringLiteral("sortJournalBy")), 2);
        EXPECT_EQ(tab.sortOrderButton()->toolTip(), QStringLiteral("Sort by amount"));
        // The cast is unchecked and relies on a journal tab's model holding JournalEntry records;
        // typedAt then gives access to the name.
        const auto *rows = static_cast<RecordTableModelOf<JournalEntry> *>(tab.model());
        EXPECT_EQ(rows->typedAt(0)->name, QStringLiteral("c"));
        // Sorting by amount reordered the store's own list.
        EXPECT_EQ(model().journal->first()->name, QStringLiteral("c"));
    }
    JournalTab again;
    const QList<QAction *> entries = again.sortMenu()->actions();
    EXPECT_TRUE(entries.at(2)->isChecked());
    EXPECT_FALSE(entries.at(0)->isChecked() || entries.at(1)->isChecked());

    // The loans menu is marked only when the user picks an entry.
    UserDefaults::standard().setObject(QStringLiteral("sortLoanBy"), 1);
    // Built after the key is set, since the tab takes its sort choice from the defaults when it is
    // constructed.
    LoansTab loans;
    EXPECT_EQ(loans.sortBy(), 1);
    for (const QAction *entry : loans.sortMenu()->actions())
        EXPECT_FALSE(entry->isChecked());
}

TEST_F(RecordTabTest, SearchAllAndHideReturnedAreStored)
{
    LoansTab tab;
    show(tab);
    // One click must turn each stored value to true, so both boxes have to start unchecked when
    // the defaults are empty.
    tab.searchAllCheck()->click();
    tab.hideReturnedCheck()->click();
    EXPECT_TRUE(UserDefaults::standard().boolForKey(tab.searchAllKey()));
    EXPECT_TRUE(UserDefaults::standard().boolForKey(tab.hideReturnedKey()));
    LoansTab again;
    EXPECT_TRUE(again.searchAllIsON());
    EXPECT_TRUE(again.hideReturnedCheck()->isChecked());
}

TEST_F(RecordTabTest, RecordMenusNeedARow)
{
    journal(QStringLiteral("Tuning"));
    JournalTab tab;
    show(tab);
    openContextMenu(tab, -1);
    // The list is fetched once and its actions are checked again after the second opening, so the
    // menu has to keep its actions and update their state instead of creating new ones.
    const QList<QAction *> entries = tab.contextMenu()->actions();
    EXPECT_FALSE(entries.at(0)->isEnabled());
    EXPECT_FALSE(entries.at(1)->isEnabled());
    openContextMenu(tab, 0);
    EXPECT_TRUE(entries.at(0)->isEnabled());
    EXPECT_TRUE(entries.at(1)->isEnabled());
    // The test never selects a row itself; the record comes from the right click alone.
    EXPECT_EQ(tab.getSelected(), model().journal->first());
}

TEST_F(RecordTabTest, ReturnedLoanCannotBeReturnedAgain)
{
    // Ann's loan is still out and ends up in row 0, Bob's is returned and ends up in row 1. Names
    // and flag are set before the tab is built, so its rows load with them. Bob is listed because
    // hiding returned loans is off with empty defaults.
    auto lent = store().insertNewLoan(QString(), QString(), QDateTime(), item->ID, Number());
    lent->name = QStringLiteral("Ann");
    auto back = store().insertNewLoan(QString(), QString(), QDateTime(), item->ID, Number());
    back->name = QStringLiteral("Bob");
    back->returned = true;
    LoansTab tab;
    show(tab);
    openContextMenu(tab, -1);
    EXPECT_FALSE(tab.loanEditMenu()->isEnabled());
    EXPECT_FALSE(tab.loanReturnMenu()->isEnabled());
    openContextMenu(tab, 1);
    EXPECT_TRUE(tab.loanEditMenu()->isEnabled());
    EXPECT_TRUE(tab.loanDeleteMenu()->isEnabled());
    EXPECT_FALSE(tab.loanReturnMenu()->isEnabled());
    // A selected row wins over the one the right click landed on.
    selectRow(tab, 0);
    openContextMenu(tab, 1);
    EXPECT_TRUE(tab.loanReturnMenu()->isEnabled());
    tab.returnLoanMenuHandler();
    // The flag is checked before waiting, so the handler has to set it directly and not when the
    // save ends. The wait then keeps the save from running on into TearDown.
    EXPECT_TRUE(lent->returned);
    waitForSave();
}

TEST_F(RecordTabTest, DeleteKeyAsksAboutTheSelectedRecord)
{
    journal(QStringLiteral("Tuning"));
    store().insertNewEvent(QStringLiteral("Service"), QString(), QDate(2030, 1, 1).startOfDay(),
                           item->ID);
    JournalTab journalTab;
    EventsTab eventsTab;
    // Both tabs are cast to the shared base because a braced list needs one element type. The loop
    // shows that the key handling does not depend on the record type.
    for (RecordTab *tab :
         {static_cast<RecordTab *>(&journalTab), static_cast<RecordTab *>(&eventsTab)}) {
        tab->resize(600, 300);
        tab->show();
        tab->setOwner({item->ID, item->Name.toString()});
        // Without a selection the key only beeps.
        QTest::keyClick(tab->table(), Qt::Key_Delete);
        EXPECT_FALSE(tab->deletePopover()->isShown());
        selectRow(*tab, 0);
        EXPECT_TRUE(tab->deleteButton()->isEnabled());
        QTest::keyClick(tab->table(), Qt::Key_Delete);
        EXPECT_TRUE(tab->deletePopover()->isShown());
        EXPECT_NE(tab->pendingDelete(), nullptr);
        // Closing without confirming leaves the record in the store, so no save has to be awaited.
        tab->deletePopover()->close();
    }
}

TEST_F(RecordTabTest, DeletesOnlyOnItsOwnConfirmation)
{
    const auto entry = journal(QStringLiteral("Tuning"));
    // Two tabs of the same type listen for the same confirmation name, so the name alone cannot
    // tell them apart; the sender has to.
    JournalTab mine;
    JournalTab other;
    show(mine);
    other.setOwner({item->ID, item->Name.toString()});
    selectRow(mine, 0);
    mine.deleteHandler(mine.deleteButton());
    ASSERT_TRUE(mine.deletePopover()->isShown());
    EXPECT_EQ(mine.deletePopover()->behavior(), 1u);

    // Another tab's dialog posts the same name: nothing happens here.
    qobject_cast<ConfirmationDialog *>(other.deletePopover()->contentWidget())->okButtonClick();
    EXPECT_EQ(model().journal->size(), 1);
    EXPECT_EQ(mine.pendingDelete(), entry);

    // Cancelled: the pending entry is forgotten.
    qobject_cast<ConfirmationDialog *>(mine.deletePopover()->contentWidget())->cancelButtonClick();
    // Polled, because the pending entry may be cleared only after the event loop has run.
    QTRY_COMPARE(mine.pendingDelete(), nullptr);

    mine.deleteHandler(mine.deleteButton());
    qobject_cast<ConfirmationDialog *>(mine.deletePopover()->contentWidget())->okButtonClick();
    // The record leaves the store's list and the table during the click itself; only the save is
    // still outstanding.
    EXPECT_TRUE(model().journal->isEmpty());
    EXPECT_EQ(mine.model()->rowCount(), 0);
    waitForSave();
}

TEST_F(RecordTabTest, SaveErrorAfterADeleteIsShown)
{
    journal(QStringLiteral("Tuning"));
    JournalTab tab;
    show(tab);
    selectRow(tab, 0);
    // Blocked only after the tab is filled, so the delete's save is the one that fails. TearDown
    // removes the folder again.
    blockSaving();
    tab.deleteHandler(tab.deleteButton());
    qobject_cast<ConfirmationDialog *>(tab.deletePopover()->contentWidget())->okButtonClick();
    // The alert appears when the save has ended, some time after the click, hence the polling.
    // Only the presence of a text is checked, not its wording.
    QTRY_VERIFY(tab.alertPopover()->isShown());
    const auto *alert = qobject_cast<AlertPopover *>(tab.alertPopover()->contentWidget());
    EXPECT_FALSE(alert->alertCtl()->text().isEmpty());
}

TEST_F(RecordTabTest, EditorClosesOnlyOnItsOwnSave)
{
    journal(QStringLiteral("Tuning"));
    JournalTab tab;
    show(tab);
    tab.setAddEnabled(true);
    tab.addNewHandler(tab.addButton());
    // editPopover() is null when no editor is open, so it is tested before isShown() is called on
    // it.
    ASSERT_TRUE(tab.editPopover() && tab.editPopover()->isShown());
    EXPECT_EQ(tab.editPopover()->behavior(), 0u);
    JournalEntryEditor *editor = tab.editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->inventoryItemID(), item->ID);

    // Someone else's save only reloads.
    JournalTab other;
    NotificationCenter::defaultCenter().post(Notifications::JournalCategorySave, &other);
    EXPECT_TRUE(tab.editPopover() && tab.editPopover()->isShown());
    // With the tab's own editor as sender the same name closes the popover before post returns.
    // The editor pointer is not used after this.
    NotificationCenter::defaultCenter().post(Notifications::JournalCategorySave, editor);
    EXPECT_FALSE(tab.editPopover());

    // A second command closes the editor it opened.
    selectRow(tab, 0);
    tab.editClickHandler(tab.editButton());
    ASSERT_TRUE(tab.editPopover() && tab.editPopover()->isShown());
    // The editor must hold the very record from the store's list, so that its changes reach that
    // entry.
    EXPECT_EQ(tab.editor()->objectRecord(), model().journal->first());
    tab.editClickHandler(tab.editButton());
    EXPECT_FALSE(tab.editPopover());
}

TEST_F(RecordTabTest, ANewEntrySavedFromTheKeyboardTakesTheKeyboardToItsRow)
{
    journal(QStringLiteral("Tuning"));
    JournalTab tab;
    show(tab);
    // hasFocus() is true only in the active window, so being shown is not enough for the focus
    // checks below.
    QApplication::setActiveWindow(&tab);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tab));
    tab.setAddEnabled(true);
    tab.addNewHandler(tab.addButton());
    Popover *popover = tab.editPopover();
    ASSERT_TRUE(popover && popover->isShown());
    JournalEntryEditor *editor = tab.editor();
    ASSERT_TRUE(editor->categoryNameCtl()->hasFocus());
    // Typed keys are added to whatever text the field holds, so it is emptied to make the name
    // exactly "Strings".
    editor->categoryNameCtl()->clear();
    QTest::keyClicks(editor->categoryNameCtl(), QStringLiteral("Strings"));
    QTest::keyClick(editor->categoryNameCtl(), Qt::Key_Return);
    QTRY_VERIFY(!tab.editPopover());
    ASSERT_EQ(model().journal->size(), 2);
    QTRY_VERIFY(tab.table()->hasFocus());
    // Reads the current index, not the selection, because that is where the arrow keys would
    // continue. Without a current index the row is -1, and the ASSERT stops the test before the
    // name is read.
    const auto current = tab.model()->recordAt(tab.table()->currentIndex().row());
    ASSERT_TRUE(current);
    EXPECT_EQ(std::static_pointer_cast<JournalEntry>(current)->name.toString(),
              QStringLiteral("Strings"));
}

TEST_F(RecordTabTest, JournalTotalFollowsTheOwner)
{
    journal(QStringLiteral("Tuning"), 120.0);
    journal(QStringLiteral("Move"), 80.0);
    JournalTab tab;
    // The tab has no owner yet, so the label shows a bare zero without the leading text. With the
    // owner set, 120 + 80 gives $200. The dollar sign depends on the locale and currency the
    // fixture pins.
    EXPECT_EQ(tab.totalJournalAmountPaid()->text(), QStringLiteral("$0"));
    show(tab);
    EXPECT_EQ(tab.totalJournalAmountPaid()->text(), QStringLiteral("Total amount paid:    $200"));
    tab.setOwner({});
    EXPECT_EQ(tab.totalJournalAmountPaid()->text(), QStringLiteral("$0"));
}

TEST_F(RecordTabTest, DeletesTellTheOtherScreens)
{
    store().insertNewEvent(QStringLiteral("Service"), QString(), QDate(2030, 1, 1).startOfDay(),
                           item->ID);
    auto loan = store().insertNewLoan(QString(), QString(), QDateTime(), item->ID, Number());
    loan->name = QStringLiteral("Ann");
    // Both names go into one list in order of arrival, so the checks cover which notifications
    // came, how many, and when.
    QObject observer;
    QStringList heard;
    NotificationCenter &center = NotificationCenter::defaultCenter();
    for (const NotificationName name :
         {Notifications::DashboardEventChange, Notifications::LoanDeleted})
        center.addObserver(&observer, name,
                           [&heard](const Notification &n) { heard.append(n.name()); });

    // The events tab tells the dashboard as soon as the save has begun.
    EventsTab events;
    show(events);
    selectRow(events, 0);
    events.deleteHandler(events.deleteButton());
    qobject_cast<ConfirmationDialog *>(events.deletePopover()->contentWidget())->okButtonClick();
    // Compared right after the click with no waiting, which proves the notification does not
    // depend on the save's end. The exact list also rules out a duplicate.
    EXPECT_EQ(heard, QStringList{QStringLiteral("DashboardEventChange")});
    // This save has to end before blockSaving replaces the data file, or it could fail in place of
    // the loan's.
    waitForSave();

    // The loans tab says so once the save has ended, also when it failed.
    LoansTab loans;
    show(loans);
    selectRow(loans, 0);
    blockSaving();
    loans.deleteHandler(loans.deleteButton());
    qobject_cast<ConfirmationDialog *>(loans.deletePopover()->contentWidget())->okButtonClick();
    QTRY_COMPARE(heard.size(), 2);
    EXPECT_EQ(heard.last(), QStringLiteral("LoanDeleted"));
    EXPECT_TRUE(loans.alertPopover()->isShown());
    // The failed save does not bring the loan back: it stays out of the list in memory while the
    // alert is shown.
    EXPECT_TRUE(model().loans->isEmpty());
}

} // namespace
