// The grouping screen driven through the rooms screen.
#include "GroupScreenFixture.h"

#include "groups/ConnectArrowBgView.h"
#include "groups/GroupCellDelegate.h"
#include "groups/GroupRecordEditor.h"
#include "groups/RoomsScreen.h"
#include "items/ItemCell.h"
#include "items/ItemEditor.h"
#include "platform/NotificationNames.h"
#include "widgets/AlertPopover.h"
#include "widgets/CommandBar.h"
#include "widgets/DeleteRecordDialog.h"
#include "widgets/Popover.h"
#include "widgets/TitleBarButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>

namespace {

// Seeds the store with rooms and items, opens a RoomsScreen over it and checks the store, the
// shown rows and the recorded notifications against each other. Records go in before the screen
// opens, because the first load is what numbers and sorts them. positions() and storeNames() read
// the store's own list, while masterNames() and itemNames() stand for what the tables show, so a
// pair of checks tells a change of data from a change of view. Where a save or reload follows a
// click, m_posted is cleared first and the outcome is polled, since it may arrive after the click
// returns.
class RoomsScreenTest : public GroupScreenTest
{
protected:
    // The result follows the list's current order: entry 0 is the number of the room listed first,
    // not the room numbered 0.
    static QList<int> positions()
    {
        QList<int> list;
        for (const auto &room : listOrEmpty(model().rooms))
            list.append(room->sortOrder);
        return list;
    }
    static QStringList storeNames()
    {
        QStringList names;
        for (const auto &room : listOrEmpty(model().rooms))
            names.append(room->name);
        return names;
    }
};

TEST_F(RoomsScreenTest, FirstLoadNumbersSortsAndWritesItsSettings)
{
    store().insertNewRoom("bedroom", "");
    store().insertNewRoom("Attic", "");
    store().insertNewRoom("Cellar", "");
    open<RoomsScreen>();

    // Numbered in stored order first, then the store's own list sorted by name.
    EXPECT_EQ(storeNames(), (QStringList{"Attic", "bedroom", "Cellar"}));
    // bedroom, Attic and Cellar were stored in that order and got 0, 1 and 2; the sort then moved
    // the records with their numbers. The lower-case bedroom between Attic and Cellar shows that
    // the sort ignores case.
    EXPECT_EQ(positions(), (QList<int>{1, 0, 2}));
    EXPECT_EQ(masterNames(), storeNames());
    UserDefaults &defaults = UserDefaults::standard();
    // Presence is checked apart from the value, so a stored false is told from a key that was
    // never written.
    EXPECT_TRUE(defaults.hasObjectForKey("RoomsVC_vcSortOrderKey"));
    EXPECT_TRUE(defaults.boolForKey("RoomsVC_vcSortOrderKey"));
    EXPECT_TRUE(defaults.hasObjectForKey("RoomsVC_vcSearchAllKey"));
    EXPECT_FALSE(defaults.boolForKey("RoomsVC_vcSearchAllKey"));

    EXPECT_EQ(screen->formNameLabel()->text(), "Rooms");
    EXPECT_EQ(screen->formItemsLabel()->text(), "Room items");
    EXPECT_EQ(screen->itemListCount()->text(), "(3)");
    EXPECT_TRUE(screen->sortOrderButton()->isVisible());
    EXPECT_TRUE(screen->sortOrderButton()->isChecked());
    EXPECT_EQ(screen->addButton()->toolTip(), "Add a new room");
    EXPECT_EQ(screen->editButton()->toolTip(), "Edit selected room");
    EXPECT_EQ(screen->deleteButton()->toolTip(), "Delete selected room");
    // The first row is selected.
    EXPECT_EQ(selectedName(), "Attic");
    EXPECT_TRUE(screen->editButton()->isEnabled());
    EXPECT_TRUE(screen->deleteButton()->isEnabled());
    EXPECT_FALSE(screen->CanReorder());
}

TEST_F(RoomsScreenTest, APositionAboveZeroPreventsRenumbering)
{
    store().insertNewRoom("B", "");
    store().insertNewRoom("A", "")->sortOrder = 1;
    store().insertNewRoom("C", "");
    open<RoomsScreen>();
    EXPECT_EQ(storeNames(), (QStringList{"A", "B", "C"}));
    // A keeps its 1, and B and C keep 0. Numbering in stored order would have given B 0, A 1 and C
    // 2, so it is the last value that tells the two outcomes apart.
    EXPECT_EQ(positions(), (QList<int>{1, 0, 0}));
}

TEST_F(RoomsScreenTest, SortDirectionIsKeptAcrossScreens)
{
    store().insertNewRoom("A", "");
    store().insertNewRoom("B", "");
    open<RoomsScreen>();
    QTest::mouseClick(screen->sortOrderButton(), Qt::LeftButton);
    EXPECT_FALSE(screen->sortOrderAscending());
    EXPECT_FALSE(screen->sortOrderButton()->isChecked());
    EXPECT_EQ(storeNames(), (QStringList{"B", "A"}));
    EXPECT_FALSE(UserDefaults::standard().boolForKey("RoomsVC_vcSortOrderKey"));

    screen.reset();
    open<RoomsScreen>();
    // The first screen left the store's list as B, A, so the names alone would not prove that the
    // direction was restored; the flag is checked as well.
    EXPECT_FALSE(screen->sortOrderAscending());
    EXPECT_EQ(masterNames(), (QStringList{"B", "A"}));
}

TEST_F(RoomsScreenTest, SearchFiltersTheListAndClearingRestoresIt)
{
    store().insertNewRoom("Living Room", "");
    store().insertNewRoom("Bedroom", "");
    store().insertNewRoom("Kitchen", "Next to the dining room");
    store().insertNewRoom("Garage", "");
    open<RoomsScreen>();
    selectRow(3);
    ASSERT_EQ(selectedName(), "Living Room");

    QTest::keyClicks(screen->searchField(), "room");
    // With the search-all box off, names alone are matched, ignoring case: Kitchen has "room" in
    // its description and is left out.
    EXPECT_EQ(masterNames(), (QStringList{"Bedroom", "Living Room"}));
    EXPECT_EQ(screen->itemListCount()->text(), "(2)");
    ASSERT_TRUE(screen->incSearchResultArray().has_value());
    // The selected room is still listed and stays selected.
    EXPECT_EQ(selectedName(), "Living Room");

    QTest::mouseClick(screen->searchAllCheckbox(), Qt::LeftButton);
    EXPECT_TRUE(screen->searchAllIsON());
    EXPECT_TRUE(UserDefaults::standard().boolForKey("RoomsVC_vcSearchAllKey"));
    // The full text names the kind, Room, so every room matches now.
    EXPECT_EQ(masterNames(), (QStringList{"Bedroom", "Garage", "Kitchen", "Living Room"}));
    screen->seachAction("dining");
    EXPECT_EQ(masterNames(), (QStringList{"Kitchen"}));
    EXPECT_EQ(selectedName(), "Kitchen");

    screen->searchField()->clear();
    EXPECT_FALSE(screen->incSearchResultArray().has_value());
    EXPECT_EQ(screen->itemListCount()->text(), "(4)");
    // The selection follows the room, not the row number: Kitchen goes from row 0 of one to row 2
    // of four and stays selected.
    EXPECT_EQ(selectedName(), "Kitchen");
}

TEST_F(RoomsScreenTest, SelectionShowsTheRoomsItemsCountsAndTheArrow)
{
    const auto kitchen = store().insertNewRoom("Kitchen", "Ground floor");
    const auto attic = store().insertNewRoom("Attic", "");
    // The two kitchen items are stored with an attic item between them, and the last item has no
    // room. Kitchen must list Table and Chair in stored order, and Loose must turn up under
    // neither room.
    addItem("Table", kitchen->ID, 1200);
    addItem("Trunk", attic->ID, 50);
    addItem("Chair", kitchen->ID, 40);
    addItem("Loose", QString(), 5);
    open<RoomsScreen>();
    ASSERT_EQ(selectedName(), "Attic");
    EXPECT_EQ(itemNames(), (QStringList{"Trunk"}));
    EXPECT_EQ(screen->itemINfoField()->text(), "1 item(s). Current value: $50");
    EXPECT_TRUE(screen->backgroundView()->RecordSelected());
    EXPECT_EQ(screen->backgroundView()->RecordPosition(), 40);

    selectRow(1);
    EXPECT_EQ(itemNames(), (QStringList{"Table", "Chair"}));
    EXPECT_EQ(screen->numberOfAssets(), 2);
    EXPECT_EQ(screen->itemINfoField()->text(), "2 item(s). Current value: $1,240");
    // The arrow stands at 40 for row 0 and moves down by one row height per row.
    EXPECT_EQ(screen->backgroundView()->RecordPosition(), 40 + screen->traits().masterRowHeight);

    auto *delegate = qobject_cast<GroupCellDelegate *>(screen->mainTableView()->itemDelegate());
    const GroupCell &cell = delegate->fillCell(screen->masterModel()->index(1, 0));
    EXPECT_EQ(cell.nameField.text, "Kitchen");
    EXPECT_EQ(cell.descField.text, "Ground floor");
    EXPECT_EQ(cell.descField.toolTip, "Ground floor");
    EXPECT_EQ(cell.countField.text, "2");
    EXPECT_EQ(cell.countField.toolTip, "2 item(s). Total current value: $1,240");

    screen->mainTableView()->clearSelection();
    EXPECT_TRUE(itemNames().isEmpty());
    // With no room selected the text is empty, unlike a selected room without items, which reads
    // "0 item(s). Current value: $0".
    EXPECT_TRUE(screen->itemINfoField()->text().isEmpty());
    EXPECT_FALSE(screen->editButton()->isEnabled());
    EXPECT_FALSE(screen->deleteButton()->isEnabled());
    EXPECT_FALSE(screen->backgroundView()->RecordSelected());
}

TEST_F(RoomsScreenTest, DeleteActsOnItsOwnConfirmationOnly)
{
    const auto kitchen = store().insertNewRoom("Kitchen", "");
    store().insertNewRoom("Attic", "");
    store().insertNewRoom("Bath", "");
    const auto table = addItem("Table", kitchen->ID);
    open<RoomsScreen>();
    selectRow(2);
    ASSERT_EQ(selectedName(), "Kitchen");

    screen->deleteButtonHandler(screen->deleteButton());
    Popover *popover = screen->askDeletePopover();
    ASSERT_TRUE(popover->isShown());
    auto *ask = qobject_cast<DeleteRecordDialog *>(popover->contentWidget());
    EXPECT_EQ(ask->itemNameCtl()->text(), "Kitchen");
    EXPECT_EQ(ask->formTitleCtl()->text(), "Confirm deleting selected room");
    EXPECT_EQ(ask->formDescCtl()->text(),
              "Please confirm that you want to delete the selected room. Deleting this record "
              "will remove it from all assigned items!");

    // Another dialog's confirmation of the same name is not this screen's.
    NotificationCenter::defaultCenter().post(Notifications::RoomsDelete);
    EXPECT_EQ(model().rooms->size(), 3);

    m_posted.clear();
    QTest::mouseClick(ask->okButton(), Qt::LeftButton);
    // The room leaves the store while the click is being handled, so these checks need no wait;
    // the reload and the closing of the popover are polled further down.
    EXPECT_EQ(storeNames(), (QStringList{"Attic", "Bath"}));
    // The first load numbered Kitchen 0, Attic 1 and Bath 2. After the removal the rest are
    // numbered afresh in listed order; the old numbers would read 1, 2.
    EXPECT_EQ(positions(), (QList<int>{0, 1}));
    // The item outlives its room and merely loses the reference to it.
    EXPECT_TRUE(table->roomID.isEmpty());
    EXPECT_FALSE(screen->deleteItemObject());
    QTRY_VERIFY(m_posted.contains("dataReFetched"));
    QTRY_VERIFY(!popover->isShown());
    EXPECT_FALSE(readFile(store().dataFilePath()).contains("Kitchen"));
    EXPECT_EQ(masterNames(), (QStringList{"Attic", "Bath"}));
    EXPECT_EQ(selectedName(), "Attic");
}

TEST_F(RoomsScreenTest, AConfirmationClosedWithoutOkForgetsTheRoom)
{
    store().insertNewRoom("Kitchen", "");
    open<RoomsScreen>();
    // The Delete key on the selected row asks as the button does.
    QTest::keyClick(screen->mainTableView(), Qt::Key_Delete);
    Popover *popover = screen->askDeletePopover();
    ASSERT_TRUE(popover->isShown());
    ASSERT_TRUE(screen->deleteItemObject());
    auto *ask = qobject_cast<DeleteRecordDialog *>(popover->contentWidget());
    QTest::mouseClick(ask->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!popover->isShown());
    // The popover and the remembered room are waited for separately, as neither need be settled
    // when the click returns.
    QTRY_VERIFY(!screen->deleteItemObject());
    EXPECT_EQ(model().rooms->size(), 1);
}

TEST_F(RoomsScreenTest, DeletingTheLastRoomWhoseSaveFailsShowsWhy)
{
    store().insertNewRoom("Kitchen", "");
    open<RoomsScreen>();
    screen->deleteButtonHandler(screen->deleteButton());
    auto *ask = qobject_cast<DeleteRecordDialog *>(screen->askDeletePopover()->contentWidget());
    // Saving is broken after the dialog opens and before OK is pressed, so the save that fails is
    // the one made for this deletion.
    breakSaves();
    m_posted.clear();
    QTest::mouseClick(ask->okButton(), Qt::LeftButton);
    // The reload is announced even though the save failed. The tables thus follow the store in
    // memory, where the room is already gone, and the alert tells the user about the file.
    QTRY_VERIFY(m_posted.contains("dataReFetched"));
    EXPECT_TRUE(masterNames().isEmpty());
    EXPECT_EQ(screen->itemListCount()->text(), "(0)");
    EXPECT_FALSE(screen->deleteButton()->isEnabled());
    ASSERT_TRUE(screen->alertPopover());
    EXPECT_TRUE(screen->alertPopover()->isShown());
    auto *alert = qobject_cast<AlertPopover *>(screen->alertPopover()->contentWidget());
    EXPECT_TRUE(alert->alertCtl()->text().startsWith("The data could not be saved"))
        << alert->alertCtl()->text().toStdString();
}

TEST_F(RoomsScreenTest, TheAddButtonTogglesTheEditorWhichAddsARoom)
{
    store().insertNewRoom("Kitchen", "");
    open<RoomsScreen>();
    screen->addNewObjectHandler(screen->addButton());
    Popover *popover = screen->editObjectPopover();
    ASSERT_TRUE(popover && popover->isShown());
    auto *editor = qobject_cast<GroupRecordEditor *>(popover->contentWidget());
    EXPECT_EQ(editor->titleLabel()->text(), "Add a new room");

    // A second press closes it and opens nothing.
    screen->addNewObjectHandler(screen->addButton());
    // The popover and editor of the first press are not used after this; both are fetched again
    // once the third press has opened new ones.
    EXPECT_FALSE(screen->editObjectPopover());

    screen->addNewObjectHandler(screen->addButton());
    popover = screen->editObjectPopover();
    editor = qobject_cast<GroupRecordEditor *>(popover->contentWidget());
    QTest::keyClicks(editor->categoryNameCtl(), "Attic");
    QTest::keyClicks(editor->categoryDescCtl(), "Up the stairs");
    m_posted.clear();
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!popover->isShown());
    // The whole list is compared, so order and number count: the reload is announced before
    // RoomsSave, and nothing else is posted.
    EXPECT_EQ(m_posted, (QStringList{"dataReFetched", "RoomsSave"}));
    EXPECT_EQ(masterNames(), (QStringList{"Attic", "Kitchen"}));

