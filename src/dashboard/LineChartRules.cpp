/*
 * Computes what the value chart shows: plot values, visibility, symbol sizes, axis labels, the
 * visible months and the amounts for a pointed-at item. The functions keep no state; results
 * depend on the arguments alone. Dates become running month numbers through monthIndex, and the
 * axis, window and pan functions share that scale. They take the first and last points as the
 * bounds, so lists must be in date order. moneyAxis finds the extremes and leaves the tick placing
 * to moneyTicks.
 */
#include "dashboard/LineChartRules.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

namespace LineChartRules {

namespace {
const QColor blue = QColor::fromRgbF(0.28f, 0.66f, 0.99f, 1.0f);
const QColor green = QColor::fromRgbF(0.35f, 0.75f, 0.20f, 1.0f);
const QColor red = QColor::fromRgbF(1.0f, 0.15f, 0.32f, 1.0f);

bool isGroupOrTotal(int displayType)
{
    return displayType == 0 || (displayType >= 2 && displayType <= 4);
}

// Money labels sit 31 pixels left of their tick: tick length 1 plus label offset 30.
constexpr double moneyLabelOffset = -31;

qint64 truncated(double value)
{
    // The largest qint64 rounds up to 2^63 as a double, so the comparison must be strict. It is
    // written negated so that NaN also fails it and yields the maximum instead of an undefined
    // conversion.
    constexpr double limit = double(std::numeric_limits<qint64>::max());
    if (!(std::abs(value) < limit))
        return value < 0 ? -std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::max();
    return qint64(value);
}
} // namespace

int monthIndex(const ValuePoint &point)
{
    // Consecutive months differ by one across a year's end: December 2023 is 24288 and January
    // 2024 is 24289.
    return point.month + 12 * point.year;
}

int monthsBetween(const ValuePoint &a, const ValuePoint &b)
{
    if (b.year < a.year)
        return 0;
    if (b.year == a.year)
        return std::max(0, b.month - a.month);
    // Adds the months to the next January, the full years between, and the months into the last
    // year. November 2022 to February 2024 is 2 + 12 + 1 = 15. An end before the start gives 0.
    return (13 - a.month) + 12 * (b.year - a.year - 1) + (b.month - 1);
}

int initialSymbolSize(std::optional<int> pointCount)
{
    const int n = pointCount.value_or(0);
    // An unknown count gets the full size, like a short list; from 91 points on the size is 0.
    if (!pointCount || n < 31)
        return 9;
    if (n <= 50)
        return 5;
    if (n <= 90)
        return 3;
    return 0;
}

int windowMonths(int pointCount, TimeScale scale, int currentMonth)
{
    switch (scale) {
    case TimeScale::Months60:
        return 60;
    case TimeScale::Months12:
        return 12;
    case TimeScale::YearToDate:
        return currentMonth;
    case TimeScale::All:
        break;
    }
    return pointCount;
}

int symbolSize(int pointCount, TimeScale scale, int currentMonth,
               const SymbolThresholds &thresholds)
{
    // What counts is the number of points in view: 40 points in a 12-month window are sized as 12.
    const int e = std::min(pointCount, windowMonths(pointCount, scale, currentMonth));
    if (e < 1 || e > thresholds.large)
        return 0;
    if (e <= thresholds.small)
        return 9;
    if (e <= thresholds.medium)
        return 5;
    return 3;
}

PlotVisibility plotVisibility(int displayType, bool stacked)
{
    PlotVisibility visibility;
    visibility.valorum = isGroupOrTotal(displayType);
    visibility.stackedBars = visibility.valorum && stacked;
    // Other display types leave the assets flag at its default.
    if (displayType >= 0 && displayType <= 4)
        visibility.assets = displayType == 1;
    return visibility;
}

std::optional<double> plotValue(int displayType, bool stacked, const QString &plot, PlotField field,
                                const ValuePoint &point)
{
    // The month position is returned whatever the plot or display type; just the Y value can be
    // absent.
    if (field == PlotField::X)
        return double(unsigned(monthIndex(point)));
    if (field != PlotField::Y)
        return 0.0;
    const bool stackedTotal = displayType == 0 && stacked;
    if (plot == VALORUM)
        return isGroupOrTotal(displayType) ? std::optional<double>(point.ks) : std::nullopt;
    if (plot == KSSTACKED_ASSETS)
        return stackedTotal ? std::optional<double>(point.assets) : std::nullopt;
    // Liabilities are negated so that their bars hang below zero.
    if (plot == KSSTACKED_LIAB)
        return stackedTotal ? std::optional<double>(-point.liabilities) : std::nullopt;
    if (plot == ASSETS)
        return displayType == 1 ? point.ks : 0.0;
    return 0.0;
}

MonthAxis monthAxis(const QList<ValuePoint> &points, double labelOffset,
                    const std::function<QString(int, int)> &monthName)
{
    MonthAxis axis;
    if (points.isEmpty())
        return axis;
    const double first = monthIndex(points.first());
    axis.visibleRange = {first, monthIndex(points.last()) - first};
    const qsizetype count = points.size();
    int labelYear = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const ValuePoint &point = points[i];
        QString text;
        // The first point of each year carries the year instead of the month name; labelYear
        // starts at 0, so the first point of the list does too. Other points are named up to 16
        // points, at even positions up to 31, and not at all beyond that.
        if (point.year != labelYear) {
            labelYear = point.year;
            text = QString::number(point.year);
        } else if (count <= 16 || (count <= 31 && i % 2 == 0)) {
            text = monthName(point.year, point.month);
        } else {
            continue;
        }
        const double location = monthIndex(point);
        axis.labels.append({text, location, labelOffset});
        axis.tickLocations.append(location);
    }
    return axis;
}

