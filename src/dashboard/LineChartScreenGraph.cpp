// The graph side of the value-history page: plots, data-source answers, symbol sizes, axes,
// the visible window and panning.
#include "dashboard/LineChartScreen.h"
#include "platform/LocaleProvider.h"

#include "dashboard/LineChartGraph.h"
#include "dashboard/plot/PlotWidget.h"
#include "model/CurrencyFormatter.h"
#include "model/DateUtilities.h"
#include "platform/UserDefaults.h"

#include <QLocale>

using namespace LineChartRules;

namespace {
// The order in which initPlot and redrawChartsAfterScaleChange hand the plots to the fit. It takes
// in the stacked bars as well as the lines, unlike the list below.
const QStringList graphFitOrder = {VALORUM, KSSTACKED_ASSETS, KSSTACKED_LIAB, ASSETS, LIABILITIES};
// Symbol size, area fill and line width are set on these three only; the stacked bars have none of
// these settings.
const QStringList chartLines = {VALORUM, ASSETS, LIABILITIES};
} // namespace

// The plots must be added before anything looks one up by identifier, and their visibility must be
// settled before the fade-in loop reads the hidden flags. The axes come last because configureAxes
// replaces the ranges set here.
void LineChartScreen::initPlot()
{
    PlotGraph &graph = m_hostView->graph();
    LineChartGraph::configureGraph(graph, tr("Inventory Value History"));
    LineChartGraph::addPlots(graph, m_lineWidth, m_showArea, m_displayType == 2);
    // An empty list is passed as no count at all, which keeps it distinct from a count of 0.
    const int size = initialSymbolSize(
        m_dataArray.isEmpty() ? std::nullopt : std::optional<int>(int(m_dataArray.size())));
    for (const QString &identifier : chartLines) {
        const double side = m_showSymbols ? size : 0;
        graph.plot(identifier)->symbol.size = QSizeF(side, side);
    }
    // A starting state from m_showAssets. applyVisibility then overwrites it, except for the
    // assets line when the rules give no answer for that one, so only there does this value last.
    graph.plot(VALORUM)->hidden = m_showAssets;
    graph.plot(ASSETS)->hidden = !m_showAssets;
    graph.plot(LIABILITIES)->hidden = !m_showAssets;
    applyVisibility(false);
    graph.scaleToFitPlots(graphFitOrder);
    for (const PlotStyle &style : graph.plots())
        if (!style.hidden)
            m_hostView->fadeIn(style.identifier, 0);
    // These widened ranges stay only while configureAxes finds no data or no money axis; otherwise
    // it replaces both.
    graph.space.xRange = graph.space.xRange.expandedBy(1.03);
    graph.space.yRange = graph.space.yRange.expandedBy(1.25);
    LineChartGraph::styleMonthAxis(graph.xAxis);
    LineChartGraph::styleMoneyAxis(graph.yAxis);
    configureAxes();
}

// Hides or shows the five plots by display type and stacking. With fadeIn set, the plots left
// visible are also faded in over the value 0.5, while initPlot passes false and does its own
// fading.
void LineChartScreen::applyVisibility(bool fadeIn)
{
    PlotGraph &graph = m_hostView->graph();
    const PlotVisibility visibility = plotVisibility(m_displayType, m_stacked);
    graph.plot(VALORUM)->hidden = !visibility.valorum;
    graph.plot(KSSTACKED_ASSETS)->hidden = !visibility.stackedBars;
    graph.plot(KSSTACKED_LIAB)->hidden = !visibility.stackedBars;
    // An empty optional means the assets line keeps the state it already has.
    if (visibility.assets)
        graph.plot(ASSETS)->hidden = !*visibility.assets;
    graph.plot(LIABILITIES)->hidden = !visibility.liabilities;
    if (!fadeIn)
        return;
    for (const QString &identifier : {VALORUM, KSSTACKED_ASSETS, KSSTACKED_LIAB})
        if (!graph.plot(identifier)->hidden)
            m_hostView->fadeIn(identifier, 0.5);
    // The two lines fade in as a pair, decided by the assets line alone.
    if (!graph.plot(ASSETS)->hidden) {
        m_hostView->fadeIn(ASSETS, 0.5);
        m_hostView->fadeIn(LIABILITIES, 0.5);
    }
}

