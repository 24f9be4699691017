/*
 * Drives the item screen through its buttons, pop-ups, search field and notifications, and
 * compares the shown rows, the selection, the stored user defaults and the store's array after
 * each step. A test usually fills the store and the defaults first and opens the screen
 * afterwards, since the stored sort and filters are read when the screen is made or shown. Sorting
 * reorders the store's array itself, while search and filters only narrow the rows, so a row
 * number and an array index can differ. Effects that finish later, such as a closing popover, a
 * save or the sliding filter box, are awaited with the QTRY macros; the rest is checked at once.
 */
#include "InventoryScreenFixture.h"

#include "items/ItemCell.h"
#include "items/ItemDetailPane.h"
#include "items/ItemEditor.h"
#include "items/ItemEditorForm.h"
#include "platform/NotificationNames.h"
#include "widgets/ColorCatalog.h"
#include "widgets/NoiseGradientView.h"
#include "widgets/TitleBarButton.h"

#include <QGraphicsEffect>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <functional>

using Cell = ItemCell;

// SetUp has removed the keys, so whatever is found after openScreen was written by the screen
// itself.
TEST_F(InventoryScreenTest, FirstUseCreatesThePerScreenKeysWithTheirDefaults)
{
    openScreen();
    // The directions do not share one default: insurance and claims start descending, the other
    // lists ascending. The search and hide switches start off.
    const std::pair<const char *, bool> expected[] = {
        {"InventoryViewController_journalSortOrderKey", true},
        {"InventoryViewController_loansSortOrderKey", true},
        {"InventoryViewController_insuranceSortOrderKey", false},
        {"InventoryViewController_claimSortOrderKey", false},
        {"InventoryViewController_eventsSortOrderKey", true},
        {"InventoryViewController_socumentsSortOrderKey", true},
        {"InventoryViewController_itemsSortOrderKey", true},
        {"InventoryViewController_journalSearchAllKey", false},
        {"InventoryViewController_insuranceSearchAllKey", false},
        {"InventoryViewController_claimSearchAllKey", false},
        {"InventoryViewController_eventsSearchAllKey", false},
        {"InventoryViewController_loansSearchAllKey", false},
        {"InventoryViewController_loansHideReturnedKey", false},
    };
    for (const auto &[key, value] : expected) {
        // Presence is asserted apart from the value, because reading false does not by itself
        // prove that false was stored.
        ASSERT_TRUE(defaults().hasObjectForKey(QLatin1String(key))) << key;
        EXPECT_EQ(defaults().boolForKey(QLatin1String(key)), value) << key;
    }
    EXPECT_TRUE(screen->itemsSortButton()->isChecked());
    EXPECT_TRUE(screen->itemsSortOrderAscending());
    // The plain keys are only read: nothing stored them yet.
    EXPECT_FALSE(defaults().hasObjectForKey("sortInventoryBy"));
    // Without a stored value the sort falls back to entry 0, the name.
    EXPECT_EQ(screen->sortInventoryBy(), 0);
}

// savedSortAscending is static and this test never opens a screen, which proves that the direction
// can be had from the defaults alone.
TEST_F(InventoryScreenTest, LaunchReadsTheStoredDirectionBeforeTheScreenIsMade)
{
    // The launch sorts the items in the background before the screen exists, from the key the
    // screen writes.
    const QString key = QStringLiteral("InventoryViewController_itemsSortOrderKey");
    EXPECT_EQ(InventoryScreen::itemsSortOrderKey(), key);
    defaults().removeObjectForKey(key);
    EXPECT_TRUE(InventoryScreen::savedSortAscending());
    // Both values are tried: true alone would look the same as the fallback for a missing key,
    // which is ascending.
    for (const bool stored : {false, true}) {
        defaults().setObject(key, stored);
        EXPECT_EQ(InventoryScreen::savedSortAscending(), stored);
    }
}

// The two defaults are set before openScreen because the screen reads them while it is being made.
// Entry 4 sorts by make, and descending that gives Zed, Moss, Alpha, hence apple, cherry, Banana.
// The names alone would give another order in either direction, so the result can only come from
// the make.
TEST_F(InventoryScreenTest, StoredDirectionAndKeyAreRestored)
{
    addItem("apple", [](InventoryItem &i) { i.make = "Zed"; });
    addItem("Banana", [](InventoryItem &i) { i.make = "Alpha"; });
    addItem("cherry", [](InventoryItem &i) { i.make = "Moss"; });
    defaults().setObject("InventoryViewController_itemsSortOrderKey", false);
    defaults().setObject("sortInventoryBy", 4);
    openScreen();
    EXPECT_FALSE(screen->itemsSortButton()->isChecked());
    EXPECT_FALSE(screen->itemsSortOrderAscending());
    EXPECT_EQ(rowNames(), (QStringList{"apple", "cherry", "Banana"}));
    EXPECT_EQ(checkedSortEntry(), 4);
    EXPECT_EQ(screen->itemsSortButton()->toolTip(), "Sort by inventory item's make");
}

