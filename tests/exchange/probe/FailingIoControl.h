#pragma once

// What a probe asks of the FailingIO library when it is loaded (LD_PRELOAD); without it,
// nothing.

#include <QTextStream>

#include <cstddef>

#include <dlfcn.h>

namespace FailingIoControl {

// Calls are counted, and failed as the environment says, from here on.
inline void arm()
{
    if (auto armed = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "failingIoArm")))
        armed();
}

// Nothing fails any more until the next arm().
inline void disarm()
{
    if (auto disarmed = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "failingIoDisarm")))
        disarmed();
}

// The calls counted since arm(), on stderr, where the tests read them.
inline void printCounts()
{
    if (auto counts =
            reinterpret_cast<void (*)(char *, size_t)>(dlsym(RTLD_DEFAULT, "failingIoCounts"))) {
        char text[128];
        counts(text, sizeof text);
        QTextStream(stderr) << text << "\n";
    }
}

} // namespace FailingIoControl
