// The item counts and current-value totals of every room, collection and tag, as the grouping
// screens count them on each reload, beside the item list model's full reload of the same
// items in the same run. Over 100,000 generated items (another count with --items=N). Goal:
// each group's totals no slower than the item list's reload.

#include "DataGenerator.h"
#include "GoalReporter.h"
#include "groups/GroupTotals.h"
#include "items/InventoryListModel.h"
#include "model/Store.h"
#include "platform/HugeHeap.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>


namespace {

int g_itemCount = 100000;

const std::shared_ptr<StoreRoot> &dataSet()
{
    static const std::shared_ptr<StoreRoot> model = DataGenerator().generate(g_itemCount);
    return model;
}

// As a grouping screen's reload counts them: over the store's items, whose values the store
// finds by the positions it keeps while its lists are unchanged.
void totals(benchmark::State &state, ItemMembership membership)
{
    Store::shared().appData = dataSet();
    for (auto _ : state) {
        const auto all = GroupTotals::ofStoreItems(membership);
        benchmark::DoNotOptimize(all.size());
    }
    state.SetItemsProcessed(state.iterations() * g_itemCount);
}

// The first reload after the store's records changed, which finds the positions anew.
void totalsAfterChange(benchmark::State &state, ItemMembership membership)
{
    Store::shared().appData = dataSet();
    for (auto _ : state) {
        Store::shared().noteRecordsChanged();
        const auto all = GroupTotals::ofStoreItems(membership);
        benchmark::DoNotOptimize(all.size());
    }
    state.SetItemsProcessed(state.iterations() * g_itemCount);
}

// The same counted without the store, each identifier looked up in the newest month.
void totalsByIdentifier(benchmark::State &state, ItemMembership membership)
{
    const auto &model = dataSet();
    const auto &items = listOrEmpty(model->items);
    for (auto _ : state) {
        const auto all = GroupTotals::ofAll(items, membership, CurrentItemValues(model.get()));
        benchmark::DoNotOptimize(all.size());
    }
    state.SetItemsProcessed(state.iterations() * g_itemCount);
}

// Only the lookup of the newest month's values, which every group's totals start with.
void valuesOnly(benchmark::State &state)
{
    const auto &model = dataSet();
    for (auto _ : state) {
        CurrentItemValues values(model.get());
        benchmark::DoNotOptimize(&values);
    }
}

// The item screen's reload with its list in order and no filter: the baseline.
void itemListReload(benchmark::State &state)
{
    Store::shared().appData = dataSet();
    InventoryListModel list;
    list.reloadData();
    for (auto _ : state)
        benchmark::DoNotOptimize(list.reloadData());
    state.SetItemsProcessed(state.iterations() * g_itemCount);
}

} // namespace

int main(int argc, char **argv)
{
    // The heap as the application has it.
    HugeHeap::restartWithHugePages(argv);
    g_itemCount = std::max(1, intArgument(argc, argv, "items", g_itemCount));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("GroupTotals/rooms", totals, &InventoryItem::roomID)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GroupTotals/collections", totals, &InventoryItem::collectionID)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GroupTotals/tags", totals, &InventoryItem::tags)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GroupTotals/rooms/afterChange", totalsAfterChange,
                                 &InventoryItem::roomID)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GroupTotals/rooms/byIdentifier", totalsByIdentifier,
                                 &InventoryItem::roomID)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GroupTotals/currentValuesOnly", valuesOnly)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ItemList/reload", itemListReload)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
