#pragma once

#include "items/ItemSortRanks.h"
#include "items/ItemTextCache.h"
#include "items/ItemTextFolds.h"
#include "model/InventoryItem.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

// Which items the item list shows and in which order: the filter box's state, the search text
// and the sort settings, applied to the store's item array. No widget is involved, so the whole
// rule is tested and measured on plain records.
//
// Identifier filters are "none" while null; an empty but non-null identifier is a filter too
// (it keeps the items whose identifier is empty). A filter keeps folded copies of the texts it
// searched and sorted by, so that a list of 100,000 items is searched and re-sorted quickly on
// every keystroke; use one filter object for one list.
class ItemListFilter
{
public:
    using ItemPtr = std::shared_ptr<InventoryItem>;
    using ItemList = QList<ItemPtr>;

    enum SortKey : int {
        SortByName = 0,
        SortByPrice,
        SortByPurchaseDate,
        SortByCreateDate,
        SortByMake
    };
    enum Missing { MissingRoom = 0, MissingTags, MissingCollection, MissingLocation };

    QString filterLocationID;
    QString filterRoomID;
    QString filterCollectionID;
    // Tag identifiers joined by ",".
    QString filterTagID;
    bool isTagRelationship_AND = false;
    bool showArchived = false;
    bool onlyShowMissingOption = false;
    int onlyShowMissingSelection = MissingRoom;
    QString incSearchText;

    // Every condition but the search text, to tell whether two searches differ in the text
    // alone.
    struct Conditions
    {
        QString locationID;
        QString roomID;
        QString collectionID;
        QString tagID;
        bool tagsAND = false;
        bool archived = false;
        bool onlyMissing = false;
        int missing = MissingRoom;
        bool operator==(const Conditions &other) const
        {
            // Null and empty identifiers filter differently, which QString's == ignores.
            const auto same = [](const QString &a, const QString &b) {
                return a.isNull() == b.isNull() && a == b;
            };
            // The tags' relationship counts only with tags to filter by, and which field must
            // be missing only while the option is on.
            return same(locationID, other.locationID) && same(roomID, other.roomID) &&
                   same(collectionID, other.collectionID) && same(tagID, other.tagID) &&
                   (tagID.isNull() || tagsAND == other.tagsAND) && archived == other.archived &&
                   onlyMissing == other.onlyMissing && (!onlyMissing || missing == other.missing);
        }
    };
    Conditions conditions() const;

    // Whether anything narrows the list; otherwise it shows every item.
    bool isActive() const;
    // The positions in `items` of the items that pass every condition, in order.
    QList<int> passingRows(const ItemList &items) const;
    // The same among `candidates` only (positions in `items`, ascending): what an earlier search
    // that the present one narrows left, under the same other conditions and with the records
    // unchanged since, so that only the search is judged. The texts found current since
    // forgetCheckedTexts() are taken as they were found, without reading their records.
    QList<int> passingRowsAmong(const ItemList &items, const QList<int> &candidates) const;
    // Records may have changed their texts since the filter last read them.
    void forgetCheckedTexts() const;
    // The items that pass every condition, in the order of `items`.
    ItemList apply(const ItemList &items) const;
    // Whether one item passes every condition.
    bool accepts(const InventoryItem &item) const;

    // What may have happened to the list's records since this filter last sorted or followed
    // it: with its records unchanged, a sort by a key ranked before (by an earlier sort by it
    // or in the background) orders by the ranks and reads no record.
    enum class Records { MayHaveChanged, Unchanged };
    // Sorts in place by `sortKey`, ascending or descending; items with equal keys keep their
    // order and missing values come first when ascending. Returns false, leaving the order,
    // for a key outside 0..4. `movedFrom`, if given, receives the former position of the item
    // at each place when the items moved, and stays empty otherwise.
    [[nodiscard]] bool sort(ItemList &items, SortKey sortKey, bool ascending,
                            std::vector<int> *movedFrom = nullptr,
                            Records records = Records::MayHaveChanged) const;
    // Puts the records after the first `sortedCount` of `items`, which lie in the order a sort
    // by `sortKey` gives, each in its place among them: where that sort would put it, after the
    // records with an equal key. Reads only the records it compares; the kept texts do not
    // follow (followMoves()). Returns false, leaving the order, for a key it cannot place by:
    // the dates, whose order a sort decides over the whole list. `movedFrom` as for sort().
    [[nodiscard]] bool placeAdded(ItemList &items, qsizetype sortedCount, SortKey sortKey,
                                  bool ascending, std::vector<int> &movedFrom) const;
    // The list moved or lost records by other means than sort(): `order` holds the former
    // position of the record now at each position, so that the kept texts and ranks follow.
    void followMoves(const std::vector<int> &order);
    // The same without a filter's kept texts and ranks.
    [[nodiscard]] static bool sortItems(ItemList &items, SortKey sortKey, bool ascending);
    // Ranks every key not ranked yet from `items`, the list in its present order, on a worker.
    // A sort of records that may have changed drops them, and rankings under way.
    void rankInBackground(const ItemList &items) { m_ranks.rankInBackground(items, workers()); }
    const ItemSortRanks &sortRanks() const { return m_ranks; }

