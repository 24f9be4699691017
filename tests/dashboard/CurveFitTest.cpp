/*
 * Checks the curve fitting on samples small enough to work out by hand, and the chart point made
 * from a monthly record. The Lagrange function is static and returns its value, while
 * calculateTrend leaves slope b and intercept a in the CurveFit object and tells by its result
 * whether it found a line.
 */
#include "dashboard/CurveFit.h"
#include "model/MonthlyValues.h"
#include "model/ValuePoint.h"

#include <gtest/gtest.h>

namespace {

TEST(CurveFitTest, LagrangeThroughTheSamples)
{
    // 10 · (2 − 3)/(1 − 3) + 30 · (2 − 1)/(3 − 1) = 5 + 15 = 20.
    EXPECT_DOUBLE_EQ(CurveFit::lagrangeExtrapolationFor(2, {1, 3}, {10, 30}), 20);
    EXPECT_DOUBLE_EQ(CurveFit::lagrangeExtrapolationFor(3, {1, 3}, {10, 30}), 30);
    // A parabola through three samples, read beyond them.
    EXPECT_DOUBLE_EQ(CurveFit::lagrangeExtrapolationFor(4, {0, 1, 2}, {0, 1, 4}), 16);
    // No samples, or lists of unequal length, give 0.
    EXPECT_EQ(CurveFit::lagrangeExtrapolationFor(2, {}, {}), 0);
    EXPECT_EQ(CurveFit::lagrangeExtrapolationFor(2, {1, 2}, {1}), 0);
}

TEST(CurveFitTest, TrendLineOverAllOrTheLastSamples)
{
    CurveFit fit;
    EXPECT_TRUE(fit.calculateTrend({1, 2, 3}, {2, 4, 6}, 0));
    EXPECT_DOUBLE_EQ(fit.b, 2);
    EXPECT_DOUBLE_EQ(fit.a, 0);
    EXPECT_DOUBLE_EQ(fit.getYValueForX(10), 20);

    // Only the last two samples count, and they are divided by two.
    EXPECT_TRUE(fit.calculateTrend({1, 2, 3}, {50, 4, 7}, 2));
    // The line through (2, 4) and (3, 7) rises by 3 and meets x = 0 at −2; the 50 is left out.
    EXPECT_DOUBLE_EQ(fit.b, 3);
    EXPECT_DOUBLE_EQ(fit.a, -2);
    // A count above the number of samples uses them all.
    EXPECT_TRUE(fit.calculateTrend({1, 2, 3}, {1, 2, 3}, 7));
    EXPECT_DOUBLE_EQ(fit.b, 1);
}

TEST(CurveFitTest, NoLineLeavesTheLastOne)
{
    CurveFit fit;
    ASSERT_TRUE(fit.calculateTrend({1, 2}, {1, 3}, 0));
    EXPECT_FALSE(fit.calculateTrend({5, 5, 5}, {1, 2, 3}, 0));
    EXPECT_FALSE(fit.calculateTrend({1, 2, 3}, {1, 2}, 0));
    EXPECT_FALSE(fit.calculateTrend({}, {}, 0));
    // Still y = 2x − 1 from the first call, after equal x values, unequal lengths and empty lists.
    EXPECT_DOUBLE_EQ(fit.b, 2);
    EXPECT_DOUBLE_EQ(fit.a, -1);
}

TEST(ValuePointTest, MonthlyRecordPlotsAssetsMinusLiabilities)
{
    MonthlyValues log;
    log.year = 2021;
    log.month = 3;
    log.assets = 100;
    log.liabilities = 250;
    log.ks = 999;
    const ValuePoint point = ValuePoint::initWithKSLog(log);
    EXPECT_EQ(point.year, 2021);
    EXPECT_EQ(point.month, 3);
    // 100 − 250; the record's own ks of 999 is not used.
    EXPECT_EQ(point.ks, -150);
    EXPECT_EQ(ValuePoint::initWithKSLog(MonthlyValues()), ValuePoint());
}

} // namespace
