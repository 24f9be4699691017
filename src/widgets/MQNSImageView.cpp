/*
 * Paints an image centred in the widget, shrunk to fit when too large but never enlarged, and
 * passes each mouse press to the delegate if there is one.
 */
#include "widgets/MQNSImageView.h"

#include <QMouseEvent>
#include <QPainter>

MQNSImageView::MQNSImageView(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void MQNSImageView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void MQNSImageView::mousePressEvent(QMouseEvent *event)
{
    // Double clicks arrive here as well (as a second press), and are reported again.
    event->accept();
    if (MQNSImageViewDelegate *receiver = delegate())
        receiver->imageViewMouseClicked(this);
}

void MQNSImageView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    // An image that already fits keeps its own size: in a 200x100 widget, 50x40 stays 50x40 while
    // 400x100 becomes 200x50.
    if (m_image.width() <= width() && m_image.height() <= height())
        fitted = m_image.size();
    QRect target(QPoint(), fitted);
    target.moveCenter(rect().center());
    painter.drawImage(target, m_image);
}
