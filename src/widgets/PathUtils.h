#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

// Path shapes shared by the drawing code of several views.
namespace PathUtils {

// A closed arrow from `start` to `end`: a bar of width `tailWidth` ending in a head of width
// `headWidth` and length `headLength`. With no head it is a plain bar. An arrow whose ends
// coincide has no direction and gives an empty path.
QPainterPath bezierPathWithArrowFromPoint(const QPointF &start, const QPointF &end, qreal tailWidth,
                                          qreal headWidth, qreal headLength);

// Rounds the corner at `corner` between the path's current point and `toward`: a line to the
// first tangent point, then an arc of `radius` to the second.
void appendArcFromPoint(QPainterPath &path, const QPointF &corner, const QPointF &toward,
                        qreal radius);

// A closed rounded rectangle; the radius is limited to half the shorter side.
QPainterPath newPathForRoundedRect(const QRectF &rect, qreal radius);

} // namespace PathUtils