// Each plot gets the same count, so an index stands for the same point in all series and
// m_selectedIndex needs no plot beside it.
int LineChartScreen::numberOfRecordsForPlot(const QString &) const
{
    return int(m_dataArray.size());
}

// The index must lie below numberOfRecordsForPlot, since at() does not accept one out of range. No
// value is a valid answer for a plot and field the rules leave blank.
std::optional<double> LineChartScreen::numberForPlot(const QString &plot, PlotField field,
                                                     int index) const
{
    return plotValue(m_displayType, m_stacked, plot, field, m_dataArray.at(index));
}

// Gives a special symbol to the selected point alone; -1 means nothing is selected. The answer
// follows m_selectedIndex, so scatterPlotSymbolWasSelected reloads the plot after changing it.
std::optional<PlotSymbol> LineChartScreen::symbolForScatterPlot(const QString &plot,
                                                                int index) const
{
    if (m_selectedIndex == -1 || m_selectedIndex != index)
        return std::nullopt;
    return LineChartGraph::highlightedSymbol(*m_hostView->graph().plot(plot));
}

// The size depends on the number of points, the scale and the current month, so it has to be
// worked out again when one of them changes; xRangeFromScale therefore ends with this call.
// Switched-off symbols are given a side of 0: a size of 6 becomes 0 by 0 instead of 6 by 6.
void LineChartScreen::setSymbolSize()
{
    const int size = symbolSize(int(m_dataArray.size()), scale(), currentMonth(), m_thresholds);
    const double side = m_showSymbols ? size : 0;
    for (const QString &identifier : chartLines)
        m_hostView->graph().plot(identifier)->symbol.size = QSizeF(side, side);
    m_hostView->update();
}

void LineChartScreen::switchKSPlotColorToTag(bool tagChart)
{
    LineChartGraph::applyTotalLineColours(*m_hostView->graph().plot(VALORUM), tagChart, m_lineWidth,
                                          m_showArea);
    m_hostView->update();
}

// Fits the plots anew but keeps the months on view: after the fit, the global x range left by
// xRangeFromScale or by panning is put back. Only when none has been set is the fitted range
// widened instead.
void LineChartScreen::redrawChartsAfterScaleChange(bool reloadData)
{
    PlotGraph &graph = m_hostView->graph();
    if (reloadData)
        m_hostView->reloadData();
    graph.scaleToFitPlots(graphFitOrder);
    if (graph.space.globalXRange)
        graph.space.xRange = *graph.space.globalXRange;
    else
        graph.space.xRange = graph.space.xRange.expandedBy(1.03);
    graph.space.yRange = graph.space.yRange.expandedBy(1.25);
    // Without amount labels the y range stays as fitted and widened above; with them, a reload
    // lets configureAxes compute it from the data.
    if (reloadData && m_amountLabels)
        configureAxes();
    m_hostView->update();
}

