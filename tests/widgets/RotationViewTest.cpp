/*
 * Checks that a RotationView adds up its angle, posts each turn under its own notification name
 * and turns swipes into steps back or forward. Turns and swipes are fed in by direct calls, so no
 * window or gesture is needed. Observers are called within rotate(), which lets the tests compare
 * right afterwards.
 */
#include "widgets/RotationView.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <gtest/gtest.h>

namespace {

// Counts the two overridable hooks, which is how a swipe's direction becomes visible.
class SwipeRecorder : public RotationView
{
public:
    int back = 0, forward = 0;
    void goBack() override { ++back; }
    void goForward() override { ++forward; }
};

} // namespace

TEST(RotationView, RotationAddsUpAndIsPostedSwipesGoBackOrForward)
{
    SwipeRecorder view;
    QObject owner;
    QList<double> posted;
    NotificationCenter::defaultCenter().addObserver(
        &owner, Notifications::PieRotation,
        [&](const Notification &n) { posted.append(*n.object<std::shared_ptr<double>>()); });
    // The notification carries the single change and the view keeps the sum: 12.5 and -2.5 are
    // posted, 10 remains.
    view.rotate(12.5);
    view.rotate(-2.5);
    EXPECT_DOUBLE_EQ(view.rotationAngle(), 10.0);
    EXPECT_EQ(posted, (QList<double>{12.5, -2.5}));
    EXPECT_EQ(view.backgroundColor(), QColor(Qt::white));

    // Three calls must give one step each way, so one of them has no effect.
    view.swipe(3);
    view.swipe(-1);
    view.swipe(0);
    EXPECT_EQ(view.back, 1);
    EXPECT_EQ(view.forward, 1);
}

TEST(RotationView, EachPostsTheNameItWasGiven)
{
    RotationView plain;
    RotationView chartView(Notifications::PieRotation_A);
    RotationView lineView(Notifications::PieRotation_L);
    RotationView entryView(Notifications::PieRotation_KS);
    QObject owner;
    QList<QString> posted;
    // One observer listens to all four names, so a view posting under the wrong name shows up in
    // the list.
    for (NotificationName name : {Notifications::PieRotation, Notifications::PieRotation_A,
                                  Notifications::PieRotation_L, Notifications::PieRotation_KS})
        NotificationCenter::defaultCenter().addObserver(&owner, name, [&](const Notification &n) {
            posted.append(n.name() + "=" + QString::number(*n.object<std::shared_ptr<double>>()));
        });
    chartView.rotate(15);
    plain.rotate(15);
    lineView.rotate(-5);
    entryView.rotate(2);
    EXPECT_EQ(posted, (QList<QString>{"PieRotation_A=15", "PieRotation=15", "PieRotation_L=-5",
                                      "PieRotation_KS=2"}));
    EXPECT_DOUBLE_EQ(chartView.rotationAngle(), 15);
}

TEST(RotationView, TwoFingerSwipesNeedTwoFingersAndATenthsThreshold)
{
    using Hook = RotationView::SwipeHook;
    const RotationView::TouchPositions begin{{1, 0.2}, {2, 0.3}};
    const auto swipe = [&](double by, bool natural) {
        // Both fingers move by the same amount.
        return RotationView::twoFingerSwipe(begin, {{1, 0.2 + by}, {2, 0.3 + by}}, natural);
    };
    EXPECT_EQ(swipe(0.1, false), std::nullopt);
    EXPECT_EQ(swipe(0.2, false), Hook::Forward);
    EXPECT_EQ(swipe(0.2, true), Hook::Back);
    EXPECT_EQ(swipe(-0.2, false), Hook::Back);
    // Finger 3 was not there at the start, so only one finger can be followed and even a move of
    // 0.7 is no swipe.
    EXPECT_EQ(RotationView::twoFingerSwipe(begin, {{1, 0.9}, {3, 0.9}}, false), std::nullopt);

    SwipeRecorder view;
    // NaN compares false with every number, yet it has to count as forward.
    view.swipe(std::nan(""));
    EXPECT_EQ(view.forward, 1);
}