    // Saved from the keyboard, a new room takes the keyboard to its row.
    QApplication::setActiveWindow(screen->window());
    // Qt gives keyboard focus to widgets of the active window, so without this wait the hasFocus()
    // checks below could fail whatever the screen did.
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen->window()));
    screen->addNewObjectHandler(screen->addButton());
    popover = screen->editObjectPopover();
    editor = qobject_cast<GroupRecordEditor *>(popover->contentWidget());
    ASSERT_TRUE(editor->categoryNameCtl()->hasFocus());
    QTest::keyClicks(editor->categoryNameCtl(), "Cellar");
    QTest::keyClick(editor->categoryNameCtl(), Qt::Key_Return);
    QTRY_VERIFY(!popover->isShown());
    EXPECT_EQ(masterNames(), (QStringList{"Attic", "Cellar", "Kitchen"}));
    EXPECT_TRUE(screen->mainTableView()->hasFocus());
    // Cellar sorts between Attic and Kitchen, so the current row must be 1, the new room's place
    // after sorting.
    EXPECT_EQ(screen->mainTableView()->currentIndex().row(), 1);

    // Editing the selected room fills the editor from it.
    selectRow(0);
    screen->objectEditHandler(screen->editButton(), false);
    editor = qobject_cast<GroupRecordEditor *>(screen->editObjectPopover()->contentWidget());
    EXPECT_EQ(editor->titleLabel()->text(), "Edit room");
    EXPECT_EQ(editor->categoryNameCtl()->text(), "Attic");
    EXPECT_EQ(editor->categoryDescCtl()->text(), "Up the stairs");
}

