/*
 * Keeps one selection rectangle, changes it through mouse drags and paints it. A press chooses
 * between moving and resizing, each later point goes through dragTo to translateBy or
 * resizeByMovingHandle, and the release applies a last step before it ends the drag. Hit testing,
 * dragging and painting share m_selectedRect, so a step shows at the next drawContent. With y
 * growing upwards, a rectangle's y is its lower edge, and QRectF's top() is the lower edge too.
 */
#include "media/SelectionBorder.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QtDebug>

#include <algorithm>

namespace {

constexpr double kHandleSize = 10.0;

QPalette palette()
{
    // Without a GUI application the cast gives null and a default-constructed palette is used, so
    // a selection can also be built under a plain QCoreApplication.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
               ? QGuiApplication::palette()
               : QPalette();
}

int number(SelectionBorder::Handle handle)
{
    return static_cast<int>(handle);
}

bool movesLeftEdge(SelectionBorder::Handle k)
{
    return k == SelectionBorder::Handle::BottomLeft || k == SelectionBorder::Handle::Left ||
           k == SelectionBorder::Handle::TopLeft;
}

bool movesRightEdge(SelectionBorder::Handle k)
{
    return k == SelectionBorder::Handle::BottomRight || k == SelectionBorder::Handle::Right ||
           k == SelectionBorder::Handle::TopRight;
}

bool movesBottomEdge(SelectionBorder::Handle k)
{
    // Relies on the numbering of Handle, as movesTopEdge does: renumbering the handles would make
    // drags move the wrong edges.
    return number(k) >= 1 && number(k) <= 3;
}

bool movesTopEdge(SelectionBorder::Handle k)
{
    return number(k) >= 6 && number(k) <= 8;
}

} // namespace

SelectionBorder::SelectionBorder()
{
    // The highlight colour is read once here, while drawHandle asks for the palette at each draw.
    setColors(palette().color(QPalette::Highlight));
}

void SelectionBorder::setColors(const QColor &color)
{
    m_borderColor = color;
    m_fillColor = color;
    m_fillColor.setAlphaF(0.2f);
}

// The width is recomputed from the ratio held at this moment, so the ratio has to be set before
// locking: at 4:3 a 100 x 90 selection becomes 120 x 90. The view's bounds play no part here.
void SelectionBorder::setLockAspectRatio(bool lock)
{
    m_lockAspectRatio = lock;
    if (lock)
        m_selectedRect = frameRectForGraphicBounds(m_selectedRect, true);
}

QList<qreal> SelectionBorder::dashPattern(qint64 dashStyle)
{
    // The lengths are in the painter's units; drawContent converts them for the pen. Styles not
    // listed give a solid line.
    switch (dashStyle) {
    case 1:
        return {5, 5};
    case 2:
        // An odd pattern repeats with on and off swapped: 8 on, 3 off, 8 on, 8 off, 3 on, 8 off.
        return {8, 3, 8, 8, 3, 8};
    default:
        return {};
    }
}

QPointF SelectionBorder::locationOfHandle(Handle handle, const QRectF &frame)
{
    const double x = frame.x(), y = frame.y(), w = frame.width(), h = frame.height();
    switch (handle) {
    case Handle::BottomLeft:
        return {x, y};
    case Handle::Bottom:
        return {x + w / 2, y};
    case Handle::BottomRight:
        return {x + w, y};
    case Handle::Left:
        return {x, y + h / 2};
    case Handle::Right:
        return {x + w, y + h / 2};
    case Handle::TopLeft:
        return {x, y + h};
    case Handle::Top:
        return {x + w / 2, y + h};
    case Handle::TopRight:
        return {x + w, y + h};
    case Handle::None:
        break;
    }
    // Only None or a number outside the enum gets here; the answer is then the origin.
    qWarning() << "Unknown handle";
    return {};
}

bool SelectionBorder::isPointWithinHandleAtPoint(const QPointF &point, const QPointF &handlePoint)
{
    const double half = kHandleSize / 2;
    return point.x() >= handlePoint.x() - half && point.x() < handlePoint.x() + half &&
           point.y() >= handlePoint.y() - half && point.y() < handlePoint.y() + half;
}

bool SelectionBorder::isPointWithinHandle(const QPointF &point, Handle handle, const QRectF &frame)
{
    return isPointWithinHandleAtPoint(point, locationOfHandle(handle, frame));
}

SelectionBorder::Handle SelectionBorder::handleAtPoint(const QPointF &point, const QRectF &frame)
{
    // The order settles overlaps on small frames. In an 8 x 8 frame at the origin, the centre (4,
    // 4) already lies in the BottomLeft square, which reaches from -5 up to 5, so a press there
    // resizes instead of moving.
    for (int k = 1; k <= 8; ++k) {
        if (isPointWithinHandle(point, Handle(k), frame))
            return Handle(k);
    }
    return Handle::None;
}

