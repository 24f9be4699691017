/*
 * Checks that rotate() adds to the view's angle and posts each step, and that swipe() calls one of
 * two overridable methods, which the recorder counts.
 */
#include "widgets/KSColoredRotationView.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <gtest/gtest.h>

namespace {

class SwipeRecorder : public KSColoredRotationView
{
public:
    int back = 0, forward = 0;
    void goBack() override { ++back; }
    void goForward() override { ++forward; }
};

} // namespace

TEST(KSColoredRotationView, RotationAddsUpAndIsPostedSwipesGoBackOrForward)
{
    SwipeRecorder view;
    QObject owner;
    QList<double> posted;
    NotificationCenter::defaultCenter().addObserver(
        &owner, Notifications::PieRotation,
        [&](const Notification &n) { posted.append(*n.object<std::shared_ptr<double>>()); });
    view.rotate(12.5);
    view.rotate(-2.5);
    EXPECT_DOUBLE_EQ(view.rotationAngle(), 10.0);
    // The notifications carry the single steps, 12.5 and -2.5, not the sum of 10.
    EXPECT_EQ(posted, (QList<double>{12.5, -2.5}));
    EXPECT_EQ(view.backgroundColor(), QColor(Qt::white));

    // Only the sign counts: 3 is still one call, and 0 makes none.
    view.swipe(3);
    view.swipe(-1);
    view.swipe(0);
    EXPECT_EQ(view.back, 1);
    EXPECT_EQ(view.forward, 1);
}