qint64 roundedUnit(double magnitude)
{
    // Keeps the leading digit of a third of the magnitude: 10000 gives 3333 and then 3000. A
    // magnitude below 3 gives 0.
    const qint64 q = truncated(magnitude / 3);
    if (q <= 0)
        return 0;
    qint64 scale = 1;
    while (q / scale >= 10)
        scale *= 10;
    return (q / scale) * scale;
}

std::optional<MoneyAxis> moneyAxis(const QList<ValuePoint> &points, bool showAssets, bool stacked,
                                   const std::function<QString(double)> &labelText)
{
    Extremes extremes;
    for (const ValuePoint &point : points) {
        if (showAssets) {
            extremes.take(point.assets);
            extremes.take(point.liabilities);
        } else if (stacked) {
            extremes.take(point.assets);
            extremes.take(-point.liabilities);
        } else {
            extremes.take(point.ks);
        }
    }
    double max = extremes.max;
    const double min = extremes.min;
    double magnitude = 0;
    if (std::abs(max) > std::abs(min)) {
        magnitude = std::abs(max);
    } else {
        magnitude = std::abs(min);
        // With values mostly below zero, the top is raised to keep some room above the line: a
        // minimum of -10000 and a maximum of 100 give a top of 500.
        max = std::max({20.0, std::abs(min) / 20, max});
    }
    return moneyTicks(max, min, magnitude, true, labelText);
}

std::optional<MoneyAxis> moneyTicks(double max, double min, double unitMagnitude,
                                    bool skipRepeatedWholeParts,
                                    const std::function<QString(double)> &labelText)
{
    MoneyAxis axis;
    axis.unit = roundedUnit(unitMagnitude);
    axis.step = double(axis.unit) / 10;
    // A unit of 0 ends here, before it could divide by zero below or leave the loops without
    // progress.
    if (axis.step < 0.01)
        return std::nullopt;
    const auto addLabel = [&](double v) {
        axis.labels.append({labelText(v), v, moneyLabelOffset});
        axis.tickLocations.append(double(truncated(v)));
    };
    std::optional<qint64> previous;
    // Walks in tenths of the unit and labels its multiples. A maximum of 10000 has unit 3000 and
    // step 300, which gives labels at 3000, 6000 and 9000.
    for (double v = axis.step; v <= 1.1 * max; v += axis.step) {
        const qint64 whole = truncated(v);
        if (skipRepeatedWholeParts && axis.step <= 1) {
            // Steps this small can share a whole part: with unit 5 and step 0.5, both 5.0 and 5.5
            // truncate to 5. Just the first is considered, so a multiple is not labelled twice.
            const bool repeated = previous == whole;
            previous = whole;
            if (repeated)
                continue;
        }
        if (whole % axis.unit == 0)
            addLabel(v);
    }
    // A unit taken from a small maximum would label a far lower minimum by the million.
    constexpr int maxTriesBelowZero = 1000;
    int tries = 0;
    for (double v = -axis.step; v >= min && tries < maxTriesBelowZero; v -= axis.step, ++tries)
        if (truncated(std::abs(v)) % axis.unit == 0)
            addLabel(v);
    // Without negative values the range still starts a little below zero. For a maximum of 10000
    // and step 300 it starts at -360 with length 12360, so it ends at 12000, 1.2 times the
    // maximum.
    const double low = min < 0 ? min : -axis.step;
    axis.yRange = {low * 1.2, (max - low) * 1.2};
    return axis;
}

