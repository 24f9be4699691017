// The value-distribution chart's data over 100,000 generated items (another count with
// --items=N): the charted record with its filters, the colours and the slices, as one
// reload makes them, beside one pass that looks each entry's item up in a QHash, in the same
// run. Goals: each within 50 ms and within three times the lookup pass.

#include "DataGenerator.h"
#include "GoalReporter.h"
#include "dashboard/PieChartData.h"
#include "model/Store.h"

#include <QCoreApplication>
#include <QHash>

#include <benchmark/benchmark.h>


namespace {

int g_count = 100000;

const MonthlyValues &prepareStore()
{
    static const std::shared_ptr<MonthlyValues> newest = [] {
        Store &store = Store::shared();
        store.appData = DataGenerator().generate(g_count);
        store.reorderMonthlyValues();
        return store.appData->currentLog();
    }();
    return *newest;
}

// The baseline: every entry of the newest record finds its item in a ready QHash.
void BM_QHashLookupPass(benchmark::State &state)
{
    const MonthlyValues &newest = prepareStore();
    QHash<QString, const InventoryItem *> byID;
    for (const auto &item : listOrEmpty(Store::shared().appData->items))
        byID.insert(item->ID, item.get());
    for (auto _ : state) {
        qsizetype found = 0;
        for (const auto &entry : listOrEmpty(newest.assetLogs))
            found += byID.value(entry->categoryID) != nullptr;
        benchmark::DoNotOptimize(found);
    }
}

// The same pass through the store's index.
void BM_StoreLookupPass(benchmark::State &state)
{
    const MonthlyValues &newest = prepareStore();
    const Store &store = Store::shared();
    for (auto _ : state) {
        qsizetype found = 0;
        for (const auto &entry : listOrEmpty(newest.assetLogs))
            found += store.positionWithID(store.appData->items, entry->categoryID) >= 0;
        benchmark::DoNotOptimize(found);
    }
}

// The charted record, the colours and the slices, as a filter or switch change makes them.
void chart(benchmark::State &state, bool hideArchived, bool byLocation)
{
    prepareStore();
    PieChartData data;
    data.setHideArchivedItems(hideArchived);
    if (byLocation)
        data.setFilters({listOrEmpty(Store::shared().appData->locations).first()->ID, {}, {}, {}});
    data.takeSourceRecord();
    for (auto _ : state) {
        data.ApplyFilter();
        benchmark::DoNotOptimize(data.sliceCount());
    }
    state.counters["slices"] = double(data.slices().size());
}

void BM_ChartArchivedHidden(benchmark::State &state)
{
    chart(state, true, false);
}

void BM_ChartUnfiltered(benchmark::State &state)
{
    chart(state, false, false);
}

void BM_ChartByLocation(benchmark::State &state)
{
    chart(state, true, true);
}

// The colours alone, as the palette switch remakes them.
void BM_Colours(benchmark::State &state)
{
    prepareStore();
    PieChartData data;
    data.takeSourceRecord();
    for (auto _ : state) {
        data.setColorDictionary();
        benchmark::DoNotOptimize(data.sliceCount());
    }
}

BENCHMARK(BM_QHashLookupPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreLookupPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartArchivedHidden)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartUnfiltered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartByLocation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Colours)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    g_count = std::max(1, intArgument(argc, argv, "items", g_count));
    benchmark::Initialize(&argc, argv);
    // Each case at most 50 ms and within 3x of the plain lookup pass, same run.
    GoalReporter reporter;
    for (const char *subject :
         {"BM_ChartArchivedHidden", "BM_ChartUnfiltered", "BM_ChartByLocation", "BM_Colours"})
        reporter.addGoal({subject, "BM_QHashLookupPass", 50, 3, {}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
