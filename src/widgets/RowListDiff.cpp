#include "widgets/RowListDiff.h"

#include <algorithm>
#include <unordered_map>

namespace {

using Key = RowListDiff::Key;
using Index = std::unordered_map<Key, int>;

// The span in which two lists differ, past their common beginning and end: most reloads change
// a few rows, so the lookups below cover those alone, not every row.
struct Window
{
    int head = 0; // rows in common before the window
    int beforeEnd = 0;
    int afterEnd = 0;
};

Window differingWindow(const std::vector<Key> &before, const std::vector<Key> &after)
{
    const int shorter = int(std::min(before.size(), after.size()));
    Window window;
    while (window.head < shorter && before[window.head] == after[window.head])
        ++window.head;
    window.beforeEnd = int(before.size());
    window.afterEnd = int(after.size());
    while (window.beforeEnd > window.head && window.afterEnd > window.head &&
           before[window.beforeEnd - 1] == after[window.afterEnd - 1]) {
        --window.beforeEnd;
        --window.afterEnd;
    }
    return window;
}

// Each key's position in [first, end); false when a key comes twice.
bool indexKeys(const std::vector<Key> &keys, int first, int end, Index &index)
{
    index.reserve(std::size_t(end - first));
    for (int i = first; i < end; ++i) {
        if (!index.emplace(keys[i], i).second)
            return false;
    }
    return true;
}

// The runs of rows in [first, end) whose keys `other` lacks, in ascending order.
std::vector<RowListDiff::Run> missingRuns(const std::vector<Key> &keys, int first, int end,
                                          const Index &other)
{
    std::vector<RowListDiff::Run> runs;
    for (int i = first; i < end; ++i) {
        if (other.count(keys[i]))
            continue;
        if (!runs.empty() && runs.back().second == i - 1)
            runs.back().second = i;
        else
            runs.emplace_back(i, i);
    }
    return runs;
}

} // namespace

RowListDiff::RowListDiff(const std::vector<Key> &before, const std::vector<Key> &after, int maxRuns)
{
    const Window window = differingWindow(before, after);
    if (window.beforeEnd == window.head && window.afterEnd == window.head)
        return;
    // Rows only added, or only taken away, in one place: no lookups needed.
    if (window.beforeEnd == window.head) {
        m_inserted.emplace_back(window.head, window.afterEnd - 1);
        return;
    }
    if (window.afterEnd == window.head) {
        m_removed.emplace_back(window.head, window.beforeEnd - 1);
        return;
    }
    Index beforeIndex;
    Index afterIndex;
    if (!indexKeys(before, window.head, window.beforeEnd, beforeIndex) ||
        !indexKeys(after, window.head, window.afterEnd, afterIndex)) {
        m_reset = true;
        return;
    }
    m_removed = missingRuns(before, window.head, window.beforeEnd, afterIndex);
    m_inserted = missingRuns(after, window.head, window.afterEnd, beforeIndex);
    if (int(m_removed.size() + m_inserted.size()) > maxRuns) {
        m_reset = true;
        m_removed.clear();
        m_inserted.clear();
        return;
    }
    std::reverse(m_removed.begin(), m_removed.end());

    // The kept rows of the window, in the old order and in the new.
    std::vector<Key> kept;
    std::vector<Key> keptAfter;
    for (int i = window.head; i < window.beforeEnd; ++i) {
        if (afterIndex.count(before[i]))
            kept.push_back(before[i]);
    }
    for (int i = window.head; i < window.afterEnd; ++i) {
        if (beforeIndex.count(after[i]))
            keptAfter.push_back(after[i]);
    }
    if (kept == keptAfter)
        return;
    const Window inner = differingWindow(kept, keptAfter);
    const int first = inner.head;
    const int last = inner.beforeEnd - 1;
    const auto shifted = [&](int from, int to, int by) {
        return std::equal(kept.begin() + from, kept.begin() + to, keptAfter.begin() + from + by);
    };
    // One row taken down or up, the rows between it and its new place closing up.
    if (kept[first] == keptAfter[last] && shifted(first + 1, last + 1, -1)) {
        m_moved = std::pair(window.head + first, window.head + last);
        return;
    }
    if (kept[last] == keptAfter[first] && shifted(first, last, 1)) {
        m_moved = std::pair(window.head + last, window.head + first);
        return;
    }
    // Any other order: every kept row's former place among the kept rows.
    std::unordered_map<Key, int> keptPlace;
    keptPlace.reserve(kept.size());
    for (int i = 0; i < int(kept.size()); ++i)
        keptPlace.emplace(kept[i], i);
    const int keptCount = int(before.size()) - (window.beforeEnd - window.head) + int(kept.size());
    m_order.resize(std::size_t(keptCount));
    for (int i = 0; i < keptCount; ++i)
        m_order[i] = i;
    for (int i = 0; i < int(keptAfter.size()); ++i)
        m_order[window.head + i] = window.head + keptPlace.at(keptAfter[i]);
}

bool RowListDiff::unchanged() const
{
    return !m_reset && m_removed.empty() && !m_moved && m_order.empty() && m_inserted.empty();
}
