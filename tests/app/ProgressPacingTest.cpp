#include "app/ProgressPacing.h"

#include <gtest/gtest.h>

namespace {
constexpr qint64 Ms = 1'000'000;
constexpr qint64 Total = 1000;
} // namespace

TEST(ProgressPacingTest, SendsOnlyNewStepsAndNoMoreOftenThanTheInterval)
{
    struct Report
    {
        qint64 done;
        qint64 atMs;
        bool sent;
    };
    // One pacing through a whole read, in order.
    const Report reads[] = {
        {0, 0, true},       // the first report goes at once
        {4, 10, false},     // still the first step
        {5, 11, false},     // a new step, but too soon after the last
        {5, 29, false},     // still too soon
        {5, 30, true},      // a new step once the interval has passed
        {6, 35, false},     // the same step
        {10, 40, false},    // a new step, too soon
        {500, 59, false},   // half the file, still too soon
        {900, 60, true},    // the interval has passed
        {1000, 61, true},   // the whole file goes at once
        {1000, 400, false}, // and only once
        {2000, 500, false}, // past the size counts as the whole
    };
    ProgressPacing pacing;
    for (const Report &r : reads)
        EXPECT_EQ(pacing.shouldSend(r.done, Total, r.atMs * Ms), r.sent)
            << r.done << " bytes at " << r.atMs << " ms";
}

TEST(ProgressPacingTest, AnEmptyFileReportsOnce)
{
    ProgressPacing pacing;
    EXPECT_TRUE(pacing.shouldSend(0, 0, 0));
    EXPECT_FALSE(pacing.shouldSend(0, 0, 100 * Ms));
}
