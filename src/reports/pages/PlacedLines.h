#pragma once

#include <algorithm>
#include <vector>

// Calls `draw` for each line placed on `page`, in placing order. Lines are placed page by
// page, so the page's lines are found by a search, not a walk of the whole report.
template <typename Line, typename Draw>
void forEachLineOnPage(const std::vector<Line> &lines, int page, Draw draw)
{
    auto line = std::lower_bound(lines.begin(), lines.end(), page,
                                 [](const Line &l, int p) { return l.page < p; });
    for (; line != lines.end() && line->page == page; ++line)
        draw(*line);
}
