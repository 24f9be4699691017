#pragma once

#include <QSize>
#include <QString>

#include <optional>

class QScreen;

// What an issue report tells about the machine it was written on.
class SystemInformation
{
public:
    struct Screen
    {
        QSize pixelSize;
        // Diagonal of the visible area; nothing when the screen does not tell its size.
        std::optional<double> diagonalInches;
        int dotsPerInch = 0;
        double scale = 1.0;
    };

    // The running system, with `screen` (or the primary screen when null) as the screen.
    static SystemInformation current(const QScreen *screen = nullptr);

    QString osName;
    QString kernel;
    std::optional<qint64> memoryBytes;
    std::optional<Screen> screen;
};
