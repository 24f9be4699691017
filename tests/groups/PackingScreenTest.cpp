// The packing-lists screen and the packing-list editor, driven as a user would.
#include "GroupScreenFixture.h"

#include "groups/GroupCellDelegate.h"
#include "groups/ItemSelectionPopover.h"
#include "groups/PackingListEditor.h"
#include "groups/PackingScreen.h"
#include "items/ItemCell.h"
#include "items/ItemEditor.h"
#include "model/Trip.h"
#include "widgets/DeletePackingListDialog.h"
#include "widgets/Popover.h"
#include "widgets/RecordSelectionPopover.h"
#include "widgets/TitleBarButton.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Adds to the screen fixture what packing lists need: stored lists made from identifiers, the
// state of the item commands, and the selection popover used to pick items.
class PackingScreenTest : public GroupScreenTest
{
protected:
    void SetUp() override
    {
        GroupScreenTest::SetUp();
        clearPackingDefaults();
    }
    void TearDown() override
    {
        // The base destroys the screen first, so the keys are cleared when nothing can store them
        // again.
        GroupScreenTest::TearDown();
        clearPackingDefaults();
    }
    static void clearPackingDefaults()
    {
        for (const QString &key : {QStringLiteral("PackingViewController_vcSortOrderKey"),
                                   QStringLiteral("PackingViewController_vcSearchAllKey"),
                                   PackingScreen::itemsSortOrderKey()})
            UserDefaults::standard().removeObjectForKey(key);
    }

    static QString add(const QString &name, Number weight = std::nullopt)
    {
        auto item = store().insertNewItem(name, QString());
        item->weight = weight;
        return item->ID;
    }
    // The note is the text that the search-all test looks for. The count bytes are a fixed marker,
    // so that tests can check that changes to the items leave them as they were. Identifiers are
    // stored as given, dead ones included.
    static std::shared_ptr<PackingList> list(const QString &name, const QStringList &IDs)
    {
        auto made = store().insertNewPackingList(name, QStringLiteral("note of ") + name);
        made->itemList = IDs;
        made->itemCountList = QByteArray("[1,2]");
        return made;
    }
    // Selects a list as a click does, also the one a reload left selected.
    void selectList(int row)
    {
        // Selecting a row that is already selected changes nothing and so sends no signal;
        // clearing first makes the selection a real change.
        screen->mainTableView()->clearSelection();
        selectRow(row);
    }
    // Valid once the test has called open<PackingScreen>(), as the cast is not checked.
    PackingScreen *packing() const { return static_cast<PackingScreen *>(screen.get()); }

    // Which of add items, remove items, jump, edit are enabled.
    std::array<bool, 4> commands() const
    {
        return {packing()->addItemsBtn()->isEnabled(), packing()->removeItemsBtn()->isEnabled(),
                packing()->jumpItemsMenu()->isEnabled(), packing()->editItemsMenu()->isEnabled()};
    }
    // Adding depends on a selected list; removing, jumping and editing need a selected item as
    // well. AddOnly is thus a selected list with no item selected.
    static constexpr std::array<bool, 4> None{false, false, false, false};
    static constexpr std::array<bool, 4> AddOnly{true, false, false, false};
    static constexpr std::array<bool, 4> All{true, true, true, true};

    // Ticks the named items in the shown selection list and confirms it.
    static void choose(RecordSelectionPopover *selection, const QStringList &names)
    {
        // Walks the rows in the order shown, so the order of `names` has no effect on the order of
        // ticking.
        for (int row = 0; row < selection->model()->rowCount(); ++row) {
            if (names.contains(selection->model()->recordAt(row)->name))
                selection->selectionCheckBoxHandler(row, true);
        }
        selection->selectAndClose();
    }
    // Reads the selection popover, so the add button must have been pressed before.
    QStringList offeredNames() const
    {
        QStringList names;
        for (const auto &record : packing()->selection()->list()->selectionRecords())
            names.append(record->name);
        return names;
    }
};

