#pragma once

#include <QPointF>

#include <array>

// The master-detail arrow of a grouping screen: a bar from the selected master row, a riser,
// and an arrow to the items table. Points are in the view's bottom-up coordinates (y grows
// upwards from the bottom edge), as the constants of the drawing are.
struct ConnectArrowGeometry
{
    struct Segment
    {
        QPointF from;
        QPointF to;
        double tailWidth = 0;
        double headWidth = 0;
        double headLength = 0;

        bool operator==(const Segment &) const = default;
    };

    // The row bar, the riser and the arrow.
    std::array<Segment, 3> segments;

    // For a view `height` high, the row at `position` points below the top, and the member's
    // row-bar drop `rowDrop` (D) and target drop `targetDrop` (E).
    static ConnectArrowGeometry compute(double height, double position, double rowDrop,
                                        double targetDrop);
    // A bottom-up point in the top-down coordinates of a view `height` high.
    static QPointF topDown(const QPointF &point, double height);
};
