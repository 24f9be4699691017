/*
 * Matches monthly values to items by identifier and keeps the answers as positions, so that a
 * later call with unchanged lists compares pointers instead of looking strings up. Items come
 * first: itemOwners() builds a hash table and gives the build a number, which the owners of a
 * value list carry, so that rebuilding the items makes those stale. References handed out lead
 * into the kept state: a later call that works the same entry out again changes what they show.
 */
#include "model/ValueOwnerIndex.h"

#include "model/CurrentItemValues.h"
#include "model/PrefetchedWalk.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

namespace {

quint32 hashOfID(const QString &ID)
{
    return quint32(TextKeyHash()(textKey(ID)));
}

// Identifiers are mostly shared between a value and its item: the same characters are equal
// without reading them.
bool sameID(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

} // namespace

qint32 ValueOwnerIndex::ItemOwners::find(const QString &ID) const
{
    if (table.empty())
        return -1;
    // The size is a power of two, so the mask does the work of a modulo: with 16 slots, hash 31
    // starts at slot 15 and goes on at slot 0.
    const std::size_t mask = table.size() - 1;
    const quint32 hash = hashOfID(ID);
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot &slot = table[at];
        // An empty slot ends the search: slots are not freed singly, so the identifier would lie
        // before this one. The table is at most half full, so there is one to reach.
        if (slot.position < 0)
            return -1;
        if (slot.hash == hash &&
            sameID(
                static_cast<const InventoryItem *>(shape.records[std::size_t(slot.position)])->ID,
                ID))
            return slot.position;
    }
}

template <typename T>
bool ValueOwnerIndex::matches(const Shape &shape, const RecordList<T> &list, const Stamp &stamp)
{
    const QList<std::shared_ptr<T>> &records = listOrEmpty(list);
    if (shape.list != &list || !(shape.stamp == stamp) ||
        shape.records.size() != std::size_t(records.size()))
        return false;
    // Only addresses are compared: the kept pointers may lead to records gone since and must not
    // be followed before this passes. The size check above lets std::equal() run over the kept
    // records without an end.
    return std::equal(
        records.cbegin(), records.cend(), shape.records.cbegin(),
        [](const std::shared_ptr<T> &record, const void *kept) { return record.get() == kept; });
}

template <typename T>
ValueOwnerIndex::Shape ValueOwnerIndex::shapeOf(const RecordList<T> &list, const Stamp &stamp)
{
    Shape shape;
    shape.list = &list;
    shape.stamp = stamp;
    const QList<std::shared_ptr<T>> &records = listOrEmpty(list);
    shape.records.reserve(records.size());
    for (const auto &record : records)
        shape.records.push_back(record.get());
    return shape;
}

ValueOwnerIndex::ItemOwners &ValueOwnerIndex::itemOwners(const RecordList<InventoryItem> &items,
                                                         const Stamp &stamp)
{
    ItemOwners &kept = m_items[&items];
    // Build 0 marks an entry just made by the map; real builds start at 1.
    if (kept.build != 0 && matches(kept.shape, items, stamp))
        return kept;
    kept.shape = shapeOf(items, stamp);
    // One counter serves the item lists together, so a number stands for one build of one list.
    kept.build = ++m_builds;
    const QList<std::shared_ptr<InventoryItem>> &records = listOrEmpty(items);
    // Doubled until there are at least two slots per item: 100 items need 200, which gives 256.
    std::size_t size = 16;
    while (size < std::size_t(records.size()) * 2)
        size *= 2;
    kept.table.assign(size, Slot());
    const std::size_t mask = size - 1;
    kept.owners.assign(records.size(), -1);
    for (qsizetype i = 0; i < records.size(); ++i) {
        const InventoryItem *item = records.at(i).get();
        if (!item || item->ID.isEmpty())
            continue;
        // The first item with an identifier owns it.
        const quint32 hash = hashOfID(item->ID);
        std::size_t at = hash & mask;
        for (;; at = (at + 1) & mask) {
            const Slot &slot = kept.table[at];
            if (slot.position < 0 ||
                (slot.hash == hash && sameID(records.at(slot.position)->ID, item->ID)))
                break;
        }
        // A later item with the same identifier finds the slot taken and gets the first one's
        // position: identifiers A, B, A give owners 0, 1, 0.
        if (kept.table[at].position < 0)
            kept.table[at] = {hash, qint32(i)};
        kept.owners[i] = kept.table[at].position;
    }
    return kept;
}