TEST_F(PackingScreenTest, ListsShowTheirItemsByNameWithWeightsAndTotal)
{
    const QString tent = add("tent", 10), stove = add("Stove", 2.25), map = add("map");
    list("Camping", {tent, "dead", stove, map});
    list("Beach", {});
    open<PackingScreen>();
    EXPECT_TRUE(packing()->CanSort());
    EXPECT_FALSE(packing()->CanReorder());
    // Sorted by name, so Beach is row 0 although it was inserted second.
    EXPECT_EQ(masterNames(), (QStringList{"Beach", "Camping"}));
    EXPECT_EQ(screen->mainTableView()->uniformRowHeight(), 58);
    EXPECT_EQ(screen->itemsTableView()->uniformRowHeight(), 79);
    EXPECT_TRUE(screen->itemINfoField()->isHidden());
    EXPECT_EQ(screen->addButton()->toolTip(), "Add a new Packing List");
    auto *delegate = qobject_cast<GroupCellDelegate *>(screen->mainTableView()->itemDelegate());
    // Row 1 is Camping. Its cell carries the note as description and leaves the count empty.
    const GroupCell cell = delegate->fillCell(screen->masterModel()->index(1, 0));
    EXPECT_EQ(cell.descField.text, "note of Camping");
    EXPECT_EQ(cell.countField.text, "");

    // No list selected, then an empty list: no total.
    screen->mainTableView()->clearSelection();
    EXPECT_EQ(packing()->totalWeightCtl()->text(), "");
    selectList(0);
    EXPECT_EQ(packing()->totalWeightCtl()->text(), "");
    selectRow(1);
    // Case is ignored, which puts Stove between map and tent, and the dead identifier gives no
    // row.
    EXPECT_EQ(itemNames(), (QStringList{"map", "Stove", "tent"}));
    // en_US: pounds, 12.25 rounded half to even.
    EXPECT_EQ(packing()->totalWeightCtl()->text(), "12.2 lb");
    const QModelIndex first = screen->itemsModel()->index(0, 0);
    // The first row is map, which has no weight and shows an empty text, not a zero.
    EXPECT_EQ(first.data(ItemCell::WeightRole).toString(), "");
    EXPECT_EQ(screen->itemsModel()->index(2, 0).data(ItemCell::WeightRole).toString(), "10 lb");

    // A word of a note finds its list only with search-all.
    screen->seachAction("of Beach");
    EXPECT_TRUE(masterNames().isEmpty());
    screen->searchAllCheckbox()->click();
    EXPECT_EQ(masterNames(), QStringList{"Beach"});
    // Switched off again and the search emptied, so that both lists are back and Camping is row 1
    // once more.
    screen->searchAllCheckbox()->click();
    screen->seachAction(QString());
    selectList(1);

    packing()->itemsSortOrderButton()->click();
    EXPECT_EQ(itemNames(), (QStringList{"tent", "Stove", "map"}));
    // The click turned the direction to descending, and that is stored as false.
    EXPECT_FALSE(UserDefaults::standard().boolForKey(PackingScreen::itemsSortOrderKey()));
}

TEST_F(PackingScreenTest, CommandsFollowTheSelections)
{
    const QString a = add("a"), b = add("b");
    list("Trip", {a, b});
    open<PackingScreen>();
    // The list selected as the screen opens takes items as a clicked one does.
    EXPECT_EQ(selectedName(), "Trip");
    EXPECT_EQ(commands(), AddOnly);
    screen->mainTableView()->clearSelection();
    EXPECT_EQ(commands(), None);
    selectRow(0);
    EXPECT_EQ(commands(), AddOnly);
    screen->itemsTableView()->selectRow(1);
    EXPECT_EQ(commands(), All);
    screen->itemsTableView()->clearSelection();
    EXPECT_EQ(commands(), AddOnly);
    // Selects an item so that the refetch has a selection to drop: the list stays selected, its
    // item does not.
    screen->itemsTableView()->selectRow(0);
    packing()->refetchCategories();
    EXPECT_EQ(commands(), AddOnly);
    // A search that keeps the list keeps its commands; a saved list lists its items afresh.
    screen->itemsTableView()->selectRow(0);
    screen->seachAction("T");
    EXPECT_EQ(commands(), AddOnly);
    screen->seachAction("nothing like it");
    EXPECT_EQ(commands(), None);
    // The failed search left no list selected, so one is selected again after the search is
    // emptied.
    screen->seachAction("");
    selectRow(0);
    // Posted by hand, as saving a list in its editor does.
    NotificationCenter::defaultCenter().post(Notifications::PListRecordSave);
    EXPECT_EQ(commands(), AddOnly);
}

