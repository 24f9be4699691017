/*
 * Computes what the value summary's chart plots, without keeping any state. getChanges() turns the
 * points into month-to-month changes, and changePoints() puts these back into the form of points,
 * so that plotValue() and moneyAxis() can treat values and changes alike. The chart type decides
 * which series show and which field of a point feeds them, and the axis is built from the same
 * fields.
 */
#include "dashboard/ValueSummaryRules.h"

#include "platform/LocaleProvider.h"

#include <QLocale>

#include <cmath>

namespace ValueSummaryRules {

namespace {
// The change as a percentage of the later point's amount; none below 1.
double percentOf(double difference, double amount)
{
    // The base is the later amount: a rise from 150 to 200 is 50 * 100 / 200 = 25 percent. Amounts
    // below 1, zero and negative ones included, give 0, which also avoids a division by zero.
    return amount < 1 ? 0 : difference * 100 / amount;
}

bool goalShown(const ChartSettings &settings)
{
    // Shared by plotValue() and moneyAxis(), so the goal line and the room made for it on the axis
    // come and go together.
    return settings.chartType == 0 && settings.showGoal && !settings.showChanges;
}
} // namespace

QList<ChangesItem> getChanges(const QList<ValuePoint> &points)
{
    QList<ChangesItem> changes;
    changes.reserve(points.size());
    for (qsizetype i = 0; i < points.size(); ++i) {
        ChangesItem change;
        // The first point has nothing before it and still gets an entry, so that changes[i]
        // belongs to points[i]. For values of 100 and then 80 the second entry holds -20 and -25
        // percent.
        if (i > 0) {
            const ValuePoint &before = points[i - 1];
            const ValuePoint &point = points[i];
            change.valueKS = point.ks - before.ks;
            change.valueA = point.assets - before.assets;
            change.valueL = point.liabilities - before.liabilities;
            change.pKS = percentOf(change.valueKS, point.ks);
            change.pA = percentOf(change.valueA, point.assets);
            change.pL = percentOf(change.valueL, point.liabilities);
        }
        changes.append(change);
    }
    return changes;
}

QList<ValuePoint> changePoints(const QList<ValuePoint> &points, const QList<ChangesItem> &changes,
                               bool percentages)
{
    QList<ValuePoint> result;
    // If the lists differ in length, the surplus of the longer one is dropped.
    const qsizetype count = std::min(points.size(), changes.size());
    result.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const ChangesItem &change = changes[i];
        ValuePoint point;
        point.year = points[i].year;
        point.month = points[i].month;
        point.ks = percentages ? change.pKS : change.valueKS;
        point.assets = percentages ? change.pA : change.valueA;
        point.liabilities = percentages ? change.pL : change.valueL;
        result.append(point);
    }
    return result;
}

SeriesVisibility seriesVisibility(int chartType)
{
    // In the order value, goal, assets, liabilities. Type 1 shows the last two together, types 2
    // and 3 one of them each. The goal counts as visible for type 0 even when it is switched off;
    // plotValue() then gives it no points.
    return {chartType == 0, chartType == 0, chartType == 1 || chartType == 2,
            chartType == 1 || chartType == 3};
}

std::optional<double> plotValue(const ChartSettings &settings, const QString &plot, PlotField field,
                                const ValuePoint &point)
{
    if (field == PlotField::X)
        return double(LineChartRules::monthIndex(point));
    if (field != PlotField::Y)
        return 0.0;
    // For a single item or liability the amount is in ks, drawn by the assets series for type 2
    // and the liabilities series for type 3. The value and goal series answer with no point when
    // they do not apply, the other two with 0.
    const int type = settings.chartType;
    if (plot == VALORUM)
        return type == 0 ? std::optional<double>(point.ks) : std::nullopt;
    if (plot == GOAL)
        return goalShown(settings) ? std::optional<double>(settings.goalAmount) : std::nullopt;
    if (plot == ASSETS)
        return type == 2 ? point.ks : type == 1 ? point.assets : 0.0;
    if (plot == LIABILITIES)
        return type == 3 ? point.ks : type == 1 ? point.liabilities : 0.0;
    return 0.0;
}

int symbolSize(int pointCount)
{
    return LineChartRules::symbolSize(pointCount, LineChartRules::TimeScale::All, 0, {30, 50, 190});
}

QString percentLabel(double value)
{
    // Parentheses take the place of the minus sign, so the digits come from the absolute value:
    // where the decimal sign is a point, -12.5 becomes (12.50%) and 1234.5 becomes 1234.50%.
    QLocale locale = LocaleProvider::current().locale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString digits = locale.toString(std::abs(value), 'f', 2);
    return value < 0 ? QStringLiteral("(%1%)").arg(digits) : digits + QLatin1Char('%');
}

std::optional<LineChartRules::MoneyAxis> moneyAxis(const QList<ValuePoint> &points,
                                                   const ChartSettings &settings, bool showAssets,
                                                   const std::function<QString(double)> &labelText)
{
    LineChartRules::Extremes extremes;
    for (const ValuePoint &point : points) {
        if (showAssets) {
            extremes.take(point.assets);
            extremes.take(point.liabilities);
        } else {
            extremes.take(point.ks);
            // A goal of 200 over a value of 150 lifts the maximum to 210, and as 200 is not above
            // 210 the next point does not lift it again. The minimum is left alone, and without
            // points the goal has no effect.
            if (goalShown(settings) && settings.goalAmount > extremes.max)
                extremes.max = settings.goalAmount * 1.05;
        }
    }
    return LineChartRules::moneyTicks(extremes.max, extremes.min, extremes.max, false, labelText);
}

} // namespace ValueSummaryRules
