// The tags screen: the grouping screen with the tags' differences.
#include "GroupScreenFixture.h"

#include "groups/ConnectArrowBgView.h"
#include "groups/GroupCellDelegate.h"
#include "groups/TagCell.h"
#include "groups/TagEditor.h"
#include "groups/TagsScreen.h"
#include "model/Tag.h"
#include "records/ItemValueLogPopover.h"
#include "widgets/AlertPopover.h"
#include "widgets/DeleteTagDialog.h"
#include "widgets/Popover.h"
#include "widgets/TitleBarButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// Opens a TagsScreen over seeded tags and checks what sets it apart from the rooms screen: cells
// with badges, items that can list several tags, and a deletion that reaches into items and
// liabilities. Tests insert their records, call openTags() and then read the store through
// storeNames() or the filled cells through cellOfRow(). The fixture's screen pointer owns the
// screen and tags() casts it back, so tags() needs openTags() to have run. The sort and search
// settings are removed before and after a test, so that one test's choices do not reach the next.
class TagsScreenTest : public GroupScreenTest
{
protected:
    void SetUp() override
    {
        GroupScreenTest::SetUp();
        clearTagDefaults();
    }
    void TearDown() override
    {
        GroupScreenTest::TearDown();
        clearTagDefaults();
    }
    static void clearTagDefaults()
    {
        UserDefaults::standard().removeObjectForKey("TagsViewController_vcSortOrderKey");
        UserDefaults::standard().removeObjectForKey("TagsViewController_vcSearchAllKey");
    }

    // Made as the shell makes it: without any flags set.
    TagsScreen *openTags()
    {
        auto made = std::make_unique<TagsScreen>();
        made->resize(1200, 700);
        made->show();
        // The raw pointer is taken before ownership moves to screen, and stays good until screen
        // is reset or replaced.
        TagsScreen *shown = made.get();
        screen = std::move(made);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(shown));
        QCoreApplication::processEvents();
        return shown;
    }
    TagsScreen *tags() const { return static_cast<TagsScreen *>(screen.get()); }

    // The item has no room, and its tag list is set on the returned record. Repeated, empty and
    // unknown IDs go in as given, so tests can seed such lists.
    static std::shared_ptr<InventoryItem> tagged(const QString &name, const QStringList &tagIDs,
                                                 Number price)
    {
        auto item = addItem(name, QString(), price);
        item->tags = tagIDs;
        return item;
    }
    static QStringList storeNames()
    {
        QStringList names;
        for (const auto &tag : listOrEmpty(model().tags))
            names.append(tag->name);
        return names;
    }
    // The reference is to a cell held by the delegate, so a test reads it before asking for
    // another row. A row past the end yields an invalid index, which the delegate must turn into
    // an empty cell.
    const GroupCell &cellOfRow(int row) const
    {
        auto *delegate = qobject_cast<GroupCellDelegate *>(tags()->tableViewTag()->itemDelegate());
        return delegate->fillCell(screen->masterModel()->index(row, 0));
    }
};

TEST_F(TagsScreenTest, ShowingSortsTheStoresTagsByNameAndTheDirectionSurvivesARestart)
{
    store().insertNewTag("bravo", "", "RED");
    store().insertNewTag("Alpha", "", "BLUE");
    store().insertNewTag("charlie", "", "GREEN");
    openTags();

    EXPECT_TRUE(screen->CanSort());
    EXPECT_FALSE(screen->CanReorder());
    EXPECT_TRUE(screen->sortOrderButton()->isVisible());
    EXPECT_EQ(storeNames(), (QStringList{"Alpha", "bravo", "charlie"}));
    EXPECT_EQ(masterNames(), storeNames());
    EXPECT_EQ(screen->itemListCount()->text(), "(3)");
    EXPECT_TRUE(screen->formNameLabel()->isHidden());
    EXPECT_TRUE(screen->formItemsLabel()->isHidden());
    EXPECT_EQ(screen->addButton()->toolTip(), "Add a new tag");
    EXPECT_EQ(screen->editButton()->toolTip(), "Edit selected tag");
    EXPECT_EQ(screen->deleteButton()->toolTip(), "Delete selected tag");
    EXPECT_TRUE(UserDefaults::standard().boolForKey("TagsViewController_vcSortOrderKey"));
    EXPECT_TRUE(UserDefaults::standard().hasObjectForKey("TagsViewController_vcSearchAllKey"));

    QTest::mouseClick(screen->sortOrderButton(), Qt::LeftButton);
    EXPECT_EQ(storeNames(), (QStringList{"charlie", "bravo", "Alpha"}));
    EXPECT_FALSE(UserDefaults::standard().boolForKey("TagsViewController_vcSortOrderKey"));

    // A tag added meanwhile is put in its place by the next showing's reload.
    screen.reset();
    // Added while no screen exists. The next load reads the saved descending direction and puts
    // delta at the front.
    store().insertNewTag("delta", "", "GRAY");
    openTags();
    EXPECT_FALSE(screen->sortOrderAscending());
    EXPECT_EQ(storeNames(), (QStringList{"delta", "charlie", "bravo", "Alpha"}));
}

