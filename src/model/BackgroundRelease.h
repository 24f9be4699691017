#pragma once

#include <QList>
#include <QThreadPool>

#include <utility>

// Lets a worker free what a large delete took out of the store: the main thread would spend a
// noticeable while freeing a hundred thousand records, which nothing there reads any more.
// Records hold only texts and lists whose sharing is safe across threads.
namespace BackgroundRelease {

// Below this many the main thread frees them at once: handing them over would cost more.
constexpr qsizetype WorthAWorker = 512;

// The one thread that frees, in turn, what it is given. Freeing is never urgent: the thread
// runs only while no other wants the processor, so that on a busy machine it takes no time from
// the window (each record freed writes to its pages, which after a save is a page fault each).
QThreadPool &pool();

template <typename T> void release(QList<T> &&released)
{
    if (released.size() < WorthAWorker)
        return;
    pool().start([held = std::move(released)]() mutable { held.clear(); });
}

} // namespace BackgroundRelease
