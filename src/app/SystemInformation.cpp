/*
 * Collects a snapshot of the system, memory and screen for a report. Values the system does not
 * supply stay empty optionals rather than zeros.
 */
#include "app/SystemInformation.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>

#include <cmath>

#include <unistd.h>

namespace {

// Widening before multiplying avoids overflow where long has 32 bits: 4194304 pages of 4096 bytes
// make 17179869184.
std::optional<qint64> physicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return std::nullopt;
    return qint64(pages) * qint64(pageSize);
}

} // namespace

SystemInformation SystemInformation::current(const QScreen *screen)
{
    SystemInformation info;
    info.osName = QSysInfo::prettyProductName();
    info.kernel = QStringLiteral("%1 %2 (%3)")
                      .arg(QSysInfo::kernelType(), QSysInfo::kernelVersion(),
                           QSysInfo::currentCpuArchitecture());
    info.memoryBytes = physicalMemory();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        Screen shown;
        const double scale = screen->devicePixelRatio();
        // size() is in logical pixels: 1920 by 1080 at scale 2 becomes 3840 by 2160.
        shown.pixelSize = screen->size() * scale;
        shown.dotsPerInch = qRound(screen->physicalDotsPerInch());
        shown.scale = scale;
        const QSizeF millimetres = screen->physicalSize();
        if (millimetres.width() > 0 && millimetres.height() > 0) {
            // Millimetres to inches: 597 by 336 has a diagonal of about 685, which gives roughly
            // 27.0.
            shown.diagonalInches = std::hypot(millimetres.width(), millimetres.height()) / 25.4;
        }
        info.screen = shown;
    }
    return info;
}