TEST_F(TagsScreenTest, CountsTotalsBadgesAndItemsOfTheSelectedTag)
{
    const auto red = store().insertNewTag("Kitchen", "Pots and pans", "RED");
    const auto unused = store().insertNewTag("Unused", "", "purple");
    // Pan lists the tag twice and must count once: 100 + 50 gives $150, where counting entries
    // would give 3 and $250. The empty ID beside Lid's tag and the unknown ID on Other must not
    // match a tag.
    tagged("Pan", {red->ID, red->ID}, 100);
    tagged("Lid", {QString(), red->ID}, 50);
    addItem("Untagged", QString(), 7);
    tagged("Other", {"not a tag"}, 3);
    openTags();
    ASSERT_EQ(masterNames(), (QStringList{"Kitchen", "Unused"}));

    const GroupCell &kitchen = cellOfRow(0);
    EXPECT_EQ(kitchen.nameField.text, "Kitchen");
    EXPECT_EQ(kitchen.descField.text, "Pots and pans");
    EXPECT_EQ(kitchen.descField.toolTip, "Pots and pans");
    EXPECT_EQ(kitchen.countField.text, "2");
    EXPECT_EQ(kitchen.countField.toolTip, "2 item(s). Total current value: $150");
    EXPECT_FALSE(kitchen.badge.isNull());
    const GroupCell &none = cellOfRow(1);
    EXPECT_EQ(none.countField.text, "0");
    EXPECT_EQ(none.countField.toolTip, "0 item(s). Total current value: $0");
    // "purple" is not a known colour key, so the tag is listed like the others but without a
    // badge.
    EXPECT_TRUE(none.badge.isNull());

    // The item listing the tag twice is listed once.
    ASSERT_EQ(tags()->selectedTagObject(), red);
    EXPECT_EQ(itemNames(), (QStringList{"Pan", "Lid"}));
    EXPECT_EQ(tags()->categoryArrayA().size(), 2);
    EXPECT_EQ(screen->numberOfAssets(), 2);
    EXPECT_EQ(screen->itemINfoField()->text(), "2 item(s). Current value: $150");
    EXPECT_EQ(screen->backgroundView()->RecordPosition(), 35);

    selectRow(1);
    EXPECT_TRUE(itemNames().isEmpty());
    // A selected tag without items gets a zero total; the text is not left blank.
    EXPECT_EQ(screen->itemINfoField()->text(), "0 item(s). Current value: $0");
}

