/*
 * Brightness and contrast are looked up in a table, then saturation is worked out per pixel from
 * the looked-up values.
 */
#include "media/ImageAdjustments.h"

#include <QColor>

#include <algorithm>
#include <array>

QImage ImageAdjustments::applied(const QImage &image) const
{
    if (isIdentity() || image.isNull())
        return image;
    // One table a channel for brightness and contrast; saturation mixes with the pixel's grey.
    std::array<double, 256> levels{};
    // Entries may leave 0 to 1: at contrast 2, v = 255 gives 1.5. They are clamped only after
    // saturation, in channel().
    for (int v = 0; v < 256; ++v)
        levels[v] = (v / 255.0 - 0.5) * contrast + 0.5 + brightness;
    QImage result = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                  : QImage::Format_RGB32);
    const auto channel = [](double value) { return std::clamp(int(value * 255.0 + 0.5), 0, 255); };
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = line[x];
            const double r = levels[qRed(pixel)], g = levels[qGreen(pixel)],
                         b = levels[qBlue(pixel)];
            // Saturation 0 leaves this grey in all three channels: pure red, unadjusted otherwise,
            // becomes 0.299 * 255, stored as 76. Saturation above 1 pushes the channels further
            // away from it.
            const double grey = 0.299 * r + 0.587 * g + 0.114 * b;
            line[x] = qRgba(channel(grey + (r - grey) * saturation),
                            channel(grey + (g - grey) * saturation),
                            channel(grey + (b - grey) * saturation), qAlpha(pixel));
        }
    }
    return result;
}
