#pragma once

#include "model/InventoryItem.h"
#include "model/StoreRoot.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <memory>

// The items of a packing list, worked out without a window: the list holds item identifiers,
// some of which may name items deleted since they were packed.
namespace PackingListItems {

using ItemPtr = std::shared_ptr<InventoryItem>;

// The items the identifiers name, in their order, through the store's lookup; identifiers
// without an item are skipped.
QList<ItemPtr> resolved(const QStringList &IDs);
// By name ignoring case, in the given direction; equal names keep their order.
QList<ItemPtr> sortedByName(QList<ItemPtr> items, bool ascending);
QStringList IDsOf(const QList<ItemPtr> &items);

// The list after items were chosen: the chosen identifiers first, then the list's earlier ones,
// each kept only when it names an item.
QStringList withAdded(const QStringList &chosen, const QStringList &current);
// The list without any occurrence of the removed identifiers; all others stay, dead or not.
QStringList withoutItems(QStringList current, const QSet<QString> &removed);
// An editor's changes applied to the list as it is now, so that changes made elsewhere while
// the editor was open stay: the items taken out of `opened` are removed, the items added to
// it are appended, and identifiers without an item are dropped.
QStringList withEdits(const QStringList &current, const QStringList &opened,
                      const QStringList &edited);

// The store's items, in store order, that are not among `listed`.
QList<ItemPtr> offered(const QList<ItemPtr> &all, const QList<ItemPtr> &listed);

// The sum of the weights of the items, each counted once; items without a weight add nothing.
double totalWeight(const QList<ItemPtr> &items);
// The total as the label shows it: empty for no items, else the weight and the unit.
QString totalWeightText(const QList<ItemPtr> &items, const StoreRoot *model);
// An item's own weight as its row shows it; empty without one.
QString weightText(const InventoryItem &item, const StoreRoot *model);

} // namespace PackingListItems