    // Gives every item its index as sortOrder, but only while no item has one above 0.
    // Returns whether it renumbered.
    static bool renumberSortOrders(const ItemList &items);
    // The tooltip of the sort-direction button for a key; null for a key outside 0..4.
    static QString sortToolTip(SortKey sortKey);

    // Texts being folded in the background for the list in its present order; each is taken
    // in place of the filter's own once it is ready.
    void awaitFolds(const ItemTextFolds &folds);
    // Takes the awaited folds that are ready.
    void takeReadyFolds();
    // The same after waiting for those the next pass needs: the text it sorts by, when it
    // sorts, and the search's while there is search text.
    void takeFoldsForPass(std::optional<SortKey> sortingBy);
    // Lays the search's kept texts out in the list's present order once a sort has moved
    // them, so that the next search reads them front to back; nothing when none moved. For a
    // moment when the user waits on nothing: a search does it itself otherwise.
    void settleSearchTexts() const;
    // The same on a worker: right after a sort, so that the next search finds them laid out.
    void settleSearchTextsInBackground() const;
    // The fold a sort by `sortKey` reads; none for a key that is not a text.
    static std::optional<ItemTextFolds::Text> foldSortedBy(SortKey sortKey);

    // The order that sorts texts by their folded `spans` in `buffer` (a null text first when
    // ascending, equal texts in their order): for each place, the position of the text to go
    // there; empty when they are in order already. `ranks` as ItemSortKeys::orderOfKeys.
    static std::vector<int> textOrder(const std::vector<ItemTextCache::Span> &spans,
                                      const char16_t *buffer, bool ascending,
                                      std::vector<quint32> *ranks = nullptr);

    // Lower-case text without diacritics: what the search compares.
    static QString foldForSearch(const QString &text);

private:
    // The one thread that lays out texts and ranks keys in the background, so that the
    // window's own thread keeps a core to itself on a machine with two.
    QThreadPool &workers() const;
    QList<int> judgeRows(const ItemList &items, const QList<int> *candidates) const;
    bool passesConditions(const InventoryItem &item, qsizetype position,
                          const QString &foldedSearch) const;
    // Every condition but the search and the tags; reads only.
    bool passesFilters(const InventoryItem &item) const;
    // The search by the folds at hand, reading only; nothing when a text is not folded yet.
    // `checkedSuffice`: a text found current before is not read again.
    std::optional<bool> searchByFolds(const InventoryItem &item, qsizetype position,
                                      const QString &foldedSearch, bool checkedSuffice) const;
    bool passesTags(const InventoryItem &item, const QStringList &tagIDs) const;
    // Whether both search texts of the record at `row` were found current before.
    bool textsChecked(const ItemList &items, int row) const;
    bool matchesSearch(const InventoryItem &item, qsizetype position,
                       const QString &foldedSearch) const;
    void sortByText(ItemList &items, bool ascending, StoredText InventoryItem::*member,
                    ItemTextCache &cache, std::vector<int> &order,
                    std::vector<quint32> &ranks) const;
    ItemTextCache &cacheFor(ItemTextFolds::Text text) const;
    void followOrder(const std::vector<int> &order) const;
    // Before the first sort since folds with an order were awaited: takes that order when the
    // list is still the one folded and is sorted the same way; otherwise tells the folds
    // where their records went.
    void resolvePresort(ItemList &items, SortKey sortKey, bool ascending) const;
    void takeFolds(const std::array<bool, ItemTextFolds::TextCount> &waitFor);

    // First, so that it goes last: its threads may still read the caches below.
    mutable std::shared_ptr<QThreadPool> m_workers;
    mutable ItemTextCache m_searchNames{ItemTextCache::Form::SearchFolded};
    mutable ItemTextCache m_searchDescs{ItemTextCache::Form::SearchFolded};
    mutable ItemTextCache m_sortNames{ItemTextCache::Form::CaseFolded};
    mutable ItemTextCache m_sortMakes{ItemTextCache::Form::CaseFolded};
    // A fold stops being valid once taken.
    ItemTextFolds m_awaitedFolds;
    // Sorts made while folds are awaited, composed: the former position of the record now at
    // each position (-1 for none), so that a fold arriving later finds its records. Empty
    // while nothing moved.
    mutable std::vector<int> m_orderSinceAwaited;
    // The awaited folds' order until the first sort, and which caches taken from them lie in
    // it.
    mutable std::optional<ItemTextFolds::Presort> m_presort;
    mutable std::array<bool, ItemTextFolds::TextCount> m_inPresortOrder{};
    mutable ItemSortRanks m_ranks;
};
