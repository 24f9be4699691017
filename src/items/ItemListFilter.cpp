#include "items/ItemListFilter.h"

#include "items/ItemFieldPrefetch.h"

#include <QtAlgorithms>
#include <QThreadPool>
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

// Lists shorter than two such parts are judged on the calling thread alone.
constexpr int kParallelPart = 8192;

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
    // A pass without a search reads every record anyway: it checks the texts a search takes
    // while their folds lie at hand, so that the first letter typed reads no record.
    const bool checkTexts = foldedSearch.isEmpty() && !candidates && m_searchNames.isLaidOut() &&
                            m_searchDescs.isLaidOut();
    if (!foldedSearch.isEmpty() || checkTexts) {
        m_searchNames.prepareChecks(items.size());
        m_searchDescs.prepareChecks(items.size());
    }
    // Only reads, the folds included, so that parts of a long list are judged side by side:
    // the pass waits on memory for almost every record, and more cores wait at once.
    const auto judge = [&](std::pair<int, int> range) {
        for (int i = range.first; i < range.second; ++i) {
            if (i + kItemPrefetchDistance < count) {
                const int ahead = rowAt(i + kItemPrefetchDistance);
                if (!candidates || !textsChecked(items, ahead))
                    prefetchItemField(items, ahead, &InventoryItem::Name);
                if (!candidates) {
                    prefetchItemField(items, ahead, &InventoryItem::archived);
                    prefetchItemField(items, ahead, &InventoryItem::tags);
                }
            }
            const int row = rowAt(i);
            const InventoryItem *item = row < items.size() ? items.at(row).get() : nullptr;
            Verdict verdict = Fails;
            // Candidates passed the other conditions already: only the search is judged, which
            // spares a read of other parts of each record.
            if (item && (candidates || (passesFilters(*item) &&
                                        (filterTagID.isNull() || passesTags(*item, tagIDs))))) {
                const std::optional<bool> found =
                    foldedSearch.isEmpty()
                        ? true
                        : searchByFolds(*item, row, foldedSearch, candidates != nullptr);
                verdict = !found ? Unknown : *found ? Passes : Fails;
                if (checkTexts) {
                    (void)m_searchNames.peek(row, item, item->Name);
                    (void)m_searchDescs.peek(row, item, item->desc);
                }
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

bool ItemListFilter::accepts(const InventoryItem &item) const
{
    const QStringList tagIDs =
        filterTagID.isNull() ? QStringList() : filterTagID.split(QLatin1Char(','));
    return passesConditions(item, -1, foldForSearch(incSearchText)) &&
           (filterTagID.isNull() || passesTags(item, tagIDs));
}

bool ItemListFilter::passesConditions(const InventoryItem &item, qsizetype position,
                                      const QString &foldedSearch) const
{
    return passesFilters(item) &&
           (foldedSearch.isEmpty() || matchesSearch(item, position, foldedSearch));
}

bool ItemListFilter::passesFilters(const InventoryItem &item) const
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

bool ItemListFilter::passesTags(const InventoryItem &item, const QStringList &tagIDs) const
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

bool ItemListFilter::matchesSearch(const InventoryItem &item, qsizetype position,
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

std::optional<bool> ItemListFilter::searchByFolds(const InventoryItem &item, qsizetype position,
                                                  const QString &foldedSearch,
                                                  bool checkedSuffice) const
{
    // Over a large list each record read is a wait on memory, and right after a save a page
    // fault: a narrower search reads none whose texts an earlier one found current.
    std::optional<ItemTextCache::Span> name =
        checkedSuffice ? m_searchNames.checked(position, &item) : std::nullopt;
    std::optional<ItemTextCache::Span> desc =
        checkedSuffice ? m_searchDescs.checked(position, &item) : std::nullopt;
    if (!name) {
        name = m_searchNames.peek(position, &item, item.Name);
        if (!name)
            return std::nullopt;
        // The record is at hand now: its description is checked with it, for the next search.
        if (!desc)
            desc = m_searchDescs.peek(position, &item, item.desc);
    }
    if (name->present &&
        QStringView(m_searchNames.buffer() + name->offset, name->length).contains(foldedSearch))
        return true;
    if (!desc)
        desc = m_searchDescs.peek(position, &item, item.desc);
    if (!desc)
        return std::nullopt;
    return desc->present &&
           QStringView(m_searchDescs.buffer() + desc->offset, desc->length).contains(foldedSearch);
}

bool ItemListFilter::textsChecked(const ItemList &items, int row) const
{
    const void *record = row < items.size() ? items.at(row).get() : nullptr;
    return m_searchNames.isChecked(row, record) && m_searchDescs.isChecked(row, record);
}

void ItemListFilter::forgetCheckedTexts() const
{
    m_searchNames.forgetChecks();
    m_searchDescs.forgetChecks();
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
    m_presort = folds.presort;
    m_inPresortOrder = {};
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

void ItemListFilter::settleSearchTextsInBackground() const
{
    m_searchNames.settleInBackground(workers());
    m_searchDescs.settleInBackground(workers());
}

QThreadPool &ItemListFilter::workers() const
{
    if (!m_workers) {
        m_workers = std::make_shared<QThreadPool>();
        m_workers->setMaxThreadCount(1);
    }
    return *m_workers;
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
        if (!ItemTextFolds::isAwaited(fold))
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
        m_inPresortOrder[std::size_t(text)] = m_presort.has_value();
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
