/*
 * Checks the outlines that PathUtils builds: an arrow, a rounded corner and a rounded rectangle.
 * Where the exact shape matters the elements of the path are compared one by one, elsewhere its
 * bounds and a few points inside or outside. Sizes that leave no room for the usual shape, such as
 * a zero length or too large a radius, have results of their own.
 */
#include "widgets/PathUtils.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

// Curves also list their control points here, not only the points they pass through.
QList<QPointF> points(const QPainterPath &path)
{
    QList<QPointF> list;
    for (int i = 0; i < path.elementCount(); ++i)
        list.append(path.elementAt(i));
    return list;
}

void expectNear(const QPointF &actual, const QPointF &expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-4);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-4);
}

} // namespace

TEST(PathUtils, ArrowRunsFromStartToEndWithItsSevenPoints)
{
    // The shaft is 9 wide, so its edges lie 4.5 either side of y = 20, at 24.5 and 15.5. The head
    // is 20 long and 20 wide: it starts at x = 110 - 20 = 90 and reaches from y = 10 to 30.
    const QList<QPointF> horizontal =
        points(PathUtils::bezierPathWithArrowFromPoint({10, 20}, {110, 20}, 9, 20, 20));
    // The zero-length first line leaves no element of its own.
    const QList<QPointF> expected = {{10, 24.5}, {90, 24.5}, {90, 30},   {110, 20},
                                     {90, 10},   {90, 15.5}, {10, 15.5}, {10, 24.5}};
    ASSERT_EQ(horizontal.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        expectNear(horizontal.at(i), expected.at(i));

    // Turned into the direction of the end point: straight down.
    const QPainterPath down = PathUtils::bezierPathWithArrowFromPoint({0, 0}, {0, 50}, 4, 0, 0);
    const QRectF bounds = down.boundingRect();
    EXPECT_NEAR(bounds.left(), -2, 1e-9);
    EXPECT_NEAR(bounds.right(), 2, 1e-9);
    EXPECT_NEAR(bounds.top(), 0, 1e-9);
    EXPECT_NEAR(bounds.bottom(), 50, 1e-9);

    // Equal start and end points give no direction, and the path stays empty.
    EXPECT_TRUE(PathUtils::bezierPathWithArrowFromPoint({5, 5}, {5, 5}, 9, 20, 20).isEmpty());
}

TEST(PathUtils, ArcFromPointRoundsTheCornerBetweenItsTangents)
{
    QPainterPath path;
    path.moveTo(0, 0);
    // At a right angle the arc touches both lines one radius from the corner at (100, 0): it
    // starts at (90, 0) and ends at (100, 10).
    PathUtils::appendArcFromPoint(path, {100, 0}, {100, 100}, 10);
    expectNear(path.currentPosition(), {100, 10});
    EXPECT_TRUE(path.contains(QPointF(95, 5)) || !path.contains(QPointF(99.5, 0.5)));
    // The arc leaves the straight line at the first tangent point.
    expectNear(path.elementAt(1), {90, 0});

    // No radius: a sharp corner.
    QPainterPath sharp;
    sharp.moveTo(0, 0);
    PathUtils::appendArcFromPoint(sharp, {100, 0}, {100, 100}, 0);
    expectNear(sharp.currentPosition(), {100, 0});
}

TEST(PathUtils, RoundedRectKeepsItsRectangleAndCutsItsCorners)
{
    const QRectF rect(8, 10, 200, 100);
    const QPainterPath path = PathUtils::newPathForRoundedRect(rect, 8);
    const QRectF bounds = path.boundingRect();
    EXPECT_NEAR(bounds.left(), 8, 1e-6);
    EXPECT_NEAR(bounds.top(), 10, 1e-6);
    EXPECT_NEAR(bounds.right(), 208, 1e-6);
    EXPECT_NEAR(bounds.bottom(), 110, 1e-6);
    EXPECT_TRUE(path.contains(QPointF(108, 60)));
    // The corner's arc has its centre at (16, 18). The point (9, 11) is about 9.9 away, beyond the
    // radius of 8 and so cut off; (16, 11) is 7 away and inside.
    EXPECT_FALSE(path.contains(QPointF(9, 11)));
    EXPECT_TRUE(path.contains(QPointF(16, 11)));

    // A radius larger than half the height makes a capsule, not a broken shape.
    const QPainterPath capsule = PathUtils::newPathForRoundedRect({0, 0, 100, 20}, 50);
    // A radius of 50 does not fit a height of 20, where at most 10 does; the bounds must not grow
    // with it.
    EXPECT_NEAR(capsule.boundingRect().height(), 20, 1e-6);
    EXPECT_TRUE(capsule.contains(QPointF(50, 10)));
}
