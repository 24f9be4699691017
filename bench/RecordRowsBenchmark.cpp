// A selection change on the item screen rebuilds its six record tables. Over 100,000 items
// and 100,000 records of each kind (pick another count with --items=N), the rebuild is
// compared with a pass that only collects the selected item's records from the six lists.
// Goal: the rebuild within twice the collecting pass.

#include "DataGenerator.h"
#include "GoalReporter.h"
#include "model/Store.h"
#include "records/RecordRows.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Items to generate and records to add per kind. main sets it before the benchmarks run; dataSet()
// reads it once, so a later change would not reach the data already built.
int g_count = 100000;

struct DataSet
{
    // A const DataSet still hands out a mutable model: the reload benchmarks pass it on and
    // reorder its lists, and what one leaves behind the next one finds.
    std::shared_ptr<StoreRoot> model;
    QStringList owners;
};

template <typename T>
void addRecords(RecordList<T> &list, const QStringList &owners, std::mt19937 &random,
                const std::function<void(T &, int)> &fill)
{
    // Both ends are inclusive, hence the minus one; with no owners the range would be 0 to -1,
    // which the distribution does not allow.
    std::uniform_int_distribution<int> pick(0, int(owners.size()) - 1);
    // Day offsets from 2015-01-01, so the last possible date is 2024-12-29.
    std::uniform_int_distribution<int> days(0, 3650);
    QList<std::shared_ptr<T>> &records = ensureList(list);
    records.reserve(records.size() + g_count);
    for (int i = 0; i < g_count; ++i) {
        auto record = std::make_shared<T>();
        record->ID = Store::GetUUID();
        // The owner is drawn before the day, from one generator shared by all six lists.
        // Reordering the draws or the addRecords calls changes the data. On average an item gets
        // one record of a kind, but some get none and others several.
        record->itemID = owners.at(pick(random));
        fill(*record, days(random));
        records.append(record);
    }
}

const DataSet &dataSet()
{
    // Built on the first call and kept for the whole process. The benchmarks call it ahead of
    // their timed loops, so generation does not count.
    static const DataSet set = [] {
        DataSet made;
        made.model = DataGenerator().generate(g_count);
        for (const auto &item : listOrEmpty(made.model->items))
            made.owners.append(item->ID);
        std::mt19937 random(11);
        const QDate start(2015, 1, 1);
        // Scatters names so that name order differs from date order: day 12 gives 95028, day 13
        // gives 2944. The same day gives the same name, so 100,000 records share at most 3651
        // names and sorting meets many ties. The product stays below 29 million, well inside int.
        const auto name = [](int i) {
            return QStringLiteral("Record %1").arg((i * 7919) % 100003);
        };
        StoreRoot &m = *made.model;
        // Drops whatever the generator put in these lists, so that each ends up with exactly
        // g_count records.
        m.documents.reset();
        m.journal.reset();
        m.insurance.reset();
        m.claims.reset();
        m.events.reset();
        m.loans.reset();
        // The record type is spelled out because a lambda cannot deduce the T of a std::function
        // parameter.
        addRecords<ItemDocument>(m.documents, made.owners, random, [&](ItemDocument &r, int d) {
            r.name = name(d);
            r.dateAdded = start.addDays(d).startOfDay();
        });
        addRecords<JournalEntry>(m.journal, made.owners, random, [&](JournalEntry &r, int d) {
            r.name = name(d);
            r.date = start.addDays(d).startOfDay();
            r.amount = d * 1.5;
        });
        addRecords<InsurancePolicy>(m.insurance, made.owners, random,
                                    [&](InsurancePolicy &r, int d) {
                                        r.company = name(d);
                                        r.dateTo = start.addDays(d).startOfDay();
                                    });
        addRecords<Claim>(m.claims, made.owners, random, [&](Claim &r, int d) {
            r.title = name(d);
            r.date = start.addDays(d).startOfDay();
        });
        addRecords<ItemEvent>(m.events, made.owners, random, [&](ItemEvent &r, int d) {
            r.name = name(d);
            r.date = start.addDays(d).startOfDay();
            // Repeating and period vary independently over 12 days: day 9 repeats with period 1,
            // day 12 repeats with period 0.
            r.repeats = d % 3 == 0;
            r.repeatPeriod = double(d % 4);
        });
        addRecords<Loan>(m.loans, made.owners, random, [&](Loan &r, int d) {
            r.name = name(d);
            r.loanDate = start.addDays(d).startOfDay();
        });
        return made;
    }();
    return set;
}

