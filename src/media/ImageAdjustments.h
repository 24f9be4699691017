#pragma once

#include <QImage>

// Brightness, contrast and saturation applied to a picture, as the Adjust panel sets them.
struct ImageAdjustments
{
    // Added to each channel, -1 to 1 of full scale.
    double brightness = 0.0;
    // Factors about mid grey and about the pixel's own grey; 1 leaves the picture alone.
    double contrast = 1.0;
    double saturation = 1.0;

    bool isIdentity() const { return brightness == 0.0 && contrast == 1.0 && saturation == 1.0; }
    bool operator==(const ImageAdjustments &) const = default;

    // A new picture; the source itself when nothing is adjusted. Any thread.
    QImage applied(const QImage &image) const;
};
