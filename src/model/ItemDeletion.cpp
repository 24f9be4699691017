#include "model/ItemDeletion.h"

#include "model/BackgroundRelease.h"
#include "model/EventReminders.h"
#include "model/RemovalPlan.h"
#include "model/Store.h"

#include <QHash>
#include <QSet>

#include <bit>
#include <vector>

// Named, not anonymous: the plan below holds these.
namespace ItemDeletionParts {

// One month's values as read, which of them go and the totals they leave.
struct MonthPlan
{
    std::shared_ptr<MonthlyValues> log;
    RemovalPlan::ListPlan<ItemMonthValue> values;
    Number assetsRead;
    Number ksRead;
    Number assets;
    Number ks;
};

} // namespace ItemDeletionParts

namespace {

using ItemDeletionParts::MonthPlan;
using RemovalPlan::ListPlan;
using RemovalPlan::Records;
using RemovalPlan::Ticker;

bool sameNumber(const Number &a, const Number &b)
{
    return std::bit_cast<quint64>(*a) == std::bit_cast<quint64>(*b);
}

// Which value of a month each item to delete takes: the items numbered by identifier, so that
// a month is read without a table of its own. An identifier that several items share gives
// each of them, in the items' order, the next value with it.
struct ValueTakers
{
    explicit ValueTakers(const QList<const InventoryItem *> &items)
    {
        numbers.reserve(items.size());
        takers.reserve(std::size_t(items.size()));
        for (const InventoryItem *item : items) {
            auto number = numbers.find(item->ID);
            if (number == numbers.end()) {
                number = numbers.insert(item->ID, qsizetype(counts.size()));
                counts.push_back(0);
            }
            takers.push_back({*number, counts[std::size_t(*number)]++});
        }
        first.resize(counts.size());
        qsizetype next = 0;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            first[i] = next;
            next += counts[i];
        }
        found.resize(std::size_t(next));
        seen.resize(counts.size());
    }

    struct Taker
    {
        qsizetype number;
        qsizetype rank;
    };
    QHash<QString, qsizetype> numbers;
    std::vector<Taker> takers;     // one per item, in the items' order
    std::vector<qsizetype> counts; // items per identifier
    std::vector<qsizetype> first;  // where an identifier's positions start in `found`
    std::vector<qsizetype> found;  // a month's positions of the values taken
    std::vector<qsizetype> seen;   // a month's values found per identifier
};

// Finds the items' values in one month and lowers its totals item by item in the items'
// order: each item takes the first of the month's values with its identifier that has a value.
void planMonth(MonthPlan &month, ValueTakers &takers, Ticker &ticker)
{
    month.assets = month.assetsRead;
    month.ks = month.ksRead;
    const Records<ItemMonthValue> &values = month.values.read;
    std::fill(takers.seen.begin(), takers.seen.end(), 0);
    month.values.goes.assign(std::size_t(values.size()), false);
    month.values.going = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const ItemMonthValue &entry = *values.at(i);
        if (!entry.value)
            continue;
        const auto number = takers.numbers.constFind(entry.categoryID);
        if (number == takers.numbers.cend())
            continue;
        const std::size_t n = std::size_t(*number);
        if (takers.seen[n] < takers.counts[n])
            takers.found[std::size_t(takers.first[n] + takers.seen[n]++)] = i;
    }
    ticker.add(values.size());
    for (const ValueTakers::Taker &taker : takers.takers) {
        const std::size_t n = std::size_t(taker.number);
        if (taker.rank >= takers.seen[n])
            continue;
        const qsizetype at = takers.found[std::size_t(takers.first[n] + taker.rank)];
        const double value = *values.at(at)->value;
        // A month without recorded totals has nothing to lower.
        if (month.assets)
            month.assets = *month.assets - value;
        if (month.ks)
            month.ks = *month.ks - value;
        month.values.goes[std::size_t(at)] = true;
        ++month.values.going;
    }
    month.values.keep();
}

} // namespace

struct ItemDeletion::Plan
{
    QList<ItemPtr> items;
    const StoreRoot *model = nullptr;
    bool monthsPresent = false;
    Records<MonthlyValues> monthsRead;
    std::vector<MonthPlan> months;
    ListPlan<ItemEvent> events;
    ListPlan<JournalEntry> journal;
    ListPlan<Loan> loans;
    ListPlan<InsurancePolicy> insurance;
    ListPlan<Claim> claims;
    ListPlan<ItemDocument> documents;
    ListPlan<InventoryItem> storeItems;
    // Made by plan(): the events whose reminders go, the files of the documents that go.
    Records<ItemEvent> eventsGone;
    QStringList files;
    bool planned = false;

    // Lets go of every record it holds a portion at a time, for the freeing thread.
    void release()
    {
        BackgroundRelease::Portions portions;
        for (MonthPlan &month : months)
            month.values.release(portions);
        months.clear();
        BackgroundRelease::freeInPortions(monthsRead, portions);
        events.release(portions);
        journal.release(portions);
        loans.release(portions);
        insurance.release(portions);
        claims.release(portions);
        documents.release(portions);
        storeItems.release(portions);
        BackgroundRelease::freeInPortions(eventsGone, portions);
        BackgroundRelease::freeInPortions(items, portions);
        BackgroundRelease::freeInPortions(files, portions);
    }

