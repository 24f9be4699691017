/*
 * Fills the widget with a top-to-bottom gradient between two colours and draws a noise texture
 * over it. The setters store their value and schedule a repaint, and paintEvent reads the stored
 * values each time.
 */
#include "widgets/NoiseGradientView.h"

#include "platform/gui/NoiseTexture.h"

#include <QLinearGradient>
#include <QPainter>

NoiseGradientView::NoiseGradientView(QWidget *parent) : QWidget(parent)
{
    // Tells Qt not to erase the background first, which holds only while both gradient colours are
    // opaque.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void NoiseGradientView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void NoiseGradientView::setAlternateBackgroundColor(const QColor &color)
{
    m_alternateBackgroundColor = color;
    update();
}

void NoiseGradientView::setNoiseBlendMode(int mode)
{
    m_noiseBlendMode = mode;
    update();
}

void NoiseGradientView::setNoiseOpacity(qreal opacity)
{
    m_noiseOpacity = opacity;
    update();
}

void NoiseGradientView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    const QRectF bounds = rect();
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
    gradient.setColorAt(0.0, m_backgroundColor);
    gradient.setColorAt(1.0, m_alternateBackgroundColor);
    painter.fillRect(bounds, gradient);
    // Set after the fill so that only the noise is multiplied into the gradient.
    if (m_noiseBlendMode == MultiplyBlend)
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    NoiseTexture::draw(painter, bounds, m_noiseOpacity);
}
