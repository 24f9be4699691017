#pragma once

#include "model/InventoryItem.h"

#include <QFuture>
#include <QList>

class QThreadPool;

#include <array>
#include <memory>
#include <optional>
#include <vector>

// The rank of every record of the item list by each sort key, by the record's position in the
// list: equal keys share a rank. With the ranks of a key at hand, a sort by it is a counting
// sort over them that reads no record, where a sort from the records waits on memory for every
// one of them. A sort from the records leaves the ranks of its key; the others are found on
// workers from copies of the records' values.
//
// Ranks hold while the list's records keep their sort fields: whoever changes a record's sort
// field, or puts records in, forgets them. Records taken out and a list put in another order
// are followed.
class ItemSortRanks
{
public:
    using ItemList = QList<std::shared_ptr<InventoryItem>>;
    // By ItemListFilter::SortKey.
    static constexpr int KeyCount = 5;

    // The ranks by `key` of the `count` records of the list at their present positions; null
    // when unknown. A ranking of the key under way is waited for.
    const std::vector<quint32> *ranks(int key, qsizetype count);
    // Ranks found by a sort from the records, by the positions before it moved them.
    void set(int key, std::vector<quint32> ranks);
    bool has(int key) const { return m_known[std::size_t(key)]; }
    // Whether keys are being ranked on workers.
    bool ranking() const;
    // Every rank goes, and so does every ranking under way.
    void forget();
    // The list was put in another order or lost records: `order` holds the former position of
    // the record now at each position.
    void followOrder(const std::vector<int> &order);
    // Copies the values of the keys without ranks from `items`, the list in its present order,
    // and ranks them on workers of `pool`. Only reads the records.
    void rankInBackground(const ItemList &items, QThreadPool &pool);

    // The order that sorts positions by `ranks`, equal ranks in their order: for each place,
    // the position to go there; empty when they are in order already.
    static std::vector<int> orderByRanks(const std::vector<quint32> &ranks, bool ascending);

private:
    void adopt(int key);

    std::array<std::vector<quint32>, KeyCount> m_ranks;
    std::array<bool, KeyCount> m_known{};
    // Rankings under way, by the positions the copy was taken at.
    std::array<std::optional<QFuture<std::vector<quint32>>>, KeyCount> m_pending;
    // For each present position, the position its record had in the copy; empty while nothing
    // moved since it was taken.
    std::vector<int> m_sinceCopy;
    bool m_movedSinceCopy = false;
};
