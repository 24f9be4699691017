#pragma once

#include "dashboard/plot/PlotGraph.h"

#include <QString>

// The look of the value-history graph: title, the five plots, both axes and their colours.
namespace LineChartGraph {

// Light text in a grey; `pointSize` as the designs give it, one point a pixel.
PlotTextStyle textStyle(double grey, double pointSize);
// A line with ellipse symbols outlined in its colour, and its area gradient when shown.
PlotStyle line(const QString &identifier, const QColor &colour, const QColor &symbolFill,
               double lineWidth, bool showArea);

// Title, padding and the plot space's interaction.
void configureGraph(PlotGraph &graph, const QString &title);
// The five plots in drawing order, each with its colours; the bars start hidden.
void addPlots(PlotGraph &graph, double lineWidth, bool showArea, bool tagChart);
void styleMonthAxis(PlotAxis &axis);
void styleMoneyAxis(PlotAxis &axis);

// The total line's colours: a tag chart draws hollow symbols.
void applyTotalLineColours(PlotStyle &total, bool tagChart, double lineWidth, bool showArea);
// The area gradient of one of the three lines, or none for any other plot.
std::optional<PlotAreaGradient> areaGradientFor(const QString &identifier);

// The highlighted symbol of the selected point, outlined in the plot's own colour.
PlotSymbol highlightedSymbol(const PlotStyle &plot);

// The month axis's distance of labels from its line: label offset plus tick length.
double monthLabelOffset();

} // namespace LineChartGraph
