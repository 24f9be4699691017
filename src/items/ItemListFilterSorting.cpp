// How the item list puts the store's items in order: the keys, the folds in the saved order
// and the sort itself.
#include "items/ItemListFilter.h"

#include "items/ItemFieldPrefetch.h"
#include "model/FoldedTextCompare.h"
#include "items/ItemSortKeys.h"

#include <QCoreApplication>

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>

namespace {

using namespace ItemSortKeys;

// Puts `items` in `order`, which holds the former position of the record for each place.
void moveIntoOrder(ItemListFilter::ItemList &items, const std::vector<int> &order)
{
    // Moving the records, where the list is not shared, spares touching every record's
    // reference count, which on a large list costs more than the sort itself.
    ItemListFilter::ItemList sorted;
    sorted.reserve(items.size());
    if (items.isDetached()) {
        ItemListFilter::ItemPtr *data = items.data();
        for (const int index : order)
            sorted.append(std::move(data[index]));
    } else {
        for (const int index : order)
            sorted.append(items.at(index));
    }
    items.swap(sorted);
}

// `order` receives, when the records moved, the former position of the record now at each;
// `ranks` the rank of each record's key by its former position.
template <typename Key, typename Less>
void sortByKeys(ItemListFilter::ItemList &items, std::vector<Keyed<Key>> &keys, bool ascending,
                Less less, std::vector<int> &order, std::vector<quint32> &ranks)
{
    order = orderOfKeys(keys, ascending, less, &ranks);
    if (!order.empty())
        moveIntoOrder(items, order);
}

// A text as a sort key: its folded form in the cache's buffer. The first four code units,
// packed into one integer, settle most comparisons.
struct TextKey
{
    bool present = false;
    quint64 prefix = 0;
    quint32 offset = 0;
    quint32 size = 0;
};

// The order of text keys, whose folds lie in `buffer`: a missing text first.
auto textKeyLess(const char16_t *buffer)
{
    return [buffer](const TextKey &a, const TextKey &b) {
        if (a.present != b.present)
            return !a.present;
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        return compareFolded(buffer + a.offset, a.size, buffer + b.offset, b.size) < 0;
    };
}

TextKey textKey(const ItemTextCache::Span &span, const char16_t *buffer)
{
    return TextKey{span.present, foldedPrefix(buffer + span.offset, span.length), span.offset,
                   span.length};
}

void sortByNumber(ItemListFilter::ItemList &items, bool ascending, Number InventoryItem::*member,
                  std::vector<int> &order, std::vector<quint32> &ranks)
{
    auto keys = numberKeys(items.size(), [&](qsizetype i) {
        prefetchItemField(items, i + kItemPrefetchDistance, member);
        const InventoryItem *item = items.at(i).get();
        return item ? item->*member : Number();
    });
    sortByKeys(items, keys, ascending, numberLess, order, ranks);
}

void sortByDate(ItemListFilter::ItemList &items, bool ascending, QDateTime InventoryItem::*member,
                std::vector<int> &order, std::vector<quint32> &ranks)
{
    auto keys = dateKeys(items.size(), [&](qsizetype i) -> const QDateTime * {
        prefetchItemField(items, i + kItemPrefetchDistance, member);
        const InventoryItem *item = items.at(i).get();
        return item ? &(item->*member) : nullptr;
    });
    sortByKeys(items, keys, ascending, dateLess, order, ranks);
}

} // namespace

bool ItemListFilter::renumberSortOrders(const ItemList &items)
{
    const bool anyPositive = std::any_of(items.cbegin(), items.cend(), [](const ItemPtr &item) {
        return item && item->sortOrder > 0;
    });
    if (anyPositive)
        return false;
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i))
            items.at(i)->sortOrder = i;
    }
    return true;
}

void ItemListFilter::sortByText(ItemList &items, bool ascending, StoredText InventoryItem::*member,
                                ItemTextCache &cache, std::vector<int> &order,
                                std::vector<quint32> &ranks) const
{
    // Trimmed first: trimming moves the texts, which the spans below point into.
    cache.trim(items.size());
    std::vector<ItemTextCache::Span> spans(std::size_t(items.size()));
    for (int i = 0; i < items.size(); ++i) {
        prefetchItemField(items, i + kItemPrefetchDistance, member);
        if (const InventoryItem *item = items.at(i).get())
            spans[std::size_t(i)] = cache.lookup(i, item, item->*member);
    }
    order = textOrder(spans, cache.buffer(), ascending, &ranks);
    if (!order.empty())
        moveIntoOrder(items, order);
}

