// Finding records by identifier in the store over 100,000 generated items (another count with
// --items=N): a hit, a miss, and the first lookup after the list changed, which builds the
// index anew. Goal: hits and misses in well under a microsecond, independent of the count.

#include "DataGenerator.h"
#include "GoalReporter.h"
#include "model/Store.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

int g_itemCount = 100000;

QStringList itemIDs()
{
    static const QStringList ids = [] {
        Store::shared().appData = DataGenerator().generate(g_itemCount);
        QStringList made;
        for (const auto &item : listOrEmpty(Store::shared().appData->items))
            made.append(item->ID);
        std::mt19937 random(11);
        std::shuffle(made.begin(), made.end(), random);
        return made;
    }();
    return ids;
}

void lookupHit(benchmark::State &state)
{
    const QStringList ids = itemIDs();
    qsizetype next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Store::shared().getInventoryFromID(ids.at(next)));
        next = (next + 1) % ids.size();
    }
}

void lookupMiss(benchmark::State &state)
{
    itemIDs();
    const QString missing = QStringLiteral("NO-SUCH-ITEM");
    for (auto _ : state)
        benchmark::DoNotOptimize(Store::shared().getInventoryFromID(missing));
}

// An append then a lookup: the cost of rebuilding the index once.
void lookupAfterAppend(benchmark::State &state)
{
    const QStringList ids = itemIDs();
    auto &items = *Store::shared().appData->items;
    for (auto _ : state) {
        state.PauseTiming();
        auto added = std::make_shared<InventoryItem>();
        added->ID = Store::GetUUID();
        items.append(added);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Store::shared().getInventoryFromID(ids.first()));
        state.PauseTiming();
        items.removeLast();
        state.ResumeTiming();
    }
}

BENCHMARK(lookupHit);
BENCHMARK(lookupMiss);
BENCHMARK(lookupAfterAppend)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    g_itemCount = std::max(1, intArgument(argc, argv, "items", g_itemCount));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
