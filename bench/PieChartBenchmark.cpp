// The value-distribution chart's data over 100,000 generated items (another count with
// --items=N): the charted record with its filters, the colours and the slices, as one
// reload makes them, beside one pass that looks each entry's item up in a QHash, in the same
// run. Goals: each within 50 ms and within three times the lookup pass.

#include "DataGenerator.h"
#include "dashboard/PieChartData.h"
#include "model/KSData.h"

#include <QCoreApplication>
#include <QHash>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

int g_count = 100000;

const KSP_KSLog &prepareStore()
{
    static const std::shared_ptr<KSP_KSLog> newest = [] {
        KSData &store = KSData::shared();
        store.appData = DataGenerator().generate(g_count);
        store.reorderKSLogs();
        return store.appData->currentLog();
    }();
    return *newest;
}

// The baseline: every entry of the newest record finds its item in a ready QHash.
void BM_QHashLookupPass(benchmark::State &state)
{
    const KSP_KSLog &newest = prepareStore();
    QHash<QString, const DV_InventoryItem *> byID;
    for (const auto &item : listOrEmpty(KSData::shared().appData->assetscat))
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
    const KSP_KSLog &newest = prepareStore();
    const KSData &store = KSData::shared();
    for (auto _ : state) {
        qsizetype found = 0;
        for (const auto &entry : listOrEmpty(newest.assetLogs))
            found += store.positionWithID(store.appData->assetscat, entry->categoryID) >= 0;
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
        data.setFilters(
            {listOrEmpty(KSData::shared().appData->locationsArray).first()->ID, {}, {}, {}});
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

// The console report, and at the end each case beside the lookup pass.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &reports) override
    {
        for (const Run &run : reports) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_ms[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(reports);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto baseline = m_ms.find("BM_QHashLookupPass");
        if (baseline == m_ms.end() || baseline->second <= 0)
            return;
        for (const auto &[name, ms] : m_ms) {
            if (name == baseline->first)
                continue;
            std::printf("%d items: %s %.2f ms (goal <= 50), lookup pass %.2f ms, ratio %.2f "
                        "(goal <= 3)\n",
                        g_count, name.c_str(), ms, baseline->second, ms / baseline->second);
        }
    }

private:
    std::map<std::string, double> m_ms;
};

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
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--items=", 8) == 0)
            g_count = std::max(1, std::atoi(argv[i] + 8));
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