bool SelectionBorder::mouseIsInFrame(const QPointF &point, const QRectF &frame, Handle *handle)
{
    // The handle is looked up independently of the returned value, because the squares stick out 5
    // beyond the frame: at (-3, -3) a frame at the origin reports BottomLeft and still returns
    // false.
    if (handle)
        *handle = handleAtPoint(point, frame);
    return point.x() >= frame.left() && point.x() < frame.right() && point.y() >= frame.top() &&
           point.y() < frame.bottom();
}

void SelectionBorder::pressAt(const QPointF &point, const QRectF &bounds)
{
    Q_UNUSED(bounds)
    Handle handle = Handle::None;
    const bool inside = mouseIsInFrame(point, m_selectedRect, &handle);
    m_lastPoint = point;
    if (inside && handle == Handle::None) {
        m_drag = Drag::Move;
        // The handles stay hidden during a move; releaseAt shows them again.
        m_drawingHandles = false;
    } else {
        m_drag = Drag::Resize;
        m_dragHandle = handle;
    }
}

void SelectionBorder::dragTo(const QPointF &point, const QRectF &bounds)
{
    switch (m_drag) {
    case Drag::Move:
        if (point != m_lastPoint) {
            // The step is the distance from the previous point, not from the press, so m_lastPoint
            // has to advance after it or the same distance would be added again.
            translateBy(point.x() - m_lastPoint.x(), point.y() - m_lastPoint.y(), bounds);
            m_lastPoint = point;
        }
        break;
    case Drag::Resize:
        // The returned handle must be kept: once the selection has turned over, the pointer holds
        // the opposite edge, and the old handle would drag the wrong one.
        m_dragHandle = resizeByMovingHandle(m_dragHandle, point, bounds);
        break;
    case Drag::None:
        break;
    }
}

void SelectionBorder::releaseAt(const QPointF &point, const QRectF &bounds)
{
    // Has to run before m_drag is cleared, since dragTo does nothing without a drag.
    dragTo(point, bounds);
    if (m_drag == Drag::Move)
        m_drawingHandles = true;
    m_drag = Drag::None;
    m_dragHandle = Handle::None;
}

void SelectionBorder::translateBy(double dx, double dy, const QRectF &bounds)
{
    // The size never changes here; a selection pushed over an edge is moved back flush with it. In
    // a view 200 wide, a selection 40 wide at x = 150 moved by 30 reaches 180, ends at 220 and is
    // put back to 160.
    QRectF r = m_selectedRect.translated(dx, dy);
    if (!m_drawingOffView) {
        if (r.x() < 0)
            r.moveLeft(0);
        if (r.y() < 0)
            r.moveTop(0);
        if (r.x() + r.width() > bounds.width())
            r.moveLeft(bounds.width() - r.width());
        if (r.y() + r.height() > bounds.height())
            r.moveTop(bounds.height() - r.height());
    }
    m_selectedRect = r;
}

SelectionBorder::Handle SelectionBorder::resizeByMovingHandle(Handle k, const QPointF &point,
                                                              const QRectF &bounds)
{
    double X = point.x(), Y = point.y();
    if (!m_drawingOffView) {
        // Limiting the point first keeps the dragged edge inside the view before any aspect
        // correction.
        X = std::min(bounds.x() + bounds.width(), std::max(0.0, X));
        Y = std::min(bounds.y() + bounds.height(), std::max(0.0, Y));
    }
    double x = m_selectedRect.x(), y = m_selectedRect.y();
    double w = m_selectedRect.width(), h = m_selectedRect.height();

    if (movesLeftEdge(k)) {
        // The width is taken before x changes, as x + w is the right edge that must stay put.
        w = x + w - X;
        x = X;
    } else if (movesRightEdge(k)) {
        w = X - x;
    }
    // A negative width means the dragged edge crossed the fixed one. With x = 10 and w = 50,
    // dragging Left to 80 gives w = -20 and x = 80; this turns it into Right, w = 20 and x = 60,
    // so the old right edge is now the left one.
    if (w < 0) {
        k = horizontalMirror(k);
        w = -w;
        x = x - w;
    }
    // Mirroring left to right keeps a handle in its row, so this test still holds for the changed
    // k. A corner dragged over both edges is mirrored twice, BottomLeft ending as TopRight.
    if (movesBottomEdge(k)) {
        h = y + h - Y;
        y = Y;
    } else if (movesTopEdge(k)) {
        h = Y - y;
    }
    if (h < 0) {
        k = verticalMirror(k);
        h = -h;
        y = y - h;
    }
    // m_selectedRect still holds the previous step's rectangle during this call, and the
    // BottomLeft case reads its top edge from there.
    m_selectedRect = frameRectForGraphicBounds(QRectF(x, y, w, h), m_lockAspectRatio, k, bounds);
    return k;
}

QRectF SelectionBorder::frameRectForGraphicBounds(const QRectF &rect, bool isLockedAspect) const
{
    if (!isLockedAspect)
        return rect;
    const double r = m_aspectRatio.width() / m_aspectRatio.height();
    return QRectF(rect.x(), rect.y(), r * rect.height(), rect.height());
}

