// Filtering and sorting the item screen's list: the search, the tag filter, each sort key and
// the whole reload of the list model, over 100,000 generated items (pick another count with
// --items=N). Goal: each well under 50 ms.

#include "DataGenerator.h"
#include "GoalReporter.h"
#include "items/InventoryListModel.h"
#include "items/ItemListFilter.h"
#include "model/Store.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

int g_itemCount = 100000;

struct DataSet
{
    std::shared_ptr<StoreRoot> model;
    // The items in the generator's order, shuffled so that every sort starts from disorder.
    ItemListFilter::ItemList shuffled;
    QString tagA;
    QString tagB;
};

const DataSet &dataSet()
{
    static const DataSet set = [] {
        DataSet made;
        made.model = DataGenerator().generate(g_itemCount);
        made.shuffled = listOrEmpty(made.model->items);
        std::mt19937 random(7);
        std::shuffle(made.shuffled.begin(), made.shuffled.end(), random);
        const auto &tags = listOrEmpty(made.model->tags);
        made.tagA = tags.value(0)->ID;
        made.tagB = tags.value(1)->ID;
        return made;
    }();
    return set;
}

void setItemsProcessed(benchmark::State &state)
{
    state.SetItemsProcessed(state.iterations() * g_itemCount);
}

// Sorting from disorder. Cold: a list's first sort, which folds every text key once; warm:
// the list sorted again, as on every reload.
void sortByKey(benchmark::State &state, bool warm)
{
    const DataSet &set = dataSet();
    const auto key = ItemListFilter::SortKey(state.range(0));
    ItemListFilter filter;
    if (warm) {
        ItemListFilter::ItemList items = set.shuffled;
        (void)filter.sort(items, key, true); // a valid key: warming up only
    }
    for (auto _ : state) {
        state.PauseTiming();
        ItemListFilter::ItemList items = set.shuffled;
        items.detach();
        ItemListFilter fresh;
        state.ResumeTiming();
        (void)(warm ? filter : fresh).sort(items, key, true); // a valid key; only the time counts
        benchmark::DoNotOptimize(items.constData());
        state.PauseTiming();
        items.clear();
        state.ResumeTiming();
    }
    setItemsProcessed(state);
}

// The first search over a list: every name and description is folded once.
void searchCold(benchmark::State &state, const char *text)
{
    const DataSet &set = dataSet();
    for (auto _ : state) {
        ItemListFilter filter;
        filter.showArchived = true;
        filter.incSearchText = QString::fromUtf8(text);
        const auto shown = filter.apply(set.shuffled);
        benchmark::DoNotOptimize(shown.size());
    }
    setItemsProcessed(state);
}

// Typing into the search field: the same list searched again with a changed text.
void searchWarm(benchmark::State &state, const char *text)
{
    const DataSet &set = dataSet();
    ItemListFilter filter;
    filter.showArchived = true;
    filter.incSearchText = QStringLiteral("x");
    filter.apply(set.shuffled);
    filter.incSearchText = QString::fromUtf8(text);
    for (auto _ : state) {
        const auto shown = filter.apply(set.shuffled);
        benchmark::DoNotOptimize(shown.size());
    }
    setItemsProcessed(state);
}

void tagFilter(benchmark::State &state)
{
    const DataSet &set = dataSet();
    ItemListFilter filter;
    filter.showArchived = true;
    filter.isTagRelationship_AND = state.range(0) != 0;
    filter.filterTagID = set.tagA + QLatin1Char(',') + set.tagB;
    for (auto _ : state) {
        const auto shown = filter.apply(set.shuffled);
        benchmark::DoNotOptimize(shown.size());
    }
    setItemsProcessed(state);
}

// One reload of the list: the renumbering check, the in-place sort of the store's array and
// the filter with archived items hidden, a tag and a search. "typing": the array is already
// in order, as on every keystroke of the search; "resorted": it starts from disorder, as
// after choosing another sort key.
void modelReload(benchmark::State &state, bool fromDisorder)
{
    const DataSet &set = dataSet();
    Store::shared().appData = set.model;
    set.model->items = set.shuffled;
    InventoryListModel list;
    list.setSortInventoryBy(ItemListFilter::SortKey(state.range(0)));
    list.filter().filterTagID = set.tagA;
    list.filter().incSearchText = QStringLiteral("oak");
    list.reloadData();
    for (auto _ : state) {
        if (fromDisorder) {
            state.PauseTiming();
            set.model->items = set.shuffled;
            set.model->items->detach();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(list.reloadData());
    }
    setItemsProcessed(state);
}

void registerAll()
{
    const char *keys[] = {"name", "price", "purchaseDate", "createDate", "make"};
    for (const bool warm : {false, true}) {
        for (int key = 0; key < 5; ++key) {
            const std::string name = std::string("Sort/") + (warm ? "warm/" : "cold/") + keys[key];
            benchmark::RegisterBenchmark(name.c_str(), sortByKey, warm)
                ->Arg(key)
                ->Unit(benchmark::kMillisecond);
        }
    }
    const char *searches[] = {"lamp", "creme", "zzz"};
    for (const char *text : searches) {
        benchmark::RegisterBenchmark((std::string("Search/cold/") + text).c_str(), searchCold, text)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("Search/warm/") + text).c_str(), searchWarm, text)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("TagFilter/or", tagFilter)->Arg(0)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TagFilter/and", tagFilter)->Arg(1)->Unit(benchmark::kMillisecond);
    for (const bool disorder : {false, true}) {
        for (const auto &[key, name] : {std::pair{0, "name"}, std::pair{3, "createDate"}}) {
            const std::string title =
                std::string("ModelReload/") + (disorder ? "resorted/" : "typing/") + name;
            benchmark::RegisterBenchmark(title.c_str(), modelReload, disorder)
                ->Arg(key)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    g_itemCount = std::max(1, intArgument(argc, argv, "items", g_itemCount));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
