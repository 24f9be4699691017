/*
 * Paints a path into a transparent image and softens it with repeated box blurs, which together
 * come close to a Gaussian. Drawing goes through rendering, which goes through the blur, and
 * nothing is cached, so each draw pays for the whole chain.
 */
#include "platform/gui/SoftShadow.h"

#include <QPainter>

#include <vector>

namespace {

// One box blur pass along rows (`horizontal`) or columns.
void boxPass(QImage &image, int radius, bool horizontal)
{
    const int width = image.width();
    const int height = image.height();
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    const int span = 2 * radius + 1;
    // Holds the line's original pixels, because the sliding window still subtracts values that the
    // loop has already overwritten in the image.
    std::vector<QRgb> source(static_cast<size_t>(length));
    for (int line = 0; line < lines; ++line) {
        const auto pixel = [&](int i) -> QRgb & {
            return horizontal ? reinterpret_cast<QRgb *>(image.scanLine(line))[i]
                              : reinterpret_cast<QRgb *>(image.scanLine(i))[line];
        };
        for (int i = 0; i < length; ++i)
            source[size_t(i)] = pixel(i);
        int sums[4] = {0, 0, 0, 0};
        const auto add = [&](int i, int sign) {
            if (i < 0 || i >= length)
                return;
            const QRgb p = source[size_t(i)];
            sums[0] += sign * qAlpha(p);
            sums[1] += sign * qRed(p);
            sums[2] += sign * qGreen(p);
            sums[3] += sign * qBlue(p);
        };
        // Fills the window one pixel short; the loop adds the missing right-hand one before it
        // writes.
        for (int i = -radius; i < radius; ++i)
            add(i, 1);
        for (int i = 0; i < length; ++i) {
            add(i + radius, 1);
            // The divisor stays the full span at the edges, so pixels outside count as
            // transparent. With radius 1, alphas 0, 255, 0 become 85, 85, 85.
            pixel(i) = qRgba(sums[1] / span, sums[2] / span, sums[3] / span, sums[0] / span);
            add(i - radius, -1);
        }
    }
}

} // namespace

void SoftShadow::blur(QImage &image, int boxRadius)
{
    if (boxRadius <= 0 || image.isNull())
        return;
    // The passes read each pixel as one 32-bit value, and premultiplied colours can be averaged
    // without transparent pixels tinting the result.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(image, boxRadius, true);
        boxPass(image, boxRadius, false);
    }
}

QImage SoftShadow::render(const QPainterPath &path, const QSize &size, const QColor &color,
                          qreal blurRadius)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, color);
    }
    // A blur radius of 10 gives boxes of radius 5; the minimum of 1 keeps a slight blur even for
    // 0.
    blur(image, qMax(1, qRound(blurRadius / 2)));
    return image;
}

void SoftShadow::draw(QPainter &painter, const QPainterPath &path, const QSize &size,
                      const QColor &color, qreal blurRadius, const QPointF &offset)
{
    painter.drawImage(offset, render(path, size, color, blurRadius));
}