QRectF SelectionBorder::frameRectForGraphicBounds(const QRectF &rect, bool isLockedAspect,
                                                  Handle handle, const QRectF &bounds) const
{
    if (!isLockedAspect)
        return rect;
    // Both sides of the ratio must be non-zero, as r is also divided by below.
    const double r = m_aspectRatio.width() / m_aspectRatio.height();
    double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    if (handle == Handle::TopLeft) {
        h = w / r;
    } else if (handle == Handle::BottomLeft) {
        // The top edge of the selection before this step stays where it was.
        const double top = m_selectedRect.y() + m_selectedRect.height();
        // With ratio 2, an old top edge at 70 and a new width of 80, the height becomes 40 and y
        // becomes 30.
        h = w / r;
        y = top - h;
    } else {
        w = r * h;
    }
    if (!m_drawingOffView) {
        // Each cut recomputes the other side to keep the ratio. With ratio 2 in a view 100 high, y
        // = 70 and h = 50 are cut to h = 30 and w = 60; the width test below then sees the
        // narrowed width.
        if (y + h > bounds.height()) {
            h -= y + h - bounds.height();
            w = h * r;
        }
        if (y < 0)
            y = 0;
        if (x + w > bounds.width()) {
            w -= x + w - bounds.width();
            h = w / r;
        }
    }
    return QRectF(x, y, w, h);
}

SelectionBorder::Handle SelectionBorder::horizontalMirror(Handle handle)
{
    switch (handle) {
    case Handle::BottomLeft:
        return Handle::BottomRight;
    case Handle::BottomRight:
        return Handle::BottomLeft;
    case Handle::Left:
        return Handle::Right;
    case Handle::Right:
        return Handle::Left;
    case Handle::TopLeft:
        return Handle::TopRight;
    case Handle::TopRight:
        return Handle::TopLeft;
    default:
        return handle;
    }
}

SelectionBorder::Handle SelectionBorder::verticalMirror(Handle handle)
{
    switch (handle) {
    case Handle::BottomLeft:
        return Handle::TopLeft;
    case Handle::TopLeft:
        return Handle::BottomLeft;
    case Handle::Bottom:
        return Handle::Top;
    case Handle::Top:
        return Handle::Bottom;
    case Handle::BottomRight:
        return Handle::TopRight;
    case Handle::TopRight:
        return Handle::BottomRight;
    default:
        return handle;
    }
}

QList<SelectionBorder::Handle> SelectionBorder::drawnHandles() const
{
    if (m_lockAspectRatio)
        return {Handle::BottomLeft, Handle::BottomRight, Handle::TopLeft, Handle::TopRight};
    QList<Handle> all;
    for (int k = 1; k <= 8; ++k)
        all.append(Handle(k));
    return all;
}

void SelectionBorder::drawContent(QPainter &painter, const QRectF &bounds) const
{
    painter.save();
    QPen border(m_borderColor, m_borderWidth);
    const QList<qreal> dashes = dashPattern(m_dashStyle);
    // QPen counts dashes in pen widths, so dividing keeps their length whatever the border's
    // width: 5 at width 2 becomes 2.5. The lower limit of 0.01 prevents a division by zero.
    if (!dashes.isEmpty()) {
        QList<qreal> inWidths;
        for (const qreal length : dashes)
            inWidths.append(length / std::max(m_borderWidth, 0.01));
        border.setDashPattern(inWidths);
        border.setDashOffset(0);
    }
    if (m_drawingFill && !m_selectedRect.isEmpty()) {
        QPainterPath surround;
        // Under the odd-even rule the area inside both rectangles is left out, which leaves the
        // selection clear and tints only what surrounds it.
        surround.setFillRule(Qt::OddEvenFill);
        surround.addRect(bounds.adjusted(1, 1, -1, -1));
        surround.addRect(m_selectedRect);
        painter.fillPath(surround, m_fillColor);
        painter.setPen(QPen(m_fillColor, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_selectedRect);
    }
    // Drawn after the tint so that the border lies over it; the handles come last and cover the
    // border.
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_selectedRect);
    if (m_drawingHandles) {
        for (const Handle handle : drawnHandles())
            drawHandle(painter, locationOfHandle(handle, m_selectedRect));
    }
    painter.restore();
}

void SelectionBorder::drawHandle(QPainter &painter, const QPointF &point) const
{
    // Aligned to whole pixels so the squares stay crisp.
    const QRectF square(std::round(point.x() - kHandleSize / 2),
                        std::round(point.y() - kHandleSize / 2), kHandleSize, kHandleSize);
    const QPalette colors = palette();
    // The shadow goes first, and the light square then covers all but a strip one unit wide on its
    // right and upper sides.
    painter.fillRect(square.translated(1, 1), colors.color(QPalette::Shadow));
    painter.fillRect(square, colors.color(QPalette::Light));
}
