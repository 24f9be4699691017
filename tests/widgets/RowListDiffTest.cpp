/*
 * Checks a row diff in two ways: its steps are replayed on a string of letters, which must turn
 * the old list into the new one, and its number and kind of steps are compared with a table. The
 * replay order is fixed: removals, then a single move or a full reorder, then insertions, because
 * each step's indexes refer to the rows the previous one left.
 */
#include "widgets/RowListDiff.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Lists of records named by letters: each letter a record of its own.
const std::array<int, 26> &records()
{
    // Only the addresses serve as keys; the values are all alike. Being static, the array gives a
    // letter the same key in both lists of a diff.
    static const std::array<int, 26> letters{};
    return letters;
}

std::vector<RowListDiff::Key> keys(const std::string &letters)
{
    std::vector<RowListDiff::Key> list;
    // Letters must be 'a' to 'z', or the index leaves the array.
    for (const char letter : letters)
        list.push_back(&records()[std::size_t(letter - 'a')]);
    return list;
}

// Applies the diff's steps to `before` as a model would; the result must be `after`.
std::string apply(const std::string &before, const std::string &after, const RowListDiff &diff)
{
    std::string rows = before;
    // Runs include both ends and are erased one after another, so each must still fit once the
    // earlier ones are gone. For "abcde" to "be", (2, 3) then (0, 0) works; (0, 0) then (2, 3)
    // would not.
    for (const auto &[first, last] : diff.removed())
        rows.erase(std::size_t(first), std::size_t(last - first + 1));
    if (const auto &moved = diff.moved()) {
        const char row = rows[std::size_t(moved->first)];
        rows.erase(std::size_t(moved->first), 1);
        // The target counts rows after the moved one is taken out: "abcde" to "acdbe" moves 1 to
        // 3, through "acde".
        rows.insert(std::size_t(moved->second), 1, row);
    } else if (!diff.order().empty()) {
        std::string reordered;
        // Entry i names the old position of the row that comes to i.
        for (const int from : diff.order())
            reordered += rows[std::size_t(from)];
        rows = reordered;
    }
    // Positions are those of the finished list, so runs must ascend: in "xabcdey", inserting y at
    // 6 fails until x has gone in at 0.
    for (const auto &[first, last] : diff.inserted())
        rows.insert(std::size_t(first),
                    after.substr(std::size_t(first), std::size_t(last - first + 1)));
    return rows;
}

} // namespace

TEST(RowListDiffTest, StepsLeadFromTheOldRowsToTheNew)
{
    struct Case
    {
        const char *before;
        const char *after;
        int removedRuns;
        int insertedRuns;
        bool moved;
        bool reordered;
    };
    const Case cases[] = {
        {"abcde", "abcde", 0, 0, false, false}, {"abcde", "abde", 1, 0, false, false},
        {"abcde", "be", 2, 0, false, false},    {"abcde", "xabcdey", 0, 2, false, false},
        {"abcde", "axbe", 1, 1, false, false},  {"abcde", "acdbe", 0, 0, true, false},
        {"abcde", "abecd", 0, 0, true, false},  {"abcde", "edcba", 0, 0, false, true},
        {"abcde", "bxadc", 1, 1, false, true},  {"", "abc", 0, 1, false, false},
        {"abc", "", 1, 0, false, false},        {"abcde", "eabcd", 0, 0, true, false},
    };
    for (const Case &c : cases) {
        const RowListDiff diff(keys(c.before), keys(c.after));
        ASSERT_FALSE(diff.reset()) << c.before << " -> " << c.after;
        EXPECT_EQ(apply(c.before, c.after, diff), c.after) << c.before << " -> " << c.after;
        EXPECT_EQ(int(diff.removed().size()), c.removedRuns) << c.before << " -> " << c.after;
        EXPECT_EQ(int(diff.inserted().size()), c.insertedRuns) << c.before << " -> " << c.after;
        EXPECT_EQ(diff.moved().has_value(), c.moved) << c.before << " -> " << c.after;
        EXPECT_EQ(!diff.order().empty(), c.reordered) << c.before << " -> " << c.after;
        EXPECT_EQ(diff.unchanged(), std::string(c.before) == c.after);
    }
}

TEST(RowListDiffTest, ManyRunsOrARepeatedRecordAskForAReset)
{
    // Four separate rows go (b, d, f, h), so a limit of 3 runs is exceeded and a limit of 4 is
    // just met.
    EXPECT_TRUE(RowListDiff(keys("abcdefgh"), keys("aceg"), 3).reset());
    EXPECT_FALSE(RowListDiff(keys("abcdefgh"), keys("aceg"), 4).reset());
    EXPECT_TRUE(RowListDiff(keys("abc"), keys("cbab")).reset());
}
