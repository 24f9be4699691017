#pragma once

#include "groups/GroupRecordAccess.h"

#include <QHash>

class KSP_Model;

// The item's current value for many items at once: the newest monthly record's entries are
// looked up by item identifier instead of walked per item. Gives what
// KSData::getCurrentItemValue gives.
class CurrentItemValues
{
public:
    explicit CurrentItemValues(const KSP_Model *model);

    double of(const DV_InventoryItem &item) const;

private:
    // The first entry of each item in the newest month, as the walk would find it.
    QHash<QString, Number> m_newest;
};

// How many items belong to a grouping record and their current value in all.
struct GroupTotal
{
    int count = 0;
    double value = 0;
};

namespace GroupTotals {

using ItemPtr = std::shared_ptr<DV_InventoryItem>;

// The totals of every record, keyed by record identifier, in one pass over the items.
// A record without items has no entry.
QHash<QString, GroupTotal> ofAll(const QList<ItemPtr> &items, const ItemMembership &membership,
                                 const CurrentItemValues &values);

// The items that belong to the record, in store order.
QList<ItemPtr> membersOf(const QList<ItemPtr> &items, const ItemMembership &membership,
                         const QString &recordID);

// Takes the record off every item that names it; returns how many items changed. The store's
// delete of a room, collection or contact leaves the items' references in place, which would
// keep pointing at a record that no longer exists.
int forgetRecord(const QList<ItemPtr> &items, const ItemMembership &membership,
                 const QString &recordID);

} // namespace GroupTotals
