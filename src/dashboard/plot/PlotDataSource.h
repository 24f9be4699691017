#pragma once

#include "dashboard/plot/PlotStyle.h"

#include <QPointF>
#include <QString>

#include <optional>

// What a graph asks of its owner when its data are reloaded.
class PlotDataSource
{
public:
    virtual ~PlotDataSource() = default;
    virtual int numberOfRecordsForPlot(const QString &plot) const = 0;
    // No value leaves a gap (a point that is not drawn).
    virtual std::optional<double> numberForPlot(const QString &plot, PlotField field,
                                                int index) const = 0;
    // A symbol that replaces the plot's own at this record; none keeps the plot's.
    virtual std::optional<PlotSymbol> symbolForScatterPlot(const QString &plot, int index) const
    {
        Q_UNUSED(plot);
        Q_UNUSED(index);
        return std::nullopt;
    }
    // Pie plots: the slice's label, fill and distance pushed out from the centre.
    virtual std::optional<PlotLabel> dataLabelForPlot(const QString &plot, int index) const
    {
        Q_UNUSED(plot);
        Q_UNUSED(index);
        return std::nullopt;
    }
    virtual std::optional<QBrush> sliceFillForPieChart(const QString &plot, int index) const
    {
        Q_UNUSED(plot);
        Q_UNUSED(index);
        return std::nullopt;
    }
    // What a screen reader says of a slice, point or bar: what it stands for and its value.
    // None falls back to the slice's label, else the value.
    virtual QString accessibleTextForRecord(const QString &plot, int index) const
    {
        Q_UNUSED(plot);
        Q_UNUSED(index);
        return QString();
    }
    virtual double radialOffsetForPieChart(const QString &plot, int index) const
    {
        Q_UNUSED(plot);
        Q_UNUSED(index);
        return 0;
    }
};

// Asked before a drag moves the plot space: takes the drag in pixels and returns the move
// in data units.
class PlotSpaceListener
{
public:
    virtual ~PlotSpaceListener() = default;
    virtual QPointF willDisplaceBy(const QPointF &pixels) = 0;
};
