/*
 * Drives the launched application through its sidebar, its jump to an item and its toolbar, and
 * checks which screen, button state and geometry come out. The fixture launches the application
 * before each test; click() then acts like a person, while buttonsOn() and visibleScreens() read
 * the outcome back as whole lists, so a second button or screen left on fails the comparison.
 * Several tests also store a tag filter in the shared user defaults to see whether a switch to the
 * item screen clears it. There the order matters, because the filter has to be stored before the
 * switch under test.
 */
#include "ShellFixture.h"

#include "app/SidebarView.h"
#include "app/TitleBarView.h"
#include "dashboard/LineChartScreen.h"
#include "groups/CollectionsScreen.h"
#include "groups/ContactsScreen.h"
#include "groups/RoomsScreen.h"
#include "items/InventoryListModel.h"
#include "items/InventoryScreen.h"
#include "widgets/TitleBarButton.h"

#include <QLayout>
#include <QTest>

namespace {

class ScreenSwitchTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        m_app = &launch();
    }

    // Presses the real button instead of calling showScreenByNumber(), so the connection from
    // button to screen is tested too. Running the pending events afterwards lets layout and
    // repaint work finish before a test looks at the result.
    void click(int number)
    {
        QTest::mouseClick(m_app->sideBarBtn(number), Qt::LeftButton);
        QApplication::processEvents();
    }

    // The numbers of the sidebar buttons that are on.
    QList<int> buttonsOn() const
    {
        QList<int> on;
        // Button numbers run from 1 up to and including SidebarButtonCount.
        for (int n = 1; n <= MainWindow::SidebarButtonCount; ++n) {
            if (m_app->sideBarBtn(n)->isChecked())
                on.append(n);
        }
        return on;
    }

    // Asks the views the application holds, in their order there. isVisible() is true only when
    // the ancestors are shown as well, so the window has to be on show for this to find anything.
    QList<QWidget *> visibleScreens() const
    {
        QList<QWidget *> visible;
        for (QWidget *view : m_app->mainViews()) {
            if (view->isVisible())
                visible.append(view);
        }
        return visible;
    }

    Application *m_app = nullptr;
};

} // namespace

TEST_F(ScreenSwitchTest, EachSidebarButtonShowsItsScreen)
{
    // Screen 1 comes last, so that choosing it is a real switch from another screen.
    const std::pair<int, const char *> screens[] = {
        {2, "InventoryScreen"},   {3, "RoomsScreen"},     {4, "TagsScreen"},
        {5, "CollectionsScreen"}, {6, "LocationsScreen"}, {7, "AlbumScreen"},
        {8, "LineChartScreen"},   {9, "PieChartScreen"},  {10, "PackingScreen"},
        {11, "ContactsScreen"},   {12, "ReportsScreen"},  {1, "DashboardScreen"},
    };
    for (const auto &[number, className] : screens) {
        click(number);
        ASSERT_NE(m_app->currentView(), nullptr);
        EXPECT_STREQ(m_app->currentView()->metaObject()->className(), className);
        EXPECT_EQ(visibleScreens(), QList<QWidget *>{m_app->currentView()}) << className;
        EXPECT_EQ(buttonsOn(), QList<int>{number}) << className;
        EXPECT_EQ(m_app->sideBarBtn(number)->imageState(), TitleBarButton::ImageState::Pressed);
    }
    // The placeholder and one view per screen, each made once.
    EXPECT_EQ(m_app->mainViews().size(), 13);
}

TEST_F(ScreenSwitchTest, ChoosingTheShownScreenAgainChangesNothing)
{
    click(3);
    QWidget *rooms = m_app->currentView();
    // Counted after the first click, when the rooms screen already exists; a second copy made by a
    // later click would raise the number.
    const int views = m_app->mainViews().size();
    click(3);
    EXPECT_EQ(m_app->currentView(), rooms);
    EXPECT_EQ(m_app->mainViews().size(), views);
    EXPECT_EQ(buttonsOn(), QList<int>{3});
    // Coming back later finds the same screen.
    click(1);
    click(3);
    EXPECT_EQ(m_app->currentView(), rooms);
    EXPECT_EQ(m_app->mainViews().size(), views + 0);
}

// The sidebar takes the left 72 pixels at full height and the screen takes the rest: with a
// content width of 1100, the screen starts at x 72 and is 1028 wide.
TEST_F(ScreenSwitchTest, TheScreenFillsTheContainerRightOfTheSidebar)
{
    m_app->window()->resize(1100, 760);
    click(5);
    QWidget *content = m_app->window()->windowContentView();
    // Applies a pending layout at once, so the geometry read below is the one for the new size.
    content->layout()->activate();
    QWidget *screen = m_app->currentView();
    // A widget's own position is relative to its parent, so the corner is mapped into the content
    // view before the rectangles are compared.
    const QRect inContent(screen->mapTo(content, QPoint(0, 0)), screen->size());
    EXPECT_EQ(inContent, QRect(72, 0, content->width() - 72, content->height()));
    EXPECT_EQ(m_app->window()->sidebarView()->geometry(), QRect(0, 0, 72, content->height()));
}

