#pragma once

#include "dashboard/ChangesItem.h"
#include "dashboard/LineChartRules.h"
#include "dashboard/plot/PlotStyle.h"
#include "model/ValuePoint.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The printable value summary's chart rules, free of any widget: the month-to-month changes,
// which series show and what they plot, symbol sizes and the amount axis. Chart types: 0 the
// value with its goal, 1 assets and liabilities, 2 one item, 3 one liability.
namespace ValueSummaryRules {

using LineChartRules::ASSETS;
using LineChartRules::LIABILITIES;
using LineChartRules::VALORUM;
inline const QString GOAL = QStringLiteral("GOAL");

// What the chart reads of the settings.
struct ChartSettings
{
    int chartType = 0;
    bool showChanges = false;
    bool showPercentages = false;
    bool showGoal = false;
    double goalAmount = 0;
};

// One change a point; the first point's is all zeros.
QList<ChangesItem> getChanges(const QList<ValuePoint> &points);
// The points with their value, assets and liabilities replaced by the changes: percentages or
// differences.
QList<ValuePoint> changePoints(const QList<ValuePoint> &points, const QList<ChangesItem> &changes,
                               bool percentages);

struct SeriesVisibility
{
    bool valorum = false;
    bool goal = false;
    bool assets = false;
    bool liabilities = false;
    bool operator==(const SeriesVisibility &) const = default;
};
SeriesVisibility seriesVisibility(int chartType);

// The data-source answer; none draws no point.
std::optional<double> plotValue(const ChartSettings &settings, const QString &plot, PlotField field,
                                const ValuePoint &point);

// 9, 5, 3 or 0 by the number of points: thresholds 30, 50 and 190.
int symbolSize(int pointCount);

// Percentages with two decimals, negative ones in parentheses.
QString percentLabel(double value);

// The amount axis over the shown points: the unit comes from the maximum alone, which a goal
// above the values raises to 1.05 × the goal. None when the maximum gives no unit.
std::optional<LineChartRules::MoneyAxis> moneyAxis(const QList<ValuePoint> &points,
                                                   const ChartSettings &settings, bool showAssets,
                                                   const std::function<QString(double)> &labelText);

} // namespace ValueSummaryRules
