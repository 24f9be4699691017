/*
 * Keeps, for each sort key, a rank for the record at each list position, so that a later sort can
 * order by small integers. rankInBackground() copies the values of the keys that have no ranks and
 * starts one pool task per key; ranks() takes the results in through adopt(). When the list moves
 * meanwhile, followOrder() rearranges the ranks at hand and notes in m_sinceCopy how the list has
 * moved away from the copy, so that a late result can still be fitted to it. No member is locked:
 * the tasks work on the shared copy, not on this object.
 */
#include "items/ItemSortRanks.h"

#include "items/ItemListFilter.h"
#include "items/ItemSortKeys.h"
#include "items/ItemTextCache.h"
#include "model/WalkInParts.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

using namespace ItemSortKeys;

// The values a ranking reads, copied from the records by their positions; a position without a
// record keeps the missing value, as a sort from the records takes it.
struct Values
{
    // Serve as identities and for the null test. The ranking doesn't reach into a record through
    // them, so it doesn't depend on the record staying unchanged while a worker runs.
    std::vector<const void *> records;
    std::vector<StoredText> names;
    std::vector<StoredText> makes;
    std::vector<Number> prices;
    std::vector<QDateTime> purchased;
    std::vector<QDateTime> created;
};

std::vector<quint32> rankTexts(const Values &values, const std::vector<StoredText> &texts)
{
    // Folded as the list's own sort folds them, so that both order alike.
    ItemTextCache cache(ItemTextCache::Form::CaseFolded);
    const std::size_t count = values.records.size();
    // Room for 16 UTF-16 units per text, an estimate: longer texts make the buffer grow.
    cache.reserve(qsizetype(count), 16);
    std::vector<ItemTextCache::Span> spans(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Positions rise through a new cache, so lookup() takes each for a new record and builds
        // no index. A skipped position keeps a default span, which is also what a null text gets.
        if (values.records[i])
            spans[i] = cache.lookup(qsizetype(i), values.records[i], texts[i]);
    }
    std::vector<quint32> ranks;
    ItemListFilter::textOrder(spans, cache.buffer(), true, &ranks);
    return ranks;
}

std::vector<quint32> rankDates(const Values &values, const std::vector<QDateTime> &dates)
{
    // A null pointer becomes the missing key, which sorts lowest: positions without a record share
    // rank 0 with records whose date is invalid.
    auto keys = dateKeys(qsizetype(dates.size()), [&](qsizetype i) -> const QDateTime * {
        return values.records[std::size_t(i)] ? &dates[std::size_t(i)] : nullptr;
    });
    std::vector<quint32> ranks;
    orderOfKeys(keys, true, dateLess, &ranks);
    return ranks;
}

std::vector<quint32> rank(const Values &values, int key)
{
    switch (key) {
    case ItemListFilter::SortByName:
        return rankTexts(values, values.names);
    case ItemListFilter::SortByMake:
        return rankTexts(values, values.makes);
    case ItemListFilter::SortByPurchaseDate:
        return rankDates(values, values.purchased);
    case ItemListFilter::SortByCreateDate:
        return rankDates(values, values.created);
    // Prices of 30, 10 and 30 get the ranks 1, 0 and 1. The order that orderOfKeys() returns is
    // dropped, since the list itself isn't moved here.
    default: {
        auto keys = numberKeys(qsizetype(values.prices.size()),
                               [&](qsizetype i) { return values.prices[std::size_t(i)]; });
        std::vector<quint32> ranks;
        orderOfKeys(keys, true, numberLess, &ranks);
        return ranks;
    }
    }
}

} // namespace