TEST_F(PackingScreenTest, AddingPutsChosenItemsFirstAndDropsDeadIdentifiers)
{
    const QString a = add("a"), b = add("b"), c = add("c"), d = add("d");
    const auto trip = list("Trip", {b, "dead"});
    open<PackingScreen>();
    selectList(0);
    packing()->addItemsBtn()->click();
    ASSERT_TRUE(packing()->selection()->isShown());
    EXPECT_EQ(packing()->selection()->list()->ViewTitle(), "Select items");
    // b is already in the list and is therefore not offered.
    EXPECT_EQ(offeredNames(), (QStringList{"a", "c", "d"}));
    // A second press closes the list; a third opens it again.
    packing()->addItemsBtn()->click();
    EXPECT_FALSE(packing()->selection()->isShown());
    packing()->addItemsBtn()->click();
    ASSERT_TRUE(packing()->selection()->isShown());

    choose(packing()->selection()->list(), {"d", "a"});
    EXPECT_FALSE(packing()->selection()->isShown());
    // Ticking follows the rows, so a comes before d although "d" was named first. The old b
    // follows, and the dead identifier is dropped.
    EXPECT_EQ(*trip->itemList, (QStringList{a, d, b}));
    // The item list may be refreshed after the save ends, so the comparison waits for it.
    QTRY_COMPARE(itemNames(), (QStringList{"a", "b", "d"}));
    EXPECT_EQ(*trip->itemCountList, QByteArray("[1,2]"));

    // Confirming with nothing ticked changes nothing and closes the list.
    packing()->addItemsBtn()->click();
    EXPECT_EQ(offeredNames(), QStringList{"c"});
    choose(packing()->selection()->list(), {});
    EXPECT_FALSE(packing()->selection()->isShown());
    EXPECT_EQ(*trip->itemList, (QStringList{a, d, b}));
}

