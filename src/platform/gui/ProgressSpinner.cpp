/*
 * Turns a step counter into a ring of fading spokes: each timer tick advances the step and asks
 * for a repaint, and painting derives a spoke's opacity from how far it lies behind that step. The
 * timer starts on show and stops on hide, so a hidden spinner causes no wakeups.
 */
#include "platform/gui/ProgressSpinner.h"

#include <QPainter>

namespace {
constexpr int SpokeCount = 12;
}

ProgressSpinner::ProgressSpinner(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % SpokeCount;
        update();
    });
}

void ProgressSpinner::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ProgressSpinner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_timer.start();
}

void ProgressSpinner::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timer.stop();
}

void ProgressSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    const qreal inner = side * 0.22;
    const qreal outer = side * 0.46;
    QPen pen(m_color, qMax<qreal>(2.0, side * 0.08), Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i < SpokeCount; ++i) {
        // The spoke at the current step is brightest; the ones behind it fade out.
        const int age = (m_step - i + SpokeCount) % SpokeCount;
        QColor color = m_color;
        // Age 0 keeps the full alpha and age 11 a fifth of it (1.0 - 0.8 * 11 / 11 = 0.2), so no
        // spoke vanishes. At step 3, spoke 5 has age (3 - 5 + 12) % 12 = 10.
        color.setAlphaF(m_color.alphaF() * (1.0 - 0.8 * age / (SpokeCount - 1)));
        pen.setColor(color);
        painter.setPen(pen);
        painter.save();
        painter.rotate(360.0 * i / SpokeCount);
        painter.drawLine(QPointF(0, -inner), QPointF(0, -outer));
        painter.restore();
    }
}