TEST_F(TagsScreenTest, TagCellsShowTheirFieldsCountAndTheBadgeOfTheirColourKey)
{
    struct Case
    {
        const char *name;
        const char *desc;
        const char *colorKey;
        const char *imageName;
        double price;
    };
    // A null image name marks a key that has no badge. Keys match exactly, so lower-case "red" and
    // a hex value fall outside the known ones just as TEAL does.
    const Case cases[] = {
        {"Blue", "Sky", "BLUE", "blueTag", 1},
        {"Gray", "Stone", "GRAY", "grayTag", 2},
        {"Green", "Grass", "GREEN", "greenTag", 3},
        {"Orange", "Fruit", "ORANGE", "orangeTag", 4},
        {"Pink", "Flamingo", "PINK", "pinkTag", 5},
        {"Red", "Brick", "RED", "redTag", 6},
        {"White", "Snow", "WHITE", "whiteTag", 7},
        {"Yellow", "Sun", "YELLOW", "yellowTag", 8},
        {"Teal", "Not a key", "TEAL", nullptr, 9},
        {"Lower", "Keys are upper case", "red", nullptr, 10},
        {"Hex", "", "#FF0000", nullptr, 11},
    };
    QList<std::shared_ptr<Tag>> made;
    for (const Case &c : cases) {
        const auto tag = store().insertNewTag(c.name, c.desc, c.colorKey);
        made.append(tag);
        // Listed twice on one item and once on another: two items.
        tagged(QStringLiteral("Twice %1").arg(c.name), {tag->ID, tag->ID}, c.price);
        tagged(QStringLiteral("Once %1").arg(c.name), {tag->ID}, c.price);
    }
    const auto absent = store().insertNewTag(QString(), QString(), QString());
    // Set once more on the record itself, so that the three fields are null strings whatever the
    // insert made of its arguments.
    absent->name = QString();
    absent->desc = QString();
    absent->hexColorString = QString();
    openTags();
    ASSERT_EQ(screen->masterModel()->rowCount(), int(std::size(cases)) + 1);

    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.colorKey);
        // The screen sorts by name, so the row is looked up from the record: Hex, last in the
        // array, is listed well before Yellow.
        const int row = screen->masterModel()->rowOf(made[i]);
        ASSERT_GE(row, 0);
        const auto &cell = static_cast<const TagCell &>(cellOfRow(row));
        EXPECT_EQ(cell.nameField.text, c.name);
        EXPECT_EQ(cell.descField.text, c.desc);
        EXPECT_EQ(cell.descField.toolTip, c.desc);
        EXPECT_EQ(cell.countField.text, "2");
        // Both items of a tag have the same price, so Red at 6 gives 2 items and $12; counting
        // entries would give 3 and $18.
        EXPECT_EQ(cell.countField.toolTip,
                  QStringLiteral("2 item(s). Total current value: $%1").arg(2 * c.price));
        if (c.imageName) {
            EXPECT_EQ(cell.tagImageName(), QString::fromLatin1(c.imageName));
            EXPECT_FALSE(cell.tagView().isNull());
        } else {
            EXPECT_EQ(cell.tagImageName(), std::nullopt);
            EXPECT_TRUE(cell.tagView().isNull());
        }
        // Names line up whether a badge is shown or not.
        EXPECT_TRUE(cell.reservesBadge);
    }

    const auto &empty =
        static_cast<const TagCell &>(cellOfRow(screen->masterModel()->rowOf(absent)));
    EXPECT_TRUE(empty.nameField.text.isEmpty());
    EXPECT_TRUE(empty.descField.text.isEmpty());
    EXPECT_TRUE(empty.descField.toolTip.isEmpty());
    EXPECT_EQ(empty.countField.text, "0");
    EXPECT_EQ(empty.countField.toolTip, "0 item(s). Total current value: $0");
    EXPECT_TRUE(empty.tagView().isNull());
    EXPECT_EQ(empty.tagImageName(), std::nullopt);

    // A row past the list gives an empty cell, not the last row's.
    const auto &past = static_cast<const TagCell &>(cellOfRow(int(std::size(cases)) + 1));
    EXPECT_TRUE(past.nameField.text.isEmpty());
    EXPECT_TRUE(past.tagView().isNull());
    EXPECT_EQ(past.tagImageName(), std::nullopt);
    EXPECT_EQ(TagCell::identifier, "TagCell");
}

TEST_F(TagsScreenTest, TheCountsTooltipShowsWhereTheCountIsDrawn)
{
    const auto red = store().insertNewTag("Kitchen", "Pots and pans", "RED");
    tagged("Pan", {red->ID}, 120);
    openTags();
    HoverTableView *table = tags()->tableViewTag();
    const QRect rowRect = table->visualRect(screen->masterModel()->index(0, 0));
    const GroupCell &cell = cellOfRow(0);
    // The point is the centre of the rectangle that the cell itself reports for its count, so the
    // check does not depend on fixed coordinates.
    EXPECT_EQ(cell.toolTipAt(rowRect, cell.countRect(rowRect).center()),
              "1 item(s). Total current value: $120");
    EXPECT_EQ(cell.toolTipAt(rowRect, cell.descRect(rowRect).center()), "Pots and pans");
}

