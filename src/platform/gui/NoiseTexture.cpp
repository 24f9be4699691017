/*
 * Builds one tile of random grey once, on first use, and repeats it over rectangles.
 */
#include "platform/gui/NoiseTexture.h"

#include <QPainter>
#include <QRandomGenerator>

const QImage &NoiseTexture::tile()
{
    static const QImage image = [] {
        QImage noise(128, 128, QImage::Format_ARGB32_Premultiplied);
        // The fixed seed makes the grain the same each time.
        QRandomGenerator generator(0x5eed);
        for (int y = 0; y < noise.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(noise.scanLine(y));
            for (int x = 0; x < noise.width(); ++x) {
                const int grey = int(generator.bounded(256));
                line[x] = qPremultiply(qRgba(grey, grey, grey, 255));
            }
        }
        return noise;
    }();
    return image;
}

void NoiseTexture::draw(QPainter &painter, const QRectF &rect, qreal opacity)
{
    if (opacity <= 0)
        return;
    painter.save();
    // Scales the painter's own opacity: 0.5 there and 0.4 here give 0.2.
    painter.setOpacity(painter.opacity() * qMin<qreal>(opacity, 1.0));
    // The offset ties the grain to the painter's origin, so adjoining rectangles match up.
    painter.drawTiledPixmap(rect, QPixmap::fromImage(tile()), rect.topLeft());
    painter.restore();
}
