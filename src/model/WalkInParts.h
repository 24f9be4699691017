#pragma once

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <numeric>
#include <vector>

// A walk over a long store list waits on memory for almost every record, which lie scattered
// over the heap: shared out in parts walked side by side, the waits overlap. The parts must
// only read what they share.
struct PartRange
{
    qsizetype begin = 0;
    qsizetype end = 0;
};

// [0, count) in at most four parts of `minimumPart` records or more; empty when count is 0.
inline std::vector<PartRange> partsOf(qsizetype count, qsizetype minimumPart)
{
    std::vector<PartRange> parts;
    const qsizetype partSize = std::max(minimumPart, count / 4 + 1);
    for (qsizetype begin = 0; begin < count; begin += partSize)
        parts.push_back({begin, std::min(count, begin + partSize)});
    return parts;
}

// Calls `walk(index, part)` for each part, side by side when there are several; returns when
// all are done.
template <typename Walk> void walkParts(const std::vector<PartRange> &parts, Walk walk)
{
    if (parts.empty())
        return;
    if (parts.size() == 1) {
        walk(std::size_t(0), parts.front());
        return;
    }
    std::vector<std::size_t> indexes(parts.size());
    std::iota(indexes.begin(), indexes.end(), std::size_t(0));
    QtConcurrent::blockingMap(indexes, [&](std::size_t index) { walk(index, parts[index]); });
}
