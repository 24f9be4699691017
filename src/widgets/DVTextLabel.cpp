/*
 * Paints a background and an optional border beneath a label's ordinary text, taking KSTextField's
 * default colours at the first paint if none were set.
 */
#include "widgets/DVTextLabel.h"

#include "widgets/KSTextField.h"

#include <QPainter>

DVTextLabel::DVTextLabel(QWidget *parent) : QLabel(parent)
{
    setContentsMargins(5, 0, 0, 0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void DVTextLabel::setDVBorder(const QColor &color)
{
    m_border = color;
    update();
}

void DVTextLabel::setDVBackground(const QColor &color)
{
    m_background = color;
    update();
}

void DVTextLabel::setUseBorder(bool useBorder)
{
    m_useBorder = useBorder;
    update();
}

void DVTextLabel::paintEvent(QPaintEvent *event)
{
    if (!m_border.isValid())
        m_border = KSTextField::defaultBorderColor();
    if (!m_background.isValid())
        m_background = KSTextField::defaultBackgroundColor();
    {
        // The inner scope ends this painter before QLabel opens its own on the same widget.
        QPainter painter(this);
        const QRectF box = rect();
        painter.fillRect(box, m_background);
        if (m_useBorder) {
            painter.setPen(QPen(m_border, 1.0));
            // Half a pixel inwards keeps the 1-wide line wholly inside the widget.
            painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }
    QLabel::paintEvent(event);
}