// Blocks for the asked key alone. The pointer leads into m_ranks, so set(), forget(),
// followOrder() or a later adoption can change what it shows.
const std::vector<quint32> *ItemSortRanks::ranks(int key, qsizetype count)
{
    if (key < 0 || key >= KeyCount)
        return nullptr;
    const auto k = std::size_t(key);
    if (!m_known[k] && m_pending[k])
        m_pending[k]->waitForFinished();
    // Results of other keys that happen to be finished are taken in too, without waiting for those
    // still running.
    for (int other = 0; other < KeyCount; ++other) {
        const auto o = std::size_t(other);
        if (!m_known[o] && m_pending[o] && m_pending[o]->isFinished())
            adopt(other);
    }
    // Ranks for another number of records can't belong to the present list and count as unknown.
    if (!m_known[k] || m_ranks[k].size() != std::size_t(count))
        return nullptr;
    return &m_ranks[k];
}

// Expects a pending ranking for the key; takeResult() would wait for one that is still running.
void ItemSortRanks::adopt(int key)
{
    const auto k = std::size_t(key);
    std::vector<quint32> copied = m_pending[k]->takeResult();
    m_pending[k].reset();
    if (!m_movedSinceCopy) {
        m_ranks[k] = std::move(copied);
    } else {
        // The result is by the copy's positions. With copied ranks {2, 0, 1} and m_sinceCopy {2,
        // 0}, where the middle record was taken out, the present ranks are {1, 2}. The gap this
        // leaves at 0 does no harm, as just the order of ranks counts.
        std::vector<quint32> ranks(m_sinceCopy.size());
        for (std::size_t i = 0; i < m_sinceCopy.size(); ++i) {
            const auto from = std::size_t(m_sinceCopy[i]);
            // The key stays unknown with its ranking used up, so the next rankInBackground() ranks
            // it again.
            if (from >= copied.size())
                return;
            ranks[i] = copied[from];
        }
        m_ranks[k] = std::move(ranks);
    }
    m_known[k] = true;
    // The mapping serves every pending key, so it may go only once the last of them is taken in.
    if (!ranking()) {
        m_sinceCopy.clear();
        m_movedSinceCopy = false;
    }
}

void ItemSortRanks::set(int key, std::vector<quint32> ranks)
{
    const auto k = std::size_t(key);
    m_ranks[k] = std::move(ranks);
    m_known[k] = true;
    // A ranking of this key under way is let go, or its result could later replace the ranks just
    // set.
    m_pending[k].reset();
}

bool ItemSortRanks::ranking() const
{
    return std::any_of(m_pending.cbegin(), m_pending.cend(),
                       [](const auto &pending) { return pending.has_value(); });
}

void ItemSortRanks::forget()
{
    for (std::size_t k = 0; k < std::size_t(KeyCount); ++k) {
        m_ranks[k] = {};
        m_known[k] = false;
        // A ranking still running finishes on its own copy, unheard.
        m_pending[k].reset();
    }
    m_sinceCopy.clear();
    m_movedSinceCopy = false;
}

void ItemSortRanks::followOrder(const std::vector<int> &order)
{
    // Fills `after` so that place i gets what stood at order[i]; false when `order` names a
    // position that `before` doesn't have.
    const auto follow = [&order](const auto &before, auto &after) {
        after.resize(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto from = std::size_t(order[i]);
            if (from >= before.size())
                return false;
            after[i] = before[from];
        }
        return true;
    };
    for (std::size_t k = 0; k < std::size_t(KeyCount); ++k) {
        if (!m_known[k])
            continue;
        std::vector<quint32> moved;
        // Ranks that can't follow the order are dropped, which makes the key unknown and due for
        // ranking again.
        m_known[k] = follow(m_ranks[k], moved);
        m_ranks[k] = m_known[k] ? std::move(moved) : std::vector<quint32>();
    }
    if (!ranking())
        return;
    // The first move since the copy is the mapping itself; later ones are composed with it.
    if (!m_movedSinceCopy) {
        m_sinceCopy = order;
        m_movedSinceCopy = true;
        return;
    }
    // Leads from the present position through the previous one to the copy's: m_sinceCopy {2, 0,
    // 1} followed by order {1, 2} gives {0, 1}.
    std::vector<int> composed;
    if (!follow(m_sinceCopy, composed)) {
        for (auto &pending : m_pending)
            pending.reset();
        return;
    }
    m_sinceCopy = std::move(composed);
}

