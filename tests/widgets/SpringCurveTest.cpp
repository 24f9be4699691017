#include "widgets/SpringCurve.h"
#include "widgets/SpringAnimation.h"

#include <gtest/gtest.h>

#include <QPointF>
#include <QSignalSpy>

#include <cmath>

TEST(SpringCurveTest, LockSpinOvershootsAndEndsExactlyOnce)
{
    EXPECT_EQ(SpringCurve::lockSpin(0), 0);
    EXPECT_EQ(SpringCurve::lockSpin(1), 1);
    qreal highest = 0;
    for (int step = 1; step < 100; ++step)
        highest = qMax(highest, SpringCurve::lockSpin(step / 100.0));
    // The lightly damped spring swings past the full turn and comes back.
    EXPECT_GT(highest, 1.05);
    EXPECT_LT(highest, 1.6);
    EXPECT_NEAR(SpringCurve::lockSpin(0.99), 1.0, 0.05);
    // Critically and over-damped springs never pass their end.
    for (const double damping : {2.0 * std::sqrt(500.0 * 4.0), 400.0}) {
        for (int step = 0; step <= 200; ++step) {
            const double x = SpringCurve::position(500, damping, 4, step / 50.0);
            EXPECT_GE(x, -1e-12);
            EXPECT_LE(x, 1.0 + 1e-12);
        }
    }
}

TEST(SpringCurveTest, BouncierSpringsOvershootMoreAndAllSettleAtTheirEnd)
{
    const auto highest = [](double bounciness) {
        double top = 0;
        for (int step = 1; step < 200; ++step)
            top = std::max(top, SpringCurve::bouncy(bounciness, step / 200.0));
        return top;
    };
    // Barely past the end at 1, well past it at 8.
    EXPECT_LT(highest(1), 1.05);
    EXPECT_GT(highest(8), 1.2);
    EXPECT_LT(highest(8), 1.6);
    for (const double bounciness : {0.0, 1.0, 8.0, 20.0}) {
        EXPECT_EQ(SpringCurve::bouncy(bounciness, 0), 0) << bounciness;
        EXPECT_EQ(SpringCurve::bouncy(bounciness, 1), 1) << bounciness;
        EXPECT_NEAR(SpringCurve::bouncy(bounciness, 0.97), 1.0, 0.02) << bounciness;
    }
}

TEST(SpringAnimationTest, MovesPastItsEndValueAndStopsExactlyOnIt)
{
    SpringAnimation spring(8);
    spring.setStartValue(QPointF(0, 0));
    spring.setEndValue(QPointF(-9, -9));
    spring.setDuration(SpringCurve::bounceMilliseconds);
    double furthest = 0;
    for (int ms = 0; ms <= spring.duration(); ms += 10) {
        spring.setCurrentTime(ms);
        furthest = std::min(furthest, spring.currentValue().toPointF().x());
    }
    EXPECT_LT(furthest, -10.0);
    spring.setCurrentTime(spring.duration());
    EXPECT_EQ(spring.currentValue().toPointF(), QPointF(-9, -9));

    SpringAnimation number(1);
    number.setStartValue(1.0);
    number.setEndValue(1.6);
    number.setDuration(100);
    QSignalSpy finished(&number, &QAbstractAnimation::finished);
    number.start();
    ASSERT_TRUE(finished.wait(2000));
    EXPECT_DOUBLE_EQ(number.currentValue().toDouble(), 1.6);
}
