/*
 * Computes the three segments of the connecting arrow from the view's height and the selected
 * row's position. All the results are bottom-up, and topDown() converts them for painting.
 */
#include "groups/ConnectArrowGeometry.h"

#include <cmath>

namespace {

constexpr double kTailWidth = 9;
constexpr double kHalfTail = kTailWidth / 2;

} // namespace

ConnectArrowGeometry ConnectArrowGeometry::compute(double height, double position, double rowDrop,
                                                   double targetDrop)
{
    // With height 600, position 100.4 and no drop this is 404.6, cut to 404, so the row bar lies
    // on a whole coordinate.
    const double rowY = std::trunc(height - 95 - position - rowDrop);
    const double targetY = height - 80 - targetDrop;
    ConnectArrowGeometry geometry;
    geometry.segments[0] = {{405, rowY}, {466, rowY}, kTailWidth, 0, 0};
    // The riser overlaps both bars by half their width, so that the corners are closed.
    if (targetY < rowY)
        geometry.segments[1] = {
            {470.5, rowY + kHalfTail}, {470.5, targetY - kHalfTail}, kTailWidth, 0, 0};
    else
        geometry.segments[1] = {
            {470.5, rowY - kHalfTail}, {470.5, targetY + kHalfTail}, kTailWidth, 0, 0};
    // The riser is centred on 470.5 and 9 wide, so it covers 466 to 475: it starts where the row
    // bar ends and ends where this arrow begins.
    geometry.segments[2] = {{475, targetY}, {545, targetY}, kTailWidth, 20, 20};
    return geometry;
}

QPointF ConnectArrowGeometry::topDown(const QPointF &point, double height)
{
    return QPointF(point.x(), height - point.y());
}
