/*
 * Paints a rounded box from two colour pairs and an icon, leaving mouse and key handling to
 * QAbstractButton. The setters store their values and ask for a repaint; paintEvent then combines
 * them with the button's down, focus and enabled state, so nothing about the look is cached
 * between paints.
 */
#include "app/GradientButton.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

GradientButton::GradientButton(QWidget *parent)
    : QAbstractButton(parent), m_top(Qt::lightGray), m_bottom(Qt::gray), m_highlightedTop(Qt::gray),
      m_highlightedBottom(Qt::lightGray)
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void GradientButton::setGradient(const QColor &top, const QColor &bottom)
{
    m_top = top;
    m_bottom = bottom;
    update();
}

void GradientButton::setHighlightedGradient(const QColor &top, const QColor &bottom)
{
    m_highlightedTop = top;
    m_highlightedBottom = bottom;
    update();
}

void GradientButton::setImage(const QIcon &image)
{
    m_image = image;
    update();
}

QSize GradientButton::sizeHint() const
{
    return QSize(36, 36);
}

void GradientButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side centres a one-pixel outline on the pixels: at 36 x 36 the box
    // runs from 0.5 to 35.5 and the stroke is not cut off at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool held = isDown();
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, held ? m_highlightedTop : m_top);
    gradient.setColorAt(1, held ? m_highlightedBottom : m_bottom);
    QPainterPath outline;
    outline.addRoundedRect(box, 6, 6);
    painter.fillPath(outline, gradient);
    painter.setPen(QPen(QColor(120, 120, 120), hasFocus() ? 2 : 1));
    painter.drawPath(outline);
    if (!m_image.isNull()) {
        // The shorter side decides, so the image stays inside a stretched button: 36 x 36 gives
        // 22.32, rounded to 22.
        const int side = qRound(qMin(width(), height()) * 0.62);
        QRect imageRect(0, 0, side, side);
        imageRect.moveCenter(rect().center());
        m_image.paint(&painter, imageRect, Qt::AlignCenter,
                      isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
}
