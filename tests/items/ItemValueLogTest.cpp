// The item screen's value log: the command toggles a popover with the log of the one item
// meant, from the detail pane and the item context menu.
#include "InventoryScreenFixture.h"

#include "items/ItemDetailPane.h"
#include "records/ItemValueLogPopover.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>

namespace {

class ItemValueLogTest : public InventoryScreenTest
{
protected:
    // Returns the log only while it is on view. No popover, a closed one and one with other
    // content all give null, so the tests can read null as no log shown.
    ItemValueLogPopover *shownLog() const
    {
        Popover *popover = screen->categoryLogPopover();
        if (!popover || !popover->isShown())
            return nullptr;
        return qobject_cast<ItemValueLogPopover *>(popover->contentWidget());
    }
    void openMenuOnFirstRow()
    {
        TableView *table = screen->tableViewA();
        // Makes the screen update the menu entries for the current selection, without a mouse
        // press that could change it.
        emit table->customContextMenuRequested(
            table->visualRect(screen->listModel()->index(0, 0)).center());
        screen->inventiryItemsContextMenu()->hide();
    }
};

TEST_F(ItemValueLogTest, CommandTogglesTheLogOfTheSelectedItem)
{
    addItem(QStringLiteral("Chair"));
    const auto desk = addItem(QStringLiteral("Desk"));
    auto record = store().insertNewMonthlyValues();
    record->year = 2024;
    record->month = 3;
    auto value = std::make_shared<ItemMonthValue>();
    // The value refers to the desk by ID inside the month's record. It is the only one stored, so
    // the desk's log has exactly one entry.
    value->categoryID = desk->ID;
    value->value = 80.0;
    ensureList(record->assetLogs).append(value);
    openScreen();

    selectRows({1});
    screen->showAssetLogs(nullptr);
    ItemValueLogPopover *log = shownLog();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->categoryNameLbl()->text(), QStringLiteral("Desk"));
    EXPECT_EQ(log->sortedCategoryLogs().size(), 1);
    EXPECT_EQ(screen->categoryLogPopover()->behavior(), ClosesOnOutsideClick);

    // Asked again while shown, it closes.
    screen->showAssetLogs(nullptr);
    // The second call closes the popover and the screen lets go of it, so both checks give null.
    // The row selection is not touched.
    EXPECT_EQ(shownLog(), nullptr);
    EXPECT_EQ(screen->categoryLogPopover(), nullptr);
    EXPECT_EQ(selectedRows(), QList<int>{1});
}

TEST_F(ItemValueLogTest, SeveralSelectedRowsOpenNothingEvenWithAClickedRow)
{
    for (const char *name : {"Chair", "Desk", "Lamp"})
        addItem(QString::fromLatin1(name));
    openScreen();
    selectRows({0, 2});
    const QRect first = screen->tableViewA()->visualRect(screen->listModel()->index(0, 0));
    // The right press lands on row 0, which is already selected, so the selection stays at rows 0
    // and 2. It gives the screen a clicked row that must not be taken as the one item meant.
    QTest::mousePress(screen->tableViewA()->viewport(), Qt::RightButton, {}, first.center());
    screen->showAssetLogs(nullptr);
    EXPECT_EQ(screen->categoryLogPopover(), nullptr);
    EXPECT_EQ(selectedRows(), (QList<int>{0, 2}));
}

TEST_F(ItemValueLogTest, DetailPaneButtonAndContextMenuEntryOpenIt)
{
    addItem(QStringLiteral("Chair"));
    addItem(QStringLiteral("Desk"));
    openScreen();
    selectRows({0});
    QToolButton *button = screen->detailPane()->valueLogBtn();
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_NE(shownLog(), nullptr);
    EXPECT_EQ(shownLog()->categoryNameLbl()->text(), QStringLiteral("Chair"));

    openMenuOnFirstRow();
    QAction *entry = screen->itemContextMenu()->valueLogMenuItem();
    EXPECT_TRUE(entry->isEnabled());
    entry->trigger();
    // The log opened by the button is still on view, so the first trigger closes it and the second
    // opens it again. Button and menu entry share one toggle.
    EXPECT_EQ(shownLog(), nullptr);
    entry->trigger();
    EXPECT_NE(shownLog(), nullptr);

    selectRows({0, 1});
    openMenuOnFirstRow();
    EXPECT_FALSE(entry->isEnabled());
    selectRows({});
    EXPECT_FALSE(button->isVisible());
}

} // namespace
