/*
 * Paints a popover's background as one filled outline. The measurements and the path come from
 * ZPWPopoverGeometry, while this widget supplies the anchor in its own coordinates.
 * newPopoverPathForEdge returns a path without storing it, so nothing is filled until
 * setClippingPath receives one.
 */
#include "widgets/ZPWPopoverBackgroundView.h"

#include "widgets/ZPWPopoverGeometry.h"

#include <QPainter>

ZPWPopoverBackgroundView::ZPWPopoverBackgroundView(const QRectF &frame, ZPWRectEdge popoverEdge,
                                                   const QRectF &originScreenRect, QWidget *parent)
    : QWidget(parent), m_popoverEdge(popoverEdge), m_screenOriginRect(originScreenRect),
      m_fillColor(palette().color(QPalette::Window))
{
    // Rounds outwards to whole pixels, so the widget is never smaller than the frame asked for.
    setGeometry(frame.toAlignedRect());
    setAutoFillBackground(false);
}

QSizeF ZPWPopoverBackgroundView::sizeForBackgroundViewWithContentSize(const QSizeF &contentSize,
                                                                      ZPWRectEdge popoverEdge)
{
    return ZPWPopoverGeometry::sizeForBackgroundViewWithContentSize(contentSize, popoverEdge);
}

QRectF ZPWPopoverBackgroundView::contentViewFrameForBackgroundFrame(const QRectF &backgroundFrame,
                                                                    ZPWRectEdge popoverEdge)
{
    return ZPWPopoverGeometry::contentViewFrameForBackgroundFrame(backgroundFrame, popoverEdge);
}

std::unique_ptr<ZPWPopoverBackgroundView> ZPWPopoverBackgroundView::backgroundViewForContentSize(
    const QSizeF &contentSize, ZPWRectEdge popoverEdge, const QRectF &originScreenRect)
{
    // Only the size is settled here; the view starts at 0, 0 without a parent, and the caller owns
    // it.
    const QRectF frame(QPointF(0, 0),
                       sizeForBackgroundViewWithContentSize(contentSize, popoverEdge));
    return std::make_unique<ZPWPopoverBackgroundView>(frame, popoverEdge, originScreenRect);
}

ZPWRectEdge ZPWPopoverBackgroundView::arrowEdgeForPopoverEdge(ZPWRectEdge edge) const
{
    return ZPWPopoverGeometry::arrowEdgeForPopoverEdge(edge);
}

QPainterPath ZPWPopoverBackgroundView::newPopoverPathForEdge(ZPWRectEdge edge,
                                                             const QRectF &frame) const
{
    const QWidget *host = window();
    // The anchor is in window coordinates and the path in the view's: with the view at (20, 30),
    // an anchor at (50, 10) becomes (30, -20). A view that is its own window needs no shift.
    const QPointF origin =
        host == this ? m_screenOriginRect.topLeft()
                     : QPointF(mapFrom(host, QPoint(0, 0))) + m_screenOriginRect.topLeft();
    return ZPWPopoverGeometry::popoverPath(edge, frame, QRectF(origin, m_screenOriginRect.size()));
}

void ZPWPopoverBackgroundView::setClippingPath(const QPainterPath &path)
{
    m_clippingPath = path;
    update();
}

void ZPWPopoverBackgroundView::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_clippingPath.isEmpty())
        return;
    // Always the window colour of the palette in force, whatever fillColor holds.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Source replaces the pixels below, alpha included, instead of blending with them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    QPainterPath path = m_clippingPath;
    // Areas the outline encloses twice stay unfilled; the rule is set on a copy, leaving the
    // stored path as given.
    path.setFillRule(Qt::OddEvenFill);
    painter.fillPath(path, palette().color(QPalette::Window));
}
