// How the item list puts the store's items in order: the keys, the folds in the saved order
// and the sort itself.
#include "items/ItemListFilter.h"

#include "items/ItemFieldPrefetch.h"
#include "model/FoldedTextCompare.h"
#include "model/SortInParts.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Sorting works on keys taken once per item, each with the item's position as the last
// tie-break: the result is that of a stable sort, at the speed of an unstable one.
template <typename Key> struct Keyed
{
    Key key;
    int index;
};

// The order that sorts `keys`: for each place, the position of the key to go there; empty when
// they are in order already.
template <typename Key, typename Less>
std::vector<int> orderOfKeys(std::vector<Keyed<Key>> &keys, bool ascending, Less less)
{
    const auto before = [&](const Keyed<Key> &a, const Keyed<Key> &b) {
        if (less(a.key, b.key))
            return ascending;
        if (less(b.key, a.key))
            return !ascending;
        return a.index < b.index;
    };
    // A list already in order, as on every keystroke of the search, stays as it is: one pass
    // over the keys instead of the sort and the moving of every record.
    if (std::is_sorted(keys.begin(), keys.end(), before))
        return {};
    sortInParts(keys, before);
    std::vector<int> order;
    order.reserve(keys.size());
    for (const auto &keyed : keys)
        order.push_back(keyed.index);
    return order;
}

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

// `order` receives, when the records moved, the former position of the record now at each.
template <typename Key, typename Less>
void sortByKeys(ItemListFilter::ItemList &items, std::vector<Keyed<Key>> &keys, bool ascending,
                Less less, std::vector<int> &order)
{
    order = orderOfKeys(keys, ascending, less);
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

void sortByNumber(ItemListFilter::ItemList &items, bool ascending, Number DV_InventoryItem::*member,
                  std::vector<int> &order)
{
    std::vector<Keyed<Number>> keys;
    keys.reserve(items.size());
    for (int i = 0; i < items.size(); ++i) {
        prefetchItemField(items, i + kItemPrefetchDistance, member);
        const DV_InventoryItem *item = items.at(i).get();
        keys.push_back({item ? item->*member : Number(), i});
    }
    // std::optional orders a missing value before every present one.
    sortByKeys(
        items, keys, ascending, [](const Number &a, const Number &b) { return a < b; }, order);
}

// Turning a local time into an instant asks the system's time-zone rules for every date,
// which is slow; dates that all share one time spec keep their order as wall-clock times,
// apart from the repeated hour when the clocks go back.
std::optional<qint64> wallClockKey(const QDateTime &date)
{
    if (!date.isValid())
        return std::nullopt;
    return date.date().toJulianDay() * 86400000 + date.time().msecsSinceStartOfDay();
}

void sortByDate(ItemListFilter::ItemList &items, bool ascending,
                QDateTime DV_InventoryItem::*member, std::vector<int> &order)
{
    std::optional<Qt::TimeSpec> spec;
    int offset = 0;
    bool uniform = true;
    for (int i = 0; i < items.size(); ++i) {
        prefetchItemField(items, i + kItemPrefetchDistance, member);
        const DV_InventoryItem *item = items.at(i).get();
        if (!item || (item->*member).isNull())
            continue;
        const QDateTime &date = item->*member;
        const Qt::TimeSpec itemSpec = date.timeSpec();
        const int itemOffset = itemSpec == Qt::OffsetFromUTC ? date.offsetFromUtc() : 0;
        if (!spec) {
            spec = itemSpec;
            offset = itemOffset;
        } else if (*spec != itemSpec || offset != itemOffset || itemSpec == Qt::TimeZone) {
            uniform = false;
            break;
        }
    }
    std::vector<Keyed<std::optional<qint64>>> keys;
    keys.reserve(items.size());
    for (int i = 0; i < items.size(); ++i) {
        const DV_InventoryItem *item = items.at(i).get();
        const QDateTime date = item ? item->*member : QDateTime();
        std::optional<qint64> key;
        if (uniform)
            key = wallClockKey(date);
        else if (date.isValid())
            key = date.toMSecsSinceEpoch();
        keys.push_back({key, i});
    }
    sortByKeys(
        items, keys, ascending,
        [](const std::optional<qint64> &a, const std::optional<qint64> &b) { return a < b; },
        order);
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

void ItemListFilter::sortByText(ItemList &items, bool ascending,
                                StoredText DV_InventoryItem::*member, ItemTextCache &cache,
                                std::vector<int> &order) const
{
    // Trimmed first: trimming moves the texts, which the spans below point into.
    cache.trim(items.size());
    std::vector<ItemTextCache::Span> spans(std::size_t(items.size()));
    for (int i = 0; i < items.size(); ++i) {
        prefetchItemField(items, i + kItemPrefetchDistance, member);
        if (const DV_InventoryItem *item = items.at(i).get())
            spans[std::size_t(i)] = cache.lookup(i, item, item->*member);
    }
    order = textOrder(spans, cache.buffer(), ascending);
    if (!order.empty())
        moveIntoOrder(items, order);
}

std::vector<int> ItemListFilter::textOrder(const std::vector<ItemTextCache::Span> &spans,
                                           const char16_t *buffer, bool ascending)
{
    std::vector<Keyed<TextKey>> keys;
    keys.reserve(spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const ItemTextCache::Span &span = spans[i];
        keys.push_back({TextKey{span.present, foldedPrefix(buffer + span.offset, span.length),
                                span.offset, span.length},
                        int(i)});
    }
    return orderOfKeys(keys, ascending, [buffer](const TextKey &a, const TextKey &b) {
        if (a.present != b.present)
            return !a.present;
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        return compareFolded(buffer + a.offset, a.size, buffer + b.offset, b.size) < 0;
    });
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
                          std::vector<int> *movedFrom) const
{
    resolvePresort(items, sortKey, ascending);
    std::vector<int> order;
    switch (sortKey) {
    case SortByName:
        sortByText(items, ascending, &DV_InventoryItem::Name, m_sortNames, order);
        break;
    case SortByPrice:
        sortByNumber(items, ascending, &DV_InventoryItem::purchasePrice, order);
        break;
    case SortByPurchaseDate:
        sortByDate(items, ascending, &DV_InventoryItem::purchaseTS, order);
        break;
    case SortByCreateDate:
        sortByDate(items, ascending, &DV_InventoryItem::createTS, order);
        break;
    case SortByMake:
        sortByText(items, ascending, &DV_InventoryItem::make, m_sortMakes, order);
        break;
    default:
        return false;
    }
    // The kept texts follow their records to their new places, where the next pass looks.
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
    if (m_presort)
        return;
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
        return QCoreApplication::translate("InventoryViewController",
                                           "Sort by inventory item's name");
    case SortByPrice:
        return QCoreApplication::translate("InventoryViewController",
                                           "Sort by inventory item's purchase price");
    case SortByPurchaseDate:
        return QCoreApplication::translate("InventoryViewController",
                                           "Sort by inventory item's purchase date");
    case SortByCreateDate:
        return QCoreApplication::translate("InventoryViewController",
                                           "Sort by inventory item's create date");
    case SortByMake:
        return QCoreApplication::translate("InventoryViewController",
                                           "Sort by inventory item's make");
    default:
        return QString();
    }
}
