#pragma once

#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

#include <optional>

// Sides of a rectangle, as the popover names them. A popover edge is the side of the anchor
// on which the popover lies; an arrow edge is the side of the popover that carries the arrow.
// Coordinates are Qt's (y grows downwards), so Bottom is the larger y.
enum RectEdge : unsigned {
    LeftEdge = 0,
    BottomEdge = 1,
    RightEdge = 2,
    TopEdge = 3,
};

// Where a popover goes: the edge finally used and the frame of its window.
struct PopoverPlacement
{
    RectEdge edge = BottomEdge;
    QRectF frame;
    bool clamped = false;

    bool operator==(const PopoverPlacement &) const = default;
};

// The two ends of the arrow's base along the side that carries it (x for an arrow on the top
// or bottom side, y for one on the left or right side), smaller coordinate first.
struct PopoverArrowBase
{
    qreal low = 0;
    qreal high = 0;

    bool operator==(const PopoverArrowBase &) const = default;
};

// The popover's geometry, kept apart from its widgets so that it can be checked as tables.
class PopoverGeometry
{
public:
    static constexpr qreal arrowLength = 17;
    static constexpr qreal arrowBaseWidth = 35;
    static constexpr qreal borderInset = 1;
    static constexpr qreal cornerRadius = 5;
    static constexpr qreal outlineWidth = 1.5;

    static QSizeF sizeForBackgroundViewWithContentSize(const QSizeF &contentSize, RectEdge edge);
    static QRectF contentViewFrameForBackgroundFrame(const QRectF &backgroundFrame, RectEdge edge);
    static RectEdge arrowEdgeForPopoverEdge(RectEdge edge);

    // The window frame for `edge` next to `anchor`; an empty rectangle for an unknown edge.
    static QRectF frameForEdge(const QRectF &anchor, const QSizeF &contentSize, RectEdge edge);
    static RectEdge nextEdge(RectEdge current, RectEdge preferred);
    // The edges tried in turn, the preferred one first.
    static QList<RectEdge> edgeOrder(RectEdge preferred);
    static QRectF clampIntoFrame(const QRectF &frame, const QRectF &visibleFrame);
    // The frame for `edge` moved along the anchor's side until it lies inside the visible
    // frame; nothing when the visible frame has no room for it across that side.
    static std::optional<QRectF> slideAlongSide(const QRectF &frame, RectEdge edge,
                                                const QRectF &visibleFrame);
    // The first edge in edgeOrder() whose frame fits, slid along the anchor's side when it
    // sticks out there; without one, the preferred frame clamped into the visible frame.
    static PopoverPlacement placement(const QRectF &anchor, const QSizeF &contentSize,
                                      RectEdge preferred, const QRectF &visibleFrame);

    static PopoverArrowBase arrowBase(RectEdge arrowEdge, const QRectF &contentRect,
                                      const QRectF &anchorInView);
    // The outline of the popover inside `frame` for a popover on `edge` of an anchor given in
    // the popover's own coordinates.
    static QPainterPath popoverPath(RectEdge edge, const QRectF &frame, const QRectF &anchorInView);
};
