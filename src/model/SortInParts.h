#pragma once

#include "model/WalkInParts.h"

#include <algorithm>
#include <vector>

// Sorts `values` by `less`, which must order every two distinct values (ties broken by
// position, say), so that the result is exactly what one std::sort would give. A long vector
// is sorted in parts side by side, which are then merged pairwise: the first sort of a whole
// store list after loading is what the user waits for.
template <typename T, typename Less> void sortInParts(std::vector<T> &values, Less less)
{
    constexpr qsizetype kMinimumPart = 16384;
    std::vector<PartRange> runs = partsOf(qsizetype(values.size()), kMinimumPart);
    if (runs.size() < 2) {
        std::sort(values.begin(), values.end(), less);
        return;
    }
    walkParts(runs, [&](std::size_t, const PartRange &run) {
        std::sort(values.begin() + run.begin, values.begin() + run.end, less);
    });

    std::vector<T> spare(values.size());
    std::vector<T> *from = &values;
    std::vector<T> *to = &spare;
    while (runs.size() > 1) {
        std::vector<PartRange> merged;
        for (std::size_t i = 0; i < runs.size(); i += 2)
            merged.push_back({runs[i].begin, runs[std::min(i + 1, runs.size() - 1)].end});
        walkParts(merged, [&](std::size_t pair, const PartRange &) {
            const PartRange &a = runs[2 * pair];
            const auto source = from->begin();
            const auto target = to->begin() + a.begin;
            if (2 * pair + 1 == runs.size()) {
                std::copy(source + a.begin, source + a.end, target);
                return;
            }
            const PartRange &b = runs[2 * pair + 1];
            std::merge(source + a.begin, source + a.end, source + b.begin, source + b.end, target,
                       less);
        });
        std::swap(from, to);
        runs = std::move(merged);
    }
    if (from != &values)
        values.swap(*from);
}
