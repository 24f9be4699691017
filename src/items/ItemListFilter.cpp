#include "items/ItemListFilter.h"

#include "model/FoldedTextCompare.h"
#include "model/SortInParts.h"

#include <QCoreApplication>
#include <QtAlgorithms>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// An identifier filter keeps the items whose identifier is present and equal; a null and an
// empty text are the same to QString, not to the filter.
bool sameIdentifier(const QString &value, const QString &filter)
{
    return !value.isNull() && value == filter;
}

bool isMissing(const QString &identifier)
{
    return identifier.isEmpty();
}

// The records lie scattered over the heap, so a pass over a large list waits on memory for
// almost every record; asking for the fields a few records ahead hides most of that wait.
constexpr int kPrefetchDistance = 8;
// Lists shorter than two such parts are judged on the calling thread alone.
constexpr int kParallelPart = 8192;

template <typename Field>
void prefetchField(const ItemListFilter::ItemList &items, int index,
                   Field DV_InventoryItem::*member)
{
    if (index < items.size()) {
        if (const DV_InventoryItem *item = items.at(index).get()) {
#if defined(__GNUC__) || defined(__clang__)
            __builtin_prefetch(&(item->*member));
#else
            Q_UNUSED(item)
#endif
        }
    }
}

// Sorting works on keys taken once per item, each with the item's position as the last
// tie-break: the result is that of a stable sort, at the speed of an unstable one.
template <typename Key> struct Keyed
{
    Key key;
    int index;
};

// `order` receives, when the records moved, the former position of the record now at each.
template <typename Key, typename Less>
void sortByKeys(ItemListFilter::ItemList &items, std::vector<Keyed<Key>> &keys, bool ascending,
                Less less, std::vector<int> &order)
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
        return;
    sortInParts(keys, before);
    order.clear();
    order.reserve(keys.size());
    for (const auto &keyed : keys)
        order.push_back(keyed.index);
    // Moving the records, where the list is not shared, spares touching every record's
    // reference count, which on a large list costs more than the sort itself.
    ItemListFilter::ItemList sorted;
    sorted.reserve(items.size());
    if (items.isDetached()) {
        ItemListFilter::ItemPtr *data = items.data();
        for (const auto &keyed : keys)
            sorted.append(std::move(data[keyed.index]));
    } else {
        for (const auto &keyed : keys)
            sorted.append(items.at(keyed.index));
    }
    items.swap(sorted);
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
        prefetchField(items, i + kPrefetchDistance, member);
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
        prefetchField(items, i + kPrefetchDistance, member);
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

bool ItemListFilter::isActive() const
{
    return !filterLocationID.isNull() || !filterRoomID.isNull() || !filterCollectionID.isNull() ||
           !filterTagID.isNull() || !incSearchText.isEmpty() || !showArchived ||
           onlyShowMissingOption;
}

ItemListFilter::Conditions ItemListFilter::conditions() const
{
    return {filterLocationID,      filterRoomID, filterCollectionID,    filterTagID,
            isTagRelationship_AND, showArchived, onlyShowMissingOption, onlyShowMissingSelection};
}

QList<int> ItemListFilter::passingRows(const ItemList &items) const
{
    return judgeRows(items, nullptr);
}

QList<int> ItemListFilter::passingRowsAmong(const ItemList &items,
                                            const QList<int> &candidates) const
{
    return judgeRows(items, &candidates);
}

QList<int> ItemListFilter::judgeRows(const ItemList &items, const QList<int> *candidates) const
{
    const QString foldedSearch = foldForSearch(incSearchText);
    const QStringList tagIDs =
        filterTagID.isNull() ? QStringList() : filterTagID.split(QLatin1Char(','));
    enum Verdict : quint8 { Fails, Passes, Unknown };
    // The rows to judge: every row, or the candidates.
    const qsizetype count = candidates ? candidates->size() : items.size();
    const auto rowAt = [candidates](qsizetype i) {
        return candidates ? candidates->at(i) : int(i);
    };
    std::vector<Verdict> verdicts(static_cast<std::size_t>(count));
    if (!foldedSearch.isEmpty())
        settleSearchTexts();
    // Only reads, the folds included, so that parts of a long list are judged side by side:
    // the pass waits on memory for almost every record, and more cores wait at once.
    const auto judge = [&](std::pair<int, int> range) {
        for (int i = range.first; i < range.second; ++i) {
            if (i + kPrefetchDistance < count) {
                const int ahead = rowAt(i + kPrefetchDistance);
                prefetchField(items, ahead, &DV_InventoryItem::Name);
                prefetchField(items, ahead, &DV_InventoryItem::archived);
                prefetchField(items, ahead, &DV_InventoryItem::tags);
            }
            const int row = rowAt(i);
            const DV_InventoryItem *item = row < items.size() ? items.at(row).get() : nullptr;
            Verdict verdict = Fails;
            if (item && passesFilters(*item) &&
                (filterTagID.isNull() || passesTags(*item, tagIDs))) {
                const std::optional<bool> found =
                    foldedSearch.isEmpty() ? true : searchByFolds(*item, row, foldedSearch);
                verdict = !found ? Unknown : *found ? Passes : Fails;
            }
            verdicts[std::size_t(i)] = verdict;
        }
    };
    std::vector<std::pair<int, int>> parts;
    const int partSize = std::max<int>(kParallelPart, int(count) / 4 + 1);
    for (int begin = 0; begin < count; begin += partSize)
        parts.emplace_back(begin, int(std::min<qsizetype>(count, begin + partSize)));
    if (parts.size() > 1)
        QtConcurrent::blockingMap(parts, judge);
    else if (!parts.empty())
        judge(parts.front());

    QList<int> rows;
    for (qsizetype i = 0; i < count; ++i) {
        const Verdict verdict = verdicts[std::size_t(i)];
        const int row = rowAt(i);
        // Texts new or changed since they were last folded are folded here, one at a time.
        if (verdict == Passes ||
            (verdict == Unknown && matchesSearch(*items.at(row), row, foldedSearch)))
            rows.append(row);
    }
    // Texts of items that are gone would otherwise pile up over a long session; no span is
    // held any more.
    m_searchNames.trim(items.size());
    m_searchDescs.trim(items.size());
    return rows;
}

