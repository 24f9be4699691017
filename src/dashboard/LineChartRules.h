#pragma once

#include "dashboard/plot/PlotAxis.h"
#include "dashboard/plot/PlotRange.h"
#include "dashboard/plot/PlotStyle.h"
#include "model/ValuePoint.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>

// The value-history chart's rules, free of any widget: which plots show, what they plot,
// symbol sizes, axis labels and ticks, the visible window and panning.
namespace LineChartRules {

inline const QString VALORUM = QStringLiteral("VALORUM");
inline const QString ASSETS = QStringLiteral("ASSETS");
inline const QString LIABILITIES = QStringLiteral("LIABILITIES");
inline const QString KSSTACKED_ASSETS = QStringLiteral("KSSTACKED_ASSETS");
inline const QString KSSTACKED_LIAB = QStringLiteral("KSSTACKED_LIAB");

enum class TimeScale : int { All = 0, Months60 = 1, Months12 = 2, YearToDate = 3 };

struct SymbolThresholds
{
    int small = 30;
    int medium = 60;
    int large = 190;
};

// month + 12 × year, the x value of every time axis.
int monthIndex(const ValuePoint &point);
// Months from a to b; 0 when b lies in an earlier year or month.
int monthsBetween(const ValuePoint &a, const ValuePoint &b);

// The symbol size before any window is known (none: no series yet).
int initialSymbolSize(std::optional<int> pointCount);
// The window in months: every point for All, else 60, 12 or the current month's number.
int windowMonths(int pointCount, TimeScale scale, int currentMonth);
int symbolSize(int pointCount, TimeScale scale, int currentMonth,
               const SymbolThresholds &thresholds = {});

struct PlotVisibility
{
    bool valorum = false;
    bool stackedBars = false;
    // None: leave the item line as it is (a display type beyond the known ones).
    std::optional<bool> assets;
    bool liabilities = false;
    bool operator==(const PlotVisibility &) const = default;
};
PlotVisibility plotVisibility(int displayType, bool stacked);

// The data-source answer; none draws no point.
std::optional<double> plotValue(int displayType, bool stacked, const QString &plot, PlotField field,
                                const ValuePoint &point);

struct MonthAxis
{
    PlotRange visibleRange;
    QList<PlotAxisLabel> labels;
    QList<double> tickLocations;
};
// Year labels where the year changes, month names between them for short series.
// `monthName` gives the abbreviated month of a year and month.
MonthAxis monthAxis(const QList<ValuePoint> &points, double labelOffset,
                    const std::function<QString(int year, int month)> &monthName);

// The first digit of trunc(m ÷ 3) followed by zeros: 4567 → 4000 ("rounded unit").
qint64 roundedUnit(double magnitude);

struct MoneyAxis
{
    QList<PlotAxisLabel> labels;
    QList<double> tickLocations;
    PlotRange yRange;
    double step = 0;
    qint64 unit = 0;
};
// The largest and the smallest amount an axis must show: the maximum starts far below zero,
// the minimum at zero.
struct Extremes
{
    double max = -99999999;
    double min = 0;
    void take(double value)
    {
        max = std::max(max, value);
        min = std::min(min, value);
    }
};

// Labels and ticks where the whole part of a try is a multiple of the rounded unit of
// `unitMagnitude`, trying tenths of the unit from the first up to 1.1 × max and down to min
// (at most 1,000 tries below 0), and the y range from min (or a tenth below 0) to max, a fifth
// larger. None when the unit is 0. With `skipRepeatedWholeParts`, tenths of at most 1 label only
// the first try of each whole part.
std::optional<MoneyAxis> moneyTicks(double max, double min, double unitMagnitude,
                                    bool skipRepeatedWholeParts,
                                    const std::function<QString(double)> &labelText);
// The value-history chart's axis. None when the values give no step (all zero): the axis
// keeps what it had.
std::optional<MoneyAxis> moneyAxis(const QList<ValuePoint> &points, bool showAssets, bool stacked,
                                   const std::function<QString(double)> &labelText);

struct MonthWindow
{
    double start = 0;
    PlotRange globalXRange;
    PlotRange xRange;
};
MonthWindow monthWindow(const QList<ValuePoint> &points, TimeScale scale, int currentMonth);

struct PanResult
{
    double windowStart = 0;
    PlotRange globalXRange;
    QPointF displacement; // in months
};
// A drag of `dx` pixels on a view `viewWidth` wide whose global x range is
// `globalXLength` months long. None with no points.
std::optional<PanResult> pan(const QList<ValuePoint> &points, double windowStart, TimeScale scale,
                             int currentMonth, double dx, double viewWidth, double globalXLength);

struct PointAmount
{
    double amount = 0;
    QColor color = Qt::white;
};
PointAmount scatterPointAmount(int displayType, const QString &plot, const ValuePoint &point);
PointAmount barAmount(const QString &plot, const ValuePoint &point);

// The tag list cut to `maxLength` characters and closed with " ...)".
QString shortenedTagList(const QString &list, int maxLength);

} // namespace LineChartRules
