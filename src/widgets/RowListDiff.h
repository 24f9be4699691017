#pragma once

#include <optional>
#include <utility>
#include <vector>

// How a list model's rows go from one list of records to another in the steps a view follows:
// rows removed, the kept rows put in their new order, rows inserted. Records are told apart by
// a key (the address of a record the store owns), each key at most once in a list. A model that
// applies these steps keeps its view's selection and scroll position and has the view fetch
// only the rows it shows, where a reset makes it start over.
//
// Order of the steps: `removed` runs, last first, against the old list; then the kept rows'
// new order (`moved` for one row that changed its place, `order` for any other reordering);
// then `inserted` runs, first first, against the new list.
class RowListDiff
{
public:
    using Key = const void *;
    using Run = std::pair<int, int>; // first and last row, inclusive

    // `maxRuns` bounds the removed and inserted runs together: beyond it, or when a list holds
    // a key twice, the diff asks for a reset, which costs a view less than a great many steps.
    RowListDiff(const std::vector<Key> &before, const std::vector<Key> &after, int maxRuns = 64);

    bool reset() const { return m_reset; }
    bool unchanged() const;
    const std::vector<Run> &removed() const { return m_removed; }
    // The one kept row that changed place: its row before and after, among the kept rows.
    const std::optional<std::pair<int, int>> &moved() const { return m_moved; }
    // For another reordering, for each kept row in its new order, its row in the old order of
    // the kept rows; empty while the kept rows keep their order or `moved` says it.
    const std::vector<int> &order() const { return m_order; }
    const std::vector<Run> &inserted() const { return m_inserted; }

private:
    void findOrder(const std::vector<Key> &kept, const std::vector<Key> &keptAfter);

    bool m_reset = false;
    std::vector<Run> m_removed;
    std::optional<std::pair<int, int>> m_moved;
    std::vector<int> m_order;
    std::vector<Run> m_inserted;
};
