/*
 * Works out where a popover goes and how its outline runs, from rectangles alone and with no state
 * kept between calls. placement() walks the edge order, builds a frame on each side of the anchor
 * and takes the first that can be slid into view, clamping the preferred one as a last resort.
 * popoverPath() takes the content box out of a frame and traces the body and arrow round it. The
 * sizing and content-frame functions add and remove the same inset and arrow strip, so they must
 * change together.
 */
#include "widgets/PopoverGeometry.h"

#include <QtMath>

#include <algorithm>

namespace {

// Rounds outwards, so the result covers the whole input: a left of 1.5 and a right of 10.2 become
// 1 and 11. An empty input gives an empty result, where rounding could have given it an area.
QRectF integralRect(const QRectF &rect)
{
    if (rect.isEmpty())
        return {};
    const qreal left = std::floor(rect.left());
    const qreal top = std::floor(rect.top());
    return {left, top, std::ceil(rect.right()) - left, std::ceil(rect.bottom()) - top};
}

bool isHorizontalSide(RectEdge edge)
{
    return edge == TopEdge || edge == BottomEdge;
}

} // namespace

// The arrow adds its length only in the direction it points. Content of 200 by 100 on LeftEdge
// needs 200 + 17 + 2 = 219 by 100 + 2 = 102; an unknown edge gets the inset alone.
QSizeF PopoverGeometry::sizeForBackgroundViewWithContentSize(const QSizeF &contentSize,
                                                             RectEdge edge)
{
    QSizeF size = contentSize;
    if (edge == LeftEdge || edge == RightEdge)
        size.rwidth() += arrowLength;
    else if (isHorizontalSide(edge))
        size.rheight() += arrowLength;
    return size + QSizeF(2 * borderInset, 2 * borderInset);
}

// Undoes the sizing above: a 219 by 102 background at the origin on LeftEdge gives back 200 by
// 100, at (1, 1).
QRectF PopoverGeometry::contentViewFrameForBackgroundFrame(const QRectF &backgroundFrame,
                                                           RectEdge edge)
{
    QRectF frame = backgroundFrame.adjusted(borderInset, borderInset, -borderInset, -borderInset);
    // The strip next to the anchor is left for the arrow.
    switch (edge) {
    case LeftEdge:
        frame.setWidth(frame.width() - arrowLength);
        break;
    case RightEdge:
        // setLeft() leaves the right side in place, so the frame is moved and narrowed at once;
        // setTop() does the same for its height.
        frame.setLeft(frame.left() + arrowLength);
        break;
    case BottomEdge:
        frame.setTop(frame.top() + arrowLength);
        break;
    case TopEdge:
        frame.setHeight(frame.height() - arrowLength);
        break;
    default:
        break;
    }
    return frame;
}

RectEdge PopoverGeometry::arrowEdgeForPopoverEdge(RectEdge edge)
{
    switch (edge) {
    case LeftEdge:
        return RightEdge;
    case BottomEdge:
        return TopEdge;
    case RightEdge:
        return LeftEdge;
    // TopEdge ends up here, and so does a value outside the enum.
    default:
        return BottomEdge;
    }
}

QRectF PopoverGeometry::frameForEdge(const QRectF &anchor, const QSizeF &contentSize, RectEdge edge)
{
    const QSizeF size = sizeForBackgroundViewWithContentSize(contentSize, edge);
    const qreal w = size.width();
    const qreal h = size.height();
    // Centres the popover on the anchor; flooring the half keeps an odd size from adding a
    // fraction of its own. An anchor at 100 with height 20 and a popover 102 high give 110 - 51 =
    // 59.
    const qreal besideY = anchor.top() + anchor.height() * 0.5 - std::floor(h * 0.5);
    const qreal besideX = anchor.left() + anchor.width() * 0.5 - std::floor(w * 0.5);
    switch (edge) {
    case LeftEdge:
        return {anchor.left() - w, besideY, w, h};
    case BottomEdge:
        return {besideX, anchor.bottom(), w, h};
    case RightEdge:
        return {anchor.right(), besideY, w, h};
    case TopEdge:
        return {besideX, anchor.top() - h, w, h};
    default:
        return {};
    }
}

