// Collapsing the item screen's list to a narrow column and expanding it again.
#include "InventoryScreenFixture.h"

#include "widgets/NoiseGradientView.h"
#include "widgets/TitleBarButton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Adds to the screen fixture the helpers that read and work the collapse button. The tests compare
// two things: the constraint numbers the screen reports and the geometry its widgets really have.
class InventoryCollapseTest : public InventoryScreenTest
{
protected:
    TitleBarButton *collapseButton() const { return screen->colapseItemList(); }

    // The shortcut as this desktop names it, not the other platform's arrow glyphs.
    static QString collapseTip()
    {
        // Tip and shortcut name what the next click will do, so an expanded list carries this text
        // with Ctrl+Left and a collapsed one carries the other text with Ctrl+Right.
        return "Collapse the item list table " +
               QKeySequence(Qt::CTRL | Qt::Key_Left).toString(QKeySequence::NativeText);
    }
    static QString expandTip()
    {
        return "Expand the item list table " +
               QKeySequence(Qt::CTRL | Qt::Key_Right).toString(QKeySequence::NativeText);
    }
    // The table's parent is the widget that takes the column's width, so its size shows whether
    // the reported width constraint was really applied.
    QWidget *listPane() const { return screen->tableViewA()->parentWidget(); }

    // One button works both ways, so this toggles: a first call collapses, a second expands.
    void clickCollapse()
    {
        QTest::mouseClick(collapseButton(), Qt::LeftButton);
        // Layout requests are posted events; without this the geometry read right after the click
        // could still be the old one.
        QCoreApplication::processEvents();
    }

    // Whether the controls that have no room in the narrow column are hidden.
    bool wideControlsHidden() const
    {
        // The filter's clear button is left out, since whether it shows depends on the filter as
        // well as on the column.
        QWidget *const controls[] = {screen->itemListSearchCtl(), screen->filterOnOffbtn(),
                                     screen->addButtonA(),        screen->editButtonA(),
                                     screen->deleteButtonA(),     screen->buttonViewA()};
        for (QWidget *control : controls) {
            if (!control->isHidden())
                return false;
        }
        return true;
    }

    // Not the opposite of the check above: if only some of the controls were switched, both return
    // false, so a half-done change fails in either state.
    bool wideControlsShown() const
    {
        QWidget *const controls[] = {screen->itemListSearchCtl(), screen->filterOnOffbtn(),
                                     screen->addButtonA(),        screen->editButtonA(),
                                     screen->deleteButtonA(),     screen->buttonViewA()};
        for (QWidget *control : controls) {
            if (control->isHidden())
                return false;
        }
        return true;
    }
};

TEST_F(InventoryCollapseTest, ScreenStartsExpandedWithTheCollapseButton)
{
    addItem("Mug");
    openScreen();
    EXPECT_FALSE(screen->collapsedMode());
    EXPECT_EQ(screen->itemTableConstraintWidth(), 429);
    EXPECT_EQ(screen->collapseButtonConstraintLeading(), 359);
    EXPECT_EQ(screen->itemTableConstraintBottom(), 48);
    EXPECT_EQ(collapseButton()->toolTip(), collapseTip());
    EXPECT_EQ(collapseButton()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Left));
    EXPECT_FALSE(collapseButton()->isHidden());
    EXPECT_TRUE(wideControlsShown());
    EXPECT_EQ(listPane()->width(), 429);
}

TEST_F(InventoryCollapseTest, ButtonCollapsesToANarrowColumnAndExpandsBack)
{
    addItem("Mug");
    addItem("Bowl");
    openScreen();
    clickCollapse();
    EXPECT_TRUE(screen->collapsedMode());
    EXPECT_EQ(screen->itemTableConstraintWidth(), 50);
    EXPECT_EQ(screen->collapseButtonConstraintLeading(), 20);
    EXPECT_EQ(screen->itemTableConstraintBottom(), 12);
    EXPECT_EQ(collapseButton()->toolTip(), expandTip());
    EXPECT_EQ(collapseButton()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Right));
    EXPECT_TRUE(wideControlsHidden());
    EXPECT_TRUE(screen->filterClearBtn()->isHidden());
    EXPECT_EQ(listPane()->width(), 50);
    // The leading constraint of 20 turns up as the button's real position, which keeps it inside
    // the 50 wide column.
    EXPECT_EQ(collapseButton()->x(), 20);
    EXPECT_TRUE(collapseButton()->isVisible());
    // The list keeps its rows and reaches down to 12 points above the bottom.
    EXPECT_EQ(screen->listModel()->rowCount(), 2);
    // QRect::bottom() is top plus height minus one, so adding 1 gives the true lower edge to set
    // against the pane's height less 12.
    EXPECT_EQ(screen->tableViewA()->geometry().bottom() + 1, listPane()->height() - 12);

    clickCollapse();
    EXPECT_FALSE(screen->collapsedMode());
    EXPECT_EQ(screen->itemTableConstraintWidth(), 429);
    EXPECT_TRUE(wideControlsShown());
    EXPECT_EQ(listPane()->width(), 429);
    EXPECT_EQ(collapseButton()->toolTip(), collapseTip());
}

