/*
 * Strokes the path it was last given in a translucent highlight colour, and paints nothing while
 * that path is empty. Setting a path schedules the repaint, which reads the colour from the
 * palette afresh.
 */
#include "widgets/PopoverClippingView.h"

#include "widgets/PopoverGeometry.h"

#include <QPainter>

PopoverClippingView::PopoverClippingView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void PopoverClippingView::setClippingPath(const QPainterPath &path)
{
    m_clippingPath = path;
    update();
}

QColor PopoverClippingView::frameColor() const
{
    QColor color = palette().color(QPalette::Highlight);
    color.setAlphaF(0.5);
    return color;
}

void PopoverClippingView::paintEvent(QPaintEvent *)
{
    if (m_clippingPath.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawFrame(painter);
}

void PopoverClippingView::drawFrame(QPainter &painter) const
{
    painter.save();
    // The pen is centred on the path, so half its width of 1.5, 0.75, falls outside the outline.
    painter.setPen(QPen(frameColor(), PopoverGeometry::outlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(m_clippingPath);
    painter.restore();
}