// Triggers the five sort entries in turn on one open screen, so each case also shows that the
// entry before it was fully replaced. The values are picked so that creation date and make each
// give an order of their own.
TEST_F(InventoryScreenTest, EachSortEntryReordersAndSetsTheValueColumn)
{
    addItem("banana", [](InventoryItem &i) {
        i.purchasePrice = 30.0;
        i.purchaseTS = QDateTime(QDate(2021, 5, 1), QTime(9, 0));
        i.createTS = QDateTime(QDate(2019, 1, 1), QTime(9, 0));
        i.make = "zeta";
    });
    addItem("Apple", [](InventoryItem &i) {
        i.purchasePrice = 5.0;
        i.purchaseTS = QDateTime(QDate(2020, 1, 2), QTime(9, 0));
        i.createTS = QDateTime(QDate(2022, 3, 3), QTime(9, 0));
        i.make = "Alpha";
    });
    addItem("cherry", [](InventoryItem &i) {
        i.purchasePrice = 120.0;
        i.purchaseTS = QDateTime(QDate(2023, 2, 2), QTime(9, 0));
        i.createTS = QDateTime(QDate(2020, 6, 6), QTime(9, 0));
        i.make = "beta";
    });
    openScreen();
    // One row of the table: the menu entry to trigger, then the order, the value text of the first
    // row and the two tooltips expected after it.
    struct Case
    {
        int entry;
        QStringList order;
        QString firstValue;
        QString valueToolTip;
        QString buttonToolTip;
    };
    // Entries 0, 1 and 2 give the same order here, and 0 and 1 also show the same price. What
    // tells those two apart is the button's tooltip, the checked entry and the stored number.
    const Case cases[] = {
        {0,
         {"Apple", "banana", "cherry"},
         "$5",
         "Item's purchase price",
         "Sort by inventory item's name"},
        {1,
         {"Apple", "banana", "cherry"},
         "$5",
         "Item's purchase price",
         "Sort by inventory item's purchase price"},
        {2,
         {"Apple", "banana", "cherry"},
         "1/2/20",
         "Item's purchase date",
         "Sort by inventory item's purchase date"},
        {3,
         {"banana", "cherry", "Apple"},
         "1/1/19",
         "Item's create date",
         "Sort by inventory item's create date"},
        {4, {"Apple", "cherry", "banana"}, "Alpha", "Item's make", "Sort by inventory item's make"},
    };
    for (const Case &c : cases) {
        screen->inventorySortMenu()->actions().at(c.entry)->trigger();
        // The store's array is compared as well as the rows, because a sort has to move the
        // records themselves. The screen works on from that array, for example when a filter
        // changes.
        EXPECT_EQ(storeNames(), c.order) << c.entry;
        EXPECT_EQ(rowNames(), c.order) << c.entry;
        const QModelIndex first = screen->listModel()->index(0, 0);
        EXPECT_EQ(first.data(Cell::ValueRole).toString(), c.firstValue) << c.entry;
        EXPECT_EQ(first.data(Cell::ValueToolTipRole).toString(), c.valueToolTip) << c.entry;
        EXPECT_EQ(screen->itemsSortButton()->toolTip(), c.buttonToolTip) << c.entry;
        EXPECT_EQ(checkedSortEntry(), c.entry);
        EXPECT_EQ(defaults().integerForKey("sortInventoryBy"), c.entry);
    }

    // The direction button reverses the order and stores the direction; twice restores it.
    QTest::mouseClick(screen->itemsSortButton(), Qt::LeftButton);
    // The loop ended on entry 4, so this is the make order turned round: zeta, beta, Alpha.
    EXPECT_EQ(storeNames(), (QStringList{"banana", "cherry", "Apple"}));
    EXPECT_FALSE(defaults().boolForKey("InventoryViewController_itemsSortOrderKey"));
    QTest::mouseClick(screen->itemsSortButton(), Qt::LeftButton);
    EXPECT_EQ(storeNames(), (QStringList{"Apple", "cherry", "banana"}));
    EXPECT_TRUE(defaults().boolForKey("InventoryViewController_itemsSortOrderKey"));
}

// Filters are added one at a time, so each step shows that a new condition narrows the rows the
// earlier ones left. Clock meets every pop-up condition but is archived, which makes it the item
// that shows the archived switch at work.
TEST_F(InventoryScreenTest, PopupsTagsAndArchivedFormOneConjunctionAndClearTogether)
{
    const auto home = store().insertNewLocation("Home", "", "");
    const auto cabin = store().insertNewLocation("Cabin", "", "");
    const auto study = store().insertNewRoom("Study", "");
    const auto clocks = store().insertNewCollection("Clocks", "");
    addItem("Lamp", [&](InventoryItem &i) {
        i.locationID = home->ID;
        i.roomID = study->ID;
    });
    addItem("Sofa", [&](InventoryItem &i) { i.locationID = home->ID; });
    addItem("Clock", [&](InventoryItem &i) {
        i.locationID = home->ID;
        i.roomID = study->ID;
        i.collectionID = clocks->ID;
        i.archived = true;
    });
    addItem("Boat", [&](InventoryItem &i) { i.locationID = cabin->ID; });
    openScreen();
    // Four items are stored, but the archived Clock is left out until the switch is on, so three
    // are counted.
    EXPECT_EQ(screen->itemListCount()->text(), "(3)");
    EXPECT_TRUE(screen->filterClearBtn()->isHidden());

    choose(box()->locNamesPopup(), "Home");
    EXPECT_EQ(rowNames(), (QStringList{"Lamp", "Sofa"}));
    EXPECT_EQ(screen->itemListCount()->text(), "(2)");
    EXPECT_FALSE(screen->filterClearBtn()->isHidden());
    // The default holds the location's ID, not the title picked in the pop-up.
    EXPECT_EQ(defaults().stringForKey("filterLocationID"), home->ID);

    choose(box()->roomNamesPopup(), "Study");
    EXPECT_EQ(rowNames(), QStringList{"Lamp"});

    // Archived items shown: the archived clock joins, in red.
    QTest::mouseClick(box()->filterShowArchived(), Qt::LeftButton);
    EXPECT_TRUE(defaults().boolForKey("showArchived"));
    EXPECT_EQ(rowNames(), (QStringList{"Clock", "Lamp"}));
    EXPECT_TRUE(screen->listModel()->index(0, 0).data(Cell::ArchivedRole).toBool());
    choose(box()->collectionNamesPopup(), "Clocks");
    // Location, room and collection now hold together with archived items shown; only Clock has
    // all three IDs.
    EXPECT_EQ(rowNames(), QStringList{"Clock"});
    EXPECT_EQ(screen->itemListCount()->text(), "(1)");

    // Back to the first entry drops that one filter only.
    choose(box()->collectionNamesPopup(), " - All Collections -");
    EXPECT_EQ(rowNames(), (QStringList{"Clock", "Lamp"}));
    // The key is removed rather than stored empty, so a later launch finds no filter at all.
    EXPECT_FALSE(defaults().hasObjectForKey("filterCollectionID"));

    QTest::mouseClick(screen->filterClearBtn(), Qt::LeftButton);
    // Four rows rather than the first three, because the archived Clock is still let through.
    EXPECT_EQ(rowNames(), (QStringList{"Boat", "Clock", "Lamp", "Sofa"}));
    EXPECT_EQ(screen->itemListCount()->text(), "(4)");
    for (const char *key :
         {"filterLocationID", "filterRoomID", "filterCollectionID", "filterTagID"})
        EXPECT_FALSE(defaults().hasObjectForKey(QLatin1String(key))) << key;
    // Clearing does not remove this key but sets it to true, so the next tag filter asks for all
    // its tags.
    EXPECT_TRUE(defaults().boolForKey("isTagRelationship_AND"));
    EXPECT_EQ(box()->locNamesPopup()->currentIndex(), 0);
    EXPECT_EQ(box()->roomNamesPopup()->currentText(), " - All Rooms -");
    EXPECT_TRUE(screen->filterClearBtn()->isHidden());
    // Archived items stay shown: clearing leaves that switch alone.
    EXPECT_TRUE(box()->filterShowArchived()->isChecked());
}

