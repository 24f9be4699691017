#pragma once

#include "model/DV_InventoryItem.h"

#include <QAbstractListModel>

#include <memory>

// The rows of a grouping screen's items table: the items of the selected record, answered in
// the roles of KSCategoryCellView (name, description, tags). Screens that show more of an item
// (a weight, a loan mark) answer further roles in a subclass.
class GroupItemsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using ItemPtr = std::shared_ptr<DV_InventoryItem>;

    explicit GroupItemsModel(QObject *parent = nullptr);

    void setItems(const QList<ItemPtr> &items);
    const QList<ItemPtr> &items() const { return m_items; }
    // Null for a row beyond the list.
    ItemPtr itemAt(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<ItemPtr> m_items;
};
