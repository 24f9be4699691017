/*
 * Holds the items listed in a table as shared pointers and answers the cell roles from them. Both
 * setters turn the wanted list into one raw pointer per row and pass it to showItems, which has
 * showRows bring m_items to that list and then calls tellRowsChanged. data reads through recordAt,
 * so answering a role copies no shared pointer of an item.
 */
#include "groups/GroupItemsModel.h"

#include "items/ItemCell.h"
#include "model/Store.h"

#include <algorithm>

GroupItemsModel::GroupItemsModel(QObject *parent) : DiffedRowsModel(parent) {}

template <typename ItemAt>
void GroupItemsModel::showItems(const std::vector<RowListDiff::Key> &keys, ItemAt itemAt)
{
    // This and the subclass hook come before showRows, while m_items still holds the old rows: a
    // view told of row changes may call data at once and must not get paths kept for the last
    // list.
    m_thumbnails.invalidate();
    aboutToReload();
    showRows(
        m_items, keys, [](const ItemPtr &item) -> RowListDiff::Key { return item.get(); }, itemAt);
    tellRowsChanged();
}

void GroupItemsModel::setItems(const QList<ItemPtr> &items)
{
    std::vector<RowListDiff::Key> keys(std::size_t(items.size()));
    std::transform(items.cbegin(), items.cend(), keys.begin(),
                   [](const ItemPtr &item) { return item.get(); });
    showItems(keys, [&items](int i) { return items.at(i); });
}

void GroupItemsModel::setItemsAt(const QList<ItemPtr> &store,
                                 const std::vector<qsizetype> &positions)
{
    // Each position must be a valid index of `store`, as QList::at requires. Positions {4, 1} put
    // store item 4 in row 0 and store item 1 in row 1.
    std::vector<RowListDiff::Key> keys(positions.size());
    std::transform(positions.cbegin(), positions.cend(), keys.begin(),
                   [&store](qsizetype position) { return store.at(position).get(); });
    showItems(keys, [&](int i) { return store.at(positions[std::size_t(i)]); });
}

QList<GroupItemsModel::ItemPtr> GroupItemsModel::items() const
{
    return QList<ItemPtr>(m_items.cbegin(), m_items.cend());
}

GroupItemsModel::ItemPtr GroupItemsModel::itemAt(int row) const
{
    return row >= 0 && row < rowCount() ? m_items[std::size_t(row)] : nullptr;
}

const InventoryItem *GroupItemsModel::recordAt(int row) const
{
    return row >= 0 && row < rowCount() ? m_items[std::size_t(row)].get() : nullptr;
}

int GroupItemsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant GroupItemsModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1, so it gives null here and an empty answer below.
    const InventoryItem *item = recordAt(index.row());
    if (!item)
        return QVariant();
    using Cell = ItemCell;
    switch (role) {
    case Cell::NameRole:
        return item->Name.toString();
    case Cell::DescRole:
        return item->desc.toString();
    case Cell::PicturePathsRole:
        return m_thumbnails.pathsFor(*item);
    case Cell::TagNamesRole:
    case Cell::TagRecordsRole: {
        // The first tag record of each listed identifier, in the item's order.
        QStringList names;
        QList<std::shared_ptr<Tag>> tags;
        for (const QString &ID : item->tags.value_or(QStringList())) {
            // An identifier without a tag adds to neither list, so the two stay paired: names[i]
            // belongs to tags[i].
            if (const auto tag = Store::shared().getTagFromID(ID)) {
                names.append(tag->name.toString());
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
