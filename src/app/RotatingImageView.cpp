/*
 * Paints an icon turned about the middle of the widget. The setters only store their value and ask
 * for a repaint, so several changes between two frames cost one painting.
 */
#include "app/RotatingImageView.h"

#include <QPainter>
#include <QtMath>

RotatingImageView::RotatingImageView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void RotatingImageView::setImage(const QIcon &image)
{
    m_image = image;
    update();
}

void RotatingImageView::setRotation(qreal radians)
{
    m_rotation = radians;
    update();
}

QSize RotatingImageView::sizeHint() const
{
    return QSize(96, 96);
}

void RotatingImageView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    // The transforms apply to the image in reverse order: its centre moves to the origin, it turns
    // there and moves back. Without the shifts it would swing about the top left corner.
    painter.translate(centre);
    painter.rotate(qRadiansToDegrees(m_rotation));
    painter.translate(-centre);
    m_image.paint(&painter, rect(), Qt::AlignCenter);
}
