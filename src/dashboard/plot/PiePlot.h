#pragma once

#include "dashboard/plot/PlotStyle.h"

#include <QPointF>
#include <QRectF>

#include <optional>

struct PlotData;
class QPainter;
class QPainterPath;

// The geometry of a pie plot: where its centre lies, which slice a point falls on, and its
// painting. Slices take their share of the turn from the positive values; others are not drawn.
namespace PiePlot {

// The centre in pixels of `area` (the anchor counts from the area's lower left).
QPointF center(const PlotStyle &style, const QRectF &area);
// A pixel of the area's widget as a point of the plot area: from its lower left, y upwards.
QPointF plotAreaPoint(const QRectF &area, const QPointF &pixel);
// The running totals of the drawable values, one per record, read by hit tests and painting.
QList<double> runningTotals(const QList<QPointF> &points);

// The slice under `pixel`: within the ring and by its angle from the start angle.
std::optional<int> sliceAt(const PlotStyle &style, const PlotData &data, const QRectF &area,
                           const QPointF &pixel);
// Where slice `index` begins and how far it reaches, in radians along the slice direction.
struct Span
{
    double start = 0;
    double sweep = 0;
};
Span spanOf(const PlotStyle &style, const PlotData &data, int index);

// The outline of slice `index` as drawn, pushed out by its radial offset.
QPainterPath slicePath(const PlotStyle &style, const PlotData &data, const QRectF &area,
                       int index);

// Whether a slice of this fraction of the turn is wide enough to carry a label that can be
// told from its neighbours'.
bool carriesLabel(double fraction);

// The slices whose labels are drawn: the widest slices' first, then each whose label covers
// none of those and lies whole within `area`, outside which it would be cut.
QList<int> labelsShown(const PlotStyle &style, const PlotData &data, const QRectF &area);
// Draws the slices and the labels of labelsShown().
void draw(QPainter &painter, const PlotStyle &style, const PlotData &data, const QRectF &area);
// Draws the label of slice `index` on a backdrop over whatever lies there: the label of the
// slice under the pointer, which draw() may have left out.
void drawHoverLabel(QPainter &painter, const PlotStyle &style, const PlotData &data,
                    const QRectF &area, int index);

} // namespace PiePlot