struct Tables
{
    RecordRows<ItemDocument> documents;
    RecordRows<JournalEntry> journal;
    RecordRows<InsurancePolicy> insurance;
    RecordRows<Claim> claims;
    RecordRows<ItemEvent> events;
    RecordRows<Loan> loans;

    // As the tabs query at first: sort key 0, their first directions.
    qsizetype reload(StoreRoot *model, const QString &owner)
    {
        RecordQuery q;
        q.owner = {owner, QString()};
        documents.reload(model, q);
        journal.reload(model, q);
        events.reload(model, q);
        loans.reload(model, q);
        // The query is shared, so the order of calls matters: the four reloads above run with the
        // default direction, these two descending.
        q.ascending = false;
        insurance.reload(model, q);
        claims.reload(model, q);
        return documents.count() + journal.count() + insurance.count() + claims.count() +
               events.count() + loans.count();
    }
};

// The baseline: one linear pass that copies matching pointers, with no sorting. Null records are
// skipped.
template <typename T> qsizetype collect(const RecordList<T> &list, const QString &owner)
{
    QList<std::shared_ptr<T>> rows;
    for (const auto &record : listOrEmpty(list)) {
        if (record && record->itemID == owner)
            rows.append(record);
    }
    return rows.size();
}

void BM_CollectOnly(benchmark::State &state)
{
    const DataSet &set = dataSet();
    const StoreRoot &m = *set.model;
    int i = 0;
    for (auto _ : state) {
        // Steps through the items and wraps at the end. The rebuild benchmark walks the same
        // sequence from the same start, so both meet the same items.
        const QString &owner = set.owners.at(i++ % set.owners.size());
        benchmark::DoNotOptimize(collect(m.documents, owner) + collect(m.journal, owner) +
                                 collect(m.insurance, owner) + collect(m.claims, owner) +
                                 collect(m.events, owner) + collect(m.loans, owner));
    }
}

// A selection change: the six tables of another item, the store's lists already in the
// order an earlier reload left (what every reload after the first finds).
void BM_SelectionChangeRebuild(benchmark::State &state)
{
    const DataSet &set = dataSet();
    Tables tables;
    // Untimed, so the loop does not pay for the first ordering of the lists.
    tables.reload(set.model.get(), set.owners.first());
    int i = 0;
    for (auto _ : state) {
        const QString &owner = set.owners.at(i++ % set.owners.size());
        benchmark::DoNotOptimize(tables.reload(set.model.get(), owner));
    }
}

// The first reload after the sort direction changed, from disorder: the four in-place lists
// are checked and sorted.
void BM_ReloadAfterSortChange(benchmark::State &state)
{
    const DataSet &set = dataSet();
    StoreRoot &m = *set.model;
    bool ascending = true;
    for (auto _ : state) {
        state.PauseTiming();
        // Reseeded in each round, but the shuffle starts from the order the previous reload left,
        // so the resulting disorder still differs between rounds.
        std::mt19937 random(3);
        std::shuffle(m.journal->begin(), m.journal->end(), random);
        std::shuffle(m.documents->begin(), m.documents->end(), random);
        std::shuffle(m.insurance->begin(), m.insurance->end(), random);
        std::shuffle(m.claims->begin(), m.claims->end(), random);
        // Flipped before use: the three rounds run descending, ascending, descending.
        ascending = !ascending;
        RecordQuery q;
        q.owner = {set.owners.first(), QString()};
        q.ascending = ascending;
        state.ResumeTiming();
        // New tables in each round, so their construction and destruction fall inside the timed
        // part.
        RecordRows<ItemDocument> documents;
        RecordRows<JournalEntry> journal;
        RecordRows<InsurancePolicy> insurance;
        RecordRows<Claim> claims;
        documents.reload(&m, q);
        journal.reload(&m, q);
        insurance.reload(&m, q);
        claims.reload(&m, q);
        benchmark::DoNotOptimize(documents.count() + journal.count() + insurance.count() +
                                 claims.count());
    }
}

BENCHMARK(BM_CollectOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionChangeRebuild)->Unit(benchmark::kMillisecond);
// The round count is fixed, because the untimed shuffling would otherwise be repeated as often as
// the library chose.
BENCHMARK(BM_ReloadAfterSortChange)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // At least 1, so that there is an item to own the records. Read before Initialize, which takes
    // its own flags out of argv and leaves --items alone.
    g_count = std::max(1, intArgument(argc, argv, "items", g_count));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