// The four items cover the cases of two tags: Kitchen only, both, Gift only and none. Only Mug has
// both, three items have at least one, and Rake has neither, so "and" and "or" give clearly
// different rows.
TEST_F(InventoryScreenTest, TagFilterChosenInThePickerWithAndOr)
{
    const auto kitchen = store().insertNewTag("Kitchen", "", "RED");
    const auto gift = store().insertNewTag("Gift", "", "BLUE");
    store().insertNewTag("Garage", "", "GREEN");
    addItem("Bowl", [&](InventoryItem &i) { i.tags = QStringList{kitchen->ID}; });
    addItem("Mug", [&](InventoryItem &i) { i.tags = QStringList{kitchen->ID, gift->ID}; });
    addItem("Scarf", [&](InventoryItem &i) { i.tags = QStringList{gift->ID}; });
    addItem("Rake");
    openScreen();
    EXPECT_EQ(box()->filterTokenField()->objectValue(), QStringList{"Click To Select Tags"});

    RecordSelectionPopover *picker = openTagPicker();
    ASSERT_NE(picker, nullptr);
    // The picker offers all three tags in the store, including Garage, which no item uses.
    EXPECT_EQ(picker->selectionRecords().size(), 3);
    EXPECT_EQ(picker->ViewTitle(), "Select tags");
    // Ticking changes only the picker's records; the filter follows when the select button is
    // clicked.
    tick(picker, "Kitchen");
    tick(picker, "Gift");
    QTest::mouseClick(picker->selectBtn(), Qt::LeftButton);
    // The IDs are kept as one string joined by a comma, Kitchen before Gift, and the same string
    // goes into the defaults. The field shows the names belonging to those IDs.
    EXPECT_EQ(screen->filter().filterTagID, kitchen->ID + "," + gift->ID);
    EXPECT_EQ(box()->filterTokenField()->objectValue(), (QStringList{"Kitchen", "Gift"}));
    EXPECT_EQ(defaults().stringForKey("filterTagID"), kitchen->ID + "," + gift->ID);
    EXPECT_FALSE(screen->filterClearBtn()->isHidden());

    // After a clear, "isTagRelationship_AND" is YES: both tags needed.
    QTest::mouseClick(screen->filterClearBtn(), Qt::LeftButton);
    // The select button closed the first picker, so this click opens one again instead of closing
    // it. The clear also emptied the choice, which is why both tags are ticked anew.
    picker = openTagPicker();
    tick(picker, "Kitchen");
    tick(picker, "Gift");
    QTest::mouseClick(picker->selectBtn(), Qt::LeftButton);
    EXPECT_EQ(rowNames(), QStringList{"Mug"});

    SegmentedControl *relation = box()->tagRelationshipCtl();
    // Segment 1 means any of the tags and stores false; segment 0 means all of them. The rows
    // change at once, without another visit to the picker.
    QTest::mouseClick(relation, Qt::LeftButton, {}, relation->segmentRect(1).center());
    EXPECT_FALSE(defaults().boolForKey("isTagRelationship_AND"));
    EXPECT_EQ(rowNames(), (QStringList{"Bowl", "Mug", "Scarf"}));
    QTest::mouseClick(relation, Qt::LeftButton, {}, relation->segmentRect(0).center());
    EXPECT_EQ(rowNames(), QStringList{"Mug"});

    // The next picker ticks the tags in force; choosing none removes the filter.
    picker = openTagPicker();
    // Reads the ticks straight from the records, before this test changes any, to show that the
    // picker was filled from the filter in force.
    QStringList ticked;
    for (const auto &record : picker->selectionRecords()) {
        if (record->isSelected)
            ticked.append(record->name);
    }
    EXPECT_EQ(ticked, (QStringList{"Kitchen", "Gift"}));
    tick(picker, "Kitchen", false);
    tick(picker, "Gift", false);
    QTest::mouseClick(picker->selectBtn(), Qt::LeftButton);
    // Choosing no tag leaves a null string, not an empty one, so the filter counts as absent and
    // Rake is shown again.
    EXPECT_TRUE(screen->filter().filterTagID.isNull());
    EXPECT_EQ(box()->filterTokenField()->objectValue(), QStringList{"Click To Select Tags"});
    EXPECT_EQ(rowNames().size(), 4);
}

