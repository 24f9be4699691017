#include "platform/Clock.h"

#include <atomic>

namespace {
std::atomic<const Clock *> installed{nullptr};
}

const Clock &Clock::current()
{
    static const SystemClock system;
    const Clock *clock = installed.load();
    return clock ? *clock : system;
}

void Clock::setCurrent(const Clock *clock)
{
    installed.store(clock);
}
