/*
 * Draws the popover's backdrop as a filled outline that depends on the popover's edge and on where
 * its anchor lies. Sizes and the outline come from PopoverGeometry; the view adds the mapping of
 * the anchor into its own coordinates. Popover creates it through the factory, places it, asks it
 * for a path and hands that path back for painting.
 */
#include "widgets/PopoverBackgroundView.h"

#include "widgets/PopoverGeometry.h"

#include <QPainter>

PopoverBackgroundView::PopoverBackgroundView(const QRectF &frame, RectEdge popoverEdge,
                                             const QRectF &originScreenRect, QWidget *parent)
    : QWidget(parent), m_popoverEdge(popoverEdge), m_screenOriginRect(originScreenRect),
      m_fillColor(palette().color(QPalette::Window))
{
    // Rounds outward, so a fractional size is not cut off: a width of 200.4 from x = 0 becomes
    // 201.
    setGeometry(frame.toAlignedRect());
    setAutoFillBackground(false);
}

QSizeF PopoverBackgroundView::sizeForBackgroundViewWithContentSize(const QSizeF &contentSize,
                                                                   RectEdge popoverEdge)
{
    return PopoverGeometry::sizeForBackgroundViewWithContentSize(contentSize, popoverEdge);
}

QRectF PopoverBackgroundView::contentViewFrameForBackgroundFrame(const QRectF &backgroundFrame,
                                                                 RectEdge popoverEdge)
{
    return PopoverGeometry::contentViewFrameForBackgroundFrame(backgroundFrame, popoverEdge);
}

std::unique_ptr<PopoverBackgroundView>
PopoverBackgroundView::backgroundViewForContentSize(const QSizeF &contentSize, RectEdge popoverEdge,
                                                    const QRectF &originScreenRect)
{
    const QRectF frame(QPointF(0, 0),
                       sizeForBackgroundViewWithContentSize(contentSize, popoverEdge));
    return std::make_unique<PopoverBackgroundView>(frame, popoverEdge, originScreenRect);
}

RectEdge PopoverBackgroundView::arrowEdgeForPopoverEdge(RectEdge edge) const
{
    return PopoverGeometry::arrowEdgeForPopoverEdge(edge);
}

QPainterPath PopoverBackgroundView::newPopoverPathForEdge(RectEdge edge, const QRectF &frame) const
{
    const QWidget *host = window();
    // The anchor is kept in host coordinates, so the view must be in its final place first. With
    // the view at (100, 50) in the window and the anchor at (120, 30), the origin is (-100, -50) +
    // (120, 30) = (20, -20).
    const QPointF origin =
        host == this ? m_screenOriginRect.topLeft()
                     : QPointF(mapFrom(host, QPoint(0, 0))) + m_screenOriginRect.topLeft();
    return PopoverGeometry::popoverPath(edge, frame, QRectF(origin, m_screenOriginRect.size()));
}

void PopoverBackgroundView::setClippingPath(const QPainterPath &path)
{
    m_clippingPath = path;
    update();
}

void PopoverBackgroundView::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Until a path is set, the view paints no outline.
    if (m_clippingPath.isEmpty())
        return;
    // Always the window colour of the palette in force, whatever fillColor holds.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Replaces the pixels beneath instead of blending with them, which matters if the colour is
    // translucent.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    QPainterPath path = m_clippingPath;
    path.setFillRule(Qt::OddEvenFill);
    painter.fillPath(path, palette().color(QPalette::Window));
}