// Tries the opposite side first, then turns to the other axis. The preferred edge tells the two
// apart: when the opposite side is the current one, the step back would lead to the preferred edge
// again.
RectEdge PopoverGeometry::nextEdge(RectEdge current, RectEdge preferred)
{
    switch (current) {
    case LeftEdge:
        return preferred == RightEdge ? TopEdge : RightEdge;
    case BottomEdge:
        return preferred == TopEdge ? RightEdge : TopEdge;
    case RightEdge:
        return preferred == LeftEdge ? TopEdge : LeftEdge;
    default:
        return preferred == BottomEdge ? RightEdge : BottomEdge;
    }
}

// From LeftEdge the order is left, right, top, bottom, top; from BottomEdge it is bottom, top,
// right, left, right. All four sides have appeared by the fourth entry.
QList<RectEdge> PopoverGeometry::edgeOrder(RectEdge preferred)
{
    QList<RectEdge> order{preferred};
    for (int i = 0; i < 4; ++i)
        order.append(nextEdge(order.constLast(), preferred));
    return order;
}

QRectF PopoverGeometry::clampIntoFrame(const QRectF &frame, const QRectF &visibleFrame)
{
    // Bottom before top and left before right: a popover larger than the window keeps its
    // top and right sides visible.
    QRectF clamped = frame;
    // Each move keeps the size, and a later one overrides an earlier one. In a window from 0 to
    // 100, a popover 150 high at 10 is first moved up to -50, then down to 0, and loses its lower
    // part.
    if (clamped.bottom() > visibleFrame.bottom())
        clamped.moveBottom(visibleFrame.bottom());
    if (clamped.left() < visibleFrame.left())
        clamped.moveLeft(visibleFrame.left());
    if (clamped.top() < visibleFrame.top())
        clamped.moveTop(visibleFrame.top());
    if (clamped.right() > visibleFrame.right())
        clamped.moveRight(visibleFrame.right());
    return clamped;
}

std::optional<QRectF> PopoverGeometry::slideAlongSide(const QRectF &frame, RectEdge edge,
                                                      const QRectF &visibleFrame)
{
    // The size check also keeps the std::clamp() calls below valid, as their lower bound must not
    // exceed the upper one. The empty frame of an unknown edge stops here too.
    if (frame.isEmpty() || frame.width() > visibleFrame.width() ||
        frame.height() > visibleFrame.height())
        return std::nullopt;
    QRectF slid = frame;
    if (isHorizontalSide(edge)) {
        // Across the side nothing is moved, since that would push the popover over its anchor or
        // away from it.
        if (frame.top() < visibleFrame.top() || frame.bottom() > visibleFrame.bottom())
            return std::nullopt;
        // With a visible range of 0 to 400, a frame 100 wide at 350 slides back to 300.
        slid.moveLeft(
            std::clamp(frame.left(), visibleFrame.left(), visibleFrame.right() - frame.width()));
    } else if (edge == LeftEdge || edge == RightEdge) {
        if (frame.left() < visibleFrame.left() || frame.right() > visibleFrame.right())
            return std::nullopt;
        slid.moveTop(
            std::clamp(frame.top(), visibleFrame.top(), visibleFrame.bottom() - frame.height()));
    } else {
        return std::nullopt;
    }
    return slid;
}

PopoverPlacement PopoverGeometry::placement(const QRectF &anchor, const QSizeF &contentSize,
                                            RectEdge preferred, const QRectF &visibleFrame)
{
    // The popover lives inside its window, which is far smaller than a screen: anchors near
    // the window's edges are common, and a popover that only sticks out along the anchor's
    // side is moved along it rather than sent to another side or clamped over its anchor.
    for (const RectEdge edge : edgeOrder(preferred)) {
        const QRectF frame = frameForEdge(anchor, contentSize, edge);
        if (const std::optional<QRectF> fitted = slideAlongSide(frame, edge, visibleFrame))
            return {edge, *fitted, false};
    }
    // No side had room, so this frame may cover the anchor or still stick out; the flag tells the
    // caller so.
    return {preferred, clampIntoFrame(frameForEdge(anchor, contentSize, preferred), visibleFrame),
            true};
}