const std::vector<qint32> &ValueOwnerIndex::ownersOfItems(const RecordList<InventoryItem> &items,
                                                          const Stamp &stamp)
{
    return itemOwners(items, stamp).owners;
}

bool ValueOwnerIndex::isKept(const ValueOwners &kept, const RecordList<ItemMonthValue> &values,
                             const RecordList<InventoryItem> &items, const ItemOwners &owners,
                             const Stamp &stamp)
{
    return kept.items == &items && kept.itemsBuild == owners.build &&
           matches(kept.shape, values, stamp);
}

const std::vector<qint32> &ValueOwnerIndex::ownersOfValues(const RecordList<ItemMonthValue> &values,
                                                           const RecordList<InventoryItem> &items,
                                                           const Stamp &stamp)
{
    const ItemOwners &owners = itemOwners(items, stamp);
    ValueOwners &kept = m_values[&values];
    kept.used = true;
    if (!isKept(kept, values, items, owners, stamp))
        workOut(kept, values, items, owners, stamp);
    return kept.owners;
}

const std::vector<const ItemMonthValue *> &
ValueOwnerIndex::firstValuesOfItems(const std::shared_ptr<const MonthlyValues> &month,
                                    const RecordList<InventoryItem> &items, const Stamp &stamp)
{
    // A single answer is kept, so asking for another month or item list replaces it. `month` must
    // not be null, as its list is read when nothing matches.
    FirstValues &kept = m_firstValues;
    if (kept.month && kept.month == month && matches(kept.items, items, stamp) &&
        matches(kept.values, month->assetLogs, stamp))
        return kept.first;
    kept.month = month;
    kept.items = shapeOf(items, stamp);
    kept.values = shapeOf(month->assetLogs, stamp);
    std::vector<qint32> positions(kept.items.records.size());
    CurrentItemValues(month).firstEntriesOf(listOrEmpty(items), positions.data());
    kept.first.assign(positions.size(), nullptr);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (positions[i] >= 0)
            kept.first[i] =
                static_cast<const ItemMonthValue *>(kept.values.records[std::size_t(positions[i])]);
    }
    return kept.first;
}

// Preparing does not set `used`: unless ownersOfValues() asks for the list, the next
// forgetUnused() may drop it. `lists` must not name a list twice, or two threads could fill one
// entry.
void ValueOwnerIndex::prepareValues(const std::vector<const RecordList<ItemMonthValue> *> &lists,
                                    const RecordList<InventoryItem> &items, const Stamp &stamp)
{
    const ItemOwners &owners = itemOwners(items, stamp);
    // The map's entries stay where they are while others are added: made here, each is then
    // filled by one walk alone.
    std::vector<std::pair<ValueOwners *, const RecordList<ItemMonthValue> *>> stale;
    for (const RecordList<ItemMonthValue> *values : lists) {
        ValueOwners &kept = m_values[values];
        if (!isKept(kept, *values, items, owners, stamp))
            stale.emplace_back(&kept, values);
    }
    if (stale.size() < 2) {
        for (const auto &[kept, values] : stale)
            workOut(*kept, *values, items, owners, stamp);
        return;
    }
    // Returns once the entries are done, so the locals captured by reference outlive the work;
    // `owners` is only read meanwhile.
    QtConcurrent::blockingMap(stale, [&](const auto &entry) {
        workOut(*entry.first, *entry.second, items, owners, stamp);
    });
}

void ValueOwnerIndex::workOut(ValueOwners &kept, const RecordList<ItemMonthValue> &values,
                              const RecordList<InventoryItem> &items, const ItemOwners &owners,
                              const Stamp &stamp)
{
    kept.shape = shapeOf(values, stamp);
    kept.items = &items;
    kept.itemsBuild = owners.build;
    kept.owners.assign(kept.shape.records.size(), -1);
    walkPrefetched(
        listOrEmpty(values),
        [](const ItemMonthValue &value) { return value.categoryID.constData(); },
        [&](const ItemMonthValue &value, qsizetype i) {
            if (value.categoryID.isEmpty())
                return;
            kept.owners[i] = owners.find(value.categoryID);
        });
}

// Clears the marks as it goes: a list survives this call if ownersOfValues() asked for it since
// the last one, and needs asking again to survive the next. Item owners are not dropped here.
void ValueOwnerIndex::forgetUnused()
{
    for (auto it = m_values.begin(); it != m_values.end();) {
        if (!it->second.used) {
            it = m_values.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}