// Leaves the axes untouched when there are no points. The month axis is set even if no money axis
// can be made, but in that case the x window and the symbol sizes are not renewed.
void LineChartScreen::configureAxes()
{
    PlotGraph &graph = m_hostView->graph();
    if (m_dataArray.isEmpty())
        return;
    const MonthAxis months =
        monthAxis(m_dataArray, LineChartGraph::monthLabelOffset(), [](int year, int month) {
            return LocaleProvider::current().locale().toString(
                DateUtilities::dateWithYear(year, month).date(), "MMM");
        });
    graph.xAxis.majorIntervalLength = 6;
    graph.xAxis.visibleRange = months.visibleRange;
    graph.xAxis.labels = months.labels;
    graph.xAxis.majorTickLocations = months.tickLocations;

    CurrencyFormatter formatter(0, CurrencyFormatter::parenthesesNegativeFormat);
    const bool amountLabels = m_amountLabels;
    // With amount labels off each label is an empty string, yet tick locations and the y range are
    // still computed.
    const auto money = moneyAxis(m_dataArray, m_showAssets, m_stacked, [&](double v) {
        return amountLabels ? formatter.stringFromNumber(v) : QString();
    });
    if (!money)
        return;
    graph.yAxis.labels = money->labels;
    graph.yAxis.majorTickLocations = money->tickLocations;
    graph.space.yRange = money->yRange;
    graph.space.globalYRange = money->yRange;
    // Ends in setSymbolSize, whose update repaints the graph with the labels and ranges set above.
    xRangeFromScale();
}

// Moves the view to the window the rules give for the present scale, dropping any panned position.
// m_windowStart is stored because willDisplaceBy continues from it.
void LineChartScreen::xRangeFromScale()
{
    PlotGraph &graph = m_hostView->graph();
    if (m_dataArray.isEmpty())
        return;
    const MonthWindow window = monthWindow(m_dataArray, scale(), currentMonth());
    m_windowStart = window.start;
    graph.space.globalXRange = window.globalXRange;
    graph.space.xRange = window.xRange;
    graph.yAxis.lowerOffset = 50;
    setSymbolSize();
}

// Answers a drag with the displacement to apply. The point popover is closed first, since its
// anchor would no longer match the moved graph. Without a result from pan the pixels pass through
// unchanged.
QPointF LineChartScreen::willDisplaceBy(const QPointF &pixels)
{
    closeChartInfoViewWithReloadData(true);
    PlotSpace &space = m_hostView->graph().space;
    const auto result = pan(m_dataArray, m_windowStart, scale(), currentMonth(), pixels.x(),
                            width(), space.globalXRange.value_or(space.xRange).length);
    if (!result)
        return pixels;
    // Stored before the check for a null displacement, so the new start is kept even when the
    // graph does not move for this drag.
    m_windowStart = result->windowStart;
    if (result->displacement.isNull())
        return {};
    space.globalXRange = result->globalXRange;
    return result->displacement;
}

int LineChartScreen::numberOfMonthBetweenLog(const ValuePoint &log, const ValuePoint &nextLog) const
{
    return monthsBetween(log, nextLog);
}

// A setting that was never stored counts as on, hence the test for the key before its value is
// read. Switched off, the gradient is cleared and not just hidden.
void LineChartScreen::areaChartSettingChanged()
{
    const UserDefaults &defaults = UserDefaults::standard();
    m_showArea = defaults.hasObjectForKey(QStringLiteral("ksShowArea"))
                     ? defaults.boolForKey(QStringLiteral("ksShowArea"))
                     : true;
    for (const QString &identifier : chartLines)
        m_hostView->graph().plot(identifier)->areaGradient =
            m_showArea ? LineChartGraph::areaGradientFor(identifier) : std::nullopt;
    m_hostView->update();
}

void LineChartScreen::lineWidthSettingChanged()
{
    // The stored number counts from 0, so 0 gives a width of 1 and 2 gives a width of 3.
    m_lineWidth = double(UserDefaults::standard().integerForKey(QStringLiteral("ksLineWidth")) + 1);
    for (const QString &identifier : chartLines)
        m_hostView->graph().plot(identifier)->dataLine.setWidthF(m_lineWidth);
    m_hostView->update();
}

void LineChartScreen::plotSymbolSettingChanged()
{
    const UserDefaults &defaults = UserDefaults::standard();
    m_showSymbols = defaults.hasObjectForKey(QStringLiteral("ksShowSymbols"))
                        ? defaults.boolForKey(QStringLiteral("ksShowSymbols"))
                        : true;
    setSymbolSize();
    m_hostView->reloadData();
}