// The first click opens the picker and the second closes it. As the select button is never
// clicked, the filter has to stay null.
TEST_F(InventoryScreenTest, ClickingTheTokensAgainClosesThePickerWithoutAChange)
{
    store().insertNewTag("Kitchen", "", "RED");
    addItem("Bowl");
    openScreen();
    ASSERT_NE(openTagPicker(), nullptr);
    clickFirstToken();
    // Waits, since the screen may let go of the closed popover only after further events have run.
    QTRY_VERIFY(!screen->selectionTagsPopover());
    EXPECT_TRUE(screen->filter().filterTagID.isNull());
}

// Quotes, percent signs and backslashes in the search text stand for themselves, so "%" finds only
// the rug with a percent sign in its name and not every item.
TEST_F(InventoryScreenTest, SearchIsLiteralAndCountsTheRows)
{
    addItem("O'Brien's chair");
    addItem("100% wool rug");
    addItem("Back\\slash box", [](InventoryItem &i) { i.desc = "Crème brûlée set"; });
    addItem("Desk");
    openScreen();
    // "CREME BRULEE" finds the box through its description "Crème brûlée set", so case and accents
    // are ignored and the name is not the only field searched. The line with the OR matches no
    // text and so gives no rows. The empty text comes last and brings all four back.
    const std::pair<QString, QStringList> cases[] = {
        {"o'brien", {"O'Brien's chair"}},
        {"%", {"100% wool rug"}},
        {"\\", {"Back\\slash box"}},
        {"CREME BRULEE", {"Back\\slash box"}},
        {"' OR 1=1 --", {}},
        {"", {"100% wool rug", "Back\\slash box", "Desk", "O'Brien's chair"}},
    };
    for (const auto &[text, expected] : cases) {
        // Each text replaces the one before, and the rows and the count are compared with no wait
        // in between.
        screen->itemListSearchCtl()->setText(text);
        EXPECT_EQ(rowNames(), expected) << text.toStdString();
        EXPECT_EQ(screen->itemListCount()->text(), QStringLiteral("(%1)").arg(expected.size()));
    }
}

// Crate is at index 2 in the store's array but at row 1 under the search "r", which drops Anvil.
// Using the array index as a row would select Drum instead.
TEST_F(InventoryScreenTest, PreselectedItemIsSelectedByItsIdentifier)
{
    addItem("Anvil");
    addItem("Barrel");
    const auto wanted = addItem("Crate");
    addItem("Drum");
    openScreen();
    // With a search in force the item's row differs from its place in the store's array.
    screen->itemListSearchCtl()->setText("r");
    ASSERT_EQ(rowNames(), (QStringList{"Barrel", "Crate", "Drum"}));
    // The identifier is set while the screen is hidden because showing it is what applies the
    // preselection.
    screen->hide();
    screen->setPreselectedItemID(wanted->ID);
    screen->show();
    // The identifier turns null once it has been used, so this is the sign that the selection has
    // been made.
    QTRY_VERIFY(screen->preselectedItemID().isNull());
    EXPECT_EQ(selectedRows(), QList<int>{1});
    // Compares the shared pointers, so the selection must be the very object the store holds and
    // not one of the same name.
    EXPECT_EQ(screen->selectedInventoryItem(), wanted);
    EXPECT_EQ(screen->getSelectedInventoryItem(), wanted);
}

// Only Bread contains "ea", so it moves from row 1 to row 0. All five names contain "e", which
// puts it back at row 1, and the empty text keeps it there. The selection has to follow the item
// through this and not stay on a row number.
TEST_F(InventoryScreenTest, TypingKeepsTheSelectedItemWhileItIsShown)
{
    for (const char *name : {"Apple", "Bread", "Cheese", "Dates", "Eggs"})
        addItem(QLatin1String(name));
    openScreen();
    selectRows({1});
    ASSERT_EQ(screen->selectedInventoryItem()->Name, "Bread");
    const auto bread = screen->selectedInventoryItem();

    // The item moves to another row and stays selected, its details shown.
    for (const auto &[text, row] : {std::pair{"ea", 0}, std::pair{"e", 1}, std::pair{"", 1}}) {
        screen->itemListSearchCtl()->setText(QLatin1String(text));
        EXPECT_EQ(selectedRows(), QList<int>{row}) << text;
        EXPECT_EQ(screen->selectedInventoryItem(), bread) << text;
        EXPECT_EQ(screen->getSelectedInventoryItem(), bread) << text;
        EXPECT_TRUE(screen->hasSelectedRecordA()) << text;
        EXPECT_TRUE(screen->editButtonA()->isEnabled()) << text;
        EXPECT_EQ(screen->detailPane()->nameCtl()->text(), "Bread") << text;
    }

    // Hidden by the search, it is no longer selected; with nothing selected the first row is.
    screen->itemListSearchCtl()->setText("eggs");
    // Eggs is now shown at row 0 but is not selected in Bread's place. The first row is taken only
    // at the next change of the text, when nothing is selected any more.
    EXPECT_TRUE(selectedRows().isEmpty());
    EXPECT_EQ(screen->selectedInventoryItem(), nullptr);
    EXPECT_FALSE(screen->editButtonA()->isEnabled());
    screen->itemListSearchCtl()->setText("");
    EXPECT_EQ(selectedRows(), QList<int>{0});
    EXPECT_EQ(screen->selectedInventoryItem()->Name, "Apple");
    EXPECT_EQ(screen->detailPane()->nameCtl()->text(), "Apple");
}

