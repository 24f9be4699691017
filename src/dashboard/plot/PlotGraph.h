#pragma once

#include "dashboard/plot/PlotAxis.h"
#include "dashboard/plot/PlotDataSource.h"
#include "dashboard/plot/PlotSpace.h"
#include "dashboard/plot/PlotStyle.h"

#include <QHash>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

// The plotted values of one plot, taken from the data source at the last reload; a NaN y is
// a gap.
struct PlotData
{
    QList<QPointF> points;
    QHash<int, PlotSymbol> symbolOverrides;
    // Pie plots: the running total up to and including each record, the slice fills, the
    // labels of the slices wide enough to show one, and offsets other than 0.
    QList<double> runningTotals;
    QList<QBrush> sliceFills;
    QHash<int, PlotLabel> labels;
    QHash<int, double> radialOffsets;
};

// An XY graph without a widget: title, plots, axes and plot space, and the values the data
// source gave at the last reload. Painting and hit tests read only these.
class PlotGraph
{
public:
    QString title;
    PlotTextStyle titleStyle;
    QMarginsF padding;
    // Moves the title from above the plot area to this offset from the top centre of the
    // bounds (y downwards), where it is drawn over the plot area and takes no room from it.
    std::optional<QPointF> titleDisplacement;
    PlotSpace space;
    PlotAxis xAxis;
    PlotAxis yAxis;
    // A pie's graph has no axis set.
    bool hasAxes = true;

    PlotStyle &addPlot(PlotStyle style);
    PlotStyle *plot(const QString &identifier);
    const PlotStyle *plot(const QString &identifier) const;
    const std::vector<PlotStyle> &plots() const { return m_plots; }
    const PlotData &data(const QString &identifier) const;

    // Pulls every plot's values from the data source.
    void reloadData(const PlotDataSource &source);
    void reloadPlot(const QString &identifier, const PlotDataSource &source);
    // Fits the plot space to the visible points of the named plots; unknown names end the list.
    void scaleToFitPlots(const QStringList &identifiers);

    // Places the title and the plot area inside `bounds`.
    void layout(const QRectF &bounds);
    QRectF titleRect() const { return m_titleRect; }

    // The record whose symbol lies within the plot's hit margin of `pixel`, nearest first.
    std::optional<int> symbolAt(const QString &identifier, const QPointF &pixel) const;
    std::optional<int> barAt(const QString &identifier, const QPointF &pixel) const;
    QRectF barRect(const PlotStyle &style, const QPointF &point) const;
    std::optional<int> sliceAt(const QString &identifier, const QPointF &pixel) const;

private:
    static void reloadSlices(const QString &identifier, const PlotDataSource &source,
                             PlotData &data);

    std::vector<PlotStyle> m_plots;
    QHash<QString, PlotData> m_data;
    QRectF m_titleRect;
};
