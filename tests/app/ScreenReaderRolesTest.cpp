// What a screen reader says of the controls that are one choice of a group: the sidebar's
// screens and a segmented control's segments are radio buttons of a named group, checked as
// the screen shows them, and pressing one chooses it.
#include "ShellFixture.h"

#include "app/SidebarView.h"
#include "dashboard/LineChartScreen.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TitleBarButton.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>

namespace {

class ScreenReaderRolesTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, since launch() belongs to it. launch() returns a
        // reference, so the test keeps only a pointer to the application and never deletes it.
        ShellFixture::SetUp();
        m_app = &launch();
    }

    // The accessible parts of `group` that are radio buttons, by name, with their checked state.
    static QList<std::pair<QString, bool>> choices(QWidget *group)
    {
        // A widget without an accessible interface gives an empty list, because the loop condition
        // tests the pointer before it asks for children. Children of another role are skipped, so
        // a position in the result counts radio buttons only.
        QList<std::pair<QString, bool>> found;
        QAccessibleInterface *object = QAccessible::queryAccessibleInterface(group);
        for (int index = 0; object && index < object->childCount(); ++index) {
            QAccessibleInterface *child = object->child(index);
            if (child && child->role() == QAccessible::RadioButton)
                found.append({child->text(QAccessible::Name), child->state().checked});
        }
        return found;
    }

    Application *m_app = nullptr;
};

TEST_F(ScreenReaderRolesTest, TheSidebarIsANamedGroupOfScreensOfWhichTheShownOneIsChecked)
{
    // A screen other than the first is shown, so a group that merely marked its first button as
    // checked would not pass.
    m_app->showScreenByNumber(3);
    QWidget *sidebar = m_app->sideBarBtn(1)->parentWidget();
    ASSERT_TRUE(qobject_cast<SidebarView *>(sidebar));
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(sidebar)->text(QAccessible::Name).isEmpty());
    const auto screens = choices(sidebar);
    // The size is asserted before the loop indexes the list. Screen numbers start at 1 and list
    // positions at 0, so screen 3 is found at position 2.
    ASSERT_EQ(screens.size(), MainWindow::SidebarButtonCount);
    for (int number = 1; number <= MainWindow::SidebarButtonCount; ++number) {
        EXPECT_EQ(screens[number - 1].first, m_app->sideBarBtn(number)->accessibleName());
        EXPECT_EQ(screens[number - 1].second, number == 3) << number;
    }
    QAccessibleInterface *fifth = QAccessible::queryAccessibleInterface(m_app->sideBarBtn(5));
    // The press goes through the accessibility interface, as an assistive tool would send it, not
    // through a mouse event. Both the accessible state and the button itself must then say
    // checked, so the two cannot drift apart.
    fifth->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(fifth->state().checked);
    EXPECT_TRUE(m_app->sideBarBtn(5)->isChecked());
}

TEST_F(ScreenReaderRolesTest, ASegmentedControlIsANamedGroupOfItsSegments)
{
    m_app->showScreenByNumber(8);
    SegmentedControl *period = m_app->lineChartScreen()->timeScaleCtl();
    QAccessibleInterface *group = QAccessible::queryAccessibleInterface(period);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_FALSE(group->text(QAccessible::Name).isEmpty());
    QList<std::pair<QString, bool>> expected;
    // The expected list comes from the control's own labels and selection, so the test holds
    // whichever segments and starting choice the chart has.
    for (int segment = 0; segment < period->segmentCount(); ++segment)
        expected.append({period->label(segment), segment == period->selectedSegment()});
    EXPECT_EQ(choices(period), expected);

    // The spy is connected before the press, so it counts only what the press causes: exactly one
    // activation, as well as the changed selection.
    QSignalSpy chosen(period, &SegmentedControl::activated);
    QAccessibleInterface *last = group->child(group->childCount() - 1);
    last->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(period->selectedSegment(), period->segmentCount() - 1);
    EXPECT_EQ(chosen.size(), 1);
    EXPECT_TRUE(last->state().checked);
}

} // namespace
