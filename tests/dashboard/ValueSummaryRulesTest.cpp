// The printable value summary's chart rules as tables: changes, series, symbols and the amount
// axis.
#include "dashboard/ValueSummaryRules.h"
#include "platform/LocaleProvider.h"

#include "ChartPoints.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>

using namespace ValueSummaryRules;

namespace {

// Keeps the order of the labels, so the comparisons below check the order as well as the values.
QList<double> locations(const QList<PlotAxisLabel> &labels)
{
    QList<double> result;
    for (const PlotAxisLabel &label : labels)
        result.append(label.location);
    return result;
}

// Stands in as the label formatter. QString::number ignores the locale, so the axis tests need no
// locale provider.
QString plain(double v)
{
    return QString::number(v);
}

// A change is a point's amount minus that of the point before it, and the percentage divides by
// the later amount: 1200 - 1000 = 200, and 200 × 100 / 1200 is about 16.67. The first point has
// nothing before it and gets an empty item.
TEST(ValueSummaryRulesTest, ChangesAgainstTheLaterPoint)
{
    const QList<ValuePoint> points = {point(2024, 1, 1000, 1500, 500),
                                      point(2024, 2, 1200, 1500, 300),
                                      point(2024, 3, 0.5, 0.9, 0.4)};
    const QList<ChangesItem> changes = getChanges(points);
    ASSERT_EQ(changes.size(), 3);
    EXPECT_EQ(changes[0], ChangesItem{});
    EXPECT_DOUBLE_EQ(changes[1].valueKS, 200);
    EXPECT_DOUBLE_EQ(changes[1].pKS, 200.0 * 100 / 1200);
    EXPECT_DOUBLE_EQ(changes[1].valueA, 0);
    EXPECT_DOUBLE_EQ(changes[1].pA, 0);
    EXPECT_DOUBLE_EQ(changes[1].valueL, -200);
    // The divisor is the later 300, which gives about -66.67; dividing by the earlier 500 would
    // give -40.
    EXPECT_DOUBLE_EQ(changes[1].pL, -200.0 * 100 / 300);
    // Amounts below 1 give no percentage.
    EXPECT_DOUBLE_EQ(changes[2].valueKS, 0.5 - 1200);
    EXPECT_EQ(changes[2].pKS, 0);
    EXPECT_EQ(changes[2].pA, 0);
    EXPECT_EQ(changes[2].pL, 0);
    EXPECT_TRUE(getChanges({}).isEmpty());

    // The flag chooses what goes into the points: false takes the differences, true the
    // percentages. The dates come from the original points.
    const QList<ValuePoint> differences = changePoints(points, changes, false);
    ASSERT_EQ(differences.size(), 3);
    EXPECT_EQ(differences[1], point(2024, 2, 200, 0, -200));
    const QList<ValuePoint> percentages = changePoints(points, changes, true);
    EXPECT_EQ(percentages[1].year, 2024);
    EXPECT_EQ(percentages[1].month, 2);
    EXPECT_DOUBLE_EQ(percentages[1].ks, 200.0 * 100 / 1200);
    EXPECT_DOUBLE_EQ(percentages[1].liabilities, -200.0 * 100 / 300);
    // The first point stays in the list with its date and a zero, so the result is as long as the
    // input.
    EXPECT_EQ(percentages[0], point(2024, 1, 0));
}

TEST(ValueSummaryRulesTest, SeriesPerChartTypeAndGoalOnlyWithoutChanges)
{
    EXPECT_EQ(seriesVisibility(0), (SeriesVisibility{true, true, false, false}));
    EXPECT_EQ(seriesVisibility(1), (SeriesVisibility{false, false, true, true}));
    EXPECT_EQ(seriesVisibility(2), (SeriesVisibility{false, false, true, false}));
    EXPECT_EQ(seriesVisibility(3), (SeriesVisibility{false, false, false, true}));

    const ValuePoint p = point(2024, 3, 480, 780, 300);
    // The three amounts differ, so each result shows which one was taken. Types 2 and 3 put the
    // 480 of `ks` into the ASSETS or LIABILITIES series instead of 780 or 300. A VALORUM or GOAL
    // that is not drawn gives no value, while the other series and an unknown name give 0.
    const struct
    {
        ChartSettings settings;
        QString plot;
        std::optional<double> y;
    } cases[] = {
        {{0}, VALORUM, 480},
        {{1}, VALORUM, std::nullopt},
        {{0, false, false, true, 5000}, GOAL, 5000},
        {{0, false, false, false, 5000}, GOAL, std::nullopt},
        {{0, true, false, true, 5000}, GOAL, std::nullopt},
        {{1, false, false, true, 5000}, GOAL, std::nullopt},
        {{1}, ASSETS, 780},
        {{2}, ASSETS, 480},
        {{0}, ASSETS, 0},
        {{1}, LIABILITIES, 300},
        {{3}, LIABILITIES, 480},
        {{2}, LIABILITIES, 0},
        {{0}, QStringLiteral("OTHER"), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(plotValue(c.settings, c.plot, PlotField::Y, p), c.y)
            << c.plot.toStdString() << " type " << c.settings.chartType;
    // Counting months since year 0 puts neighbouring months one apart across a year's end:
    // December 2024 is 24300 and January 2025 is 24301.
    EXPECT_EQ(plotValue({2}, ASSETS, PlotField::X, p), 3 + 12 * 2024);
}

TEST(ValueSummaryRulesTest, SymbolSizesAt30And50And190Points)
{
    // The pairs sit on both sides of each limit. The limits belong to the larger size: 30 points
    // still get 9, and 31 get 5. No points, or more than 190, give size 0.
    const std::pair<int, int> cases[] = {{0, 0},  {1, 9},  {30, 9},  {31, 5},
                                         {50, 5}, {51, 3}, {190, 3}, {191, 0}};
    for (const auto &[count, size] : cases)
        EXPECT_EQ(symbolSize(count), size) << count;
}

TEST(ValueSummaryRulesTest, AmountAxisFor4567)
{
    const auto axis = moneyAxis({point(2024, 1, 1200), point(2024, 2, 4567)}, {0}, false, plain);
    ASSERT_TRUE(axis);
    EXPECT_EQ(axis->unit, 1000);
    // The last label, 5000, lies above the largest value but still inside the range, which ends at
    // 4567 × 1.2 = 5480.4.
    EXPECT_EQ(locations(axis->labels), (QList<double>{1000, 2000, 3000, 4000, 5000}));
    EXPECT_EQ(axis->tickLocations, (QList<double>{1000, 2000, 3000, 4000, 5000}));
    EXPECT_EQ(axis->labels.first().offset, -31);
    // With no value below zero, 100 takes the place of the minimum, so the range starts at -120.
    // The second number is the length: -120 + 5600.4 = 5480.4.
    EXPECT_EQ(axis->yRange, (PlotRange{-100 * 1.2, (4567 + 100) * 1.2}));

    // Below zero the same unit reaches down to the minimum; it comes from the maximum alone.
    const auto negative =
        moneyAxis({point(2024, 1, -3500), point(2024, 2, 4567)}, {0}, false, plain);
    ASSERT_TRUE(negative);
    EXPECT_EQ(locations(negative->labels),
              (QList<double>{1000, 2000, 3000, 4000, 5000, -1000, -2000, -3000}));
    // The upper end stays where it was: -4200 + 9680.4 = 5480.4.
    EXPECT_EQ(negative->yRange, (PlotRange{-3500 * 1.2, (4567 + 3500) * 1.2}));
    const auto deep = moneyAxis({point(2024, 1, -20000), point(2024, 2, 4567)}, {0}, false, plain);
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->unit, 1000);
    // A minimum that is an exact multiple of the unit gets a label of its own.
    EXPECT_EQ(deep->labels.last().location, -20000);
}

TEST(ValueSummaryRulesTest, AmountAxisTakesTheGoalAssetsAndLiabilities)
{
    // The unit tells which maximum was used: 1200 gives 400, the assets' 2000 gives 600, and the
    // goal's 6300 gives 2000.
    const QList<ValuePoint> points = {point(2024, 1, 1000, 1500, 500),
                                      point(2024, 2, 1200, 2000, 800)};
    // A goal above the values: the maximum is 1.05 × 6000 = 6300, unit 2000.
    const auto goal = moneyAxis(points, {0, false, false, true, 6000}, false, plain);
    ASSERT_TRUE(goal);
    EXPECT_EQ(goal->unit, 2000);
    EXPECT_EQ(locations(goal->labels), (QList<double>{2000, 4000, 6000}));
    // Changes on, or another chart type: the goal is not drawn and not counted.
    for (const ChartSettings &settings :
         {ChartSettings{0, true, false, true, 6000}, ChartSettings{2, false, false, true, 6000}})
        EXPECT_EQ(moneyAxis(points, settings, false, plain)->unit, 400);
    // Assets and liabilities: the maximum is the assets' 2000.
    EXPECT_EQ(moneyAxis(points, {1}, true, plain)->unit, 600);
    // Nothing above zero gives no unit: the axis keeps what it has.
    EXPECT_FALSE(moneyAxis({point(2024, 1, -500)}, {0}, false, plain));
    // A maximum of exactly zero counts as nothing above zero.
    EXPECT_FALSE(moneyAxis({point(2024, 1, 0)}, {0}, false, plain));
}

TEST(ValueSummaryRulesTest, FarMinimumStopsAfterAThousandTries)
{
    // A unit of 1 from a maximum of 5 tries tenths: a minimum of a million would mean ten
    // million tries.
    const auto axis = moneyAxis({point(2024, 1, -1000000), point(2024, 2, 5)}, {0}, false, plain);
    ASSERT_TRUE(axis);
    EXPECT_EQ(axis->unit, 1);
    EXPECT_LT(axis->labels.size(), 1100);
    // Stopping early cuts the labels short but not the range, which still starts at -1200000.
    EXPECT_EQ(axis->yRange.location, -1000000 * 1.2);
}

TEST(ValueSummaryRulesTest, PercentLabelsWithTwoDecimals)
{
    // The provider is declared before the scope that refers to it, so the scope ends first.
    FakeLocaleProvider locale(QLocale(QLocale::English, QLocale::UnitedStates));
    const ScopedLocaleProvider scoped(locale);
    EXPECT_EQ(percentLabel(16.666), "16.67%");
    // Thousands are not grouped, not even in a locale that has a separator for them.
    EXPECT_EQ(percentLabel(1234.5), "1234.50%");
    EXPECT_EQ(percentLabel(0), "0.00%");
    EXPECT_EQ(percentLabel(-5), "(5.00%)");
    // The same provider changes its locale inside the running scope, so percentLabel has to ask
    // for the locale at each call and must not keep an earlier one.
    locale.setLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(percentLabel(2.5), "2,50%");
}

} // namespace
