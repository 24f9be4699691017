// Opening the monthly value editor for a new record over 100,000 items (pick another count
// with --items=N): every tracked item is listed and pre-filled from the newest record, with
// depreciation. It is compared in the same run with building the same rows from the items'
// names and purchase prices alone. Goals: pre-filling within 200 ms and within three times
// the plain rows.

#include "DataGenerator.h"
#include "dashboard/KSEntryValues.h"
#include "model/KSData.h"

#include <QCoreApplication>
#include <QDate>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

int g_count = 100000;

void prepareStore()
{
    static bool prepared = false;
    if (prepared)
        return;
    KSData &store = KSData::shared();
    store.appData = DataGenerator().generate(g_count);
    store.reorderKSLogs();
    prepared = true;
}

std::shared_ptr<KSP_KSLog> newestRecord()
{
    const auto &logs = listOrEmpty(KSData::shared().appData->ksLogArray);
    return logs.isEmpty() ? nullptr : logs.first();
}

void BM_RowsFromNamesAndPrices(benchmark::State &state)
{
    prepareStore();
    for (auto _ : state) {
        QList<EntryCategoryValue> rows;
        for (const auto &item : listOrEmpty(KSData::shared().appData->assetscat)) {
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
        KSEntryValues values(KSData::shared(), today.year());
        values.setPreviousEntry(previous);
        values.startNew(today.year(), today.month());
        benchmark::DoNotOptimize(values.totalAssets());
    }
}

// The console report, and at the end the pre-fill set beside the plain rows.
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
        const auto prefill = m_ms.find("BM_PrefillNewRecord");
        const auto plain = m_ms.find("BM_RowsFromNamesAndPrices");
        if (prefill == m_ms.end() || plain == m_ms.end() || plain->second <= 0)
            return;
        std::printf("%d items: pre-fill %.1f ms (goal <= 200), plain rows %.1f ms, ratio %.2f "
                    "(goal <= 3)\n",
                    g_count, prefill->second, plain->second, prefill->second / plain->second);
    }

private:
    std::map<std::string, double> m_ms;
};

BENCHMARK(BM_RowsFromNamesAndPrices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrefillNewRecord)->Unit(benchmark::kMillisecond);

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
