#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

// A rectangle selection over a view: a dashed border, a tinted surround, eight square handles,
// and drags that move it or resize it by a handle, kept inside the view and optionally held to
// an aspect ratio. Everything is in y-up coordinates with the origin at the view's lower left
// corner; the widget that hosts it flips its mouse points and its painter once. No widget is
// needed: a drag is press, moves and release, each handed in by the host.
class SelectionBorder
{
public:
    // Handles are numbered as their positions: 1 to 3 along the bottom edge (left to right),
    // 4 and 5 the middle of the left and right edges, 6 to 8 along the top edge.
    enum class Handle : int {
        None = 0,
        BottomLeft = 1,
        Bottom = 2,
        BottomRight = 3,
        Left = 4,
        Right = 5,
        TopLeft = 6,
        Top = 7,
        TopRight = 8,
    };

    SelectionBorder();

    QRectF selectedRect() const { return m_selectedRect; }
    void setSelectedRect(const QRectF &rect) { m_selectedRect = rect; }
    qint64 dashStyle() const { return m_dashStyle; }
    void setDashStyle(qint64 style) { m_dashStyle = style; }
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width) { m_borderWidth = width; }
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color) { m_borderColor = color; }
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &color) { m_fillColor = color; }
    bool isDrawingFill() const { return m_drawingFill; }
    void setDrawingFill(bool drawing) { m_drawingFill = drawing; }
    bool isDrawingHandles() const { return m_drawingHandles; }
    void setDrawingHandles(bool drawing) { m_drawingHandles = drawing; }
    // Stored for callers; nothing draws a grid over the selection.
    bool isDrawingGrids() const { return m_drawingGrids; }
    void setDrawingGrids(bool drawing) { m_drawingGrids = drawing; }
    unsigned gridLineNumber() const { return m_gridLineNumber; }
    void setGridLineNumber(unsigned number) { m_gridLineNumber = number; }
    bool canDrawOffView() const { return m_drawingOffView; }
    void setDrawingOffView(bool offView) { m_drawingOffView = offView; }
    bool canLockAspectRatio() const { return m_lockAspectRatio; }
    // Locking fits the selection to the ratio at once (width from height); unlocking keeps it.
    void setLockAspectRatio(bool lock);
    QSizeF aspectRatio() const { return m_aspectRatio; }
    void setAspectRatio(const QSizeF &ratio) { m_aspectRatio = ratio; }
    // Stored for callers; no drag enforces it.
    QSizeF minSize() const { return m_minSize; }
    void setMinSize(const QSizeF &size) { m_minSize = size; }

    // The border takes `color`, the surround the same colour at alpha 0.2.
    void setColors(const QColor &color);

    // The border's dash pattern in line widths; empty for a solid line.
    static QList<qreal> dashPattern(qint64 dashStyle);

    static QPointF locationOfHandle(Handle handle, const QRectF &frame);
    // The handles tried in order 1 to 8; the first whose square holds the point.
    static Handle handleAtPoint(const QPointF &point, const QRectF &frame);
    static bool isPointWithinHandle(const QPointF &point, Handle handle, const QRectF &frame);
    // The 10 x 10 square about `handlePoint` holds its lower and left edges, not the others.
    static bool isPointWithinHandleAtPoint(const QPointF &point, const QPointF &handlePoint);
    // Whether the point lies in `frame`; the handle at the point, if any, goes to `handle`.
    static bool mouseIsInFrame(const QPointF &point, const QRectF &frame, Handle *handle);

    // One drag: a press picks move (inside, off the handles) or resize (on a handle or
    // outside, where handle 0 only re-applies the aspect lock); each move and the release
    // apply a step. `bounds` is the host view's.
    void pressAt(const QPointF &point, const QRectF &bounds);
    void dragTo(const QPointF &point, const QRectF &bounds);
    void releaseAt(const QPointF &point, const QRectF &bounds);
    bool isTracking() const { return m_drag != Drag::None; }

    void translateBy(double dx, double dy, const QRectF &bounds);
    // Moves the handle's edges to the point and returns the handle for the next step, which
    // is mirrored when the selection turned over.
    Handle resizeByMovingHandle(Handle handle, const QPointF &point, const QRectF &bounds);

    // The rectangle held to the aspect ratio when locked: width from height.
    QRectF frameRectForGraphicBounds(const QRectF &rect, bool isLockedAspect) const;
    // The same for a resize step by `handle`, kept inside `bounds` unless drawing off view.
    QRectF frameRectForGraphicBounds(const QRectF &rect, bool isLockedAspect, Handle handle,
                                     const QRectF &bounds) const;

    static Handle horizontalMirror(Handle handle);
    static Handle verticalMirror(Handle handle);
    // The handles drawn: all eight, or only the corners while the ratio is locked.
    QList<Handle> drawnHandles() const;

    // Draws into a painter already in the host's y-up coordinates; `bounds` is the view's.
    void drawContent(QPainter &painter, const QRectF &bounds) const;

private:
    enum class Drag { None, Move, Resize };

    void drawHandle(QPainter &painter, const QPointF &point) const;

    QRectF m_selectedRect;
    qint64 m_dashStyle = 1;
    double m_borderWidth = 1.0;
    QColor m_borderColor;
    QColor m_fillColor;
    bool m_drawingFill = true;
    bool m_drawingHandles = true;
    bool m_drawingGrids = true;
    unsigned m_gridLineNumber = 2;
    bool m_drawingOffView = false;
    bool m_lockAspectRatio = false;
    QSizeF m_aspectRatio{1, 1};
    QSizeF m_minSize{100, 100};

    Drag m_drag = Drag::None;
    Handle m_dragHandle = Handle::None;
    QPointF m_lastPoint;
};
