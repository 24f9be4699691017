#include "groups/GroupItemsModel.h"

#include "items/KSCategoryCellView.h"
#include "model/KSData.h"

GroupItemsModel::GroupItemsModel(QObject *parent) : QAbstractListModel(parent) {}

void GroupItemsModel::setItems(const QList<ItemPtr> &items)
{
    beginResetModel();
    m_items = items;
    endResetModel();
}

GroupItemsModel::ItemPtr GroupItemsModel::itemAt(int row) const
{
    return row >= 0 && row < m_items.size() ? m_items[row] : nullptr;
}

int GroupItemsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant GroupItemsModel::data(const QModelIndex &index, int role) const
{
    const ItemPtr item = itemAt(index.row());
    if (!item)
        return QVariant();
    using Cell = KSCategoryCellView;
    switch (role) {
    case Cell::NameRole:
        return item->Name;
    case Cell::DescRole:
        return item->desc;
    case Cell::TagNamesRole:
    case Cell::TagRecordsRole: {
        // The first tag record of each listed identifier, in the item's order.
        QStringList names;
        QList<std::shared_ptr<KSP_Tags>> tags;
        for (const QString &ID : item->tags.value_or(QStringList())) {
            if (const auto tag = KSData::shared().getTagFromID(ID)) {
                names.append(tag->name);
                tags.append(tag);
            }
        }
        if (role == Cell::TagNamesRole)
            return names;
        return QVariant::fromValue(tags);
    }
    default:
        return QVariant();
    }
}
