/*
 * Paints a flat dark fill and adds a weakened grain texture over it. The grain is scaled into a
 * pixmap ahead of painting, in the constructor and again in setNoiseAlpha, so a repaint just tiles
 * the ready result. A background image name hands painting to the base class instead.
 */
#include "dashboard/DashboardSidebarView.h"

#include "platform/gui/NoiseTexture.h"

#include <QPaintEvent>
#include <QPainter>

DashboardSidebarView::DashboardSidebarView(QWidget *parent) : ColoredView(parent)
{
    setBackgroundColor(QColor::fromRgbF(40 / 255.0, 40 / 255.0, 40 / 255.0, 1.0));
    makeNoise();
}

void DashboardSidebarView::setNoiseAlpha(double noiseAlpha)
{
    m_noiseAlpha = noiseAlpha;
    makeNoise();
    update();
}

void DashboardSidebarView::makeNoise()
{
    // A null pixmap stands for no grain: drawBackground stops after the fill when it finds one.
    if (m_noiseAlpha <= 0) {
        m_noise = QPixmap();
        return;
    }
    QImage noise = NoiseTexture::tile().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const double fraction = qMin(m_noiseAlpha, 1.0);
    for (int y = 0; y < noise.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x) {
            const QRgb p = line[x];
            const auto scaled = [fraction](int value) { return qRound(value * fraction); };
            // All four channels shrink by the same fraction, so colour stays within alpha as
            // premultiplied pixels require. At 0.06 a channel of 200 becomes 12, and one of 8 or
            // less rounds to 0.
            line[x] =
                qRgba(scaled(qRed(p)), scaled(qGreen(p)), scaled(qBlue(p)), scaled(qAlpha(p)));
        }
    }
    m_noise = QPixmap::fromImage(noise);
}

void DashboardSidebarView::paintEvent(QPaintEvent *event)
{
    if (!backgroundImageName().isEmpty()) {
        ColoredView::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawBackground(painter, event->rect());
}

void DashboardSidebarView::drawBackground(QPainter &painter, const QRect &rect) const
{
    painter.fillRect(rect, backgroundColor());
    if (m_noise.isNull())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    // The grain is tiled from the view's origin, so a partial repaint matches its neighbours.
    const QRect covered = rect.intersected(this->rect());
    painter.drawTiledPixmap(covered, m_noise, covered.topLeft());
    painter.restore();
}
