#pragma once

#include "groups/GroupRecordAccess.h"

#include <QHash>

#include <vector>

class KSP_Model;

// The item's current value for many items at once: the newest monthly record's entries are
// looked up by item identifier instead of walked per item. Gives what
// KSData::getCurrentItemValue gives.
class CurrentItemValues
{
public:
    explicit CurrentItemValues(const KSP_Model *model);

    double of(const DV_InventoryItem &item) const;

    // The same in two steps, so that a walk over many items can ask the memory for the entries
    // of the next items before it reads them.
    static quint32 hashOf(QStringView ID);
    void prefetch(quint32 hash) const;
    double of(const DV_InventoryItem &item, quint32 hash) const;

private:
    // The first entry of each item in the newest month, as the walk would find it, in an
    // open-addressed table: building it copies no text and allocates once, which matters
    // with a hundred thousand entries on every reload.
    struct Slot
    {
        const QChar *ID = nullptr;
        quint32 hash = 0;
        qint32 size = -1; // -1: free
        double value = 0;
        bool hasValue = false;
    };
    const Slot *find(QStringView ID, quint32 hash) const;

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    // Keeps the entries' texts alive while the table points into them.
    std::shared_ptr<const Record> m_month;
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
