/*
 * Draws one image centred in the widget and passes each mouse press straight to the delegate,
 * without waiting for the release.
 */
#include "widgets/ClickableImageView.h"

#include <QMouseEvent>
#include <QPainter>

ClickableImageView::ClickableImageView(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void ClickableImageView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void ClickableImageView::mousePressEvent(QMouseEvent *event)
{
    // Double clicks arrive here as well (as a second press), and are reported again.
    event->accept();
    if (ClickableImageViewListener *receiver = delegate())
        receiver->imageViewMouseClicked(this);
}

void ClickableImageView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Large images shrink to fit but small ones are never enlarged: in a 100 × 100 view, 400 × 200
    // becomes 100 × 50, while 40 × 20 keeps its size.
    QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    if (m_image.width() <= width() && m_image.height() <= height())
        fitted = m_image.size();
    QRect target(QPoint(), fitted);
    target.moveCenter(rect().center());
    painter.drawImage(target, m_image);
}
