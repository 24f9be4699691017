// The summary's chart: series, data-source answers, symbol sizes and axes.
#include "dashboard/ChartSettingsKeys.h"
#include "dashboard/MonthSummaryPanel.h"
#include "platform/LocaleProvider.h"

#include "dashboard/LineChartGraph.h"
#include "dashboard/plot/PlotWidget.h"
#include "model/CurrencyFormatter.h"
#include "model/DateUtilities.h"
#include "model/Store.h"
#include "platform/UserDefaults.h"

#include <QLocale>

using namespace ValueSummaryRules;

using namespace ChartSettingsKeys;

namespace {
// Holds the identifiers of all the plots that initPlot adds. Other methods look plots up by these
// names and use the result without a null check, so a name added here also needs its plot there.
const QStringList series = {VALORUM, GOAL, ASSETS, LIABILITIES};
// GOAL is left out because goalLine gives it an empty symbol, so there is nothing for
// setSymbolSize to size.
const QStringList printedLines = {VALORUM, ASSETS, LIABILITIES};

// Components run from 0 to 1, not 0 to 255. The casts are explicit because QColor::fromRgbF takes
// floats.
QColor rgba(double r, double g, double b, double a)
{
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

PlotStyle goalLine()
{
    PlotStyle goal;
    goal.identifier = GOAL;
    // The pen and its pattern share this width, so the dashes keep their length if it changes: 5 /
    // 1.5 is about 3.33 widths, and 3.33 widths of 1.5 make 5 again.
    constexpr double width = 1.5;
    QPen pen(rgba(1.0, 0.645, 0.082, 1.0), width);
    // Dashes of 5 points on and 5 off; a pen counts its pattern in line widths.
    pen.setDashPattern({5 / width, 5 / width});
    goal.dataLine = pen;
    goal.symbol = {};
    return goal;
}

} // namespace

// Only fills members from the stored defaults. The chart follows when updateChartWithLogArray next
// reads them.
void MonthSummaryPanel::loadChartTypeSettings()
{
    const UserDefaults &defaults = UserDefaults::standard();
    m_settings.chartType = int(defaults.integerForKey(QStringLiteral("LnChartType")));
    m_selectedItemID = defaults.stringForKey(QStringLiteral("LnChartAssetCategory"));
    m_selectedLiabilityID = defaults.stringForKey(QStringLiteral("LnChartLiabilityCategory"));
    m_settings.showChanges = boolOr(QStringLiteral("LnDisplayChanges"), false);
    m_settings.showPercentages = boolOr(QStringLiteral("LnDisplayPercent"), false);
}

// Values that are not stored fall back differently: the goal switch and the goal amount keep what
// they hold, while line width and area get fixed defaults. initPlot passes width and area into the
// plot styles, so this has to run before it to have an effect there.
void MonthSummaryPanel::loadGoalAndStyle()
{
    const UserDefaults &defaults = UserDefaults::standard();
    m_settings.showGoal = boolOr(QStringLiteral("ksShowGoal"), m_settings.showGoal);
    const QString typeKey = QStringLiteral("KSGoalTypeKey");
    // Goal type 1 reads the plain amount. A missing type or another number reads the age-based
    // amount.
    const QString goalKey =
        defaults.hasObjectForKey(typeKey) && defaults.integerForKey(typeKey) == 1
            ? QStringLiteral("ksGoalAmount")
            : QStringLiteral("ksGoalAgeAmount");
    // A missing or non-numeric entry leaves isNumber false, so the earlier goal amount survives
    // instead of turning into 0.
    bool isNumber = false;
    const double goal = defaults.objectForKey(goalKey).toDouble(&isNumber);
    if (isNumber)
        m_settings.goalAmount = goal;
    const QString widthKey = QStringLiteral("ksLineWidth");
    // The stored number is one less than the width: 0 gives a width of 1 and 4 gives 5. With
    // nothing stored the width is 3.
    m_lineWidth =
        defaults.hasObjectForKey(widthKey) ? double(defaults.integerForKey(widthKey) + 1) : 3;
    m_showArea = boolOr(QStringLiteral("ksShowArea"), true);
}

// Sets up titles, axes and plots once the host view exists. The plots must be added before the
// loop and setSymbolSize at the end, since both look them up by identifier.
void MonthSummaryPanel::initPlot()
{
    PlotGraph &graph = m_hostView->graph();
    graph.title = tr("Inventory Value History");
    graph.titleStyle = LineChartGraph::textStyle(0.5, 13.5);
    // The title stands inside the plot area, below the band of the month's figures.
    graph.titleDisplacement = QPointF(0, 270);
    graph.padding = QMarginsF(0, 250, 0, 100);
    graph.space.allowsUserInteraction = true;

    LineChartGraph::styleMonthAxis(graph.xAxis);
    const QPen grey(rgba(0.5, 0.5, 0.5, 1.0), 1);
    graph.xAxis.axisLine = grey;
    graph.xAxis.majorTickLine = grey;
    LineChartGraph::styleMoneyAxis(graph.yAxis);
    graph.yAxis.labelAlignment = Qt::AlignLeft | Qt::AlignVCenter;

    const QColor orange = rgba(0.98, 0.57, 0.12, 1.0);
    const QColor white = rgba(0.98, 0.98, 0.98, 1.0);
    graph.addPlot(LineChartGraph::line(VALORUM, orange, orange, m_lineWidth, m_showArea));
    graph.addPlot(goalLine());
    graph.addPlot(
        LineChartGraph::line(ASSETS, rgba(0.35, 0.75, 0.2, 1.0), white, m_lineWidth, m_showArea));
    graph.addPlot(LineChartGraph::line(LIABILITIES, rgba(1.0, 0.15, 0.32, 1.0), white, m_lineWidth,
                                       m_showArea));
    // The plots start hidden, so the first applyVisibility sees them as newly appearing and fades
    // in those that the chart type shows.
    for (const QString &identifier : series)
        graph.plot(identifier)->hidden = true;
    setSymbolSize();
}

// The first call loads the points from the store. Later calls only renew symbols and axes from the
// points already held, so changed records need ksDataReFetchedHandler.
void MonthSummaryPanel::refreshView()
{
    if (!m_dataLoaded) {
        ksDataReFetchedHandler();
        return;
    }
    setSymbolSize();
    configureAxes();
}

// Takes a fresh copy of the store's logs and rebuilds the chart from it. Setting the flag first
// keeps refreshView from loading again, even when the store has no logs.
void MonthSummaryPanel::ksDataReFetchedHandler()
{
    m_dataLoaded = true;
    QList<ValuePoint> points;
    const auto &logs = listOrEmpty(Store::shared().chartKsLogArray);
    points.reserve(logs.size());
    for (const auto &log : logs)
        points.append(ValuePoint::initWithKSLog(*log));
    updateChartWithLogArray(points, true, true);
}

// Runs the whole chain from points to chart: choose the source list, derive its changes, pick what
// is plotted, then set visibility and redraw. Without a logArray the last total points are kept,
// or emptied when clearForNullData is set; an empty list that is passed in replaces them either
// way.
void MonthSummaryPanel::updateChartWithLogArray(const std::optional<QList<ValuePoint>> &logArray,
                                                bool reloadData, bool clearForNullData)
{
    if (logArray)
        m_valorumLogArray = *logArray;
    else if (clearForNullData)
        m_valorumLogArray.clear();
    const Store &store = Store::shared();
    QString &title = m_hostView->graph().title;
    m_showAssets = m_settings.chartType == 1;
    switch (m_settings.chartType) {
    case 0:
        m_logArray = m_valorumLogArray;
        title = tr("Inventory Value History");
        break;
    case 1:
        m_logArray = m_valorumLogArray;
        title = tr("Assets/Liabilities History");
        break;
    // Category charts take their points from the store by the selected item, so logArray does not
    // reach them. It is still kept in m_valorumLogArray for a later switch back to type 0 or 1.
    case 2:
        m_categoryLogArray = store.itemValuePointsFor(m_selectedItemID);
        m_logArray = m_categoryLogArray;
        title = tr("Asset Category History - %1").arg(m_selectedItemID);
        break;
    case 3:
        m_categoryLogArray = store.liabilityValuePointsFor(m_selectedLiabilityID);
        m_logArray = m_categoryLogArray;
        title = tr("Liability Category History - %1").arg(m_selectedLiabilityID);
        break;
    // Another chart type falls back to the total points and leaves the title as it was.
    default:
        m_logArray = m_valorumLogArray;
        break;
    }
    // Changes come from the list chosen above, so this must follow the switch. m_dataArray is what
    // the data-source methods, symbol sizes and axes read.
    m_changesKSArray = getChanges(m_logArray);
    m_dataArray = m_settings.showChanges
                      ? changePoints(m_logArray, m_changesKSArray, m_settings.showPercentages)
                      : m_logArray;
    applyVisibility();
    if (reloadData)
        redrawCharts();
}

QList<ChangesItem> MonthSummaryPanel::getChanges(const QList<ValuePoint> &points)
{
    return ValueSummaryRules::getChanges(points);
}

// Shows or hides the plots for the chart type and fades in only those that were hidden, so a
// redraw of the same type does not flicker.
void MonthSummaryPanel::applyVisibility()
{
    const SeriesVisibility visible = seriesVisibility(m_settings.chartType);
    const std::pair<QString, bool> shown[] = {{VALORUM, visible.valorum},
                                              {GOAL, visible.goal},
                                              {ASSETS, visible.assets},
                                              {LIABILITIES, visible.liabilities}};
    for (const auto &[identifier, show] : shown) {
        PlotStyle *plot = m_hostView->graph().plot(identifier);
        // Has to be worked out before hidden is overwritten, or a plot that has just been shown
        // could not be told from one that was visible already.
        const bool appears = show && plot->hidden;
        plot->hidden = !show;
        if (appears)
            m_hostView->fadeIn(identifier, 0);
    }
}

// Reloads the plots before fitting the ranges to them. The fitted y range is provisional:
// configureAxes replaces it when it gets a money axis.
void MonthSummaryPanel::redrawCharts()
{
    PlotGraph &graph = m_hostView->graph();
    m_hostView->reloadData();
    graph.scaleToFitPlots(series);
    graph.space.xRange = graph.space.xRange.expandedBy(1.03);
    graph.space.yRange = graph.space.yRange.expandedBy(1.25);
    if (m_showFormatted)
        configureAxes();
    setSymbolSize();
}

// Sizes symbols by the number of plotted points. A side of 0 makes them vanish without touching
// the plot styles.
void MonthSummaryPanel::setSymbolSize()
{
    const double side = m_showSymbols ? symbolSize(int(m_dataArray.size())) : 0;
    for (const QString &identifier : printedLines)
        m_hostView->graph().plot(identifier)->symbol.size = QSizeF(side, side);
    m_hostView->update();
}

// Builds month labels and money labels from m_dataArray. The points must be in month order,
// because the first and last ones bound the horizontal range.
void MonthSummaryPanel::configureAxes()
{
    // Leaves the previous axes in place and keeps first() and last() below from being called on an
    // empty list.
    if (m_dataArray.isEmpty())
        return;
    PlotGraph &graph = m_hostView->graph();
    const LineChartRules::MonthAxis months = LineChartRules::monthAxis(
        m_dataArray, LineChartGraph::monthLabelOffset(), [](int year, int month) {
            return LocaleProvider::current().locale().toString(
                DateUtilities::dateWithYear(year, month).date(), "MMM");
        });
    graph.xAxis.majorIntervalLength = 6;
    graph.xAxis.visibleRange = months.visibleRange;
    graph.xAxis.labels = months.labels;
    graph.xAxis.majorTickLocations = months.tickLocations;

    // Percentages count only together with changes. With showPercentages alone the axis still
    // shows money, just as updateChartWithLogArray then plots plain values.
    const bool percentages = m_settings.showChanges && m_settings.showPercentages;
    CurrencyFormatter formatter(0, CurrencyFormatter::parenthesesNegativeFormat);
    const auto money = moneyAxis(m_dataArray, m_settings, m_showAssets, [&](double v) {
        return percentages ? percentLabel(v) : formatter.stringFromNumber(v);
    });
    // Without a money axis the month labels set above stay, but the vertical axis and the ranges
    // keep their former values.
    if (!money)
        return;
    graph.yAxis.labels = money->labels;
    graph.yAxis.majorTickLocations = money->tickLocations;
    graph.space.yRange = money->yRange;
    graph.space.globalYRange = money->yRange;
    const double first = LineChartRules::monthIndex(m_dataArray.first());
    // A range is a start and a length, hence the subtraction: month indexes 100 to 111 give start
    // 100 and length 11 before widening.
    graph.space.globalXRange =
        PlotRange{first, LineChartRules::monthIndex(m_dataArray.last()) - first}.expandedBy(1.03);
    graph.yAxis.lowerOffset = 50;
    m_hostView->update();
}

// The count is the same for each plot, so the goal line gets as many records as the value lines.
int MonthSummaryPanel::numberOfRecordsForPlot(const QString &) const
{
    return int(m_dataArray.size());
}

// The index must lie below numberOfRecordsForPlot. plotValue picks the number by plot and field,
// and an empty answer means there is no number to draw.
std::optional<double> MonthSummaryPanel::numberForPlot(const QString &plot, PlotField field,
                                                       int index) const
{
    return plotValue(m_settings, plot, field, m_dataArray.at(index));
}

int MonthSummaryPanel::numberOfMonthBetweenLog(const ValuePoint &log,
                                               const ValuePoint &nextLog) const
{
    return LineChartRules::monthsBetween(log, nextLog);
}
