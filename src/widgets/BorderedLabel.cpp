/*
 * Paints a flat box across the whole widget and then lets QLabel draw its text on top of it.
 */
#include "widgets/BorderedLabel.h"

#include "widgets/BoxedTextField.h"

#include <QPainter>

BorderedLabel::BorderedLabel(QWidget *parent) : QLabel(parent)
{
    setContentsMargins(5, 0, 0, 0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void BorderedLabel::setDVBorder(const QColor &color)
{
    m_border = color;
    update();
}

void BorderedLabel::setDVBackground(const QColor &color)
{
    m_background = color;
    update();
}

void BorderedLabel::setUseBorder(bool useBorder)
{
    m_useBorder = useBorder;
    update();
}

void BorderedLabel::paintEvent(QPaintEvent *event)
{
    if (!m_border.isValid())
        m_border = BoxedTextField::defaultBorderColor();
    if (!m_background.isValid())
        m_background = BoxedTextField::defaultBackgroundColor();
    {
        // The inner block ends this painter before QLabel::paintEvent opens its own, since a
        // widget can have only one active painter.
        QPainter painter(this);
        const QRectF box = rect();
        painter.fillRect(box, m_background);
        if (m_useBorder) {
            painter.setPen(QPen(m_border, 1.0));
            // The half-pixel inset centres the 1-pixel pen on the outermost pixels, so no side is
            // clipped.
            painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }
    QLabel::paintEvent(event);
}