// Checks the two getters with one row, several rows and no row selected. The search "ea" leaves
// one row while the store still has five items, so an index valid for the array can lie past the
// end of the list.
TEST_F(InventoryScreenTest, SelectionGettersIndexOnlyTheShownRows)
{
    for (const char *name : {"Apple", "Bread", "Cheese", "Dates", "Eggs"})
        addItem(QLatin1String(name));
    openScreen();
    screen->itemListSearchCtl()->setText("e");
    ASSERT_EQ(rowNames(), (QStringList{"Apple", "Bread", "Cheese", "Dates", "Eggs"}));
    screen->itemListSearchCtl()->setText("ea");
    ASSERT_EQ(rowNames(), QStringList{"Bread"});

    selectRows({0});
    // Starts at -1 so that the 0 expected below must have been written by the getter.
    qint64 row = -1;
    EXPECT_EQ(screen->getSelectedInventoryItem(&row)->Name, "Bread");
    EXPECT_EQ(row, 0);
    // Row 3 is a row of the store's array but not of the list: it has no item.
    EXPECT_EQ(screen->listModel()->itemAt(3), nullptr);

    screen->itemListSearchCtl()->setText("e");
    // The rows are selected as 3 and then 1, yet the items come back in list order, Bread before
    // Dates.
    selectRows({3, 1});
    // With more than one row selected, the getter for a single item gives null instead of picking
    // one. For the same reason editing is off, while deleting several items is allowed.
    EXPECT_EQ(screen->getSelectedInventoryItem(), nullptr);
    const auto several = screen->getMultipleSelectedInventoryItems();
    ASSERT_EQ(several.size(), 2);
    EXPECT_EQ(several[0]->Name, "Bread");
    EXPECT_EQ(several[1]->Name, "Dates");
    EXPECT_FALSE(screen->editButtonA()->isEnabled());
    EXPECT_TRUE(screen->deleteButtonA()->isEnabled());

    // Without a selection the row last clicked answers.
    selectRows({});
    // Null here, because the rows so far were selected through the selection model and no row has
    // been clicked yet.
    EXPECT_EQ(screen->getSelectedInventoryItem(), nullptr);
    EXPECT_TRUE(screen->getMultipleSelectedInventoryItems().isEmpty());
    const QRect fourth = screen->tableViewA()->visualRect(screen->listModel()->index(4, 0));
    // A press alone is enough to note the clicked row. The selection is emptied again right after
    // it, so the answer below can only come from that click.
    QTest::mousePress(screen->tableViewA()->viewport(), Qt::RightButton, {}, fourth.center());
    selectRows({});
    row = -1;
    EXPECT_EQ(screen->getSelectedInventoryItem(&row)->Name, "Eggs");
    EXPECT_EQ(row, 4);
}

// The store is empty, so there is no row the edit or delete button could act on. The second half
// switches the appearance and checks what the command bar draws.
TEST_F(InventoryScreenTest, CommandBarStartsWithOnlyTheAddButtonAndFollowsTheAppearance)
{
    openScreen();
    EXPECT_TRUE(screen->addButtonA()->isEnabled());
    EXPECT_FALSE(screen->editButtonA()->isEnabled());
    EXPECT_FALSE(screen->deleteButtonA()->isEnabled());
    EXPECT_EQ(screen->addButtonA()->toolTip(), "Add a new inventory item");
    EXPECT_EQ(screen->editButtonA()->toolTip(), "Edit selected inventory item");
    EXPECT_EQ(screen->deleteButtonA()->toolTip(), "Delete selected inventory item");
    for (TitleBarButton *button :
         {screen->addButtonA(), screen->editButtonA(), screen->deleteButtonA()}) {
        EXPECT_EQ(button->size(), QSize(23, 23));
        EXPECT_FALSE(button->shownImage().isNull()) << button->objectName().toStdString();
    }
    // The buttons are placed from the right edge in steps of 45, with edit leftmost, then add,
    // then delete. Delete begins 40 before the edge and is 23 wide, which leaves 17 free to its
    // right.
    const int width = screen->buttonViewA()->width();
    EXPECT_EQ(screen->deleteButtonA()->x(), width - 40);
    EXPECT_EQ(screen->addButtonA()->x(), width - 85);
    EXPECT_EQ(screen->editButtonA()->x(), width - 130);
    EXPECT_EQ(screen->addButtonA()->y(), 9);

    ColorCatalog &colors = ColorCatalog::shared();
    // The catalog is shared with other tests, so the appearance is noted here and put back in the
    // last line. The checks in between are EXPECTs, which do not leave the test, so that line is
    // reached even when one fails.
    const auto previous = colors.appearance();
    colors.setAppearance(ColorCatalog::Appearance::Dark);
    // The screen takes up the new appearance on this notification, and the values are compared
    // right after the post without a wait.
    NotificationCenter::defaultCenter().post(Notifications::CustmAppearanceChanged);
    EXPECT_DOUBLE_EQ(screen->buttonViewA()->noiseOpacity(), 0.3);
    EXPECT_EQ(screen->buttonViewA()->noiseBlendMode(), NoiseGradientView::MultiplyBlend);
    colors.setAppearance(ColorCatalog::Appearance::Light);
    NotificationCenter::defaultCenter().post(Notifications::CustmAppearanceChanged);
    EXPECT_DOUBLE_EQ(screen->buttonViewA()->noiseOpacity(), 0.03);
    EXPECT_EQ(screen->buttonViewA()->backgroundColor(), colors.color("CommandBarBG1", false));
    colors.setAppearance(previous);
}