void ItemSortRanks::rankInBackground(const ItemList &items, QThreadPool &pool)
{
    std::array<bool, KeyCount> wanted{};
    for (int key = 0; key < KeyCount; ++key)
        wanted[std::size_t(key)] = !m_known[std::size_t(key)];
    if (std::none_of(wanted.cbegin(), wanted.cend(), [](bool w) { return w; }))
        return;
    // Unfinished rankings start over with the rest, because the single m_sinceCopy can describe
    // the distance from one copy only.
    for (auto &pending : m_pending)
        pending.reset();
    m_sinceCopy.clear();
    m_movedSinceCopy = false;

    const auto count = std::size_t(items.size());
    auto values = std::make_shared<Values>();
    values->records.resize(count);
    // Vectors of unwanted keys stay empty, and the copying below tests for that instead of the
    // key.
    const auto want = [&wanted](ItemListFilter::SortKey key) { return wanted[std::size_t(key)]; };
    if (want(ItemListFilter::SortByName))
        values->names.resize(count);
    if (want(ItemListFilter::SortByMake))
        values->makes.resize(count);
    if (want(ItemListFilter::SortByPrice))
        values->prices.resize(count);
    if (want(ItemListFilter::SortByPurchaseDate))
        values->purchased.resize(count);
    if (want(ItemListFilter::SortByCreateDate))
        values->created.resize(count);
    // Copied in parts side by side: each copy waits on memory for its record. The texts are
    // shared, not copied.
    Values &v = *values;
    walkParts(partsOf(items.size(), 8192), [&](std::size_t, const PartRange &part) {
        for (qsizetype i = part.begin; i < part.end; ++i) {
            const InventoryItem *item = items.at(i).get();
            if (!item)
                continue;
            const auto at = std::size_t(i);
            v.records[at] = item;
            if (!v.names.empty())
                v.names[at] = item->Name;
            if (!v.makes.empty())
                v.makes[at] = item->make;
            if (!v.prices.empty())
                v.prices[at] = item->purchasePrice;
            if (!v.purchased.empty())
                v.purchased[at] = item->purchaseTS;
            if (!v.created.empty())
                v.created[at] = item->createTS;
        }
    });
    // Read-only from here on. Each task holds a share, so the copy outlives this call and also a
    // forget() that drops the futures.
    const std::shared_ptr<const Values> shared = std::move(values);
    for (int key = 0; key < KeyCount; ++key) {
        if (wanted[std::size_t(key)])
            m_pending[std::size_t(key)] =
                QtConcurrent::run(&pool, [shared, key] { return rank(*shared, key); });
    }
}

std::vector<int> ItemSortRanks::orderByRanks(const std::vector<quint32> &ranks, bool ascending)
{
    quint32 top = 0;
    bool inOrder = true;
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        top = std::max(top, ranks[i]);
        if (i > 0 && (ascending ? ranks[i] < ranks[i - 1] : ranks[i] > ranks[i - 1]))
            inOrder = false;
    }
    if (inOrder)
        return {};
    // A counting sort: each position goes after those of lower ranks, and after those of its
    // own rank before it.
    std::vector<int> next(std::size_t(top) + 2, 0);
    // Descending order mirrors the ranks, so equal ranks still keep their order by position.
    const auto slot = [ascending, top](quint32 rank) {
        return std::size_t(ascending ? rank : top - rank);
    };
    // Counts are stored one slot up, which is why `next` has top + 2 places; the sums below then
    // turn each slot into the first place of its rank.
    for (const quint32 rank : ranks)
        ++next[slot(rank) + 1];
    for (std::size_t i = 1; i < next.size(); ++i)
        next[i] += next[i - 1];
    std::vector<int> order(ranks.size());
    // Ranks {1, 0, 1} ascending give the starts 0 and 1 for ranks 0 and 1, and the order {1, 0,
    // 2}. Descending gives {0, 2, 1}.
    for (std::size_t i = 0; i < ranks.size(); ++i)
        order[std::size_t(next[slot(ranks[i])]++)] = int(i);
    return order;
}
