// Opening the monthly value editor for a new record over 100,000 items (pick another count
// with --items=N): every tracked item is listed and pre-filled from the newest record, with
// depreciation. It is compared in the same run with building the same rows from the items'
// names and purchase prices alone. Goals: pre-filling within 200 ms and within three times
// the plain rows.

#include "DataGenerator.h"
#include "GoalReporter.h"
#include "dashboard/MonthlyValuesForm.h"
#include "model/Store.h"

#include <QCoreApplication>
#include <QDate>

#include <benchmark/benchmark.h>


namespace {

int g_count = 100000;

void prepareStore()
{
    static bool prepared = false;
    if (prepared)
        return;
    Store &store = Store::shared();
    store.appData = DataGenerator().generate(g_count);
    store.reorderMonthlyValues();
    prepared = true;
}

std::shared_ptr<MonthlyValues> newestRecord()
{
    const auto &logs = listOrEmpty(Store::shared().appData->monthlyValues);
    return logs.isEmpty() ? nullptr : logs.first();
}

void BM_RowsFromNamesAndPrices(benchmark::State &state)
{
    prepareStore();
    for (auto _ : state) {
        QList<EntryCategoryValue> rows;
        for (const auto &item : listOrEmpty(Store::shared().appData->items)) {
            if (item->archived || !item->trackValues)
                continue;
            EntryCategoryValue row =
                EntryCategoryValue::initWithName(item->Name, item->purchasePrice.value_or(0), true,
                                                 item->ID, false, QString(), {}, {});
            row.archivedItem = item->archived;
            row.trackableItem = item->trackValues;
            rows.append(row);
        }
        benchmark::DoNotOptimize(rows.size());
    }
}

void BM_PrefillNewRecord(benchmark::State &state)
{
    prepareStore();
    const auto previous = newestRecord();
    const QDate today = QDate::currentDate();
    for (auto _ : state) {
        MonthlyValuesForm values(Store::shared(), today.year());
        values.setPreviousEntry(previous);
        values.startNew(today.year(), today.month());
        benchmark::DoNotOptimize(values.totalAssets());
    }
}

BENCHMARK(BM_RowsFromNamesAndPrices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrefillNewRecord)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    g_count = std::max(1, intArgument(argc, argv, "items", g_count));
    benchmark::Initialize(&argc, argv);
    // The pre-fill at most 200 ms and within 3x of the plain rows, same run.
    GoalReporter reporter;
    reporter.addGoal({"BM_PrefillNewRecord", "BM_RowsFromNamesAndPrices", 200, 3, {}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
