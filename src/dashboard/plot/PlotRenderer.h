#pragma once

#include <QRectF>

class PlotGraph;
class QPainter;

// Paints a graph into any painter: title, grid, bars, area fills, lines, symbols, axes.
void renderPlotGraph(QPainter &painter, const QRectF &bounds, PlotGraph &graph);
