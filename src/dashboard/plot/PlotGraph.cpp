/*
 * Holds a graph's plots with the values pulled for them, and answers where things lie in pixels
 * and what is under the pointer. A reload copies the source's answers into m_data under the plot's
 * identifier; hit tests, scaling and painting then read that copy. Pixel results also depend on
 * `space`, so layout() has to set the plot area before a hit test means anything.
 */
#include "dashboard/plot/PlotGraph.h"

#include "dashboard/plot/PiePlot.h"

#include <QFontMetricsF>

#include <cmath>
#include <limits>

// The reference points into m_plots, so a further addPlot() may move the storage and leave it
// dangling; finish setting up one plot before adding the next.
PlotStyle &PlotGraph::addPlot(PlotStyle style)
{
    m_plots.push_back(std::move(style));
    return m_plots.back();
}

PlotStyle *PlotGraph::plot(const QString &identifier)
{
    for (PlotStyle &style : m_plots)
        if (style.identifier == identifier)
            return &style;
    return nullptr;
}

const PlotStyle *PlotGraph::plot(const QString &identifier) const
{
    return const_cast<PlotGraph *>(this)->plot(identifier);
}

// An identifier with no reloaded data gets one shared empty PlotData, so callers can loop without
// a check. Otherwise the reference lies inside m_data and should not be kept across a reload.
const PlotData &PlotGraph::data(const QString &identifier) const
{
    static const PlotData empty;
    const auto found = m_data.constFind(identifier);
    return found == m_data.cend() ? empty : *found;
}

void PlotGraph::reloadData(const PlotDataSource &source)
{
    for (const PlotStyle &style : m_plots)
        reloadPlot(style.identifier, source);
}

void PlotGraph::reloadPlot(const QString &identifier, const PlotDataSource &source)
{
    const PlotStyle *style = plot(identifier);
    if (!style)
        return;
    // Built aside and inserted whole at the end, so overrides, labels and offsets from the
    // previous reload don't linger.
    PlotData data;
    const int count = source.numberOfRecordsForPlot(identifier);
    data.points.reserve(count);
    constexpr double gap = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i < count; ++i) {
        const auto x = source.numberForPlot(identifier, PlotField::X, i);
        const auto y = source.numberForPlot(identifier, PlotField::Y, i);
        data.points.append(QPointF(x.value_or(gap), y.value_or(gap)));
        if (style->kind == PlotKind::Scatter)
            if (auto symbol = source.symbolForScatterPlot(identifier, i))
                data.symbolOverrides.insert(i, *symbol);
    }
    if (style->kind == PlotKind::Pie)
        reloadSlices(identifier, source, data);
    m_data.insert(identifier, std::move(data));
}

void PlotGraph::reloadSlices(const QString &identifier, const PlotDataSource &source,
                             PlotData &data)
{
    // A slice's share is the step between neighbouring totals: with totals 2, 2 and 8 the shares
    // are 2/8, 0 and 6/8. If the total is 0, the division below is skipped.
    data.runningTotals = PiePlot::runningTotals(data.points);
    const double total = data.runningTotals.isEmpty() ? 0 : data.runningTotals.last();
    const int count = int(data.points.size());
    data.sliceFills.reserve(count);
    double before = 0;
    for (int i = 0; i < count; ++i) {
        data.sliceFills.append(source.sliceFillForPieChart(identifier, i).value_or(QBrush()));
        if (const double offset = source.radialOffsetForPieChart(identifier, i); offset != 0)
            data.radialOffsets.insert(i, offset);
        const double after = data.runningTotals.at(i);
        // Labels of slices too thin to tell apart are never asked for.
        if (total > 0 && PiePlot::carriesLabel((after - before) / total))
            if (auto label = source.dataLabelForPlot(identifier, i))
                data.labels.insert(i, *label);
        before = after;
    }
}

std::optional<int> PlotGraph::sliceAt(const QString &identifier, const QPointF &pixel) const
{
    const PlotStyle *style = plot(identifier);
    if (!style || style->hidden || style->kind != PlotKind::Pie)
        return std::nullopt;
    return PiePlot::sliceAt(*style, data(identifier), space.plotArea(), pixel);
}

void PlotGraph::scaleToFitPlots(const QStringList &identifiers)
{
    QList<QPointF> points;
    for (const QString &identifier : identifiers) {
        const PlotStyle *style = plot(identifier);
        if (!style)
            break;
        for (const QPointF &p : data(identifier).points)
            if (!std::isnan(p.x()) && !std::isnan(p.y()))
                points.append(p);
    }
    space.scaleToFitPoints(points);
}

void PlotGraph::layout(const QRectF &bounds)
{
    const QRectF frame = bounds.marginsRemoved(padding);
    const double titleHeight = title.isEmpty() ? 0 : QFontMetricsF(titleStyle.font).height();
    QRectF area = frame;
    if (titleDisplacement) {
        m_titleRect =
            QRectF(bounds.topLeft() + *titleDisplacement, QSizeF(bounds.width(), titleHeight));
    } else {
        // The title box reaches from the top of the bounds down to the plot area: with bounds at
        // 0, a top padding of 10 and a title 20 high, the box ends and the area starts at 30.
        m_titleRect =
            QRectF(bounds.left(), bounds.top(), bounds.width(), titleHeight + padding.top());
        area.setTop(frame.top() + titleHeight);
    }
    space.setPlotArea(area);
}

std::optional<int> PlotGraph::symbolAt(const QString &identifier, const QPointF &pixel) const
{
    const PlotStyle *style = plot(identifier);
    if (!style || style->hidden || style->kind != PlotKind::Scatter)
        return std::nullopt;
    const double reach = std::max(style->symbol.size.width(), style->symbol.size.height()) / 2 +
                         style->symbolHitMargin;
    std::optional<int> nearest;
    // Starts at the reach, so one comparison both limits the search and keeps the best so far. A 6
    // by 4 symbol with a margin of 5 reaches 8 pixels; of two records equally near, the later
    // wins.
    double nearestDistance = reach;
    const QList<QPointF> &points = data(identifier).points;
    for (int i = 0; i < points.size(); ++i) {
        if (std::isnan(points[i].y()))
            continue;
        const QPointF at = space.pixelForData(points[i].x(), points[i].y());
        const double distance = std::hypot(at.x() - pixel.x(), at.y() - pixel.y());
        if (distance <= nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

QRectF PlotGraph::barRect(const PlotStyle &style, const QPointF &point) const
{
    const QPointF left = space.pixelForData(point.x() - style.barWidth / 2, 0);
    const QPointF right = space.pixelForData(point.x() + style.barWidth / 2, point.y());
    // A bar spans from data 0 to its value, so the corners swap for values on the other side of 0;
    // normalized() keeps the height from being negative.
    return QRectF(left, right).normalized();
}

std::optional<int> PlotGraph::barAt(const QString &identifier, const QPointF &pixel) const
{
    const PlotStyle *style = plot(identifier);
    if (!style || style->hidden || style->kind != PlotKind::Bar)
        return std::nullopt;
    const QList<QPointF> &points = data(identifier).points;
    for (int i = 0; i < points.size(); ++i) {
        if (std::isnan(points[i].y()))
            continue;
        // Half a pixel more above and below lets a bar of value 0, which has no height, still be
        // hit. Where bars overlap, the first record wins.
        if (barRect(*style, points[i]).adjusted(0, -0.5, 0, 0.5).contains(pixel))
            return i;
    }
    return std::nullopt;
}
