/*
 * Paints a whole graph into given bounds, from the values its last reload left in it.
 * renderPlotGraph() lays the graph out, then paints from back to front: title, grid, the visible
 * plots clipped to the plot area, and last the axes with their labels. Positions come from the
 * graph's plot space, so layout has to precede the drawing. The horizontal axis hands the boxes of
 * its labels to the vertical one, which leaves out labels that would collide with them.
 */
#include "dashboard/plot/PlotRenderer.h"

#include "dashboard/plot/PiePlot.h"
#include "dashboard/plot/PlotGraph.h"
#include "dashboard/plot/PlotStamps.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

void drawGrid(QPainter &painter, const PlotGraph &graph)
{
    const PlotAxis &axis = graph.yAxis;
    if (axis.majorGridLine.style() == Qt::NoPen)
        return;
    const QRectF area = graph.space.plotArea();
    painter.setPen(axis.majorGridLine);
    for (const double location : axis.majorTickLocations) {
        const double y = graph.space.pixelForData(0, location).y();
        // Tested by hand because the grid is drawn before the clip to the plot area is set.
        if (y >= area.top() && y <= area.bottom())
            painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
}

void drawBars(QPainter &painter, const PlotGraph &graph, const PlotStyle &style)
{
    QList<QRectF> bars;
    for (const QPointF &p : graph.data(style.identifier).points) {
        if (!std::isnan(p.x()) && !std::isnan(p.y()))
            bars.append(graph.barRect(style, p));
    }
    // True ends the work here; otherwise the painter draws the bars one by one below.
    if (PlotStamps::drawBars(painter, bars, style))
        return;
    painter.setPen(style.dataLine);
    painter.setBrush(style.barFill);
    for (const QRectF &bar : std::as_const(bars))
        painter.drawRoundedRect(bar, style.barCornerRadius, style.barCornerRadius);
}

// Runs of drawable points; a gap ends a run.
QList<QPolygonF> lineRuns(const PlotGraph &graph, const QList<QPointF> &points)
{
    // Begins with one empty run so that last() is valid. Points a, b, gap, gap, c give the runs
    // (a, b) and (c), as a gap after an empty run adds nothing. A gap at the end, or no points at
    // all, leaves an empty run, so callers must cope with one.
    QList<QPolygonF> runs(1);
    for (const QPointF &p : points) {
        if (std::isnan(p.x()) || std::isnan(p.y())) {
            if (!runs.last().isEmpty())
                runs.append(QPolygonF());
            continue;
        }
        runs.last().append(graph.space.pixelForData(p.x(), p.y()));
    }
    return runs;
}

void drawScatter(QPainter &painter, const PlotGraph &graph, const PlotStyle &style)
{
    const PlotData &data = graph.data(style.identifier);
    const QList<QPolygonF> runs = lineRuns(graph, data.points);
    if (style.areaGradient) {
        const QRectF area = graph.space.plotArea();
        const double baseY = graph.space.pixelForData(0, style.areaBaseValue).y();
        // The gradient spans the plot area's top to the base value, not the curve's own height, so
        // a given height has the same colour in separate runs.
        QLinearGradient gradient(0, area.top(), 0, baseY);
        gradient.setColorAt(0, style.areaGradient->top);
        gradient.setColorAt(1, style.areaGradient->base);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        for (const QPolygonF &run : runs) {
            if (run.size() < 2)
                continue;
            QPolygonF fill = run;
            // Closes the run along the base, last point first so that the outline doesn't cross
            // itself: (10, 40), (20, 30) with the base at 90 gains (20, 90) and (10, 90).
            fill.append(QPointF(run.last().x(), baseY));
            fill.append(QPointF(run.first().x(), baseY));
            painter.drawPolygon(fill);
        }
    }
    if (style.dataLine.style() != Qt::NoPen) {
        painter.setBrush(Qt::NoBrush);
        for (const QPolygonF &run : runs)
            PlotStamps::drawPolyline(painter, run, style.dataLine);
    }
    PlotStamps::SymbolStamper symbols(painter);
    for (int i = 0; i < data.points.size(); ++i) {
        const QPointF &p = data.points[i];
        if (std::isnan(p.x()) || std::isnan(p.y()))
            continue;
        // Overrides are keyed by record index, which the runs no longer carry; hence this loop
        // goes over the points again and skips gaps itself.
        const auto overridden = data.symbolOverrides.constFind(i);
        symbols.draw(overridden == data.symbolOverrides.cend() ? style.symbol : *overridden,
                     graph.space.pixelForData(p.x(), p.y()));
    }
}

// The box a label takes. `within`, when valid, keeps it inside horizontally.
QRectF labelBox(const PlotAxis &axis, const QString &text, const QPointF &at,
                Qt::Alignment alignment, const QRectF &within = QRectF())
{
    const QFontMetricsF metrics(axis.labelStyle.font);
    const QSizeF size(metrics.horizontalAdvance(text) + 2, metrics.height());
    QRectF box(QPointF(), size);
    if (alignment & Qt::AlignHCenter)
        box.moveLeft(at.x() - size.width() / 2);
    else if (alignment & Qt::AlignRight)
        box.moveRight(at.x());
    else
        box.moveLeft(at.x());
    if (alignment & Qt::AlignVCenter)
        box.moveTop(at.y() - size.height() / 2);
    else if (alignment & Qt::AlignBottom)
        box.moveBottom(at.y());
    else
        box.moveTop(at.y());
    // A box wider than `within` stays where it is, since no shift could make it fit. Otherwise it
    // moves just far enough: in 0 to 300, a box 40 wide centred on 290 spans 270 to 310 and is
    // moved to 260 to 300.
    if (within.isValid() && box.width() <= within.width()) {
        if (box.left() < within.left())
            box.moveLeft(within.left());
        else if (box.right() > within.right())
            box.moveRight(within.right());
    }
    return box;
}

void drawLabel(QPainter &painter, const PlotAxis &axis, const QString &text, const QRectF &box)
{
    painter.setFont(axis.labelStyle.font);
    // The shadow goes first so that the text itself lies on top of it.
    if (axis.labelShadowColor) {
        painter.setPen(*axis.labelShadowColor);
        painter.drawText(box.translated(axis.labelShadowOffset), Qt::AlignCenter, text);
    }
    painter.setPen(axis.labelStyle.color);
    painter.drawText(box, Qt::AlignCenter, text);
}

// Answers the boxes of the labels drawn.
QList<QRectF> drawHorizontalAxis(QPainter &painter, const PlotGraph &graph, const QRectF &bounds)
{
    const PlotAxis &axis = graph.xAxis;
    const QRectF area = graph.space.plotArea();
    // When data 0 is outside the visible range, the axis runs along the nearer edge of the plot
    // area.
    const double y = std::clamp(graph.space.pixelForData(0, 0).y(), area.top(), area.bottom());
    if (axis.axisLine.style() != Qt::NoPen) {
        painter.setPen(axis.axisLine);
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    // Pixel y grows downwards, so the negative side is +1: from an axis at 200, a tick of length 5
    // ends at 205, or at 195 for the positive direction. Label offsets follow the same sign.
    const double direction = axis.tickDirection == PlotTickDirection::Negative ? 1 : -1;
    if (axis.majorTickLine.style() != Qt::NoPen) {
        painter.setPen(axis.majorTickLine);
        for (const double location : axis.majorTickLocations) {
            const double x = graph.space.pixelForData(location, 0).x();
            if (x >= area.left() && x <= area.right())
                painter.drawLine(QPointF(x, y), QPointF(x, y + direction * axis.majorTickLength));
        }
    }
    // Labels skipped for lying outside the plot area add no box, so they block nothing on the
    // vertical axis.
    QList<QRectF> drawn;
    for (const PlotAxisLabel &label : axis.labels) {
        const double x = graph.space.pixelForData(label.location, 0).x();
        if (x < area.left() - 1 || x > area.right() + 1)
            continue;
        // Centred on the first or last tick, a label would stick out of the graph and be cut.
        const QRectF box =
            labelBox(axis, label.text, QPointF(x, y + direction * label.offset),
                     Qt::AlignHCenter | (direction > 0 ? Qt::AlignTop : Qt::AlignBottom), bounds);
        drawLabel(painter, axis, label.text, box);
        drawn.append(box);
    }
    return drawn;
}

// A label that would cover one of `taken` (below zero, the month names) is left out.
void drawVerticalAxis(QPainter &painter, const PlotGraph &graph, const QList<QRectF> &taken)
{
    const PlotAxis &axis = graph.yAxis;
    const QRectF area = graph.space.plotArea();
    const double x = area.left() + axis.lowerOffset.value_or(0);
    if (axis.axisLine.style() != Qt::NoPen) {
        painter.setPen(axis.axisLine);
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    for (const PlotAxisLabel &label : axis.labels) {
        const double y = graph.space.pixelForData(0, label.location).y();
        if (y < area.top() || y > area.bottom())
            continue;
        // Labels start `offset` pixels from the axis line.
        const QRectF box =
            labelBox(axis, label.text, QPointF(x + label.offset, y), axis.labelAlignment);
        // Only the horizontal axis's labels are checked; the vertical labels are not compared with
        // one another.
        if (std::none_of(taken.cbegin(), taken.cend(),
                         [&box](const QRectF &other) { return other.intersects(box); }))
            drawLabel(painter, axis, label.text, box);
    }
}

} // namespace

void renderPlotGraph(QPainter &painter, const QRectF &bounds, PlotGraph &graph)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Sets the title rectangle and the plot area that the steps below read, which is why the graph
    // is not const.
    graph.layout(bounds);
    if (!graph.title.isEmpty()) {
        painter.setFont(graph.titleStyle.font);
        painter.setPen(graph.titleStyle.color);
        painter.drawText(graph.titleRect(), Qt::AlignHCenter | Qt::AlignBottom, graph.title);
    }
    const QRectF area = graph.space.plotArea();
    drawGrid(painter, graph);
    // A second save confines the clip and the plots' opacity to this loop; the axis labels may lie
    // outside the plot area and would be cut by the clip.
    painter.save();
    painter.setClipRect(area);
    for (const PlotStyle &style : graph.plots()) {
        if (style.hidden || style.opacity <= 0)
            continue;
        painter.setOpacity(style.opacity);
        if (style.kind == PlotKind::Pie)
            PiePlot::draw(painter, style, graph.data(style.identifier), area);
        else if (style.kind == PlotKind::Bar)
            drawBars(painter, graph, style);
        else
            drawScatter(painter, graph, style);
    }
    painter.restore();
    if (graph.hasAxes) {
        // The inner call is an argument, so the horizontal axis is finished first and its labels
        // take precedence where the two axes meet.
        drawVerticalAxis(painter, graph, drawHorizontalAxis(painter, graph, bounds));
    }
    painter.restore();
}