TEST_F(PackingScreenTest, RemovingTakesEveryOccurrenceAndKeepsDeadIdentifiers)
{
    const QString a = add("a"), b = add("b"), c = add("c");
    const auto trip = list("Trip", {a, "dead", b, a, c});
    open<PackingScreen>();
    selectList(0);
    ASSERT_EQ(itemNames(), (QStringList{"a", "a", "b", "c"}));
    screen->itemsTableView()->selectRow(0);
    // Select without Clear adds row 3, which is c, to row 0. Another selectRow() could replace the
    // first selection.
    screen->itemsTableView()->selectionModel()->select(
        screen->itemsModel()->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    packing()->removeItemsBtn()->click();
    // One of the two rows of a was selected, but both occurrences go, since removal works by
    // identifier. The dead identifier stays in the stored list.
    EXPECT_EQ(*trip->itemList, (QStringList{"dead", b}));
    QTRY_COMPARE(itemNames(), QStringList{"b"});
    EXPECT_EQ(commands(), AddOnly);
}

TEST_F(PackingScreenTest, AFailedSaveAfterRemovingIsShownAndTheChangeKept)
{
    const QString a = add("a"), b = add("b");
    const auto trip = list("Trip", {a, b});
    open<PackingScreen>();
    selectList(0);
    screen->itemsTableView()->selectRow(0);
    // Broken after the screen is open and the item selected, so the removal is the save that
    // fails.
    breakSaves();
    packing()->removeItemsBtn()->click();
    // The popover may not exist until the failure is reported, so the pointer is tested before it
    // is used.
    QTRY_VERIFY(screen->alertPopover() && screen->alertPopover()->isShown());
    repairSaves();
    // The failure does not undo the removal, either in the record or on the screen.
    EXPECT_EQ(*trip->itemList, QStringList{b});
    EXPECT_EQ(itemNames(), QStringList{"b"});
}

TEST_F(PackingScreenTest, TheItemEditorLeavesTheListsAloneWhileItIsOpen)
{
    const QString a = add("a");
    list("Trip", {a});
    open<PackingScreen>();
    selectList(0);
    screen->itemsTableView()->selectRow(0);
    packing()->editItemsMenu()->trigger();
    ASSERT_TRUE(screen->editItemPopover() && screen->editItemPopover()->isShown());
    auto *editor = qobject_cast<ItemEditor *>(screen->editItemPopover()->contentWidget());
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->secondaryEdit());
    // The items are listed again, the lists are not: adding stays on.
    model().items->first()->Name = "renamed";
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    EXPECT_EQ(itemNames(), QStringList{"renamed"});
    // Listing the items afresh drops the item selection, while the list itself stays selected.
    EXPECT_EQ(commands(), AddOnly);
}

TEST_F(PackingScreenTest, DeletingAListStripsItFromTrips)
{
    const auto doomed = list("Doomed", {});
    const auto kept = list("Kept", {});
    auto trip = std::make_shared<Trip>();
    // The trip refers to both lists, so the test can tell removing one identifier from emptying
    // the whole list.
    trip->packingList = QStringList{doomed->ID, kept->ID};
    model().trips = QList<std::shared_ptr<Trip>>{trip};
    open<PackingScreen>();
    selectList(0);
    screen->deleteButton()->click();
    ASSERT_TRUE(screen->askDeletePopover()->isShown());
    auto *ask =
        qobject_cast<DeletePackingListDialog *>(screen->askDeletePopover()->contentWidget());
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->itemNameCtl()->text(), "Doomed");
    // Cleared before confirming, so that a notification from opening the screen cannot satisfy the
    // wait below.
    m_posted.clear();
    ask->okButton()->click();
    // The list leaves the screen and the trip right on confirming; the notification may arrive
    // later and is waited for.
    EXPECT_EQ(masterNames(), QStringList{"Kept"});
    EXPECT_EQ(*trip->packingList, QStringList{kept->ID});
    QTRY_VERIFY(m_posted.contains(QString(Notifications::dataReFetched)));
}

// Builds on the screen fixture because the editor is opened from the screen's own buttons and
// lives in its popover.
class PackingEditorTest : public PackingScreenTest
{
protected:
    // Editing needs a list selected beforehand. Returns null when there is no popover or it holds
    // something else, which callers check before going on.
    PackingListEditor *openEditor(bool editing)
    {
        if (editing)
            screen->editButton()->click();
        else
            screen->addButton()->click();
        auto *popover = screen->editObjectPopover();
        return popover ? qobject_cast<PackingListEditor *>(popover->contentWidget()) : nullptr;
    }
    static QStringList namesOf(const QList<std::shared_ptr<InventoryItem>> &items)
    {
        QStringList names;
        for (const auto &item : items)
            names.append(item->Name);
        return names;
    }
    // Sets the name in one step and waits for the save to end, so errors and notifications can be
    // read right after it.
    static void save(PackingListEditor *editor, const QString &name)
    {
        editor->categoryNameCtl()->setText(name);
        editor->saveButton()->click();
        QTRY_VERIFY(!editor->isSaving());
    }
};

