// The collections screen: the value totals of its rows and its editor.
#include "GroupScreenFixture.h"

#include "groups/CollectionsScreen.h"
#include "groups/GroupCellDelegate.h"
#include "groups/GroupRecordEditor.h"
#include "model/Collection.h"
#include "model/ItemMonthValue.h"
#include "model/MonthlyValues.h"
#include "widgets/DeleteRecordDialog.h"
#include "widgets/Popover.h"
#include "widgets/TitleBarButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Runs the screen on a filled store and reads back what its rows, its info line and its popovers
// show. Collections and items are inserted before the screen is opened, the items tied to a
// collection by ID alone, and the totals are then read through the row delegate. The tests follow
// those totals through a search, a cleared search and a confirmed deletion. The last one looks
// only at the editor popover.
class CollectionsScreenTest : public GroupScreenTest
{
protected:
    static std::shared_ptr<InventoryItem> addToCollection(const QString &name,
                                                          const QString &collectionID, Number price)
    {
        auto item = store().insertNewItem(name, QString());
        item->collectionID = collectionID;
        item->purchasePrice = price;
        return item;
    }
    // The row counts in the list as shown, so during a search row 0 is the first match. Asking the
    // delegate for its filled cell gives the texts and tooltips without painting.
    GroupCell cellAt(int row) const
    {
        auto *delegate = qobject_cast<GroupCellDelegate *>(screen->mainTableView()->itemDelegate());
        return delegate->fillCell(screen->masterModel()->index(row, 0));
    }
};

TEST_F(CollectionsScreenTest, RowsShowValueTotalsWithAndWithoutASearch)
{
    const auto coins = store().insertNewCollection("Coins", "Old ones");
    const auto stamps = store().insertNewCollection("Stamps", "");
    store().insertNewCollection("Art", "");
    const auto penny = addToCollection("Penny", coins->ID, 10);
    addToCollection("Crown", coins->ID, 200);
    addToCollection("Blue", stamps->ID, 1500);
    // The newest month values the penny above its price.
    const auto month = store().insertNewMonthlyValues();
    month->year = 2024;
    month->month = 3;
    auto entry = std::make_shared<ItemMonthValue>();
    entry->categoryID = penny->ID;
    entry->value = 1000;
    month->assetLogs = QList<std::shared_ptr<ItemMonthValue>>{entry};
    // Year and month are set only after the insert, so the months are put in order again before
    // the screen looks for the newest one.
    store().reorderMonthlyValues();

    auto *collections = open<CollectionsScreen>();
    ASSERT_EQ(masterNames(), (QStringList{"Art", "Coins", "Stamps"}));
    EXPECT_TRUE(screen->formNameLabel()->isHidden());
    EXPECT_EQ(screen->addButton()->toolTip(), "Add a new collection");
    // Art has no items and still shows a zero total, not an empty field.
    EXPECT_EQ(cellAt(0).countField.text, "$0");
    EXPECT_EQ(cellAt(0).countField.toolTip, "0 item(s). Total current value: $0");
    EXPECT_EQ(cellAt(1).nameField.text, "Coins");
    EXPECT_EQ(cellAt(1).descField.toolTip, "Old ones");
    // Penny counts with its month value and Crown with its price: 1000 + 200 = 1,200. Prices alone
    // would give 210.
    EXPECT_EQ(cellAt(1).countField.text, "$1,200");
    EXPECT_EQ(cellAt(1).countField.toolTip, "2 item(s). Total current value: $1,200");
    EXPECT_EQ(collections->valueDict().value(stamps->ID), 1500);

    screen->seachAction("s");
    ASSERT_EQ(masterNames(), (QStringList{"Coins", "Stamps"}));
    EXPECT_EQ(cellAt(0).countField.text, "$1,200");
    EXPECT_EQ(cellAt(1).countField.text, "$1,500");
    // The search hides Art's row but keeps its total: the dictionary still holds three collections
    // while two are listed.
    EXPECT_EQ(collections->valueDict().size(), 3);
    screen->seachAction(QString());
    EXPECT_EQ(cellAt(1).countField.text, "$1,200");

    selectRow(1);
    EXPECT_EQ(screen->itemINfoField()->text(), "2 item(s). Current value: $1,200");
}

TEST_F(CollectionsScreenTest, DeletingACollectionRefreshesTheOtherTotals)
{
    const auto coins = store().insertNewCollection("Coins", "");
    const auto stamps = store().insertNewCollection("Stamps", "");
    const auto crown = addToCollection("Crown", coins->ID, 200);
    open<CollectionsScreen>();
    ASSERT_EQ(selectedName(), "Coins");
    screen->deleteButtonHandler(screen->deleteButton());
    auto *ask = qobject_cast<DeleteRecordDialog *>(screen->askDeletePopover()->contentWidget());
    EXPECT_EQ(ask->formTitleCtl()->text(), "Confirm deleting selected collection");
    // Another item joins the stamps meanwhile; the totals follow with the reload.
    addToCollection("Blue", stamps->ID, 30);
    // Emptied just before the confirmation, so the notification awaited below cannot be one left
    // from opening the screen.
    m_posted.clear();
    QTest::mouseClick(ask->okButton(), Qt::LeftButton);
    QTRY_VERIFY(m_posted.contains("dataReFetched"));
    EXPECT_TRUE(crown->collectionID.isEmpty());
    ASSERT_EQ(masterNames(), (QStringList{"Stamps"}));
    // Stamps was empty when the screen opened, so $30 can only come from totals worked out again
    // after the deletion.
    EXPECT_EQ(cellAt(0).countField.text, "$30");
}

TEST_F(CollectionsScreenTest, TheEditorOpensWhiteWithTheCollectionTexts)
{
    store().insertNewCollection("Coins", "");
    open<CollectionsScreen>();
    screen->objectEditHandler(screen->editButton(), false);
    Popover *popover = screen->editObjectPopover();
    ASSERT_TRUE(popover && popover->isShown());
    EXPECT_EQ(popover->fillColor(), QColor(Qt::white));
    auto *editor = qobject_cast<GroupRecordEditor *>(popover->contentWidget());
    EXPECT_EQ(editor->titleLabel()->text(), "Edit collection");
    EXPECT_EQ(editor->categoryNameCtl()->text(), "Coins");
}

} // namespace