TEST_F(ScreenSwitchTest, SortableScreensAreMadeWithSortingAndWithoutReordering)
{
    // Each screen is chosen once before its accessor is used, and the pointers are asserted before
    // anything is called through them.
    click(3);
    click(5);
    click(11);
    ASSERT_NE(m_app->roomsScreen(), nullptr);
    ASSERT_NE(m_app->collectionsScreen(), nullptr);
    ASSERT_NE(m_app->contactsScreen(), nullptr);
    EXPECT_TRUE(m_app->roomsScreen()->CanSort());
    EXPECT_FALSE(m_app->roomsScreen()->CanReorder());
    EXPECT_TRUE(m_app->collectionsScreen()->CanSort());
    EXPECT_FALSE(m_app->collectionsScreen()->CanReorder());
    EXPECT_TRUE(m_app->contactsScreen()->CanSort());
    EXPECT_FALSE(m_app->contactsScreen()->CanReorder());
}

TEST_F(ScreenSwitchTest, EverySwitchToTheValueChartSetsItsTopSpace)
{
    click(8);
    LineChartScreen *chart = m_app->lineChartScreen();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->topConstraint(), 50);
    // Overwrites the value set by the first switch, so the 50 found at the end can only come from
    // the second one, which shows the same chart object again.
    chart->setTopConstraint(0);
    click(1);
    click(8);
    EXPECT_EQ(chart->topConstraint(), 50);
}

TEST_F(ScreenSwitchTest, JumpToItemShowsTheItemScreenWithThatItem)
{
    // Starts on another screen, so the jump has to switch. The stored filter must be gone
    // afterwards, since it could hide the item that was jumped to.
    click(4);
    UserDefaults::standard().setObject(QStringLiteral("filterTagID"), QStringLiteral("TAG-1"));
    // The checks follow without running the event loop, so the jump has to be carried out within
    // this call.
    Application::postJumpToItem(QStringLiteral("ITEM-7"));
    InventoryScreen *items = m_app->inventoryScreen();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(m_app->currentView(), items);
    EXPECT_EQ(items->preselectedItemID(), QStringLiteral("ITEM-7"));
    EXPECT_FALSE(UserDefaults::standard().hasObjectForKey(QStringLiteral("filterTagID")));
    EXPECT_EQ(buttonsOn(), QList<int>{2});
}

TEST_F(ScreenSwitchTest, JumpToItemWhileTheItemScreenIsShownLeavesItAlone)
{
    Application::postJumpToItem(QStringLiteral("ITEM-1"));
    // Stored only after the first jump, because switching to the item screen removes the filter.
    // The second jump finds that screen already shown, so both the filter and the first
    // preselected item stay.
    UserDefaults::standard().setObject(QStringLiteral("filterTagID"), QStringLiteral("TAG-1"));
    // Turns the buttons off, so that button 2 being on at the end shows that the second jump set
    // it again.
    m_app->clearAllSidebarButtons();
    Application::postJumpToItem(QStringLiteral("ITEM-2"));
    EXPECT_EQ(m_app->inventoryScreen()->preselectedItemID(), QStringLiteral("ITEM-1"));
    EXPECT_EQ(UserDefaults::standard().stringForKey(QStringLiteral("filterTagID")),
              QStringLiteral("TAG-1"));
    EXPECT_EQ(buttonsOn(), QList<int>{2});
}

TEST_F(ScreenSwitchTest, JumpToItemWithoutAnItemShowsTheItemScreen)
{
    Application::postJumpToItem(QString());
    ASSERT_NE(m_app->inventoryScreen(), nullptr);
    EXPECT_EQ(m_app->currentView(), m_app->inventoryScreen());
    // Checks for a null string, not merely an empty one: no item was preselected at all.
    EXPECT_TRUE(m_app->inventoryScreen()->preselectedItemID().isNull());
    EXPECT_EQ(buttonsOn(), QList<int>{2});
}

