#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>

class QPainter;

// A blurred copy of a filled shape, drawn under the shape as its shadow.
class SoftShadow
{
public:
    // The shape filled with `color` and blurred by about `blurRadius` pixels, in an image of
    // `size` whose origin is the path's origin.
    static QImage render(const QPainterPath &path, const QSize &size, const QColor &color,
                         qreal blurRadius);
    static void draw(QPainter &painter, const QPainterPath &path, const QSize &size,
                     const QColor &color, qreal blurRadius, const QPointF &offset);
    // Three passes of a box blur over a premultiplied ARGB image.
    static void blur(QImage &image, int boxRadius);
};