TEST_F(PackingEditorTest, NamesAreCheckedAndANewListTakesItsItems)
{
    const QString a = add("a");
    add("b");
    list("Trip", {});
    open<PackingScreen>();
    PackingListEditor *editor = openEditor(false);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->titleLabel()->text(), "Add a new Packing List");
    save(editor, "   ");
    EXPECT_EQ(editor->errorLabel()->text(), "A Packing List name cannot be empty!");
    // The refused save leaves the editor open, so the same editor goes on to the next attempt.
    save(editor, "Trip");
    EXPECT_EQ(editor->errorLabel()->text(), "A Packing List with the same name already exists!");

    editor->addItemsClick(editor->addItemBtn());
    ASSERT_TRUE(editor->selection()->isShown());
    choose(editor->selection()->list(), {"a"});
    EXPECT_EQ(namesOf(editor->itemsArray()), QStringList{"a"});
    // Drops what came before, as the list below is compared exactly, order included.
    m_posted.clear();
    // Differs from "Trip" in case alone and is accepted as another name.
    save(editor, "trip");
    EXPECT_TRUE(editor->errorLabel()->isHidden());
    EXPECT_EQ(m_posted,
              (QStringList{Notifications::dataReFetched, Notifications::PListRecordSave}));
    EXPECT_EQ(masterNames(), (QStringList{"Trip", "trip"}));
    // The new list is the last one in the model and stores the identifier of the item picked in
    // the editor.
    EXPECT_EQ(*model().packing->last()->itemList, QStringList{a});
}

TEST_F(PackingEditorTest, EditingSortsCancelDiscardsAndSaveKeepsCounts)
{
    const QString b = add("b"), a = add("A"), c = add("c");
    const auto trip = list("Trip ", {c, "dead", a});
    open<PackingScreen>();
    selectList(0);
    PackingListEditor *editor = openEditor(true);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->titleLabel()->text(), "Edit Packing List");
    // The editor shows the items sorted by name and without the dead identifier, although c is
    // stored first.
    EXPECT_EQ(namesOf(editor->itemsArray()), (QStringList{"A", "c"}));
    editor->itemsTableView()->selectRow(0);
    EXPECT_TRUE(editor->removeItemBtn()->isEnabled());
    editor->removeItemBtn()->click();
    EXPECT_EQ(namesOf(editor->itemsArray()), QStringList{"c"});
    editor->cancelButton()->click();
    // The removal was made in the editor's own items, so cancelling leaves the stored list whole,
    // dead identifier included.
    EXPECT_EQ(*trip->itemList, (QStringList{c, "dead", a}));

    // Opened anew from the stored list, so A is back; the pointer has to be fetched again for the
    // new editor.
    editor = openEditor(true);
    ASSERT_TRUE(editor);
    editor->addItemsClick(editor->addItemBtn());
    choose(editor->selection()->list(), {"b"});
    // A picked item goes to the end and the shown items are not sorted again.
    EXPECT_EQ(namesOf(editor->itemsArray()), (QStringList{"A", "c", "b"}));
    // The screen adds an item while the editor is open: the editor's save keeps it.
    trip->itemList->append(b);
    editor->itemsTableView()->selectRow(0);
    editor->removeItemBtn()->click();
    // Saving a list under its own name (with its trailing space) is accepted.
    save(editor, "Trip ");
    EXPECT_TRUE(editor->errorLabel()->isHidden());
    QTRY_VERIFY(!screen->editObjectPopover()->isShown());
    // The stored list was c, "dead", A, b at this point. The editor opened with A and c and ends
    // with c and b: A is removed, the dead identifier dropped, and b, already there, is not added
    // twice.
    EXPECT_EQ(*trip->itemList, (QStringList{c, b}));
    EXPECT_EQ(*trip->itemCountList, QByteArray("[1,2]"));

    editor = openEditor(true);
    ASSERT_TRUE(editor);
    // Opening sorts again: b comes before c although they are stored the other way round.
    EXPECT_EQ(namesOf(editor->itemsArray()), (QStringList{"b", "c"}));
}

} // namespace
