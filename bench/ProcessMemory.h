#pragma once

#include <QtGlobal>

// The resident memory of this process, from /proc/self/status (Linux).
class ProcessMemory
{
public:
    // Current resident set size in bytes, or -1 when it can't be read.
    static qint64 resident();
    // Highest resident set size in bytes since the start or the last resetPeak(), or -1.
    static qint64 peak();
    // Starts a new peak at the current resident size; false when the kernel refuses.
    static bool resetPeak();
};