std::vector<int> ItemListFilter::textOrder(const std::vector<ItemTextCache::Span> &spans,
                                           const char16_t *buffer, bool ascending,
                                           std::vector<quint32> *ranks)
{
    std::vector<Keyed<TextKey>> keys;
    keys.reserve(spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i)
        keys.push_back({textKey(spans[i], buffer), int(i)});
    return orderOfKeys(keys, ascending, textKeyLess(buffer), ranks);
}

bool ItemListFilter::placeAdded(ItemList &items, qsizetype sortedCount, SortKey sortKey,
                                bool ascending, std::vector<int> &movedFrom) const
{
    movedFrom.clear();
    if (sortedCount < 0 || sortedCount > items.size())
        return false;
    // Whether the record at position `a` goes before the one at `b`: as orderOfKeys() orders,
    // the position breaking ties.
    std::function<bool(int, int)> before;
    const auto ordered = [ascending](bool aLess, bool bLess, int a, int b) {
        if (aLess)
            return ascending;
        if (bLess)
            return !ascending;
        return a < b;
    };
    switch (sortKey) {
    case SortByName:
    case SortByMake: {
        ItemTextCache &cache = sortKey == SortByName ? m_sortNames : m_sortMakes;
        StoredText InventoryItem::*member =
            sortKey == SortByName ? &InventoryItem::Name : &InventoryItem::make;
        before = [&, member](int a, int b) {
            const InventoryItem *first = items.at(a).get();
            const InventoryItem *second = items.at(b).get();
            const ItemTextCache::Span spanA =
                first ? cache.lookup(a, first, first->*member) : ItemTextCache::Span();
            const ItemTextCache::Span spanB =
                second ? cache.lookup(b, second, second->*member) : ItemTextCache::Span();
            // Read after both lookups: a lookup that folds a text may move the buffer.
            const char16_t *buffer = cache.buffer();
            const TextKey keyA = textKey(spanA, buffer);
            const TextKey keyB = textKey(spanB, buffer);
            const auto less = textKeyLess(buffer);
            return ordered(less(keyA, keyB), less(keyB, keyA), a, b);
        };
        break;
    }
    case SortByPrice:
        before = [&](int a, int b) {
            const InventoryItem *first = items.at(a).get();
            const InventoryItem *second = items.at(b).get();
            const Number priceA = first ? first->purchasePrice : Number();
            const Number priceB = second ? second->purchasePrice : Number();
            return ordered(numberLess(priceA, priceB), numberLess(priceB, priceA), a, b);
        };
        break;
    default:
        return false;
    }
    std::vector<int> order(static_cast<std::size_t>(sortedCount));
    std::iota(order.begin(), order.end(), 0);
    for (int added = int(sortedCount); added < items.size(); ++added) {
        const auto place = std::upper_bound(order.begin(), order.end(), added, before);
        order.insert(place, added);
    }
    if (!std::is_sorted(order.cbegin(), order.cend())) {
        moveIntoOrder(items, order);
        movedFrom = std::move(order);
    }
    return true;
}

