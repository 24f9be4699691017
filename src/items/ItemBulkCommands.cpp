/*
 * Applies bulk edits straight to the item records and goes through the store for deleting and
 * copying. After either of those the sort orders are written again, because the item array may
 * have changed. Null items are skipped by the edits and refused by the copies.
 */
#include "items/ItemBulkCommands.h"

#include "model/DateUtilities.h"
#include "model/Store.h"
#include "model/StoreRoot.h"

void ItemBulkCommands::renumberSortOrders(StoreRoot &model)
{
    int index = 0;
    for (const ItemPtr &item : listOrEmpty(model.items)) {
        // A null entry still uses up its index, so x, null, y get 0 and 2 and the order matches
        // the array position.
        if (item)
            item->sortOrder = index;
        ++index;
    }
}

void ItemBulkCommands::deleteItems(Store &store, const QList<ItemPtr> &items)
{
    // One item and several take different store calls; an empty list deletes nothing but is still
    // followed by the renumbering.
    if (items.size() == 1)
        store.deleteInventoryItem(items.first());
    else if (!items.isEmpty())
        store.deleteInventoryItems(items);
    if (store.appData)
        renumberSortOrders(*store.appData);
}

ItemBulkCommands::ItemPtr ItemBulkCommands::duplicateItem(Store &store, const ItemPtr &item,
                                                          bool withDocuments)
{
    if (!item)
        return nullptr;
    ItemPtr copy = store.copyInventoryItem(item, withDocuments);
    if (store.appData)
        renumberSortOrders(*store.appData);
    return copy;
}

ItemBulkCommands::ItemPtr
ItemBulkCommands::duplicateItem(Store &store, const ItemPtr &item,
                                const std::vector<Store::DocumentCopy> &copiedDocuments)
{
    if (!item)
        return nullptr;
    ItemPtr copy = store.copyInventoryItem(item, copiedDocuments);
    if (store.appData)
        renumberSortOrders(*store.appData);
    return copy;
}

void ItemBulkCommands::addTags(const QList<ItemPtr> &items, const QStringList &tagIDs)
{
    for (const ItemPtr &item : items) {
        if (!item)
            continue;
        // The reference points into the item, so appending below edits the record itself. An item
        // without a list gets one even if no tag is added.
        QStringList &tags = item->tags ? *item->tags : item->tags.emplace();
        for (const QString &ID : tagIDs) {
            // The check sees tags appended a moment ago, so a repeated ID in tagIDs is added once.
            if (!ID.isEmpty() && !tags.contains(ID))
                tags.append(ID);
        }
    }
}

void ItemBulkCommands::clearTags(const QList<ItemPtr> &items)
{
    for (const ItemPtr &item : items) {
        if (item)
            item->tags = QStringList();
    }
}

void ItemBulkCommands::setPurchaseDate(const QList<ItemPtr> &items, QDate day)
{
    for (const ItemPtr &item : items) {
        if (item)
            item->purchaseTS = DateUtilities::onDay(day, item->purchaseTS);
    }
}

void ItemBulkCommands::setCreateDate(const QList<ItemPtr> &items, QDate day)
{
    for (const ItemPtr &item : items) {
        if (item)
            item->createTS = DateUtilities::onDay(day, item->createTS);
    }
}