ItemListFilter::ItemList ItemListFilter::apply(const ItemList &items) const
{
    const QList<int> rows = passingRows(items);
    ItemList shown;
    shown.reserve(rows.size());
    for (const int row : rows)
        shown.append(items.at(row));
    return shown;
}

bool ItemListFilter::accepts(const DV_InventoryItem &item) const
{
    const QStringList tagIDs =
        filterTagID.isNull() ? QStringList() : filterTagID.split(QLatin1Char(','));
    return passesConditions(item, -1, foldForSearch(incSearchText)) &&
           (filterTagID.isNull() || passesTags(item, tagIDs));
}

bool ItemListFilter::passesConditions(const DV_InventoryItem &item, qsizetype position,
                                      const QString &foldedSearch) const
{
    return passesFilters(item) &&
           (foldedSearch.isEmpty() || matchesSearch(item, position, foldedSearch));
}

bool ItemListFilter::passesFilters(const DV_InventoryItem &item) const
{
    if (!showArchived && item.archived)
        return false;
    if (!filterLocationID.isNull() && !sameIdentifier(item.locationID, filterLocationID))
        return false;
    if (!filterRoomID.isNull() && !sameIdentifier(item.roomID, filterRoomID))
        return false;
    if (!filterCollectionID.isNull() && !sameIdentifier(item.collectionID, filterCollectionID))
        return false;
    if (onlyShowMissingOption) {
        switch (onlyShowMissingSelection) {
        case MissingRoom:
            if (!isMissing(item.roomID))
                return false;
            break;
        case MissingTags:
            if (item.tags && !item.tags->isEmpty())
                return false;
            break;
        case MissingCollection:
            if (!isMissing(item.collectionID))
                return false;
            break;
        case MissingLocation:
            if (!isMissing(item.locationID))
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

bool ItemListFilter::passesTags(const DV_InventoryItem &item, const QStringList &tagIDs) const
{
    if (!item.tags || item.tags->isEmpty())
        return false;
    const QStringList &tags = *item.tags;
    if (isTagRelationship_AND)
        return std::all_of(tagIDs.cbegin(), tagIDs.cend(),
                           [&tags](const QString &ID) { return tags.contains(ID); });
    return std::any_of(tagIDs.cbegin(), tagIDs.cend(),
                       [&tags](const QString &ID) { return tags.contains(ID); });
}

bool ItemListFilter::matchesSearch(const DV_InventoryItem &item, qsizetype position,
                                   const QString &foldedSearch) const
{
    // The search text is only ever compared as text: quotes, percent signs, backslashes and
    // anything resembling query syntax match themselves.
    const ItemTextCache::Span name = m_searchNames.lookup(position, &item, item.Name);
    if (name.present &&
        QStringView(m_searchNames.buffer() + name.offset, name.length).contains(foldedSearch))
        return true;
    const ItemTextCache::Span desc = m_searchDescs.lookup(position, &item, item.desc);
    return desc.present &&
           QStringView(m_searchDescs.buffer() + desc.offset, desc.length).contains(foldedSearch);
}

std::optional<bool> ItemListFilter::searchByFolds(const DV_InventoryItem &item, qsizetype position,
                                                  const QString &foldedSearch) const
{
    const std::optional<ItemTextCache::Span> name = m_searchNames.peek(position, &item, item.Name);
    if (!name)
        return std::nullopt;
    if (name->present &&
        QStringView(m_searchNames.buffer() + name->offset, name->length).contains(foldedSearch))
        return true;
    const std::optional<ItemTextCache::Span> desc = m_searchDescs.peek(position, &item, item.desc);
    if (!desc)
        return std::nullopt;
    return desc->present &&
           QStringView(m_searchDescs.buffer() + desc->offset, desc->length).contains(foldedSearch);
}

ItemTextCache &ItemListFilter::cacheFor(ItemTextFolds::Text text) const
{
    switch (text) {
    case ItemTextFolds::SortNames:
        return m_sortNames;
    case ItemTextFolds::SearchNames:
        return m_searchNames;
    case ItemTextFolds::SearchDescs:
        return m_searchDescs;
    case ItemTextFolds::SortMakes:
    case ItemTextFolds::TextCount:
        break;
    }
    return m_sortMakes;
}

void ItemListFilter::awaitFolds(const ItemTextFolds &folds)
{
    m_awaitedFolds = folds;
    m_orderSinceAwaited.clear();
    takeReadyFolds();
}

void ItemListFilter::takeReadyFolds()
{
    takeFolds({});
}

void ItemListFilter::takeFoldsForPass(std::optional<SortKey> sortingBy)
{
    std::array<bool, ItemTextFolds::TextCount> needed{};
    if (const auto sortFold = sortingBy ? foldSortedBy(*sortingBy) : std::nullopt)
        needed[*sortFold] = true;
    needed[ItemTextFolds::SearchNames] = needed[ItemTextFolds::SearchDescs] =
        !incSearchText.isEmpty();
    takeFolds(needed);
}

void ItemListFilter::settleSearchTexts() const
{
    m_searchNames.settle();
    m_searchDescs.settle();
}

std::optional<ItemTextFolds::Text> ItemListFilter::foldSortedBy(SortKey sortKey)
{
    switch (sortKey) {
    case SortByName:
        return ItemTextFolds::SortNames;
    case SortByMake:
        return ItemTextFolds::SortMakes;
    default:
        return std::nullopt;
    }
}

void ItemListFilter::takeFolds(const std::array<bool, ItemTextFolds::TextCount> &waitFor)
{
    bool awaitingAny = false;
    for (int text = 0; text < ItemTextFolds::TextCount; ++text) {
        ItemTextFolds::Fold &fold = m_awaitedFolds.folds[std::size_t(text)];
        if (!fold.isValid())
            continue;
        if (!waitFor[std::size_t(text)] && !fold.isFinished()) {
            awaitingAny = true;
            continue;
        }
        ItemTextFolds::Fold done = std::exchange(fold, {});
        done.waitForFinished();
        const std::shared_ptr<ItemTextCache> made =
            done.resultCount() > 0 ? done.result() : nullptr;
        ItemTextCache &mine = cacheFor(ItemTextFolds::Text(text));
        // A cache already in use is as good: its entries are checked against the texts anyway.
        if (!made || mine.size() != 0)
            continue;
        mine = std::move(*made);
        if (!m_orderSinceAwaited.empty()) {
            mine.followOrder(m_orderSinceAwaited);
            // Laid out in the list's order now, when most likely nobody waits for it.
            mine.settle();
        }
    }
    if (!awaitingAny)
        m_orderSinceAwaited.clear();
}

QString ItemListFilter::foldForSearch(const QString &text)
{
    return ItemTextCache::fold(ItemTextCache::Form::SearchFolded, text);
}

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

void ItemListFilter::sortByText(ItemList &items, bool ascending, QString DV_InventoryItem::*member,
                                ItemTextCache &cache, std::vector<int> &order) const
{
    // Trimmed first: trimming moves the texts, which the keys below point into.
    cache.trim(items.size());
    std::vector<Keyed<TextKey>> keys;
    keys.reserve(items.size());
    for (int i = 0; i < items.size(); ++i) {
        prefetchField(items, i + kPrefetchDistance, member);
        const DV_InventoryItem *item = items.at(i).get();
        const ItemTextCache::Span span =
            item ? cache.lookup(i, item, item->*member) : ItemTextCache::Span();
        keys.push_back({TextKey{span.present, 0, span.offset, span.length}, i});
    }
    // The buffer stays put from here on.
    const char16_t *base = cache.buffer();
    for (auto &keyed : keys)
        keyed.key.prefix = foldedPrefix(base + keyed.key.offset, keyed.key.size);
    sortByKeys(
        items, keys, ascending,
        [base](const TextKey &a, const TextKey &b) {
            if (a.present != b.present)
                return !a.present;
            if (a.prefix != b.prefix)
                return a.prefix < b.prefix;
            return compareFolded(base + a.offset, a.size, base + b.offset, b.size) < 0;
        },
        order);
}

bool ItemListFilter::sort(ItemList &items, SortKey sortKey, bool ascending) const
{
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
    if (!order.empty()) {
        for (ItemTextCache *cache : {&m_searchNames, &m_searchDescs, &m_sortNames, &m_sortMakes})
            cache->followOrder(order);
        const bool awaiting =
            std::any_of(m_awaitedFolds.folds.cbegin(), m_awaitedFolds.folds.cend(),
                        [](const ItemTextFolds::Fold &fold) { return fold.isValid(); });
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
    return true;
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
