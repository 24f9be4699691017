/*
 * Scales linearly between data and pixels, with y counted up from the area's bottom edge because
 * pixel rows grow downwards.
 */
#include "dashboard/plot/PlotSpace.h"

double PlotSpace::fraction(double value, const PlotRange &range)
{
    if (range.length == 0)
        return 0.5;
    return (value - range.location) / range.length;
}

QPointF PlotSpace::pixelForData(double x, double y) const
{
    return {m_area.left() + fraction(x, xRange) * m_area.width(),
            m_area.bottom() - fraction(y, yRange) * m_area.height()};
}

QPointF PlotSpace::dataForPixel(const QPointF &pixel) const
{
    // Inverse of fraction: with location 10 and length 20, 50 pixels into a 200-pixel extent give
    // 15; a zero extent gives the location.
    const auto back = [](double offset, double extent, const PlotRange &range) {
        if (extent == 0 || range.length == 0)
            return range.location;
        return range.location + offset / extent * range.length;
    };
    return {back(pixel.x() - m_area.left(), m_area.width(), xRange),
            back(m_area.bottom() - pixel.y(), m_area.height(), yRange)};
}

double PlotSpace::pixelsPerXUnit() const
{
    return xRange.length == 0 ? 0 : m_area.width() / xRange.length;
}
