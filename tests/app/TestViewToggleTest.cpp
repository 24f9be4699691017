/*
 * Shows the test view three times and checks that the popover opens, closes and opens again, the
 * last time with a newly built panel.
 */
#include "ShellFixture.h"

#include "app/TitleBarView.h"
#include "media/ImageScalingPanel.h"
#include "widgets/Popover.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

using TestViewToggleTest = ShellFixture;

} // namespace

TEST_F(TestViewToggleTest, ShowTestViewTogglesAFreshBenchEachTime)
{
    Application &app = launch();
    app.window()->resize(1200, 800);
    app.showTestView();
    // A guarded pointer, since the popover may be deleted while it closes and is looked at again
    // after that.
    const QPointer<Popover> first = app.testViewPopover();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isShown());
    EXPECT_EQ(first->behavior(), ClosesOnOutsideClick);
    EXPECT_TRUE(first->canBecomeKey());
    auto *bench = qobject_cast<ImageScalingPanel *>(first->contentWidget());
    ASSERT_NE(bench, nullptr);
    EXPECT_EQ(bench->textCtl()->text(), "1");
    // Marks this panel, so that finding "1" again at the end shows a rebuilt one.
    bench->textCtl()->setText(QStringLiteral("changed"));

    app.showTestView();
    EXPECT_EQ(app.testViewPopover(), nullptr);
    // The application lets go of the popover at once, but its window may take longer to hide.
    EXPECT_TRUE(QTest::qWaitFor([first] { return !first || !first->isShown(); }, 2000));

    app.showTestView();
    ASSERT_NE(app.testViewPopover(), nullptr);
    auto *fresh = qobject_cast<ImageScalingPanel *>(app.testViewPopover()->contentWidget());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->textCtl()->text(), "1");
}
