#include "reports/pages/ReportItemSelection.h"

#include "model/KSData.h"
#include "model/KSPAssetLocation.h"
#include "model/KSP_Collections.h"
#include "model/KSP_Model.h"
#include "model/KSP_Rooms.h"
#include "reports/ReportOptions.h"

namespace {

bool matches(const QString &filter, const QString &value)
{
    return filter.isEmpty() || (!value.isEmpty() && value == filter);
}

template <typename Record> QString nameOf(const std::shared_ptr<Record> &record)
{
    return record ? record->name.toString() : QString();
}

} // namespace

namespace ReportItemSelection {

bool passes(const DV_InventoryItem &item, const ReportFilters &filters)
{
    return !item.archived && passesFilters(item, filters);
}

bool passesFilters(const DV_InventoryItem &item, const ReportFilters &filters)
{
    if (!matches(filters.locationID, item.locationID) || !matches(filters.roomID, item.roomID) ||
        !matches(filters.collectionID, item.collectionID))
        return false;
    return filters.tagID.isEmpty() || (item.tags && item.tags->contains(filters.tagID));
}

QList<SelectedItem> select(const KSData &store, const ReportFilters &filters)
{
    QList<SelectedItem> selected;
    if (!store.appData)
        return selected;
    for (const auto &item : listOrEmpty(store.appData->assetscat)) {
        if (item && passes(*item, filters))
            selected.append(describe(store, item));
    }
    return selected;
}

SelectedItem describe(const KSData &store, const std::shared_ptr<DV_InventoryItem> &item)
{
    SelectedItem entry{item, {}, {}, {}};
    if (!item->locationID.isEmpty())
        entry.LocationName = nameOf(store.getLocationFromID(item->locationID));
    if (!item->roomID.isEmpty())
        entry.RoomName = nameOf(store.getRoomFromID(item->roomID));
    if (!item->collectionID.isEmpty())
        entry.CollectionName = nameOf(store.getCollectionFromID(item->collectionID));
    return entry;
}

} // namespace ReportItemSelection
