/*
 * Keeps one process-wide clock pointer, where null means the system clock.
 */
#include "platform/Clock.h"

#include <atomic>

namespace {
std::atomic<const Clock *> installedClock{nullptr};
}

const Clock &Clock::current()
{
    static const SystemClock system;
    const Clock *clock = installedClock.load();
    return clock ? *clock : system;
}

void Clock::setCurrent(const Clock *clock)
{
    // Only the address is kept, so the clock must outlive its installation.
    installedClock.store(clock);
}