MonthWindow monthWindow(const QList<ValuePoint> &points, TimeScale scale, int currentMonth)
{
    MonthWindow window;
    if (points.isEmpty())
        return window;
    const double first = monthIndex(points.first());
    const double last = monthIndex(points.last());
    const double span = last - first;
    double length = span;
    double start = first;
    if (scale != TimeScale::All) {
        length = windowMonths(int(points.size()), scale, currentMonth);
        // The window is counted back from the newest point, so it can begin before the first one
        // when the history is shorter.
        start = last - length;
    }
    window.start = start;
    window.globalXRange = PlotRange{first, span}.expandedBy(1.03);
    window.xRange = PlotRange{start, length}.expandedBy(1.03);
    return window;
}

std::optional<PanResult> pan(const QList<ValuePoint> &points, double windowStart, TimeScale scale,
                             int currentMonth, double dx, double viewWidth, double globalXLength)
{
    if (points.isEmpty())
        return std::nullopt;
    const double first = monthIndex(points.first());
    const double last = monthIndex(points.last());
    // Pixels per month: 600 pixels over 60 months is 10, so a drag of 50 pixels to the right moves
    // the window 5 months back.
    const double perMonth = viewWidth / globalXLength;
    PanResult result;
    result.windowStart = windowStart;
    // A window that shows no months or a view with no width gives no sensible scale.
    if (!std::isfinite(perMonth) || perMonth <= 0)
        return result;
    const double length = scale == TimeScale::All
                              ? last - first
                              : windowMonths(int(points.size()), scale, currentMonth);
    const double months = dx / perMonth;
    double start = windowStart - months;
    if (start < first)
        start = first - 1 / perMonth;
    // This check comes second and therefore wins when the window is longer than the history: the
    // newest month stays at the right edge and the empty space falls on the left.
    if (last < start + length)
        start = last - length + 1 / perMonth;
    result.windowStart = start;
    result.globalXRange = PlotRange{start, length}.expandedBy(1.03);
    // This is the distance the drag asked for, before the limits cut it.
    result.displacement = QPointF(months, 0);
    return result;
}

PointAmount scatterPointAmount(int displayType, const QString &plot, const ValuePoint &point)
{
    // Groups and totals read each plot's own amount, while type 1 has its single value in ks for
    // both lines. Other combinations return a default amount.
    if (isGroupOrTotal(displayType)) {
        if (plot == VALORUM)
            return {point.ks, blue};
        if (plot == ASSETS)
            return {point.assets, green};
        if (plot == LIABILITIES)
            return {point.liabilities, red};
    } else if (displayType == 1) {
        if (plot == ASSETS)
            return {point.ks, green};
        if (plot == LIABILITIES)
            return {point.ks, red};
    }
    return {};
}

PointAmount barAmount(const QString &plot, const ValuePoint &point)
{
    if (plot == KSSTACKED_ASSETS)
        return {point.assets, green};
    // The amount stays positive here, unlike the negated bar height in plotValue.
    if (plot == KSSTACKED_LIAB)
        return {point.liabilities, red};
    return {point.assets, blue};
}

QString shortenedTagList(const QString &list, int maxLength)
{
    // The added text closes the bracket that the cut removes: "(red, green)" at a limit of 4
    // becomes "(red ...)". The result can thus exceed maxLength by five characters.
    if (list.size() > maxLength)
        return QStringLiteral("%1 ...)").arg(list.left(maxLength));
    return list;
}

} // namespace LineChartRules