// One button opens and closes the editor, so the three clicks must give open, closed and open
// again.
TEST_F(InventoryScreenTest, AddButtonTogglesTheEditor)
{
    addItem("Lamp");
    openScreen();
    QTest::mouseClick(screen->addButtonA(), Qt::LeftButton);
    Popover *popover = screen->editCategoryPopover();
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->isShown());
    EXPECT_EQ(popover->behavior(), 0u);
    auto *editor = qobject_cast<ItemEditor *>(popover->contentWidget());
    ASSERT_NE(editor, nullptr);
    // No record is attached, which marks the editor as making a new item rather than changing one.
    EXPECT_EQ(editor->assetRecord(), nullptr);

    QTest::mouseClick(screen->addButtonA(), Qt::LeftButton);
    // The screen drops its pointer at the click, while the popover itself may take longer to
    // close. That is why the local pointer is used for the wait below.
    EXPECT_EQ(screen->editCategoryPopover(), nullptr);
    QTRY_VERIFY(!popover->isShown());

    // The third click makes a new popover with a new editor.
    QTest::mouseClick(screen->addButtonA(), Qt::LeftButton);
    ASSERT_NE(screen->editCategoryPopover(), nullptr);
    EXPECT_TRUE(screen->editCategoryPopover()->isShown());
    EXPECT_NE(screen->editCategoryPopover()->contentWidget(), editor);
}

// The new item gets no location, so the filter for Home would hide it. The filters are therefore
// cleared after the save, which lets the list show Kettle and select it.
TEST_F(InventoryScreenTest, SavedNewItemClosesTheEditorClearsTheFiltersAndIsSelected)
{
    const auto home = store().insertNewLocation("Home", "", "");
    addItem("Anvil", [&](InventoryItem &i) { i.locationID = home->ID; });
    addItem("Zither", [&](InventoryItem &i) { i.locationID = home->ID; });
    addItem("Boat");
    openScreen();
    choose(box()->locNamesPopup(), "Home");
    ASSERT_EQ(rowNames(), (QStringList{"Anvil", "Zither"}));
    // Writing the default does not reach the screen, so the next line calls its handler to make it
    // read the new value.
    defaults().setObject("isTagRelationship_AND", false);
    screen->tagsRelationshipChanged();

    QTest::mouseClick(screen->addButtonA(), Qt::LeftButton);
    Popover *popover = screen->editCategoryPopover();
    ASSERT_NE(popover, nullptr);
    auto *editor = qobject_cast<ItemEditor *>(popover->contentWidget());
    QLineEdit *name = editor->form()->categoryNameCtl();
    name->setFocus();
    QTest::keyClicks(name, "Kettle");
    QTest::mouseClick(editor->form()->saveButton(), Qt::LeftButton);
    // The save ends before the popover closes, so the two are awaited in this order. The checks
    // below would otherwise read the list as it was before the save.
    QTRY_VERIFY(!editor->isSaving());
    QTRY_VERIFY(!popover->isShown());

    EXPECT_FALSE(defaults().hasObjectForKey("filterLocationID"));
    EXPECT_TRUE(screen->filter().filterLocationID.isNull());
    EXPECT_EQ(box()->locNamesPopup()->currentIndex(), 0);
    EXPECT_EQ(rowNames(), (QStringList{"Anvil", "Boat", "Kettle", "Zither"}));
    // Looks the item up again by its ID, which shows that the selected item is really in the
    // store.
    const auto kettle = store().getInventoryFromID(screen->selectedInventoryItem()->ID);
    ASSERT_NE(kettle, nullptr);
    EXPECT_EQ(kettle->Name, "Kettle");
    // Kettle comes after Anvil and Boat in name order, which is row 2 of the now unfiltered list.
    EXPECT_EQ(selectedRows(), QList<int>{2});
    EXPECT_TRUE(screen->editButtonA()->isEnabled());
    // The tag relationship keeps its value.
    EXPECT_TRUE(defaults().hasObjectForKey("isTagRelationship_AND"));
    // Still false, unlike after the clear button, which sets this key to true.
    EXPECT_FALSE(defaults().boolForKey("isTagRelationship_AND"));
}

