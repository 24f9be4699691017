/*
 * Decides which items a report shows and looks up the names of the groups they belong to.
 * passesFilters tests the filters alone, and passes also rejects archived items. select applies
 * passes to the whole store and describes what is left, sharing one name cache across the run.
 */
#include "reports/pages/ReportItemSelection.h"

#include "model/Collection.h"
#include "model/Location.h"
#include "model/Room.h"
#include "model/Store.h"
#include "model/StoreRoot.h"
#include "reports/ReportOptions.h"

#include <QHash>

namespace {

// An empty filter accepts every value, including an empty one; a set filter needs an exact match.
bool matches(const QString &filter, const QString &value)
{
    return filter.isEmpty() || (!value.isEmpty() && value == filter);
}

// The names of the groups the items are in, each made a QString once: the items of one room
// then share its name, as they share it in the store.
class GroupNames
{
public:
    template <typename Record> QString of(const std::shared_ptr<Record> &record)
    {
        if (!record)
            return QString();
        // Records are told apart by address, so they must stay alive as long as this cache does.
        auto it = m_names.constFind(record.get());
        if (it == m_names.cend())
            it = m_names.insert(record.get(), record->name.toString());
        return *it;
    }

private:
    QHash<const void *, QString> m_names;
};

SelectedItem describeWith(const Store &store, const std::shared_ptr<InventoryItem> &item,
                          GroupNames &names)
{
    SelectedItem entry{item, {}, {}, {}};
    // A missing identifier or a record that is not found leaves the name null.
    if (!item->locationID.isEmpty())
        entry.LocationName = names.of(store.getLocationFromID(item->locationID));
    if (!item->roomID.isEmpty())
        entry.RoomName = names.of(store.getRoomFromID(item->roomID));
    if (!item->collectionID.isEmpty())
        entry.CollectionName = names.of(store.getCollectionFromID(item->collectionID));
    return entry;
}

} // namespace

namespace ReportItemSelection {

bool passes(const InventoryItem &item, const ReportFilters &filters)
{
    return !item.archived && passesFilters(item, filters);
}

// All set filters must hold together. With a room and a tag set, an item in that room without the
// tag is rejected, as is one that has no tag list.
bool passesFilters(const InventoryItem &item, const ReportFilters &filters)
{
    if (!matches(filters.locationID, item.locationID) || !matches(filters.roomID, item.roomID) ||
        !matches(filters.collectionID, item.collectionID))
        return false;
    return filters.tagID.isEmpty() || (item.tags && item.tags->contains(filters.tagID));
}

QList<SelectedItem> select(const Store &store, const ReportFilters &filters)
{
    QList<SelectedItem> selected;
    if (!store.appData)
        return selected;
    GroupNames names;
    for (const auto &item : listOrEmpty(store.appData->items)) {
        if (item && passes(*item, filters))
            selected.append(describeWith(store, item, names));
    }
    return selected;
}

SelectedItem describe(const Store &store, const std::shared_ptr<InventoryItem> &item)
{
    // The cache lasts for this call only, so names are not shared between separate calls as they
    // are within select.
    GroupNames names;
    return describeWith(store, item, names);
}

} // namespace ReportItemSelection