TEST_F(InventoryCollapseTest, ExpandReopensTheFilterBoxThatWasOpen)
{
    addItem("Mug");
    openScreen();
    QTest::mouseClick(screen->filterOnOffbtn(), Qt::LeftButton);
    // Polls while events run, because the box need not have its full height as soon as the click
    // returns.
    QTRY_COMPARE(screen->filterHeightConstraint(), 121.0);

    clickCollapse();
    // Two flags part here: the stored one remembers that the box was open, while the live one
    // turns off for the narrow column.
    EXPECT_TRUE(screen->isStoredFilterBoxOn());
    EXPECT_FALSE(screen->isFilterBoxOn());
    QTRY_COMPARE(screen->filterHeightConstraint(), 0.0);

    clickCollapse();
    EXPECT_TRUE(screen->isFilterBoxOn());
    QTRY_COMPARE(screen->filterHeightConstraint(), 121.0);
    QTRY_COMPARE(screen->itemsTableTopConstraint(), 156.0);

    // A box that was closed stays closed.
    QTest::mouseClick(screen->filterOnOffbtn(), Qt::LeftButton);
    clickCollapse();
    clickCollapse();
    EXPECT_FALSE(screen->isFilterBoxOn());
    QTRY_COMPARE(screen->filterHeightConstraint(), 0.0);
}

TEST_F(InventoryCollapseTest, ClearButtonComesBackOnlyWhenItWasShown)
{
    const auto room = store().insertNewRoom("Attic", "");
    addItem("Bowl", [&](InventoryItem &i) { i.roomID = room->ID; });
    addItem("Mug");
    openScreen();
    // Hidden before the collapse: hidden after the expand.
    clickCollapse();
    // The second click undoes the first, so the check below sees an expanded list.
    clickCollapse();
    EXPECT_TRUE(screen->filterClearBtn()->isHidden());

    QTest::mouseClick(screen->filterOnOffbtn(), Qt::LeftButton);
    // Choosing a room sets a filter, which is what makes the clear button appear.
    choose(box()->roomNamesPopup(), "Attic");
    EXPECT_FALSE(screen->filterClearBtn()->isHidden());
    clickCollapse();
    EXPECT_TRUE(screen->filterClearBtn()->isHidden());
    // The flag is negative: false means the button was showing, so the next expand has to bring it
    // back.
    EXPECT_FALSE(screen->isStoredFilterClearButtonHiden());
    // The room filter keeps acting in the narrow column.
    EXPECT_EQ(rowNames(), QStringList{"Bowl"});
    clickCollapse();
    EXPECT_FALSE(screen->filterClearBtn()->isHidden());
}

TEST_F(InventoryCollapseTest, FilterChangeWhileCollapsedShowsTheClearButtonOnlyAfterExpand)
{
    const auto room = store().insertNewRoom("Attic", "");
    addItem("Bowl", [&](InventoryItem &i) { i.roomID = room->ID; });
    addItem("Mug");
    openScreen();
    clickCollapse();
    // A change that arrives while collapsed, as the box's pop-up would send it.
    choose(box()->roomNamesPopup(), "Attic");
    EXPECT_EQ(rowNames(), QStringList{"Bowl"});
    EXPECT_TRUE(screen->filterClearBtn()->isHidden());
    // No filter was set at the collapse, so the choice made since then is what must leave the
    // stored flag at false, although the button itself stays hidden.
    EXPECT_FALSE(screen->isStoredFilterClearButtonHiden());
    clickCollapse();
    EXPECT_FALSE(screen->filterClearBtn()->isHidden());
}

TEST_F(InventoryCollapseTest, ControlArrowKeysCollapseAndExpand)
{
    addItem("Mug");
    openScreen();
    // Qt delivers a window shortcut only when its window is active, so the test stops here if
    // activation fails.
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    // The keys go to the table, as they would for a user in the list, so the shortcut must win
    // over the table's own arrow handling.
    screen->tableViewA()->setFocus();
    // A button's shortcut clicks it with a short animation.
    QTest::keyClick(screen->tableViewA(), Qt::Key_Left, Qt::ControlModifier);
    QTRY_VERIFY(screen->collapsedMode());
    // This works only because the collapse replaced the button's shortcut with Ctrl+Right.
    QTest::keyClick(screen->tableViewA(), Qt::Key_Right, Qt::ControlModifier);
    QTRY_VERIFY(!screen->collapsedMode());
}

} // namespace