TEST_F(ScreenSwitchTest, ToolbarButtonsKeepTheirDistanceFromTheRightEdge)
{
    TitleBarView *bar = m_app->window()->titleBarView();
    // Each number is the distance from the button's left edge to the bar's right edge, so it
    // includes the button's width. For the settings button, 50 means x 1250 in a bar 1300 wide and
    // x 900 in one 950 wide.
    const std::pair<TitleBarButton *, int> fromRight[] = {
        {m_app->settingsButton(), 50}, {m_app->infoABoutButton(), 85}, {m_app->shareButton(), 117},
        {m_app->exportButton(), 152},  {m_app->helpButton(), 187},
    };
    // Two widths are tried, because a button at a fixed x could match at one of them by chance.
    // The lock button is the opposite case: it stays at the same place from the left at both.
    for (const QSize size : {QSize(1300, 800), QSize(950, 700)}) {
        m_app->window()->resize(size);
        QApplication::processEvents();
        ASSERT_EQ(bar->width(), size.width());
        for (const auto &[button, distance] : fromRight)
            EXPECT_EQ(button->x(), bar->width() - distance) << button->objectName().toStdString();
        EXPECT_EQ(m_app->settingsButton()->y(), 9);
        EXPECT_EQ(m_app->infoABoutButton()->y(), 10);
        EXPECT_EQ(m_app->lockButton()->pos(), QPoint(90, 7));
    }
}

TEST_F(ScreenSwitchTest, ToolbarButtonsHaveTheirTooltipsAndDistinctKeys)
{
    // The key sequences in this table all differ, so buttons that match their rows cannot share a
    // shortcut.
    const std::tuple<TitleBarButton *, const char *, const char *> buttons[] = {
        {m_app->lockButton(), "Lock the Application", "Ctrl+L"},
        {m_app->settingsButton(), "Application settings", "Ctrl+,"},
        {m_app->infoABoutButton(), "About the Application", "Ctrl+Shift+I"},
        {m_app->shareButton(), "Share by e-mail or copy, report an issue, ask for a feature",
         "Ctrl+Shift+S"},
        {m_app->exportButton(), "Inventory data", "Ctrl+Shift+D"},
        {m_app->helpButton(), "Open the Stowbook user guide", "Ctrl+Shift+H"},
    };
    for (const auto &[button, tooltip, keys] : buttons) {
        EXPECT_EQ(button->toolTip(), QLatin1String(tooltip));
        EXPECT_EQ(button->shortcut(), QKeySequence(QLatin1String(keys)))
            << button->shortcut().toString().toStdString();
        EXPECT_EQ(button->buttonType(), TitleBarButton::MomentaryChangeButton);
        EXPECT_FALSE(button->isCheckable());
    }
    // A sidebar button is the contrast to those above: it toggles and stays on to mark the shown
    // screen.
    EXPECT_EQ(m_app->sideBarBtn(7)->toolTip(), QStringLiteral("Photo & Document Album"));
    EXPECT_EQ(m_app->sideBarBtn(7)->buttonType(), TitleBarButton::ToggleButton);
}

namespace {

// The window never gets narrower than 900 x 620, nor narrower than the shown screen needs:
// a screen wider than the floor widens the window rather than overlap its controls.
TEST_F(ScreenSwitchTest, TheWindowIsNeverNarrowerThanTheShownScreenNeeds)
{
    MainWindow *window = m_app->window();
    // Asks for less than the floor in both directions, so the window has to refuse the size.
    window->resize(400, 300);
    QApplication::processEvents();
    EXPECT_GE(window->width(), 900);
    EXPECT_GE(window->height(), 620);
    // The dashboard fits the floor, which lies below the menu bar.
    EXPECT_EQ(window->centralWidget()->size(), QSize(900, 620));

    // Stands in for a wide screen: 1100 exceeds the floor of 900, so the resize to 900 below must
    // still leave the screen its 1100. The minimum is set back to 0 afterwards.
    m_app->currentView()->setMinimumWidth(1100);
    window->resize(900, 620);
    QApplication::processEvents();
    EXPECT_GE(m_app->currentView()->width(), 1100);
    m_app->currentView()->setMinimumWidth(0);
}

} // namespace

// Stored item filters last only while the item screen stays shown: the screen made when it is
// first chosen lists every item, not those of the filter stored from an earlier session.
TEST_F(ScreenSwitchTest, TheItemScreenMadeOnFirstChoiceListsEveryItem)
{
    // Only the lamp carries the tag, so a list still filtered by it would hold one row, while the
    // full list holds three.
    for (const char *name : {"Lamp", "Sofa", "Desk"}) {
        const auto item = store().insertNewItem(QString::fromLatin1(name), QString());
        if (item->Name == QStringLiteral("Lamp"))
            item->tags = QStringList{QStringLiteral("TAG-1")};
    }
    // Stored before the first click on button 2, because the filter has to be waiting when the
    // screen is made.
    UserDefaults::standard().setObject(QStringLiteral("filterTagID"), QStringLiteral("TAG-1"));
    click(2);
    InventoryScreen *items = m_app->inventoryScreen();
    ASSERT_NE(items, nullptr);
    EXPECT_FALSE(UserDefaults::standard().hasObjectForKey(QStringLiteral("filterTagID")));
    EXPECT_TRUE(items->filter().filterTagID.isNull());
    // The model is looked up among the screen's child objects, so this counts the rows the list
    // really offers, not just the filter settings checked above.
    const auto *list = items->findChild<InventoryListModel *>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rowCount(), 3);
}
