#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QPainterPath>
#include <QRectF>

#include <optional>

class QPainter;

// The look of one album tile: the carrier picture, and a border while the tile is selected,
// highlighted for selection or a drop target. Painted by the grid for visible tiles only, so
// it is no widget; it answers whether a change needs a repaint.
class AlbumTileLook
{
public:
    // The grid's item highlight states.
    enum HighlightState : qint64 {
        None = 0,
        ForSelection = 1,
        ForDeselection = 2,
        AsDropTarget = 3
    };

    qint64 highlightState() const { return m_highlightState; }
    // True when the value changed, so the tile is to be redrawn.
    bool setHighlightState(qint64 state);
    bool isSelected() const { return m_selected; }
    bool setSelected(bool selected);

    std::optional<QColor> borderColor() const;
    // Where the border is drawn: the carrier inset by 1.5 on every side.
    static QRectF borderRect(const QRectF &bounds);
    static constexpr qreal BorderWidth = 5.0;
    static constexpr qreal CornerRadius = 10.0;
    // The rounded shape that takes clicks: the carrier inset by 4, corner radius 10.
    static QPainterPath slideShape(const QRectF &bounds);
    static bool hits(const QRectF &bounds, const QPointF &point);

    void paint(QPainter &painter, const QRectF &bounds) const;

    // For "frameOrigin", the one ease-in-ease-out curve tiles glide by when the layout moves
    // them; null for every other key, which is not animated.
    static const QEasingCurve *defaultAnimationForKey(const QString &key);
    static constexpr int GlideMilliseconds = 250;

private:
    qint64 m_highlightState = None;
    bool m_selected = false;
};
