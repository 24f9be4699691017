#pragma once

#include "model/InventoryItem.h"
#include "model/Store.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class StoreRoot;

// The record changes behind the item screen's delete, duplicate, tag and date commands. None
// of them saves or notifies: the screen saves behind its overlay and tells the others.
class ItemBulkCommands
{
public:
    using ItemPtr = std::shared_ptr<InventoryItem>;

    // Every item's sortOrder becomes its index in the store's item array.
    static void renumberSortOrders(StoreRoot &model);
    // Deletes the items with everything that belongs to them, then renumbers.
    static void deleteItems(Store &store, const QList<ItemPtr> &items);
    // Appends a copy of the item, with copies of its documents when asked, then renumbers.
    static ItemPtr duplicateItem(Store &store, const ItemPtr &item, bool withDocuments);
    // The same with documents whose files a worker has copied (Store::documentCopiesFor).
    static ItemPtr duplicateItem(Store &store, const ItemPtr &item,
                                 const std::vector<Store::DocumentCopy> &copiedDocuments);
    // Appends each tag identifier to each item's tags unless the item already has it.
    static void addTags(const QList<ItemPtr> &items, const QStringList &tagIDs);
    // Leaves every item with an empty tag list.
    static void clearTags(const QList<ItemPtr> &items);
    // Move each item's date to `day`, keeping the item's time of day (the day's start for an
    // item without a date).
    static void setPurchaseDate(const QList<ItemPtr> &items, QDate day);
    static void setCreateDate(const QList<ItemPtr> &items, QDate day);
};
