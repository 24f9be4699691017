/*
 * Builds painter paths for arrows and rounded rectangles. The arrow is laid out along the x axis,
 * then rotated and moved into place. The rounded rectangle is a chain of appendArcFromPoint calls,
 * each going on from the point where the previous one ended.
 */
#include "widgets/PathUtils.h"

#include <QTransform>
#include <QtMath>

#include <cmath>

namespace PathUtils {

QPainterPath bezierPathWithArrowFromPoint(const QPointF &start, const QPointF &end, qreal tailWidth,
                                          qreal headWidth, qreal headLength)
{
    const float dx = float(end.x() - start.x());
    const float dy = float(end.y() - start.y());
    const qreal length = qreal(std::hypot(dx, dy));
    if (length == 0)
        return {};
    const qreal cosine = (end.x() - start.x()) / length;
    const qreal sine = (end.y() - start.y()) / length;

    const qreal t = tailWidth / 2;
    const qreal w = headWidth / 2;
    // With length 100 and headLength 30 the bar ends at x 70 and the head fills the rest up to the
    // tip at x 100.
    const qreal neck = length - headLength;
    const QPointF points[] = {{0, t},     {neck, t},  {neck, w}, {length, 0},
                              {neck, -w}, {neck, -t}, {0, -t}};
    QPainterPath path;
    path.moveTo(points[0]);
    for (const QPointF &point : points)
        path.lineTo(point);
    path.closeSubpath();
    // Maps (0, 0) to start and (length, 0) to end.
    return QTransform(cosine, sine, -sine, cosine, start.x(), start.y()).map(path);
}

void appendArcFromPoint(QPainterPath &path, const QPointF &corner, const QPointF &toward,
                        qreal radius)
{
    const QPointF from = path.currentPosition();
    const QPointF a = from - corner;
    const QPointF b = toward - corner;
    const qreal la = std::hypot(a.x(), a.y());
    const qreal lb = std::hypot(b.x(), b.y());
    if (radius <= 0 || la == 0 || lb == 0) {
        path.lineTo(corner);
        return;
    }
    const QPointF ua = a / la;
    const QPointF ub = b / lb;
    // Rounding can push the dot product just outside -1 to 1, where acos gives NaN.
    const qreal cosAngle = std::clamp(QPointF::dotProduct(ua, ub), -1.0, 1.0);
    const qreal angle = std::acos(cosAngle);
    // Edges that fold back or run straight on have no corner to round; an angle of 0 would also
    // make the division by the tangent below fail.
    if (angle < 1e-9 || M_PI - angle < 1e-9) {
        path.lineTo(corner);
        return;
    }
    // At a right angle tan(angle / 2) is 1, so a radius of 10 puts both tangent points 10 from the
    // corner, and the handle below comes to about 5.52.
    const qreal tangent = radius / std::tan(angle / 2);
    const QPointF first = corner + ua * tangent;
    const QPointF second = corner + ub * tangent;
    // A cubic per corner: the handles point at the corner and have the usual length for a
    // circular arc of this sweep.
    const qreal sweep = M_PI - angle;
    const qreal handle = 4.0 / 3.0 * std::tan(sweep / 4) * radius;
    path.lineTo(first);
    path.cubicTo(first - ua * handle, second - ub * handle, second);
}

QPainterPath newPathForRoundedRect(const QRectF &rect, qreal radius)
{
    const qreal r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    const QRectF inner = rect.adjusted(r, r, -r, -r);
    QPainterPath path;
    // Starts where the last arc, at the top left corner, will end.
    path.moveTo(inner.left(), rect.top());
    appendArcFromPoint(path, rect.topRight(), rect.bottomRight(), r);
    appendArcFromPoint(path, rect.bottomRight(), rect.bottomLeft(), r);
    appendArcFromPoint(path, rect.bottomLeft(), rect.topLeft(), r);
    appendArcFromPoint(path, rect.topLeft(), rect.topRight(), r);
    path.closeSubpath();
    return path;
}

} // namespace PathUtils
