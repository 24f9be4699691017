#pragma once

#include "dashboard/plot/PlotRange.h"

#include <QPointF>
#include <QRectF>

#include <optional>

// Maps data coordinates to pixels of the plot area and back. A zero-length range places its
// one value in the middle of the area rather than dividing by its length.
class PlotSpace
{
public:
    PlotRange xRange;
    PlotRange yRange;
    std::optional<PlotRange> globalXRange;
    std::optional<PlotRange> globalYRange;
    bool allowsUserInteraction = true;

    void setPlotArea(const QRectF &area) { m_area = area; }
    QRectF plotArea() const { return m_area; }

    QPointF pixelForData(double x, double y) const;
    QPointF dataForPixel(const QPointF &pixel) const;
    // Pixels covered by one data unit along x (0 for a zero-length range).
    double pixelsPerXUnit() const;

    // Fits both ranges around the given points (min to max); an empty list leaves them.
    template <typename Points> void scaleToFitPoints(const Points &points)
    {
        bool any = false;
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        for (const QPointF &p : points) {
            if (!any) {
                minX = maxX = p.x();
                minY = maxY = p.y();
                any = true;
                continue;
            }
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
        if (!any)
            return;
        xRange = {minX, maxX - minX};
        yRange = {minY, maxY - minY};
    }

private:
    static double fraction(double value, const PlotRange &range);
    QRectF m_area;
};
