// The dashboard's full reload over 100,000 generated items (another count with --items=N),
// with a year of monthly values and 500 events, policies and loans each, beside the item list
// model's full reload of the same items in the same run:
//  - "lists": the dashboard's own reload (total line, value records, events, warranties,
//    policies, loans), as "dataReFetched" runs it;
//  - "dataReFetched": the notification as the store posts it, so that the embedded chart
//    reloads its series too, and the policy list's queued reload done.
// Goals: each within 100 ms and within 1.5 times the item list's reload.

#include "BenchScratch.h"
#include "DataGenerator.h"
#include "GoalReporter.h"
#include "dashboard/DashboardScreen.h"
#include "items/InventoryListModel.h"
#include "model/Store.h"
#include "platform/Clock.h"
#include "platform/HugeHeap.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QApplication>

#include <memory>

namespace {

int g_itemCount = 100000;
constexpr int AttentionRecords = 500;
// The lists' "now", fixed so that the same records are due on every run.
const QDateTime Now(QDate(2023, 12, 15), QTime(10, 0));

void prepareStore()
{
    static bool prepared = false;
    if (prepared)
        return;
    DataGenerator generator;
    auto model = generator.generate(g_itemCount);
    generator.addAttentionRecords(*model, AttentionRecords, Now.date());
    Store::shared().appData = std::move(model);
    Store::shared().reorderMonthlyValues();
    prepared = true;
}

std::unique_ptr<DashboardScreen> g_dashboard;

DashboardScreen &dashboard()
{
    if (!g_dashboard) {
        prepareStore();
        g_dashboard = std::make_unique<DashboardScreen>();
        g_dashboard->resize(1500, 950);
        g_dashboard->ksDataReFetchedHandler();
        QCoreApplication::processEvents();
    }
    return *g_dashboard;
}

void dashboardLists(benchmark::State &state)
{
    DashboardScreen &screen = dashboard();
    for (auto _ : state) {
        screen.ksDataReFetchedHandler();
        // The policy list reloads from the event loop.
        QCoreApplication::processEvents();
    }
    state.counters["items"] = screen.totalItems();
}

void dataReFetched(benchmark::State &state)
{
    dashboard();
    for (auto _ : state) {
        NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
        QCoreApplication::processEvents();
    }
}

// The item screen's reload with its list in order and no filter: the baseline.
void itemListReload(benchmark::State &state)
{
    prepareStore();
    InventoryListModel list;
    list.reloadData();
    for (auto _ : state)
        benchmark::DoNotOptimize(list.reloadData());
}

} // namespace

int main(int argc, char **argv)
{
    // The heap as the application has it.
    HugeHeap::restartWithHugePages(argv);
    const BenchScratch scratch;
    g_itemCount = std::max(1, intArgument(argc, argv, "items", g_itemCount));
    QApplication app(argc, argv);
    const FakeClock clock(Now);
    const ScopedClock scopedClock(clock);
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    benchmark::RegisterBenchmark("ItemList/reload", itemListReload)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Dashboard/lists", dashboardLists)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Dashboard/dataReFetched", dataReFetched)
        ->Unit(benchmark::kMillisecond);
    for (const char *reload : {"Dashboard/lists", "Dashboard/dataReFetched"})
        reporter.addGoal({reload, "ItemList/reload", 100, 1.5, {}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_dashboard.reset();
    return 0;
}
