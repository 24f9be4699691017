/*
 * Checks how a list is cut into consecutive ranges and how walkParts hands them to two callbacks.
 * Walking may happen on several threads at once, while gathering must follow index order on the
 * caller's thread. The counters and flags are read straight after walkParts, so it must return
 * only when everything is done.
 */
#include "model/WalkInParts.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace {

TEST(WalkInParts, EveryPartIsWalkedOnceAndGatheredInOrderOnTheCallingThread)
{
    // From one part, walked where it is called, to more parts than threads, some of which
    // take longer than the rest, so that parts are done out of order.
    for (const qsizetype count : {0, 5, 1000, 100000}) {
        const std::vector<PartRange> parts = partsOf(count, 100, 32);
        // Sized once and never grown, since atomics can be neither copied nor moved.
        std::vector<std::atomic<int>> walks(parts.size());
        std::vector<std::size_t> gathered;
        bool gatheredElsewhere = false;
        bool gatheredUnwalked = false;
        QThread *caller = QThread::currentThread();
        walkParts(
            parts,
            [&](std::size_t index, const PartRange &part) {
                if (index % 3 == 0)
                    QThread::usleep(200);
                EXPECT_EQ(part.begin, parts[index].begin);
                ++walks[index];
            },
            [&](std::size_t index) {
                gatheredElsewhere |= QThread::currentThread() != caller;
                // Plain flags and an unlocked vector suffice only because gathering stays on the
                // calling thread.
                gatheredUnwalked |= walks[index] != 1;
                gathered.push_back(index);
            });
        for (const auto &walk : walks)
            EXPECT_EQ(walk, 1) << count;
        ASSERT_EQ(gathered.size(), parts.size()) << count;
        for (std::size_t i = 0; i < gathered.size(); ++i)
            EXPECT_EQ(gathered[i], i) << count;
        EXPECT_FALSE(gatheredElsewhere) << count;
        EXPECT_FALSE(gatheredUnwalked) << count;
    }
}

TEST(WalkInParts, PartsCoverTheListInOrder)
{
    for (const int mostParts : {1, 4, 8}) {
        // Neither 4 nor 8 divides 100001: one item is left over (8 * 12500 + 1) and must still
        // land in a part.
        const std::vector<PartRange> parts = partsOf(100001, 1000, mostParts);
        ASSERT_EQ(parts.size(), std::size_t(mostParts));
        qsizetype next = 0;
        for (const PartRange &part : parts) {
            EXPECT_EQ(part.begin, next);
            EXPECT_GT(part.end, part.begin);
            next = part.end;
        }
        EXPECT_EQ(next, 100001);
    }
    EXPECT_TRUE(partsOf(0, 1000).empty());
    // 5000 items don't fill 8192, so one part results though 8 are allowed.
    EXPECT_EQ(partsOf(5000, 8192, 8).size(), 1u);
}

} // namespace
