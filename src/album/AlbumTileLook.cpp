/*
 * Holds the selected flag and the highlight state of one tile and turns them into a picture. The
 * setters report whether the value changed, so a caller can skip needless repaints; borderColor
 * ranks the states, and paint draws the result over the carrier image. Clicks are tested against
 * the rounded slide shape, not the full bounds.
 */
#include "album/AlbumTileLook.h"

#include "widgets/ImageCatalog.h"

#include <QPainter>

bool AlbumTileLook::setHighlightState(qint64 state)
{
    if (state == m_highlightState)
        return false;
    m_highlightState = state;
    return true;
}

bool AlbumTileLook::setSelected(bool selected)
{
    if (selected == m_selected)
        return false;
    m_selected = selected;
    return true;
}

std::optional<QColor> AlbumTileLook::borderColor() const
{
    // The highlight outranks the selection: a selected tile under ForDeselection shows no border,
    // and orange appears only when none of the three cases match.
    switch (m_highlightState) {
    case AsDropTarget:
        return QColor(Qt::red);
    case ForSelection:
        return QColor::fromRgbF(0.0f, 0.5f, 1.0f, 0.7f);
    case ForDeselection:
        return std::nullopt;
    default:
        if (m_selected)
            return QColor::fromRgbF(1.0f, 0.5f, 0.0f, 0.7f);
        return std::nullopt;
    }
}

QRectF AlbumTileLook::borderRect(const QRectF &bounds)
{
    return bounds.adjusted(1.5, 1.5, -1.5, -1.5);
}

QPainterPath AlbumTileLook::slideShape(const QRectF &bounds)
{
    QPainterPath path;
    path.addRoundedRect(bounds.adjusted(4, 4, -4, -4), CornerRadius, CornerRadius);
    return path;
}

bool AlbumTileLook::hits(const QRectF &bounds, const QPointF &point)
{
    return bounds.contains(point) && slideShape(bounds).contains(point);
}

void AlbumTileLook::paint(QPainter &painter, const QRectF &bounds) const
{
    static const QIcon carrier = ImageCatalog::icon(QStringLiteral("SlideCarrier2"));
    carrier.paint(&painter, bounds.toRect());
    const auto color = borderColor();
    if (!color)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke lies inside the border rectangle, as a layer border does.
    const qreal half = BorderWidth / 2;
    // With bounds starting at 0 the border rectangle starts at 1.5; going in by half the pen width
    // puts the line's centre at 4, so the stroke covers 1.5 to 6.5. The radius shrinks to 7.5 to
    // keep the outer corner at 10.
    painter.setPen(QPen(*color, BorderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(borderRect(bounds).adjusted(half, half, -half, -half),
                            CornerRadius - half, CornerRadius - half);
    painter.restore();
}

const QEasingCurve *AlbumTileLook::defaultAnimationForKey(const QString &key)
{
    if (key != QLatin1String("frameOrigin"))
        return nullptr;
    // Built once and shared by all callers, who must not delete it.
    static const QEasingCurve easeInEaseOut = [] {
        QEasingCurve curve(QEasingCurve::BezierSpline);
        curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
        return curve;
    }();
    return &easeInEaseOut;
}