TEST_F(TagsScreenTest, SearchAllFindsTagsByColourKeyAndSortingKeepsTheItems)
{
    const auto kitchen = store().insertNewTag("Kitchen", "", "RED");
    store().insertNewTag("Garage", "", "BLUE");
    store().insertNewTag("Bluebell", "", "PINK");
    tagged("Pan", {kitchen->ID}, 10);
    openTags();
    selectRow(2);
    ASSERT_EQ(selectedName(), "Kitchen");
    ASSERT_EQ(itemNames(), (QStringList{"Pan"}));

    QTest::mouseClick(screen->sortOrderButton(), Qt::LeftButton);
    // Kitchen goes from row 2 to row 0 when the direction turns; the selection moves with the tag
    // and its item list stays.
    EXPECT_EQ(selectedName(), "Kitchen");
    EXPECT_EQ(itemNames(), (QStringList{"Pan"}));

    screen->seachAction("blue");
    EXPECT_EQ(masterNames(), (QStringList{"Bluebell"}));
    QTest::mouseClick(screen->searchAllCheckbox(), Qt::LeftButton);
    EXPECT_TRUE(UserDefaults::standard().boolForKey("TagsViewController_vcSearchAllKey"));
    // Garage now matches through its colour key BLUE, ignoring case, and Bluebell by name as
    // before. The list is still descending, so Garage comes first. Ticking the box was enough to
    // run the search again.
    EXPECT_EQ(masterNames(), (QStringList{"Garage", "Bluebell"}));
    EXPECT_EQ(screen->itemListCount()->text(), "(2)");
}

TEST_F(TagsScreenTest, DeleteStripsTheTagFromItemsAndLiabilitiesThenSavesAndReloads)
{
    const auto gift = store().insertNewTag("Gift", "", "GREEN");
    const auto keep = store().insertNewTag("Keep", "", "RED");
    // The tag to delete stands on both sides of the one to keep, so removing just the first match
    // would leave its ID behind.
    const auto vase = tagged("Vase", {gift->ID, keep->ID, gift->ID}, 20);
    const auto loan = store().insertNewLiabilityCategory("Loan", QString());
    loan->tags = QStringList{gift->ID};
    openTags();
    ASSERT_EQ(tags()->getSelectedTagObject(), gift);

    // A confirmation closed without OK forgets the tag.
    tags()->deleteCategoryHandler(screen->deleteButton());
    Popover *popover = screen->askDeletePopover();
    ASSERT_TRUE(popover->isShown());
    EXPECT_EQ(popover->behavior(), ClosesOnOutsideClick);
    auto *ask = qobject_cast<DeleteTagDialog *>(popover->contentWidget());
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->itemNameCtl()->text(), "Gift");
    QTest::mouseClick(ask->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!tags()->deletedTagObject());

    tags()->deleteContextMenuHandler();
    // The pointer from the first question is used again: cancelling hides the popover, and the
    // context-menu route shows the same one.
    ASSERT_TRUE(popover->isShown());
    EXPECT_EQ(tags()->deletedTagObject(), gift);
    // Somebody else's "TagDelete" is not this dialog's answer.
    NotificationCenter::defaultCenter().post(Notifications::TagDelete);
    // The name matches but the post does not come from the dialog, so both tags remain even though
    // one is waiting for confirmation.
    EXPECT_EQ(model().tags->size(), 2);

    m_posted.clear();
    QTest::mouseClick(ask->okButton(), Qt::LeftButton);
    EXPECT_EQ(storeNames(), (QStringList{"Keep"}));
    // Store, item and liability are already changed when the click returns; the reload and the
    // closing are waited for afterwards. Both entries of the deleted tag are gone from the item,
    // and its other tag stays.
    EXPECT_EQ(vase->tags, (QStringList{keep->ID}));
    EXPECT_EQ(loan->tags, QStringList());
    EXPECT_FALSE(tags()->deletedTagObject());
    QTRY_VERIFY(m_posted.contains("dataReFetched"));
    QTRY_VERIFY(!popover->isShown());
    EXPECT_FALSE(readFile(store().dataFilePath()).contains("Gift"));
    EXPECT_EQ(masterNames(), (QStringList{"Keep"}));
    // Keep is selected after the reload, and Vase is listed because it still carries that tag.
    EXPECT_EQ(itemNames(), (QStringList{"Vase"}));
}

TEST_F(TagsScreenTest, AFailedSaveAfterADeleteIsShownAtTheCommandBar)
{
    store().insertNewTag("Gift", "", "GREEN");
    openTags();
    tags()->deleteCategoryHandler(screen->deleteButton());
    auto *ask = qobject_cast<DeleteTagDialog *>(screen->askDeletePopover()->contentWidget());
    // Made to fail once the question is open, so it is the deletion's own save that breaks.
    breakSaves();
    m_posted.clear();
    QTest::mouseClick(ask->okButton(), Qt::LeftButton);
    // The reload is announced in spite of the failed save, so the list shows the store in memory,
    // without Gift, while the alert carries the error.
    QTRY_VERIFY(m_posted.contains("dataReFetched"));
    EXPECT_TRUE(masterNames().isEmpty());
    ASSERT_TRUE(screen->alertPopover());
    EXPECT_TRUE(screen->alertPopover()->isShown());
    auto *alert = qobject_cast<AlertPopover *>(screen->alertPopover()->contentWidget());
    EXPECT_FALSE(alert->alertCtl()->text().isEmpty());
}

