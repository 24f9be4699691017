#pragma once

#include "items/ItemBorrowers.h"
#include "items/ItemListFilter.h"
#include "items/ItemThumbnailPaths.h"

#include "widgets/DiffedRowsModel.h"

#include <QTimer>

#include <optional>
#include <vector>

// The rows of the item screen's list over the store's item array (`items`). Each reload
// renumbers the items while none has an order yet, sorts the store's array itself by the sort
// setting and, while the filter is active, keeps the passing items as the shown rows
// (incSearchResultArray); otherwise the rows are the store's array. One column, "CategoryCell",
// answered with the roles of ItemCell.
//
// The rows name the store's records by address and place and hold no reference to them: a
// reload after a save then writes nothing into the records, whose memory the saving child
// still shares. A reload keeps the rows it had and tells the view what changed: the rows
// removed, moved and inserted, and every kept row as changed, of which the view reads only
// those it shows. A record the store let go of before the reload answers as no item.
class InventoryListModel : public DiffedRowsModel
{
    Q_OBJECT
public:
    using ItemPtr = ItemListFilter::ItemPtr;
    using ItemList = ItemListFilter::ItemList;

    explicit InventoryListModel(QObject *parent = nullptr);

    ItemListFilter &filter() { return m_filter; }
    const ItemListFilter &filter() const { return m_filter; }
    ItemListFilter::SortKey sortInventoryBy() const { return m_sortInventoryBy; }
    void setSortInventoryBy(ItemListFilter::SortKey key) { m_sortInventoryBy = key; }
    bool itemsSortOrderAscending() const { return m_ascending; }
    void setItemsSortOrderAscending(bool ascending) { m_ascending = ascending; }

    // Whether a reload puts the store's items in order again or keeps their order, which is
    // enough when only the search changed or items were deleted: the order is kept only while
    // the store's list is still the one last sorted, or that list with records taken out, or
    // with a few added at its end while the others are unchanged, which then go to their places.
    // Resort: only the sort setting changed since the last reload, so the rows shown are the
    // same records, put in the new order without judging the filter again.
    enum class Order { Sort, Keep, Resort };
    // Rebuilds the rows from the store. Returns the row count. `records` Unchanged, as while
    // typing, lets the searches met since the last change answer from memory; otherwise a
    // record may have been edited in place, the store's list unchanged, and each search is
    // judged anew.
    int reloadData(Order order = Order::Sort,
                   ItemListFilter::Records records = ItemListFilter::Records::MayHaveChanged);

    // The shown rows while the filter is active; nothing while every item is shown.
    std::optional<ItemList> incSearchResultArray() const;
    bool isFiltered() const { return m_filtered; }
    // The item of a shown row; null for a row that is not shown.
    ItemPtr itemAt(int row) const;
    // The shown row of the item with this identifier, -1 when it is not shown.
    int rowOfItemID(const QString &ID) const;
    int rowOfItem(const InventoryItem *item) const;
    // "(n)" with the number of rows, as the count label shows it; null before the first
    // reload and while there is no data.
    QString countText() const { return m_countText; }
    // The sort button's tooltip for the current key; null for an unknown key.
    QString sortToolTip() const { return m_sortToolTip; }

    // The value column for an item: its text and tooltip follow the sort key.
    static QString valueText(const InventoryItem &item, ItemListFilter::SortKey sortKey);
    static QString valueToolTip(ItemListFilter::SortKey sortKey);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // After every reload, whatever signals it told the view with.
    void reloaded();

private:
    // Ranks every sort key of the list in the background, once a sort that may have followed
    // changed records forgot the ranks: the next sort by any key then reads no record.
    void rankInBackground();
    // Whether `items` are the rows last sorted with some taken out, in the same order; then
    // `formerPositions` receives the position each had among them.
    bool keptInOrder(const ItemList &items, std::vector<int> &formerPositions) const;
    // Whether `items` are the rows last sorted with a few records added at the end, under the
    // sort setting they were sorted by; then each added record goes to its place in the store's
    // array, and `formerPositions` receives the position each record had.
    bool placedAdded(ItemList &items, std::vector<int> &formerPositions);
    // The rows that pass the filter, by way of the searches remembered since the list was
    // last put in order.
    QList<int> filteredRows(const ItemList &items);
    // The item of a row below rowCount(), without taking a reference; null once the store let
    // go of it.
    const InventoryItem *rawItemAt(int row) const;
    struct Row
    {
        const InventoryItem *item = nullptr;
        // Its place in the store's array as of the last reload.
        int position = 0;
    };
    // The store's record that a row names, while the store still holds it there.
    const ItemPtr *storeItemOf(const Row &row) const;
    // Goes over to `rows`, telling the view each step; `sameOrder` when the rows' places in
    // the store's array are those the shown rows have.
    void showRows(std::vector<Row> rows, bool sameOrder);
    // Whether the rows are those of the store's array at `positions`, or at every position.
    bool showsExactly(const QList<int> *positions) const;
    static bool manyRuns(const std::vector<Row> &before, const std::vector<Row> &after);
    // After a sort that moved the records (`movedFrom`: the former position of the record now
    // at each place), the shown rows follow their records.
    void followSort(const std::vector<int> &movedFrom);

    ItemListFilter m_filter;
    ItemListFilter::SortKey m_sortInventoryBy = ItemListFilter::SortByName;
    bool m_ascending = true;
    // The key and direction the store's array was last sorted by.
    std::optional<std::pair<ItemListFilter::SortKey, bool>> m_sortedBy;
    bool m_hasData = false;
    // The store's array as of the last reload, by address: the rows never change behind the
    // view's back.
    std::vector<const InventoryItem *> m_allItems;
    std::vector<Row> m_rows;
    bool m_filtered = false;
    // The rows of the latest searches by folded search text, while only the text changed and
    // the list kept its order: a text that narrows one of them judges only the rows that one
    // left, and a text met again (a deleted letter) finds its rows at once. Every reload that
    // puts the list in order, which a change of the items brings, forgets them.
    struct Searches
    {
        ItemListFilter::Conditions conditions;
        QList<std::pair<QString, QList<int>>> rows;
    };
    std::optional<Searches> m_searches;
    // What the rows shown were judged by: a re-sort keeps them only while it holds.
    std::optional<std::pair<ItemListFilter::Conditions, QString>> m_judgedBy;
    QString m_countText;
    QString m_sortToolTip;
    bool m_rankingWanted = false;
    QTimer m_ranking;
    ItemThumbnailPaths m_thumbnails;
    ItemBorrowers *m_borrowers;
};
