#include "ProcessMemory.h"

#include <cstdio>
#include <cstring>

namespace {

// Reads one "Name:   1234 kB" line; the file reports a size of 0, so it is read with stdio
// rather than through QFile's size-driven reading.
qint64 statusField(const char *name)
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    qint64 result = -1;
    char line[256];
    const std::size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, status)) {
        long long kilobytes = 0;
        if (std::strncmp(line, name, length) == 0 &&
            std::sscanf(line + length, "%lld", &kilobytes) == 1) {
            result = qint64(kilobytes) * 1024;
            break;
        }
    }
    std::fclose(status);
    return result;
}

} // namespace

qint64 ProcessMemory::resident()
{
    return statusField("VmRSS:");
}

qint64 ProcessMemory::peak()
{
    return statusField("VmHWM:");
}

bool ProcessMemory::resetPeak()
{
    std::FILE *clearRefs = std::fopen("/proc/self/clear_refs", "w");
    if (!clearRefs)
        return false;
    // "5" resets the peak resident size to the current one (Linux 4.0 and later).
    const bool written = std::fputs("5", clearRefs) >= 0;
    return std::fclose(clearRefs) == 0 && written;
}