// Sorted by make, the list starts as Acme, Mono, Zenith. The edits then change the name, the make
// and the description in turn, and only the change of make may move a row.
TEST_F(InventoryScreenTest, ASavedEditPutsTheListInOrderOnlyWhenItsSortFieldChanged)
{
    addItem("Anvil", [](InventoryItem &i) { i.make = QStringLiteral("Zenith"); });
    addItem("Boat", [](InventoryItem &i) { i.make = QStringLiteral("Acme"); });
    addItem("Crate", [](InventoryItem &i) { i.make = QStringLiteral("Mono"); });
    openScreen();
    screen->inventorySortByMakeMenuHandler(screen->inventorySortMenu()->actions().at(4));
    ASSERT_EQ(rowNames(), (QStringList{"Boat", "Crate", "Anvil"}));
    // Selects exactly one row, as the edit button needs, and returns only when the popover is
    // closed, because the next click on that button would otherwise close the editor instead of
    // opening it. A wait that fails leaves just this lambda, not the test.
    const auto saveEdit = [&](int row, const std::function<void(ItemEditorForm *)> &edit) {
        selectRows({row});
        QTest::mouseClick(screen->editButtonA(), Qt::LeftButton);
        Popover *popover = screen->editCategoryPopover();
        auto *editor = qobject_cast<ItemEditor *>(popover->contentWidget());
        edit(editor->form());
        QTest::mouseClick(editor->form()->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!editor->isSaving());
        QTRY_VERIFY(!popover->isShown());
    };
    // The name is not what the list sorts by, but the store's array keeps its order.
    saveEdit(0, [](ItemEditorForm *form) { form->categoryNameCtl()->setText("Yacht"); });
    // Yacht keeps row 0, as its make is still Acme.
    EXPECT_EQ(rowNames(), (QStringList{"Yacht", "Crate", "Anvil"}));
    // Omega falls between Mono and Zenith, so Yacht moves from row 0 to row 1, and the selection
    // has to go with it.
    saveEdit(0, [](ItemEditorForm *form) { form->make()->setText("Omega"); });
    EXPECT_EQ(rowNames(), (QStringList{"Crate", "Yacht", "Anvil"}));
    EXPECT_EQ(screen->selectedInventoryItem()->Name, "Yacht");
    EXPECT_EQ(selectedRows(), QList<int>{1});
    // After a save that moved nothing in any order the list is as a fresh sort has it.
    saveEdit(2, [](ItemEditorForm *form) { form->categoryDescCtl()->setText("Heavy"); });
    EXPECT_EQ(rowNames(), (QStringList{"Crate", "Yacht", "Anvil"}));
    // Collects the store's array after all three edits, to show that it ended in the same order as
    // the rows.
    QStringList stored;
    for (const auto &item : listOrEmpty(model().items))
        stored.append(item->Name);
    EXPECT_EQ(stored, rowNames());
}

// Both ways of opening the editor share one popover, so the edit button first closes the editor
// that the double click opened.
TEST_F(InventoryScreenTest, DoubleClickAndEditButtonOpenTheEditorForTheRowsItem)
{
    addItem("Anvil");
    addItem("Barrel");
    addItem("Crate");
    openScreen();
    TableView *table = screen->tableViewA();
    // visualRect gives viewport coordinates, which is why the mouse events below go to the
    // viewport and not to the table itself.
    const QRect third = table->visualRect(screen->listModel()->index(2, 0));
    // A double click is a press and a release followed by the double-click event.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, third.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, third.center());
    Popover *popover = screen->editCategoryPopover();
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->isShown());
    auto *editor = qobject_cast<ItemEditor *>(popover->contentWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->assetRecord()->Name, "Crate");
    // The name field is checked besides the record, since the form has to be filled from that
    // record.
    EXPECT_EQ(editor->form()->categoryNameCtl()->text(), "Crate");

    // The edit button closes the open editor, and opens one on the next click.
    ASSERT_TRUE(screen->editButtonA()->isEnabled());
    QTest::mouseClick(screen->editButtonA(), Qt::LeftButton);
    EXPECT_EQ(screen->editCategoryPopover(), nullptr);
    QTest::mouseClick(screen->editButtonA(), Qt::LeftButton);
    ASSERT_NE(screen->editCategoryPopover(), nullptr);
    EXPECT_TRUE(screen->editCategoryPopover()->isShown());
}

// Changes the defaults behind the screen's back and shows it again, since the filter box is
// rebuilt from them only at that moment.
TEST_F(InventoryScreenTest, StoredFiltersRebuildTheBoxWhenTheScreenIsShown)
{
    const auto kitchen = store().insertNewTag("Kitchen", "", "RED");
    const auto gift = store().insertNewTag("Gift", "", "BLUE");
    const auto room = store().insertNewRoom("Attic", "");
    addItem("Mug", [&](InventoryItem &i) { i.tags = QStringList{gift->ID, kitchen->ID}; });
    addItem("Bowl", [&](InventoryItem &i) { i.roomID = room->ID; });
    openScreen();
    EXPECT_FALSE(screen->isFilterBoxOn());
    // With no stored relationship the control shows segment 1, any of the tags.
    EXPECT_EQ(box()->tagRelationshipCtl()->selectedSegment(), 1);

    // A room that no longer exists turns its filter off and does not open the box.
    defaults().setObject("filterRoomID", "DELETED-ROOM");
    reshow();
    // A stored ID without a matching room is dropped. Kept as a condition, it would match no item
    // and leave the list empty.
    EXPECT_TRUE(screen->filter().filterRoomID.isNull());
    EXPECT_EQ(box()->roomNamesPopup()->currentText(), " - All Rooms -");
    EXPECT_FALSE(screen->isFilterBoxOn());
    EXPECT_TRUE(screen->filterClearBtn()->isHidden());

    // Two stored tags: their tokens in stored order, the box open, the clear button shown.
    defaults().setObject("filterTagID", gift->ID + "," + kitchen->ID);
    defaults().setObject("isTagRelationship_AND", true);
    reshow();
    // Gift comes first because it does in the stored string, although Kitchen was added to the
    // store before it.
    EXPECT_EQ(box()->filterTokenField()->objectValue(), (QStringList{"Gift", "Kitchen"}));
    EXPECT_EQ(box()->tagRelationshipCtl()->selectedSegment(), 0);
    EXPECT_TRUE(screen->isFilterBoxOn());
    // The open box is 121 high and the table begins at 156, against 30 when closed. The table thus
    // moves by 126, the height of the box and 5 more. Both values are in place right after the
    // screen is shown again, with no sliding to wait for.
    EXPECT_DOUBLE_EQ(screen->filterHeightConstraint(), 121.0);
    EXPECT_DOUBLE_EQ(screen->itemsTableTopConstraint(), 156.0);
    EXPECT_FALSE(screen->filterClearBtn()->isHidden());
}

