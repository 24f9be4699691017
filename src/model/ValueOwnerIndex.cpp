#include "model/ValueOwnerIndex.h"

#include "model/PrefetchedWalk.h"

#include <algorithm>

std::size_t ValueOwnerIndex::IDHash::operator()(const QString &ID) const noexcept
{
    return TextKeyHash()(textKey(ID));
}

template <typename T>
bool ValueOwnerIndex::matches(const Shape &shape, const RecordList<T> &list, const Stamp &stamp)
{
    const QList<std::shared_ptr<T>> &records = listOrEmpty(list);
    if (shape.list != &list || !(shape.stamp == stamp) ||
        shape.records.size() != std::size_t(records.size()))
        return false;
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

ValueOwnerIndex::ItemOwners &ValueOwnerIndex::itemOwners(const RecordList<DV_InventoryItem> &items,
                                                         const Stamp &stamp)
{
    ItemOwners &kept = m_items[&items];
    if (kept.build != 0 && matches(kept.shape, items, stamp))
        return kept;
    kept.shape = shapeOf(items, stamp);
    kept.build = ++m_builds;
    kept.byID.clear();
    const QList<std::shared_ptr<DV_InventoryItem>> &records = listOrEmpty(items);
    kept.byID.reserve(records.size());
    kept.owners.assign(records.size(), -1);
    for (qsizetype i = 0; i < records.size(); ++i) {
        const DV_InventoryItem *item = records.at(i).get();
        if (!item || item->ID.isEmpty())
            continue;
        // The first item with an identifier owns it.
        kept.owners[i] = kept.byID.try_emplace(item->ID, qint32(i)).first->second;
    }
    return kept;
}

const std::vector<qint32> &ValueOwnerIndex::ownersOfItems(const RecordList<DV_InventoryItem> &items,
                                                          const Stamp &stamp)
{
    return itemOwners(items, stamp).owners;
}

const std::vector<qint32> &
ValueOwnerIndex::ownersOfValues(const RecordList<KSP_CategoryLog> &values,
                                const RecordList<DV_InventoryItem> &items, const Stamp &stamp)
{
    const ItemOwners &owners = itemOwners(items, stamp);
    ValueOwners &kept = m_values[&values];
    kept.used = true;
    if (kept.items == &items && kept.itemsBuild == owners.build &&
        matches(kept.shape, values, stamp))
        return kept.owners;
    kept.shape = shapeOf(values, stamp);
    kept.items = &items;
    kept.itemsBuild = owners.build;
    kept.owners.assign(kept.shape.records.size(), -1);
    walkPrefetched(
        listOrEmpty(values),
        [](const KSP_CategoryLog &value) { return value.categoryID.constData(); },
        [&](const KSP_CategoryLog &value, qsizetype i) {
            if (value.categoryID.isEmpty())
                return;
            if (const auto owner = owners.byID.find(value.categoryID); owner != owners.byID.end())
                kept.owners[i] = owner->second;
        });
    return kept.owners;
}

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
