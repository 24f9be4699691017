/*
 * Strokes a half-transparent outline in the palette's highlight colour along a path set from
 * outside, on a child widget that lets mouse events through to what lies beneath. Setting a path
 * schedules the repaint that draws it.
 */
#include "widgets/ZPWPopoverClippingView.h"

#include "widgets/ZPWPopoverGeometry.h"

#include <QPainter>

ZPWPopoverClippingView::ZPWPopoverClippingView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void ZPWPopoverClippingView::setClippingPath(const QPainterPath &path)
{
    m_clippingPath = path;
    update();
}

QColor ZPWPopoverClippingView::frameColor() const
{
    QColor color = palette().color(QPalette::Highlight);
    color.setAlphaF(0.5);
    return color;
}

void ZPWPopoverClippingView::paintEvent(QPaintEvent *)
{
    if (m_clippingPath.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawFrame(painter);
}

void ZPWPopoverClippingView::drawFrame(QPainter &painter) const
{
    painter.save();
    painter.setPen(QPen(frameColor(), ZPWPopoverGeometry::outlineWidth));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the path, so half of the outline's width falls on each side of it.
    painter.drawPath(m_clippingPath);
    painter.restore();
}