// Centres the base on the anchor and shortens it near a corner. The two axes test their ends in
// opposite order, which matters only when both ends would run into a corner.
PopoverArrowBase PopoverGeometry::arrowBase(RectEdge arrowEdge, const QRectF &contentRect,
                                            const QRectF &anchorInView)
{
    const qreal halfBase = arrowBaseWidth / 2;
    if (isHorizontalSide(arrowEdge)) {
        // Far side first: the arrow narrows rather than run into the corner's curve.
        const qreal mid = std::floor(anchorInView.left() + 0.5 * anchorInView.width());
        const qreal far = std::floor(mid + halfBase);
        // Only the far end is cut. With the middle at 100 the base is 82 to 117; if the content
        // ends at 120, the limit is 115 and the base becomes 82 to 115.
        if (far > contentRect.right() - cornerRadius)
            return {far - arrowBaseWidth, contentRect.right() - cornerRadius};
        const qreal near = std::floor(mid - halfBase);
        // Shortened by twice the overrun, so the base stays centred under the tip. With the middle
        // at 15, near is -3, the overrun is 8 and the base runs from 5 to 5 + 35 - 16 = 24.
        if (near < cornerRadius)
            return {cornerRadius, cornerRadius + arrowBaseWidth - 2 * (cornerRadius - near)};
        return {near, far};
    }
    const qreal mid = std::floor(anchorInView.top() + 0.5 * anchorInView.height());
    const qreal near = std::floor(mid - halfBase);
    if (near < cornerRadius)
        return {cornerRadius, cornerRadius + arrowBaseWidth - 2 * (cornerRadius - near)};
    const qreal far = std::floor(mid + halfBase);
    if (far > contentRect.bottom() - cornerRadius)
        return {far - arrowBaseWidth, contentRect.bottom() - cornerRadius};
    return {near, far};
}

QPainterPath PopoverGeometry::popoverPath(RectEdge edge, const QRectF &frame,
                                          const QRectF &anchorInView)
{
    const RectEdge arrowEdge = arrowEdgeForPopoverEdge(edge);
    const QRectF content = integralRect(contentViewFrameForBackgroundFrame(frame, edge));
    const qreal minX = content.left();
    const qreal maxX = content.right();
    const qreal minY = content.top();
    const qreal maxY = content.bottom();
    // The tip aims at the anchor's real middle even where the base has been shortened, so the
    // arrow may lean.
    const qreal midX = std::floor(anchorInView.left() + 0.5 * anchorInView.width());
    const qreal midY = std::floor(anchorInView.top() + 0.5 * anchorInView.height());
    const PopoverArrowBase base = arrowBase(arrowEdge, content, anchorInView);
    const qreal r = cornerRadius;
    const auto corner = [r](qreal cx, qreal cy) { return QRectF(cx - r, cy - r, 2 * r, 2 * r); };

    // Clockwise on screen from the lower left corner, one arc per corner.
    QPainterPath path;
    // The straight sides need no calls of their own: arcTo() first draws a line from the current
    // point to the start of its arc.
    path.moveTo(minX, std::floor(maxY - r));
    if (arrowEdge == LeftEdge) {
        // The path runs upwards here, so the larger y comes first. Each arrow must list its base
        // ends in the direction of travel, or the outline would cross itself.
        path.lineTo(minX, base.high);
        path.lineTo(std::floor(minX - arrowLength), midY);
        path.lineTo(minX, base.low);
    }
    // Qt counts angles anticlockwise from three o'clock, so 180 with a sweep of -90 goes from the
    // left side over to the top.
    path.arcTo(corner(std::floor(minX + r), std::floor(minY + r)), 180, -90);
    if (arrowEdge == TopEdge) {
        path.lineTo(base.low, minY);
        path.lineTo(midX, std::floor(minY - arrowLength));
        path.lineTo(base.high, minY);
    }
    path.arcTo(corner(std::floor(maxX - r), std::floor(minY + r)), 90, -90);
    if (arrowEdge == RightEdge) {
        path.lineTo(maxX, base.low);
        path.lineTo(std::floor(maxX + arrowLength), midY);
        path.lineTo(maxX, base.high);
    }
    path.arcTo(corner(std::floor(maxX - r), std::floor(maxY - r)), 0, -90);
    if (arrowEdge == BottomEdge) {
        path.lineTo(base.high, maxY);
        path.lineTo(midX, std::floor(maxY + arrowLength));
        path.lineTo(base.low, maxY);
    }
    path.arcTo(corner(std::floor(minX + r), std::floor(maxY - r)), 270, -90);
    path.closeSubpath();
    return path;
}