// Opening and closing only moves the box. The room chosen while it is open must still narrow the
// rows after it has closed.
TEST_F(InventoryScreenTest, FilterButtonOpensAndClosesTheBoxWithoutChangingTheFilter)
{
    const auto room = store().insertNewRoom("Attic", "");
    addItem("Bowl", [&](InventoryItem &i) { i.roomID = room->ID; });
    addItem("Mug");
    openScreen();
    EXPECT_DOUBLE_EQ(screen->filterHeightConstraint(), 0.0);
    EXPECT_DOUBLE_EQ(screen->itemsTableTopConstraint(), 30.0);

    QTest::mouseClick(screen->filterOnOffbtn(), Qt::LeftButton);
    EXPECT_TRUE(screen->isFilterBoxOn());
    // The on state flips at the click, but height, table position and opacity arrive later, so
    // they are awaited.
    QTRY_COMPARE(screen->filterHeightConstraint(), 121.0);
    QTRY_COMPARE(screen->itemsTableTopConstraint(), 156.0);
    QTRY_COMPARE(box()->alphaValue(), 1.0);
    // Opaque, it draws straight into the window rather than through its fading effect.
    EXPECT_FALSE(box()->graphicsEffect()->isEnabled());
    choose(box()->roomNamesPopup(), "Attic");

    QTest::mouseClick(screen->filterOnOffbtn(), Qt::LeftButton);
    EXPECT_FALSE(screen->isFilterBoxOn());
    QTRY_COMPARE(screen->filterHeightConstraint(), 0.0);
    QTRY_COMPARE(screen->itemsTableTopConstraint(), 30.0);
    // Mug has no room and stays hidden, although the pop-up that set the filter is no longer in
    // view.
    EXPECT_EQ(rowNames(), QStringList{"Bowl"});
}

// Bowl has a room but no tags, and Mug has tags but no room, so each segment finds exactly one of
// them. The tag "T" is never added to the store, yet Mug counts as tagged.
TEST_F(InventoryScreenTest, OnlyMissingSwitchTakesTheShownSegment)
{
    const auto room = store().insertNewRoom("Attic", "");
    addItem("Bowl", [&](InventoryItem &i) { i.roomID = room->ID; });
    addItem("Mug", [](InventoryItem &i) { i.tags = QStringList{"T"}; });
    openScreen();
    SegmentedControl *missing = box()->listMissingSeg();
    EXPECT_FALSE(missing->isEnabled());
    QTest::mouseClick(box()->onlyShowMissing(), Qt::LeftButton);
    EXPECT_TRUE(missing->isEnabled());
    // Segment 0 is the one shown at first, and it lists items without a room.
    EXPECT_EQ(rowNames(), QStringList{"Mug"});
    QTest::mouseClick(missing, Qt::LeftButton, {}, missing->segmentRect(1).center());
    EXPECT_EQ(rowNames(), QStringList{"Bowl"});
    // The switch alone is no filter to clear.
    EXPECT_TRUE(screen->filterClearBtn()->isHidden());
    QTest::mouseClick(box()->onlyShowMissing(), Qt::LeftButton);
    EXPECT_FALSE(missing->isEnabled());
    // The control keeps its segment while disabled, so turning the switch off drops the condition
    // but not the choice.
    EXPECT_EQ(missing->selectedSegment(), 1);
    EXPECT_EQ(rowNames().size(), 2);
}

// Changes that arrive while the screen is hidden are put off and handled together when it returns.
// The notifications carry hints about how much work can be spared, and the reload must respect the
// change that needs the most.
TEST_F(InventoryScreenTest, AHiddenScreenShowsOnItsReturnWhatAnImmediateReloadShows)
{
    addItem("Cello");
    const auto anvil = addItem("Anvil");
    addItem("Bell");
    openScreen();
    ASSERT_EQ(rowNames(), (QStringList{"Anvil", "Bell", "Cello"}));
    screen->hide();
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // A change that kept the order, then one that did not: the reload on return sorts.
    model().items->removeOne(anvil);
    center.post(Notifications::dataReFetched, Notifications::orderKept());
    // Built by hand and appended to the array, so it lands after Cello, out of name order. The
    // notification below comes without a hint and therefore calls for a sort.
    auto accordion = std::make_shared<InventoryItem>();
    accordion->ID = QStringLiteral("accordion");
    accordion->Name = QStringLiteral("Accordion");
    model().items->append(accordion);
    center.post(Notifications::dataReFetched);
    EXPECT_EQ(screen->listModel()->rowCount(), 3) << "a hidden list waits";
    screen->show();
    QCoreApplication::processEvents();
    // If the earlier order-keeping hint had decided, Accordion would still come last.
    EXPECT_EQ(rowNames(), (QStringList{"Accordion", "Bell", "Cello"}));
    EXPECT_EQ(storeNames(), rowNames());

    // Shown, an order-keeping change takes out the record without a sort.
    model().items->removeAt(1);
    center.post(Notifications::dataReFetched, Notifications::orderKept());
    // Shown, the list follows the notification at once, so no events are processed before this
    // check.
    EXPECT_EQ(rowNames(), (QStringList{"Accordion", "Cello"}));

    // Hidden again: a change that a command of the list showed already does not excuse the
    // reload from reading what another change waiting did.
    screen->hide();
    // Index 1 is Cello, as Bell was taken out above. Archiving it changes which rows may be shown
    // without moving a record.
    model().items->at(1)->archived = true;
    center.post(Notifications::dataReFetched, Notifications::orderKept());
    // This hint says that the list is already up to date, which holds for its own change only. If
    // it replaced the one before, Cello would stay in the list.
    center.post(Notifications::dataReFetched, Notifications::itemListCurrent());
    screen->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(rowNames(), QStringList{"Accordion"});
}