void ItemListFilter::resolvePresort(ItemList &items, SortKey sortKey, bool ascending) const
{
    if (!m_presort)
        return;
    ItemTextFolds::Presort presort = *m_presort;
    m_presort.reset();
    const std::array<bool, ItemTextFolds::TextCount> inPresortOrder =
        std::exchange(m_inPresortOrder, {});
    presort.order.waitForFinished();
    const std::vector<int> order =
        presort.order.resultCount() > 0 ? presort.order.result() : std::vector<int>();
    // The list was in that order already: the folds are laid out as it is.
    if (order.empty() || order.size() != std::size_t(items.size()))
        return;
    const std::vector<const void *> &records = *presort.records;
    const bool unchanged =
        std::equal(records.cbegin(), records.cend(), items.cbegin(), items.cend(),
                   [](const void *record, const ItemPtr &item) { return record == item.get(); });
    if (unchanged && foldSortedBy(sortKey) == presort.text && ascending == presort.ascending) {
        moveIntoOrder(items, order);
        m_ranks.followOrder(order);
        return;
    }
    // Another sort: the folds lie in the order found, the record now at each position at
    // `from` there.
    std::vector<int> from(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        from[std::size_t(order[i])] = int(i);
    for (int text = 0; text < ItemTextFolds::TextCount; ++text) {
        if (!inPresortOrder[std::size_t(text)])
            continue;
        ItemTextCache &cache = cacheFor(ItemTextFolds::Text(text));
        cache.followOrder(from);
        cache.settle();
    }
    if (std::any_of(m_awaitedFolds.folds.cbegin(), m_awaitedFolds.folds.cend(),
                    &ItemTextFolds::isAwaited))
        m_orderSinceAwaited = std::move(from);
}

bool ItemListFilter::sort(ItemList &items, SortKey sortKey, bool ascending,
                          std::vector<int> *movedFrom, Records records) const
{
    resolvePresort(items, sortKey, ascending);
    if (sortKey < SortByName || sortKey > SortByMake)
        return false;
    if (records == Records::MayHaveChanged) {
        m_ranks.forget();
        forgetCheckedTexts();
    }
    std::vector<int> order;
    if (const std::vector<quint32> *kept = m_ranks.ranks(sortKey, items.size())) {
        order = ItemSortRanks::orderByRanks(*kept, ascending);
        if (!order.empty())
            moveIntoOrder(items, order);
    } else {
        std::vector<quint32> ranks;
        switch (sortKey) {
        case SortByName:
            sortByText(items, ascending, &InventoryItem::Name, m_sortNames, order, ranks);
            break;
        case SortByPrice:
            sortByNumber(items, ascending, &InventoryItem::purchasePrice, order, ranks);
            break;
        case SortByPurchaseDate:
            sortByDate(items, ascending, &InventoryItem::purchaseTS, order, ranks);
            break;
        case SortByCreateDate:
            sortByDate(items, ascending, &InventoryItem::createTS, order, ranks);
            break;
        case SortByMake:
            sortByText(items, ascending, &InventoryItem::make, m_sortMakes, order, ranks);
            break;
        }
        // By the positions before the sort: they follow the records below with the others.
        m_ranks.set(sortKey, std::move(ranks));
    }
    // The kept texts and ranks follow their records to their new places, where the next pass
    // looks.
    if (!order.empty())
        followOrder(order);
    if (movedFrom)
        *movedFrom = std::move(order);
    return true;
}

void ItemListFilter::followOrder(const std::vector<int> &order) const
{
    for (ItemTextCache *cache : {&m_searchNames, &m_searchDescs, &m_sortNames, &m_sortMakes})
        cache->followOrder(order);
    m_ranks.followOrder(order);
    const bool awaiting = std::any_of(m_awaitedFolds.folds.cbegin(), m_awaitedFolds.folds.cend(),
                                      &ItemTextFolds::isAwaited);
    if (awaiting && m_orderSinceAwaited.empty()) {
        m_orderSinceAwaited = order;
    } else if (awaiting) {
        const std::vector<int> before = std::move(m_orderSinceAwaited);
        m_orderSinceAwaited.resize(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto from = std::size_t(order[i]);
            m_orderSinceAwaited[i] = from < before.size() ? before[from] : -1;
        }
    }
}

void ItemListFilter::followMoves(const std::vector<int> &order)
{
    // Folds awaited for an order not yet resolved find their records by address instead.
    if (m_presort) {
        m_ranks.followOrder(order);
        return;
    }
    followOrder(order);
}

bool ItemListFilter::sortItems(ItemList &items, SortKey sortKey, bool ascending)
{
    const ItemListFilter scratch;
    return scratch.sort(items, sortKey, ascending);
}

QString ItemListFilter::sortToolTip(SortKey sortKey)
{
    switch (sortKey) {
    case SortByName:
        return QCoreApplication::translate("InventoryScreen", "Sort by inventory item's name");
    case SortByPrice:
        return QCoreApplication::translate("InventoryScreen",
                                           "Sort by inventory item's purchase price");
    case SortByPurchaseDate:
        return QCoreApplication::translate("InventoryScreen",
                                           "Sort by inventory item's purchase date");
    case SortByCreateDate:
        return QCoreApplication::translate("InventoryScreen",
                                           "Sort by inventory item's create date");
    case SortByMake:
        return QCoreApplication::translate("InventoryScreen", "Sort by inventory item's make");
    default:
        return QString();
    }
}
