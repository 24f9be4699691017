#pragma once

#include "items/ItemThumbnailPaths.h"
#include "model/InventoryItem.h"
#include "widgets/DiffedRowsModel.h"

#include <QList>

#include <memory>
#include <vector>

// The rows of a grouping screen's items table: the items of the selected record, answered in
// the roles of ItemCell (name, description, tags, picture). Screens that show more of an item
// (a weight, a loan mark) answer further roles in a subclass.
//
// A reload keeps the rows of the items listed already as they are and tells the view the rows
// removed, moved and inserted: only an item newly listed or no longer listed has its reference
// count touched, so a reload after a save writes nothing into the memory of the others, which
// the saving child still shares.
class GroupItemsModel : public DiffedRowsModel
{
    Q_OBJECT
public:
    using ItemPtr = std::shared_ptr<InventoryItem>;

    explicit GroupItemsModel(QObject *parent = nullptr);

    void setItems(const QList<ItemPtr> &items);
    // Lists the items at `positions` in `store` (the store's item list), in that order.
    void setItemsAt(const QList<ItemPtr> &store, const std::vector<qsizetype> &positions);
    QList<ItemPtr> items() const;
    // Null for a row beyond the list.
    ItemPtr itemAt(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

protected:
    // The item of a row, without taking a reference; null for a row beyond the list.
    const InventoryItem *recordAt(int row) const;
    // Before the rows change, for what a subclass keeps of the items.
    virtual void aboutToReload() {}

private:
    // `keys` names the items, `itemAt(i)` gives the i-th where a row is inserted.
    template <typename ItemAt>
    void showItems(const std::vector<RowListDiff::Key> &keys, ItemAt itemAt);

    std::vector<ItemPtr> m_items;
    ItemThumbnailPaths m_thumbnails;
};
