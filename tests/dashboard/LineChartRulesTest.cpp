// The value-history chart's rules as tables: symbols, plots, labels, ticks, window and panning.
#include "dashboard/LineChartRules.h"

#include "ChartPoints.h"

#include <gtest/gtest.h>

using namespace LineChartRules;

namespace {

// `count` consecutive months from January of `year`, ks from `values` repeated.
QList<ValuePoint> months(int year, int count, QList<double> values = {100})
{
    // The year moves on after every twelfth point, so months(2020, 16) ends at April 2021.
    // `values` must not be empty, because its size is the divisor that picks each point's value.
    QList<ValuePoint> points;
    for (int i = 0; i < count; ++i)
        points.append(point(year + i / 12, i % 12 + 1, values[i % values.size()]));
    return points;
}

// Ignores the year because the axis itself writes the year in January's place. That is why no
// expected list below contains M1.
QString monthName(int, int month)
{
    return QStringLiteral("M%1").arg(month);
}

// QString::number() keeps six significant digits for a double, which is why the huge axis further
// down reads 8e+09 rather than 8000000000.
QString plain(double v)
{
    return QString::number(v);
}

QStringList texts(const QList<PlotAxisLabel> &labels)
{
    QStringList result;
    for (const PlotAxisLabel &label : labels)
        result.append(label.text);
    return result;
}

TEST(LineChartRulesTest, MonthIndexAndMonthsBetween)
{
    // The index is year * 12 + month: 2021 * 12 + 3 = 24255. January 2021 is therefore 24253, and
    // the literal indexes in the axis, window and pan tests count from the same base.
    EXPECT_EQ(monthIndex(point(2021, 3, 0)), 24255);
    // A second month that lies before the first counts as 0, never as a negative distance.
    // November to February checks the count across a year's end: 3.
    const struct
    {
        ValuePoint a, b;
        int months;
    } cases[] = {
        {point(2021, 3, 0), point(2021, 7, 0), 4},  {point(2021, 7, 0), point(2021, 3, 0), 0},
        {point(2021, 11, 0), point(2022, 2, 0), 3}, {point(2020, 5, 0), point(2023, 5, 0), 36},
        {point(2022, 1, 0), point(2021, 12, 0), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(monthsBetween(c.a, c.b), c.months) << c.a.year << "-" << c.a.month;
}

TEST(LineChartRulesTest, SymbolSizes)
{
    // With no count at all the symbol gets the full size, the same as for 0 to 30. Each limit
    // still belongs to the larger size: 30 gives 9, 31 gives 5.
    EXPECT_EQ(initialSymbolSize(std::nullopt), 9);
    const int initial[][2] = {{0, 9}, {30, 9}, {31, 5}, {50, 5}, {51, 3}, {90, 3}, {91, 0}};
    for (const auto &c : initial)
        EXPECT_EQ(initialSymbolSize(c[0]), c[1]) << c[0];

    // Under All the size drops after 30, 60 and 190 points, and an empty series gives 0 where
    // initialSymbolSize() gives 9. A shorter scale keeps symbols large on a long series: 500
    // points under Months60 give 5, the size All gives for 60 points, and under Months12 they give
    // 9.
    const struct
    {
        int n;
        TimeScale scale;
        int month;
        int size;
    } cases[] = {
        {0, TimeScale::All, 5, 0},          {1, TimeScale::All, 5, 9},
        {30, TimeScale::All, 5, 9},         {31, TimeScale::All, 5, 5},
        {60, TimeScale::All, 5, 5},         {61, TimeScale::All, 5, 3},
        {190, TimeScale::All, 5, 3},        {191, TimeScale::All, 5, 0},
        {500, TimeScale::Months60, 5, 5},   {500, TimeScale::Months12, 5, 9},
        {500, TimeScale::YearToDate, 3, 9}, {20, TimeScale::Months60, 5, 9},
    };
    for (const auto &c : cases)
        EXPECT_EQ(symbolSize(c.n, c.scale, c.month), c.size) << c.n << " " << int(c.scale);
}

TEST(LineChartRulesTest, VisibilityPerDisplayTypeAndStackFlag)
{
    // The flag turns the second entry on for types 0, 2 and 4, although plotValue() has no bar
    // value for type 2. Type 1 swaps the first entry for the third. The nullopt of type 5 is an
    // answer of its own, distinct from false.
    const struct
    {
        int type;
        bool stacked;
        PlotVisibility visibility;
    } cases[] = {
        {0, false, {true, false, false, false}},        {0, true, {true, true, false, false}},
        {1, true, {false, false, true, false}},         {2, true, {true, true, false, false}},
        {3, false, {true, false, false, false}},        {4, true, {true, true, false, false}},
        {5, true, {false, false, std::nullopt, false}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(plotVisibility(c.type, c.stacked), c.visibility) << c.type << c.stacked;
}

TEST(LineChartRulesTest, DataSourceAnswersPerDisplayTypeAndStackFlag)
{
    // The total, assets and liabilities all differ (70, 100, 30), so an expected value shows which
    // of them was read.
    const ValuePoint p = point(2021, 3, 70, 100, 30);
    EXPECT_EQ(plotValue(2, false, VALORUM, PlotField::X, p), 24255);
    using V = std::optional<double>;
    // An empty answer and 0 are different results: VALORUM has no value for type 1, while ASSETS
    // for type 0 is a real 0. The stacked bars have values only for type 0 with the flag set, and
    // liabilities are negated there so that their bar hangs below zero. For type 1, ASSETS carries
    // the total, 70, not the assets field.
    const struct
    {
        int type;
        bool stacked;
        QString plot;
        V value;
    } cases[] = {
        {0, false, VALORUM, 70},
        {1, false, VALORUM, std::nullopt},
        {4, false, VALORUM, 70},
        {7, false, VALORUM, std::nullopt},
        {0, true, KSSTACKED_ASSETS, 100},
        {0, false, KSSTACKED_ASSETS, std::nullopt},
        {2, true, KSSTACKED_ASSETS, std::nullopt},
        {0, true, KSSTACKED_LIAB, -30},
        {3, true, KSSTACKED_LIAB, std::nullopt},
        {1, false, ASSETS, 70},
        {0, false, ASSETS, 0},
        {1, false, LIABILITIES, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(plotValue(c.type, c.stacked, c.plot, PlotField::Y, p), c.value)
            << c.type << c.stacked << qPrintable(c.plot);
}

TEST(LineChartRulesTest, MonthLabelsAt16And17And32Points)
{
    const MonthAxis sixteen = monthAxis(months(2020, 16), 6, monthName);
    EXPECT_EQ(texts(sixteen.labels),
              QStringList({"2020", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9", "M10", "M11",
                           "M12", "2021", "M2", "M3", "M4"}));
    // January 2020 is 2020 * 12 + 1 = 24241. The length counts the steps between points, so 16
    // points span 15.
    EXPECT_EQ(sixteen.visibleRange, (PlotRange{24241, 15}));
    EXPECT_EQ(sixteen.labels[1].offset, 6);
    EXPECT_EQ(sixteen.tickLocations.size(), 16);

    // Past 16 points only the even positions keep their month name.
    const MonthAxis seventeen = monthAxis(months(2020, 17), 6, monthName);
    EXPECT_EQ(texts(seventeen.labels),
              QStringList({"2020", "M3", "M5", "M7", "M9", "M11", "2021", "M3", "M5"}));
    // Ticks are thinned together with the labels: 9 of each for the 17 points, so no tick stands
    // without a text.
    EXPECT_EQ(seventeen.tickLocations.size(), seventeen.labels.size());

    // At 32 points the month names are gone altogether and only the Januaries keep a label, the
    // last one being 2022 in a series that ends in August.
    const MonthAxis many = monthAxis(months(2020, 32), 6, monthName);
    EXPECT_EQ(texts(many.labels), QStringList({"2020", "2021", "2022"}));

    const MonthAxis single = monthAxis(months(2021, 1), 6, monthName);
    EXPECT_EQ(texts(single.labels), QStringList({"2021"}));
    // A single point has no extent, so the range is empty rather than padded to a month.
    EXPECT_EQ(single.visibleRange.length, 0);
}

TEST(LineChartRulesTest, RoundedUnitKeepsTheFirstDigitIn64Bits)
{
    // The unit is a third of the magnitude cut down to its first digit: 13701 / 3 = 4567 becomes
    // 4000, and 267 / 3 = 89 becomes 80, not 90. Below 3 the third is less than 1 and the unit is
    // 0. The last two rows give units too large for 32 bits.
    const struct
    {
        double magnitude;
        qint64 unit;
    } cases[] = {{13701, 4000},
                 {267, 80},
                 {21, 7},
                 {2, 0},
                 {0, 0},
                 {1234, 400},
                 {30e9, 10000000000LL},
                 {7.5e12, 2000000000000LL}};
    for (const auto &c : cases)
        EXPECT_EQ(roundedUnit(c.magnitude), c.unit) << c.magnitude;
}

TEST(LineChartRulesTest, MoneyAxisForPositiveValues)
{
    const auto axis = moneyAxis(months(2020, 3, {0, 600, 1234}), false, false, plain);
    ASSERT_TRUE(axis);
    // 1234 / 3 = 411 gives the unit 400, and the step is a tenth of it. Labels stand on multiples
    // of the unit up to the maximum, without one at zero.
    EXPECT_EQ(axis->unit, 400);
    EXPECT_DOUBLE_EQ(axis->step, 40);
    EXPECT_EQ(texts(axis->labels), QStringList({"400", "800", "1200"}));
    EXPECT_EQ(axis->tickLocations, QList<double>({400, 800, 1200}));
    EXPECT_EQ(axis->labels[0].offset, -31);
    // The range starts 1.2 steps below zero, -1.2 * 40 = -48, and ends at 1.2 * 1234 = 1480.8,
    // which makes the length 1528.8.
    EXPECT_DOUBLE_EQ(axis->yRange.location, -48);
    EXPECT_DOUBLE_EQ(axis->yRange.length, 1528.8);
}

TEST(LineChartRulesTest, MoneyAxisForNegativeTotals)
{
    const auto axis = moneyAxis(months(2020, 2, {-900, 300}), false, false, plain);
    ASSERT_TRUE(axis);
    // m = 900, R = 300; max becomes 300 and the range starts at 1.2 × min.
    EXPECT_EQ(axis->unit, 300);
    // Positive labels come first, then the negative ones going down, and zero is left out.
    EXPECT_EQ(texts(axis->labels), QStringList({"300", "-300", "-600", "-900"}));
    EXPECT_DOUBLE_EQ(axis->yRange.location, -1080);
    // From -1080 up to 1.2 * 300 = 360.
    EXPECT_DOUBLE_EQ(axis->yRange.length, 1440);
}

TEST(LineChartRulesTest, MoneyAxisStackedUsesAssetsAndNegativeLiabilities)
{
    // The totals are 0 here, so the unit of 1000 can only come from the assets: 3000 / 3. The
    // range goes down to 1.2 times the largest liabilities, 900.
    QList<ValuePoint> points = {point(2020, 1, 0, 3000, 600), point(2020, 2, 0, 2400, 900)};
    const auto axis = moneyAxis(points, false, true, plain);
    ASSERT_TRUE(axis);
    EXPECT_EQ(axis->unit, 1000);
    EXPECT_EQ(texts(axis->labels), QStringList({"1000", "2000", "3000"}));
    EXPECT_DOUBLE_EQ(axis->yRange.location, -900 * 1.2);

    // With the first flag set the liabilities no longer set the lower end. It falls back to 1.2
    // steps below zero, the step being 1000 / 10 = 100.
    const auto shown = moneyAxis(points, true, true, plain);
    ASSERT_TRUE(shown);
    EXPECT_DOUBLE_EQ(shown->yRange.location, -100 * 1.2);
}

TEST(LineChartRulesTest, MoneyAxisHasNoStepForZeroesOrItemsStacked)
{
    // A unit of 0 gives no axis at all, because labels cannot advance by nothing. A maximum of 2
    // ends the same way as all zeroes, since 2 / 3 is cut to 0.
    EXPECT_FALSE(moneyAxis(months(2020, 5, {0}), false, false, plain));
    // Item points carry no assets or liabilities.
    EXPECT_FALSE(moneyAxis(months(2020, 5, {500}), false, true, plain));
    EXPECT_FALSE(moneyAxis(months(2020, 1, {2}), false, false, plain));
}

TEST(LineChartRulesTest, MoneyAxisForHugeAndSmallValues)
{
    const auto huge = moneyAxis(months(2020, 2, {1e10, 2.4e10}), false, false, plain);
    ASSERT_TRUE(huge);
    // 2.4e10 / 3 = 8e9, more than a 32-bit integer holds.
    EXPECT_EQ(huge->unit, 8000000000LL);
    EXPECT_EQ(texts(huge->labels), QStringList({"8e+09", "1.6e+10", "2.4e+10"}));

    // A step below 1 labels each whole number once.
    const auto small = moneyAxis(months(2020, 1, {9}), false, false, plain);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->unit, 3);
    EXPECT_DOUBLE_EQ(small->step, 0.3);
    // Zero has a label on this small axis, unlike on the one for 1234, whose first label is 400.
    ASSERT_EQ(small->labels.size(), 4);
    EXPECT_EQ(small->tickLocations, QList<double>({0, 3, 6, 9}));
}

TEST(LineChartRulesTest, WindowPerTimeScale)
{
    const QList<ValuePoint> year = months(2021, 12);
    // January and December 2021: 2021 * 12 + 1 and 2021 * 12 + 12. The last argument of
    // monthWindow() is the current month, which only the YearToDate case below depends on: it
    // starts 3 months before the newest point.
    const double first = 24253, last = 24264;
    const MonthWindow all = monthWindow(year, TimeScale::All, 3);
    EXPECT_EQ(all.start, first);
    EXPECT_EQ(all.xRange, (PlotRange{first, last - first}.expandedBy(1.03)));
    EXPECT_EQ(all.globalXRange, all.xRange);

    // Sixty months end at the newest point even when the data are shorter.
    const MonthWindow sixty = monthWindow(year, TimeScale::Months60, 3);
    EXPECT_EQ(sixty.start, last - 60);
    EXPECT_EQ(sixty.xRange, (PlotRange{last - 60, 60}.expandedBy(1.03)));
    EXPECT_EQ(monthWindow(year, TimeScale::YearToDate, 3).start, last - 3);

    const MonthWindow single = monthWindow(months(2021, 1), TimeScale::All, 3);
    // Widening by 1.03 leaves a length of 0 at 0.
    EXPECT_EQ(single.xRange.length, 0);
}

TEST(LineChartRulesTest, PanClampsAtBothEnds)
{
    const QList<ValuePoint> points = months(2018, 48);
    // January 2018 and December 2021, 48 points in all.
    const double first = 24217, last = 24264;
    // 1000 pixels over a 10-month global range: 100 pixels a month.
    const struct
    {
        double start;
        double dx;
        double expected;
    } cases[] = {
        {last - 12, 200, last - 14},         // two months back
        {first + 1, 500, first - 0.01},      // stops a pixel's worth before the first point
        {last - 12, -500, last - 12 + 0.01}, // and a pixel's worth past the newest
    };
    for (const auto &c : cases) {
        const auto result = pan(points, c.start, TimeScale::Months12, 3, c.dx, 1000, 10);
        ASSERT_TRUE(result);
        EXPECT_NEAR(result->windowStart, c.expected, 1e-9) << c.dx;
        // The displacement reports the whole drag even where the window was stopped: 500 pixels
        // give 5 months, though the window moved only 1.01.
        EXPECT_EQ(result->displacement, QPointF(c.dx / 100, 0));
        EXPECT_EQ(result->globalXRange, (PlotRange{result->windowStart, 12}.expandedBy(1.03)));
    }
    // Without points there is no window to move, so the result is empty.
    EXPECT_FALSE(pan({}, 0, TimeScale::All, 3, 10, 1000, 10));
    // A global range of length 0 gives no scale to turn pixels into months. The start comes back
    // as it was, even though 5 lies far before the first point.
    const auto flat = pan(points, 5, TimeScale::All, 3, 10, 1000, 0);
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->windowStart, 5);
}

TEST(LineChartRulesTest, PopoverAmountsAndColours)
{
    const ValuePoint p = point(2021, 3, 70, 100, 30);
    const QColor blue = QColor::fromRgbF(0.28f, 0.66f, 0.99f);
    const QColor green = QColor::fromRgbF(0.35f, 0.75f, 0.20f);
    const QColor red = QColor::fromRgbF(1.0f, 0.15f, 0.32f);
    // Amounts are positive whatever the plot draws, and the colour follows the plot. For type 1
    // both ASSETS and LIABILITIES report the total, 70. A pair without a rule gives 0 in white.
    const struct
    {
        int type;
        QString plot;
        double amount;
        QColor color;
    } cases[] = {
        {0, VALORUM, 70, blue},     {3, ASSETS, 100, green},   {2, LIABILITIES, 30, red},
        {1, ASSETS, 70, green},     {1, LIABILITIES, 70, red}, {1, VALORUM, 0, Qt::white},
        {6, VALORUM, 0, Qt::white},
    };
    for (const auto &c : cases) {
        const PointAmount amount = scatterPointAmount(c.type, c.plot, p);
        EXPECT_EQ(amount.amount, c.amount) << c.type << qPrintable(c.plot);
        EXPECT_EQ(amount.color, c.color) << c.type << qPrintable(c.plot);
    }
    // The bar itself is plotted at -30, but its amount is read without the sign. A name other than
    // the stacked ones falls back to the assets, 100.
    EXPECT_EQ(barAmount(KSSTACKED_LIAB, p).amount, 30);
    EXPECT_EQ(barAmount(KSSTACKED_LIAB, p).color, red);
    EXPECT_EQ(barAmount(KSSTACKED_ASSETS, p).color, green);
    EXPECT_EQ(barAmount(VALORUM, p).amount, 100);
}

TEST(LineChartRulesTest, TagListShortenedAt40Characters)
{
    // 38 letters and two brackets make exactly 40, which still fits whole.
    const QString forty = "(" + QString(38, 'a') + ")";
    EXPECT_EQ(shortenedTagList(forty, 40), forty);
    const QString longer = "(" + QString(50, 'b') + ")";
    // The cut takes the closing bracket away, so the ending brings its own. The result is 45
    // characters long: the limit applies to the kept text, not to the whole.
    EXPECT_EQ(shortenedTagList(longer, 40), longer.left(40) + " ...)");
}

} // namespace
