#pragma once

#include <QList>
#include <QString>

#include <memory>

class InventoryItem;
class Store;
struct ReportFilters;

// One item a report lists, with the names of its location, room and collection; a name is
// null when the item has no such identifier or the record is gone.
struct SelectedItem
{
    std::shared_ptr<InventoryItem> item;
    QString LocationName;
    QString RoomName;
    QString CollectionName;
};

// The items that pass a report's location, room, collection and tag filters, archived items
// left out, in the store's order.
namespace ReportItemSelection {

// Whether the item meets the location, room, collection and tag filters, archived or not.
bool passesFilters(const InventoryItem &item, const ReportFilters &filters);
bool passes(const InventoryItem &item, const ReportFilters &filters);
// The item with the names of its location, room and collection looked up.
SelectedItem describe(const Store &store, const std::shared_ptr<InventoryItem> &item);
QList<SelectedItem> select(const Store &store, const ReportFilters &filters);

} // namespace ReportItemSelection