TEST_F(RoomsScreenTest, TheItemsTableJumpsToAndEditsItsItems)
{
    const auto kitchen = store().insertNewRoom("Kitchen", "");
    const auto table = addItem("Table", kitchen->ID);
    open<RoomsScreen>();
    QList<std::shared_ptr<QString>> jumps;
    QObject listener;
    NotificationCenter::defaultCenter().addObserver(
        &listener, Notifications::JumpToItem,
        [&](const Notification &n) { jumps.append(n.object<std::shared_ptr<QString>>()); });

    // Without a row nothing is posted.
    screen->inventoryItemDoubleClickHandler();
    EXPECT_TRUE(jumps.isEmpty());

    screen->itemsTableView()->selectRow(0);
    screen->inventoryItemDoubleClickHandler();
    // The count is asserted first because the lines below index and dereference the entry.
    ASSERT_EQ(jumps.size(), 1);
    ASSERT_TRUE(jumps[0]);
    EXPECT_EQ(*jumps[0], table->ID);

    screen->editItemContextMenuHandler();
    Popover *popover = screen->editItemPopover();
    ASSERT_TRUE(popover && popover->isShown());
    auto *editor = qobject_cast<ItemEditor *>(popover->contentWidget());
    EXPECT_TRUE(editor->secondaryEdit());
    EXPECT_EQ(editor->assetRecord(), table);

    // The item now lives elsewhere: its save refreshes the items at once.
    table->roomID.clear();
    // The record is changed in memory and the notification posted by hand, as if the editor had
    // saved. The screen has to close the popover and list the items again from this notification
    // alone.
    NotificationCenter::defaultCenter().post(Notifications::AssetCategorySave, table);
    QTRY_VERIFY(!popover->isShown());
    EXPECT_TRUE(itemNames().isEmpty());
    EXPECT_EQ(screen->itemINfoField()->text(), "0 item(s). Current value: $0");
}