    void read(const Store &store)
    {
        model = store.appData.get();
        const StoreRoot &data = *store.appData;
        monthsPresent = bool(data.monthlyValues);
        monthsRead = listOrEmpty(data.monthlyValues);
        months.clear();
        months.reserve(std::size_t(monthsRead.size()));
        for (const auto &log : std::as_const(monthsRead)) {
            MonthPlan month;
            month.log = log;
            month.values.take(log->assetLogs);
            month.assetsRead = log->assets;
            month.ksRead = log->ks;
            months.push_back(std::move(month));
        }
        events.take(data.events);
        journal.take(data.journal);
        loans.take(data.loans);
        insurance.take(data.insurance);
        claims.take(data.claims);
        documents.take(data.documents);
        storeItems.take(data.items);
    }

    bool holds(const Store &store) const
    {
        if (store.appData.get() != model)
            return false;
        const StoreRoot &data = *store.appData;
        const Records<MonthlyValues> &logs = listOrEmpty(data.monthlyValues);
        if (bool(data.monthlyValues) != monthsPresent || logs.size() != monthsRead.size() ||
            logs.constData() != monthsRead.constData())
            return false;
        for (const MonthPlan &month : months) {
            if (!month.values.holds(month.log->assetLogs) ||
                !sameNumber(month.log->assets, month.assetsRead) ||
                !sameNumber(month.log->ks, month.ksRead))
                return false;
        }
        return events.holds(data.events) && journal.holds(data.journal) &&
               loans.holds(data.loans) && insurance.holds(data.insurance) &&
               claims.holds(data.claims) && documents.holds(data.documents) &&
               storeItems.holds(data.items);
    }

    // How many records it reads, or, once applied, holds as former lists.
    qint64 entries() const
    {
        qint64 count = events.entries() + journal.entries() + loans.entries() +
                       insurance.entries() + claims.entries() + documents.entries() +
                       storeItems.entries();
        for (const MonthPlan &month : months)
            count += month.values.entries();
        return count;
    }
};

ItemDeletion::ItemDeletion(const Store &store, QList<ItemPtr> items) : m_plan(new Plan)
{
    items.removeAll(nullptr);
    m_plan->items = std::move(items);
    if (store.appData)
        m_plan->read(store);
}

ItemDeletion::~ItemDeletion()
{
    // It holds the last references of the records that went, unless another holder is slower.
    if (m_plan && m_plan->items.size() + m_plan->entries() >= BackgroundRelease::WorthAWorker) {
        BackgroundRelease::pool().start(
            [held = std::shared_ptr<Plan>(std::move(m_plan))]() { held->release(); });
    }
}

void ItemDeletion::plan(const Progress &progress)
{
    Plan &plan = *m_plan;
    plan.planned = false;
    if (!plan.model || plan.items.isEmpty())
        return;
    Ticker ticker(progress, plan.entries());
    // An item without an identifier has nothing that could name it.
    QList<const InventoryItem *> named;
    QSet<QString> IDs;
    named.reserve(plan.items.size());
    IDs.reserve(plan.items.size());
    for (const auto &item : std::as_const(plan.items)) {
        if (!item->ID.isEmpty()) {
            named.append(item.get());
            IDs.insert(item->ID);
        }
    }

    plan.eventsGone.clear();
    plan.files.clear();
    if (!IDs.isEmpty()) {
        // The items' share of each month's totals goes with their values.
        ValueTakers takers(named);
        for (MonthPlan &month : plan.months)
            planMonth(month, takers, ticker);

        const auto belongs = [&IDs](const auto &record) { return IDs.contains(record.itemID); };
        plan.events.mark(belongs, ticker);
        plan.journal.mark(belongs, ticker);
        plan.loans.mark(belongs, ticker);
        plan.insurance.mark(belongs, ticker);
        plan.claims.mark(belongs, ticker);
        plan.documents.mark(belongs, ticker);
        for (qsizetype i = 0; i < plan.events.read.size(); ++i) {
            if (plan.events.goes[std::size_t(i)])
                plan.eventsGone.append(plan.events.read.at(i));
        }
        for (qsizetype i = 0; i < plan.documents.read.size(); ++i) {
            if (!plan.documents.goes[std::size_t(i)])
                continue;
            const ItemDocument &document = *plan.documents.read.at(i);
            for (const StoredText *file : {&document.path, &document.thumbnail}) {
                if (!file->isEmpty())
                    plan.files.append(file->toString());
            }
        }
    }

    // An item goes as the record itself or as a copy of it.
    const RemovalPlan::SameRecords<InventoryItem> doomed(plan.items);
    plan.storeItems.mark(
        [&doomed](const InventoryItem &element) { return doomed.contains(element); }, ticker);
    plan.planned = true;
}

void ItemDeletion::apply(Store &store)
{
    Plan &plan = *m_plan;
    if (!store.appData || plan.items.isEmpty())
        return;
    if (!plan.planned || !plan.holds(store)) {
        plan.read(store);
        this->plan();
        if (!plan.planned)
            return;
    }
    StoreRoot &data = *store.appData;
    plan.monthsRead = {};
    for (MonthPlan &month : plan.months) {
        if (month.values.going > 0) {
            month.log->assets = month.assets;
            month.log->ks = month.ks;
        }
        month.values.apply(store, month.log->assetLogs);
    }
    EventReminders::removeFor(plan.eventsGone);
    plan.events.apply(store, data.events);
    plan.journal.apply(store, data.journal);
    plan.loans.apply(store, data.loans);
    plan.insurance.apply(store, data.insurance);
    plan.claims.apply(store, data.claims);
    // The records go at once; their files wait for the save that drops them.
    store.removeFilesAfterSave(std::exchange(plan.files, {}));
    plan.documents.apply(store, data.documents);
    plan.storeItems.apply(store, data.items);
}
