#pragma once

#include "model/MonthlyValues.h"

#include <QList>
#include <QThreadPool>

#include <algorithm>
#include <memory>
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

// Counts the records freed and has the heap sort what they left every so many. The heap is one
// for every thread: the small blocks of a hundred thousand records freed at once would wait
// unsorted until the window's next large allocation, which would sort them all while the window
// waits.
class Portions
{
public:
    static constexpr qsizetype Records = 1000;

    Portions() = default;
    Portions(const Portions &) = delete;
    Portions &operator=(const Portions &) = delete;
    ~Portions() { sortFreed(); }

    void freed(qsizetype records);

private:
    static void sortFreed();
    qsizetype m_unsorted = 0;
};

// The lists a record holds are freed in portions before it, while nothing else holds it.
void freeParts(std::shared_ptr<MonthlyValues> &values, Portions &portions);
template <typename T> void freeParts(T &, Portions &) {}

// Empties `list`, freeing its elements a portion at a time from its end. A list shared with
// another holder is only let go of: the last holder frees it.
template <typename T> void freeInPortions(QList<T> &list, Portions &portions)
{
    if (!list.isDetached()) {
        list = QList<T>();
        return;
    }
    while (!list.isEmpty()) {
        const qsizetype count = std::min(list.size(), Portions::Records);
        for (qsizetype i = list.size() - count; i < list.size(); ++i)
            freeParts(list[i], portions);
        list.remove(list.size() - count, count);
        portions.freed(count);
    }
    list = QList<T>();
}

template <typename T> void release(QList<T> &&released)
{
    if (released.size() < WorthAWorker)
        return;
    pool().start([held = std::move(released)]() mutable {
        Portions portions;
        freeInPortions(held, portions);
    });
}

} // namespace BackgroundRelease