TEST_F(RoomsScreenTest, MasterContextMenuFollowsTheSelection)
{
    store().insertNewRoom("Kitchen", "");
    open<RoomsScreen>();
    QMenu *menu = screen->mainTableContextMenu();
    // The actions are enabled or disabled when the menu is about to show, so emitting the signal
    // brings them up to date without opening a popup.
    emit menu->aboutToShow();
    for (QAction *action : menu->actions())
        EXPECT_TRUE(action->isEnabled());
    EXPECT_EQ(menu->actions().at(0)->text(), "Edit ...");
    EXPECT_EQ(menu->actions().at(1)->text(), "Delete");
    screen->mainTableView()->clearSelection();
    emit menu->aboutToShow();
    for (QAction *action : menu->actions())
        EXPECT_FALSE(action->isEnabled());
}

TEST_F(RoomsScreenTest, ManualReorderNumbersSortsAndSaves)
{
    for (const char *name : {"A", "B", "C", "D", "E"})
        store().insertNewRoom(name, "");
    // Built by hand instead of through open(), so that both flags are set before the screen is
    // shown.
    auto rooms = std::make_unique<RoomsScreen>();
    rooms->setCanSort(false);
    rooms->setCanReorder(true);
    rooms->resize(1200, 700);
    rooms->show();
    screen = std::move(rooms);
    QCoreApplication::processEvents();
    ASSERT_TRUE(screen->CanReorder());
    EXPECT_FALSE(screen->sortOrderButton()->isVisible());

    // Right below itself: nothing changes and nothing is saved.
    m_posted.clear();
    // The second argument is the gap to drop into, counted before the row is taken out, so row 1
    // dropped into gap 2 lands where it was.
    screen->acceptDrop(1, 2);
    EXPECT_EQ(storeNames(), (QStringList{"A", "B", "C", "D", "E"}));
    // Gives a queued save or notification time to arrive; without it an empty list could just mean
    // too early a look.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_posted.isEmpty());

    screen->acceptDrop(1, 3);
    // Gap 3 lies between C and D: with B taken out, C moves up to row 1 and B goes in at row 2.
    // The numbers are then given again in the new order.
    EXPECT_EQ(storeNames(), (QStringList{"A", "C", "B", "D", "E"}));
    EXPECT_EQ(positions(), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(masterNames(), storeNames());
    QTRY_VERIFY(m_posted.contains("dataReFetched"));
    EXPECT_TRUE(readFile(store().dataFilePath()).contains("\"C\""));
}

} // namespace

