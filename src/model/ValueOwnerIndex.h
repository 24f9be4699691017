#pragma once

#include "model/InventoryItem.h"
#include "model/ItemMonthValue.h"
#include "model/MonthlyValues.h"
#include "model/Record.h"

#include <QString>

#include <unordered_map>
#include <vector>

// Which item each monthly value belongs to, by position. A group's value history sums every
// value of every month whose item is in the group; matching each value's item identifier
// against the group's took nearly all of the time of a chart load. The owners are worked out
// once and kept while the lists hold the same records at the same places, under the same root
// record and record stamp: a value's item identifier is only ever set on a new record, and an
// identifier rewritten in place changes the stamp.
class ValueOwnerIndex
{
public:
    // What the kept owners depend on besides the lists themselves.
    struct Stamp
    {
        const void *root = nullptr;
        quint64 recordStamp = 0;
        bool operator==(const Stamp &) const = default;
    };

    // Each item's owner number: the position of the first item with its identifier, so that
    // items sharing one count as one; -1 for an item without an identifier.
    const std::vector<qint32> &ownersOfItems(const RecordList<InventoryItem> &items,
                                             const Stamp &stamp);
    // The owner number of each value of `values` among `items`, or -1 for a value of no item.
    const std::vector<qint32> &ownersOfValues(const RecordList<ItemMonthValue> &values,
                                              const RecordList<InventoryItem> &items,
                                              const Stamp &stamp);
    // For each item of `items`, the first value of the month with the item's identifier, or
    // null: a pass over all items then reads each item's current value without looking its
    // identifier up. Only where the values lie is kept, never a value.
    const std::vector<const ItemMonthValue *> &
    firstValuesOfItems(const std::shared_ptr<const MonthlyValues> &month,
                       const RecordList<InventoryItem> &items, const Stamp &stamp);
    // Works out the owners of each of `lists` among `items` that are not kept, the lists side
    // by side: the first load of a group's series after the records changed works out a year
    // of months at once.
    void prepareValues(const std::vector<const RecordList<ItemMonthValue> *> &lists,
                       const RecordList<InventoryItem> &items, const Stamp &stamp);
    // Forgets the owners of lists not asked for since the last call.
    void forgetUnused();

private:
    // The items by identifier, open-addressed: each slot holds an identifier's hash and the
    // position of the first item with it, whose identifier the lookup compares.
    struct Slot
    {
        quint32 hash = 0;
        qint32 position = -1;
    };
    // The records of a list when its owners were worked out.
    struct Shape
    {
        const void *list = nullptr;
        std::vector<const void *> records;
        Stamp stamp;
    };
    struct ItemOwners
    {
        Shape shape;
        std::vector<qint32> owners;
        std::vector<Slot> table;
        quint64 build = 0;

        // The position of the first item with `ID`, or -1.
        qint32 find(const QString &ID) const;
    };
    struct ValueOwners
    {
        Shape shape;
        const void *items = nullptr;
        quint64 itemsBuild = 0;
        std::vector<qint32> owners;
        bool used = false;
    };

    struct FirstValues
    {
        // Kept alive, so that no other month takes its place in memory.
        std::shared_ptr<const MonthlyValues> month;
        Shape items;
        Shape values;
        std::vector<const ItemMonthValue *> first;
    };

    template <typename T>
    static bool matches(const Shape &shape, const RecordList<T> &list, const Stamp &stamp);
    static bool isKept(const ValueOwners &kept, const RecordList<ItemMonthValue> &values,
                       const RecordList<InventoryItem> &items, const ItemOwners &owners,
                       const Stamp &stamp);
    static void workOut(ValueOwners &kept, const RecordList<ItemMonthValue> &values,
                        const RecordList<InventoryItem> &items, const ItemOwners &owners,
                        const Stamp &stamp);
    template <typename T> static Shape shapeOf(const RecordList<T> &list, const Stamp &stamp);
    ItemOwners &itemOwners(const RecordList<InventoryItem> &items, const Stamp &stamp);

    std::unordered_map<const void *, ItemOwners> m_items;
    std::unordered_map<const void *, ValueOwners> m_values;
    FirstValues m_firstValues;
    quint64 m_builds = 0;
};
