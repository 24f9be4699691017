/*
 * Builds the styles of the value-history graph and holds no chart data. addPlots creates two bar
 * plots and three lines through bars and line, then gives the total line its final colours. Plots
 * are told apart by the identifiers from LineChartRules, which also select the area gradients. The
 * axis functions overwrite the look of an axis passed in, and some of their distances must agree
 * with numbers in LineChartRules.
 */
#include "dashboard/LineChartGraph.h"

#include "dashboard/LineChartRules.h"

namespace LineChartGraph {

namespace {
QColor rgba(double r, double g, double b, double a)
{
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

const QColor orange = rgba(0.98, 0.57, 0.12, 1.0);
const QColor orangeOutline = rgba(0.98, 0.57, 0.12, 0.4);
const QColor white = rgba(0.98, 0.98, 0.98, 1.0);
const QColor green = rgba(0.35, 0.75, 0.20, 1.0);
const QColor red = rgba(1.0, 0.15, 0.32, 1.0);
const QColor axisGrey = rgba(0.5, 0.5, 0.5, 0.5);

constexpr double monthTickLength = 4;
constexpr double monthAxisLabelOffset = 2;

PlotStyle bars(const QString &identifier, const QColor &outline, const QColor &fill)
{
    PlotStyle style;
    style.identifier = identifier;
    style.kind = PlotKind::Bar;
    // Bars start hidden, so whoever shows the stacked view has to clear this flag.
    style.hidden = true;
    style.dataLine = QPen(outline, 1);
    style.barFill = QBrush(fill);
    style.barWidth = 0.75;
    style.barCornerRadius = 1.5;
    return style;
}
} // namespace

PlotTextStyle textStyle(double grey, double pointSize)
{
    QFont font;
    font.setWeight(QFont::Light);
    // Design sizes are in pixels, and at 96 dots per inch a pixel is 0.75 point: a size of 16
    // becomes a 12 point font.
    font.setPointSizeF(pointSize * 0.75);
    return {rgba(grey, grey, grey, 1.0), font};
}

PlotStyle line(const QString &identifier, const QColor &colour, const QColor &symbolFill,
               double lineWidth, bool showArea)
{
    PlotStyle style;
    style.identifier = identifier;
    style.dataLine = QPen(colour, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QColor outline = colour;
    // The symbol's ring is the line colour at 0.4 opacity, the same strength as orangeOutline, so
    // the total line matches the others.
    outline.setAlphaF(0.4f);
    style.symbol = {QSizeF(9, 9), QPen(outline, 2), QBrush(symbolFill)};
    // The margin widens the area that reacts to the pointer beyond the 9 by 9 symbol, which is
    // small to hit.
    style.symbolHitMargin = 10;
    style.areaBaseValue = 0;
    if (showArea)
        style.areaGradient = areaGradientFor(identifier);
    return style;
}

void configureGraph(PlotGraph &graph, const QString &title)
{
    graph.title = title;
    graph.titleStyle = textStyle(0.5, 16);
    graph.padding = QMarginsF(0, 20, 0, 20);
    graph.space.allowsUserInteraction = true;
}

// Each gradient starts at a quarter opacity and ends fully transparent. The bars and unknown
// identifiers get no gradient.
std::optional<PlotAreaGradient> areaGradientFor(const QString &identifier)
{
    using namespace LineChartRules;
    if (identifier == VALORUM)
        return PlotAreaGradient{rgba(0.98, 0.57, 0.12, 0.25), rgba(0.98, 0.57, 0.12, 0)};
    if (identifier == ASSETS)
        return PlotAreaGradient{rgba(0.62, 0.88, 0.28, 0.25), rgba(0.62, 0.88, 0.28, 0)};
    if (identifier == LIABILITIES)
        return PlotAreaGradient{rgba(1.0, 0.31, 0.49, 0.25), rgba(1.0, 0.39, 0.55, 0)};
    return std::nullopt;
}

void addPlots(PlotGraph &graph, double lineWidth, bool showArea, bool tagChart)
{
    using namespace LineChartRules;
    // The bars are added first so that the lines are drawn over them.
    graph.addPlot(
        bars(KSSTACKED_ASSETS, rgba(0.35, 0.75, 0.20, 0.40), rgba(0.62, 0.88, 0.28, 0.25)));
    graph.addPlot(bars(KSSTACKED_LIAB, rgba(1.0, 0.15, 0.32, 0.40), rgba(1.0, 0.31, 0.49, 0.25)));
    PlotStyle &total = graph.addPlot(line(VALORUM, orange, orange, lineWidth, showArea));
    // The returned reference is used up before the next addPlot, so it need not stay valid while
    // the graph's plots grow.
    applyTotalLineColours(total, tagChart, lineWidth, showArea);
    graph.addPlot(line(ASSETS, green, white, lineWidth, showArea));
    graph.addPlot(line(LIABILITIES, red, white, lineWidth, showArea));
}

void applyTotalLineColours(PlotStyle &total, bool tagChart, double lineWidth, bool showArea)
{
    // The gradient is looked up by identifier, so that must be set beforehand. Assigning nullopt
    // clears an earlier gradient, which lets this function be applied again to an existing plot
    // when the area or tag setting changes.
    total.areaGradient = showArea ? areaGradientFor(total.identifier) : std::nullopt;
    total.dataLine = QPen(orange, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    total.symbol.fill = QBrush(tagChart ? white : orange);
    total.symbol.outline = QPen(orangeOutline, 2);
}

void styleMonthAxis(PlotAxis &axis)
{
    axis.orientation = PlotAxisOrientation::Horizontal;
    axis.titleStyle = textStyle(0.3, 14);
    axis.titleOffset = 14;
    axis.axisLine = QPen(axisGrey, 1);
    axis.labelStyle = textStyle(0.3, 11);
    axis.labelOffset = monthAxisLabelOffset;
    axis.majorTickLine = QPen(axisGrey, 1);
    axis.majorTickLength = monthTickLength;
    axis.tickDirection = PlotTickDirection::Negative;
}

void styleMoneyAxis(PlotAxis &axis)
{
    axis.orientation = PlotAxisOrientation::Vertical;
    axis.title = QString();
    axis.titleStyle = textStyle(0.3, 14);
    axis.titleOffset = -10;
    // The axis line and ticks have no pen; the faint grid lines alone mark the amounts.
    axis.axisLine = QPen(Qt::NoPen);
    axis.majorGridLine = QPen(rgba(0.5, 0.5, 0.5, 0.2), 1);
    axis.labelStyle = textStyle(0.3, 11);
    // Together with the tick length of 1 this makes the 31 pixels that moneyLabelOffset in
    // LineChartRules uses for its labels; change them together.
    axis.labelOffset = 30;
    axis.labelShadowColor = rgba(1, 1, 1, 0.25);
    axis.labelShadowOffset = QPointF(1, 1);
    axis.majorTickLine = QPen(Qt::NoPen);
    axis.majorTickLength = 1;
    axis.tickDirection = PlotTickDirection::Positive;
}

PlotSymbol highlightedSymbol(const PlotStyle &plot)
{
    // The size and ring width repeat those set in line, so selecting a point changes its fill but
    // not its extent.
    return {QSizeF(9, 9), QPen(plot.symbol.outline.color(), 2), QBrush(rgba(1.0, 0.83, 0.37, 1.0))};
}

double monthLabelOffset()
{
    // Gives 2 + 4 = 6, following the constants that styleMonthAxis uses.
    return monthAxisLabelOffset + monthTickLength;
}

} // namespace LineChartGraph