TEST_F(TagsScreenTest, TheEditorTogglesAddsATagAndEditsTheSelectedOne)
{
    store().insertNewTag("Kitchen", "Pots", "ORANGE");
    openTags();
    tags()->addNewCategoryHandler(screen->addButton());
    Popover *popover = tags()->editCategoryPopover();
    ASSERT_TRUE(popover && popover->isShown());
    EXPECT_EQ(popover->fillColor(), QColor(Qt::white));
    // Unlike the delete question, the editor does not close on a click outside it, so such a click
    // does not throw away what was typed.
    EXPECT_EQ(popover->behavior(), ClosesWhenTold);
    auto *editor = qobject_cast<TagEditor *>(popover->contentWidget());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->titleLabel()->text(), "Add a new inventory tag");

    // A second press closes it and opens nothing; a third opens a new, empty one.
    tags()->addNewCategoryHandler(screen->addButton());
    EXPECT_FALSE(tags()->editCategoryPopover());
    tags()->addNewCategoryHandler(screen->addButton());
    // Fetched anew, since the second press gave up the first popover together with its editor.
    popover = tags()->editCategoryPopover();
    editor = qobject_cast<TagEditor *>(popover->contentWidget());
    EXPECT_TRUE(editor->tagNameCtl()->text().isEmpty());

    QTest::keyClicks(editor->tagNameCtl(), "Attic");
    QTest::mouseClick(editor->blueButton(), Qt::LeftButton);
    m_posted.clear();
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!popover->isShown());
    EXPECT_EQ(m_posted, (QStringList{"dataReFetched", "TagRecordSave"}));
    EXPECT_EQ(masterNames(), (QStringList{"Attic", "Kitchen"}));
    // Attic is first in the store's list because the reload has sorted it ahead of Kitchen.
    EXPECT_EQ(model().tags->first()->hexColorString, "BLUE");

    selectRow(1);
    tags()->categoryEditClickHandler();
    editor = qobject_cast<TagEditor *>(tags()->editCategoryPopover()->contentWidget());
    EXPECT_EQ(editor->titleLabel()->text(), "Edit inventory tag");
    EXPECT_EQ(editor->tagNameCtl()->text(), "Kitchen");
    EXPECT_EQ(editor->tagDescCtl()->text(), "Pots");
    EXPECT_TRUE(editor->orangeButton()->isChecked());
    // White is the button that is on in a new editor, so it must be off once the record's ORANGE
    // has been applied.
    EXPECT_FALSE(editor->whiteButton()->isChecked());
}

TEST_F(TagsScreenTest, TheValueLogOfAnItemTogglesAndClosesOnAClickOutside)
{
    const auto tag = store().insertNewTag("Kitchen", "", "RED");
    tagged("Pan", {tag->ID}, 10);
    openTags();
    QStringList menu;
    for (const QAction *action : screen->itemsTableContextMenu()->actions())
        menu.append(action->text());
    EXPECT_TRUE(menu.contains("Value Log ..."));

    // Without an item row nothing opens.
    screen->showAssetLogs(screen->itemsTableView());
    EXPECT_FALSE(screen->categoryLogPopover());

    screen->itemsTableView()->selectRow(0);
    screen->showAssetLogs(screen->itemsTableView());
    Popover *popover = screen->categoryLogPopover();
    ASSERT_TRUE(popover && popover->isShown());
    EXPECT_EQ(popover->behavior(), ClosesOnOutsideClick);
    auto *log = qobject_cast<ItemValueLogPopover *>(popover->contentWidget());
    ASSERT_TRUE(log);
    EXPECT_EQ(log->categoryNameLbl()->text(), "Pan");

    // The same call acts as a toggle: with the log open it closes it, and categoryLogPopover()
    // gives null again.
    screen->showAssetLogs(screen->itemsTableView());
    EXPECT_FALSE(screen->categoryLogPopover());

    screen->showAssetLogs(screen->itemsTableView());
    popover = screen->categoryLogPopover();
    ASSERT_TRUE(popover && popover->isShown());
    // The search field lies outside the popover, so this click has to close the log without
    // showAssetLogs() being called. The closing is polled, as it may come after the click returns.
    QTest::mouseClick(screen->searchField(), Qt::LeftButton);
    QTRY_VERIFY(!popover->isShown());
}

} // namespace
