#pragma once

#include "model/InventoryItem.h"

#include <QList>

#include <functional>
#include <memory>

class Store;

// Deleting items with their values, events, journal entries, loans, policies, claims and
// documents, in two halves: plan() finds what goes, on any thread, in lists read from the
// store when the deletion was made; apply() then takes it out on the main thread in one short
// step: each list is swapped for the list of what stays, made beside it. The result is what
// deleting the items one after another leaves, monthly totals lowered item by item in the
// items' order. The records that went stay with the deletion until it is freed, then a worker
// frees them: free it once the screens have let go of them too.
class ItemDeletion
{
public:
    using ItemPtr = std::shared_ptr<InventoryItem>;
    // How many of the entries to look at have been looked at.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    // Main thread.
    ItemDeletion(const Store &store, QList<ItemPtr> items);
    ~ItemDeletion();
    ItemDeletion(const ItemDeletion &) = delete;
    ItemDeletion &operator=(const ItemDeletion &) = delete;

    // Any thread, while the main thread changes no record (it may add records to or take
    // them out of the store's lists).
    void plan(const Progress &progress = {});
    // Main thread, after plan(). A list that changed since it was read is read and planned
    // again here first, so what goes is always what the store holds now.
    void apply(Store &store);

private:
    struct Plan;
    std::unique_ptr<Plan> m_plan;
};
