// The item export as JSON over 100,000 generated items (another count with --items=N): building
// the export records on the main thread, and the whole export with its atomic write. It runs
// on the main thread, as the export command does.

#include "DataGenerator.h"
#include "GoalReporter.h"
#include "exchange/ExportInventoryItems.h"
#include "model/Store.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace {

int g_itemCount = 100000;

void prepareStore()
{
    static const bool prepared = [] {
        Store::shared().appData = DataGenerator().generate(g_itemCount);
        return true;
    }();
    benchmark::DoNotOptimize(prepared);
}

void buildRecords(benchmark::State &state)
{
    prepareStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(ExportInventoryItems::fromStore(Store::shared()));
}

void exportToFile(benchmark::State &state)
{
    prepareStore();
    QTemporaryDir dir;
    const QString path = dir.filePath(ExportInventoryItems::fileName());
    for (auto _ : state) {
        if (ExportInventoryItems::exportToJSON(Store::shared(), path))
            state.SkipWithError("the export failed");
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}

BENCHMARK(buildRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(exportToFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    g_itemCount = std::max(1, intArgument(argc, argv, "items", g_itemCount));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
