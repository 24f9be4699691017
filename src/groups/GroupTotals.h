#pragma once

#include "groups/GroupRecordAccess.h"
#include "model/CurrentItemValues.h"

#include <QHash>

#include <vector>

// How many items belong to a grouping record and their current value in all.
struct GroupTotal
{
    int count = 0;
    double value = 0;
};

namespace GroupTotals {

using ItemPtr = std::shared_ptr<InventoryItem>;

// The totals of every record, keyed by record identifier, in one pass over the items.
// A record without items has no entry.
QHash<QString, GroupTotal> ofAll(const QList<ItemPtr> &items, const ItemMembership &membership,
                                 const CurrentItemValues &values);

// The same over the store's items, valued through the positions the store keeps of their
// values: what a screen that counts every record of a kind shows. Main thread only.
QHash<QString, GroupTotal> ofStoreItems(const ItemMembership &membership);

// The positions in `items` of the items that belong to the record, ascending.
std::vector<qsizetype> memberPositions(const QList<ItemPtr> &items,
                                       const ItemMembership &membership, const QString &recordID);
// The items that belong to the record, in store order.
QList<ItemPtr> membersOf(const QList<ItemPtr> &items, const ItemMembership &membership,
                         const QString &recordID);

// Takes the record off every item that names it; returns how many items changed. The store's
// delete of a room, collection or contact leaves the items' references in place, which would
// keep pointing at a record that no longer exists.
int forgetRecord(const QList<ItemPtr> &items, const ItemMembership &membership,
                 const QString &recordID);

} // namespace GroupTotals