// A reload after an edit keeps the rows of both tables: the view is told of the rows changed,
// inserted and removed, and keeps its selected item and its scroll position.
TEST_F(RoomsScreenTest, AReloadKeepsTheItemRowsTheirSelectionAndScrollPosition)
{
    const auto kitchen = store().insertNewRoom("Kitchen", "");
    const auto attic = store().insertNewRoom("Attic", "");
    QList<std::shared_ptr<InventoryItem>> items;
    // Numbers are padded to two digits, as in "Item 05", so name order and insertion order agree
    // and items[i] stands in row i.
    for (int i = 0; i < 80; ++i)
        items.append(
            addItem(QStringLiteral("Item %1").arg(i, 2, 10, QLatin1Char('0')), kitchen->ID));
    open<RoomsScreen>();
    selectRow(1);
    ASSERT_EQ(selectedName(), "Kitchen");
    HoverTableView *table = screen->itemsTableView();
    GroupItemsModel *rows = screen->itemsModel();
    ASSERT_EQ(rows->rowCount(), 80);
    table->selectRow(60);
    QScrollBar *scroll = table->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    const int scrolled = scroll->value();
    // At 0 the later check would prove little, as a view that lost its position could also stand
    // at 0.
    ASSERT_GT(scrolled, 0);
    // The spies are made after the first load, so they count the signals of the three reloads
    // below and none from opening the screen.
    const QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
    const QSignalSpy masterResets(screen->masterModel(), &QAbstractItemModel::modelReset);
    const QSignalSpy inserted(rows, &QAbstractItemModel::rowsInserted);
    const QSignalSpy removed(rows, &QAbstractItemModel::rowsRemoved);
    // Gives null unless exactly one row is selected, so a lost selection fails the comparison with
    // items[60] instead of reading a missing row.
    const auto selectedItem = [&] {
        const QModelIndexList selected = table->selectionModel()->selectedRows();
        return selected.size() == 1 ? rows->itemAt(selected.first().row()) : nullptr;
    };
    const auto reload = [] {
        NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
        QCoreApplication::processEvents();
    };

    // The same record is changed in place, so a reload that compared pointers alone would miss it.
    items[10]->desc = QStringLiteral("Chipped");
    reload();
    EXPECT_EQ(rows->index(10, 0).data(ItemCell::DescRole).toString(), "Chipped");
    EXPECT_EQ(selectedItem(), items[60]);

    addItem(QStringLiteral("Item 80"), kitchen->ID);
    reload();
    EXPECT_EQ(rows->rowCount(), 81);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(selectedItem(), items[60]);

    items[5]->roomID = attic->ID;
    reload();
    EXPECT_EQ(rows->rowCount(), 80);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(selectedItem(), items[60]);
    // Row 5 went away above the selection, so item 60 now stands in row 59: the selection follows
    // the item, not the number.
    EXPECT_EQ(table->selectionModel()->selectedRows().first().row(), 59);

    // Counted over the three reloads together. A model reset makes a view drop its selection, so
    // none may occur in either table.
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(masterResets.count(), 0);
    EXPECT_EQ(scroll->value(), scrolled);
    EXPECT_EQ(selectedName(), "Kitchen");
}
