/*
 * Turns the store's monthly records into chart points, for one item or liability or summed over a
 * group. A single series takes the first matching value of each month and maps it to a point. A
 * group series first marks its member items by owner number, then adds up the values of each month
 * whose owner is marked, so membership is tested per item and not per value. The owner numbers
 * come from an index that is kept between calls and tied to the current root record.
 */
#include "model/Store.h"

#include "model/DateUtilities.h"
#include "model/PrefetchedWalk.h"
#include "model/ValueOwnerIndex.h"

#include <QLoggingCategory>

#include <algorithm>

namespace {

// Its debug lines, one a charted month, show only when QT_LOGGING_RULES asks for them.
Q_LOGGING_CATEGORY(lcValueSeries, "stowbook.store.series", QtInfoMsg)

using CategoryLogs = QList<std::shared_ptr<ItemMonthValue>>;

// The first value of `values` for the item or liability `ID`, or null.
std::shared_ptr<ItemMonthValue> firstValueFor(const RecordList<ItemMonthValue> &values,
                                              const QString &ID)
{
    // Without this test an empty ID would match a value whose own categoryID is empty.
    if (ID.isEmpty())
        return nullptr;
    for (const auto &value : listOrEmpty(values)) {
        if (value->categoryID == ID)
            return value;
    }
    return nullptr;
}

// The member items of a group, marked at their owner numbers. `reads` names what `isMember`
// reads of an item.
template <typename Reads, typename Predicate>
std::vector<char> membersOf(const RecordList<InventoryItem> &items,
                            const std::vector<qint32> &owners, Reads reads, Predicate isMember)
{
    // The marks are indexed by owner number, not by item position, so each number must be below
    // the count of owners. With owners 0, 1, 0 a match of the third item marks owner 0, which the
    // first item shares.
    std::vector<char> members(owners.size());
    walkPrefetched(listOrEmpty(items), reads, [&](const InventoryItem &item, qsizetype i) {
        if (owners[i] >= 0 && isMember(item))
            members[owners[i]] = 1;
    });
    return members;
}

// The values of the month whose items are members, summed in their order.
double sumOfMembers(const RecordList<ItemMonthValue> &values, const std::vector<qint32> &owners,
                    const std::vector<char> &members)
{
    // `owners` runs parallel to `values`, so both must stem from the same unchanged list. With
    // both owners marked, the values 100, unset and 50 of owners 0, 1 and -1 add up to 100: the
    // unset one counts as 0 and the last has no owner.
    const auto &records = listOrEmpty(values);
    double sum = 0;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (const qint32 owner = owners[i]; owner >= 0 && members[owner])
            sum += records[i]->value.value_or(0);
    }
    return sum;
}

QList<ValuePoint> pointsOf(const CategoryLogs &values,
                           ValuePoint (*makePoint)(const ItemMonthValue &), bool oldestFirst)
{
    QList<ValuePoint> points;
    points.reserve(values.size());
    for (const auto &value : values)
        points.append(makePoint(*value));
    // The values follow the stored order, newest month first.
    if (oldestFirst)
        std::reverse(points.begin(), points.end());
    return points;
}

// What a group's series sums: its member items among `items` and the values that belong to
// them in each month's list `values`.
struct GroupSide
{
    // Points at the store's own list, which has to outlive this side.
    const RecordList<InventoryItem> *items = nullptr;
    RecordList<ItemMonthValue> MonthlyValues::*values = nullptr;
    std::vector<char> members;
};

// One point per month, oldest first, with the summed values of the assets' and the
// liabilities' members.
QList<ValuePoint> groupSeries(const RecordList<MonthlyValues> &logs, const GroupSide &assets,
                              const GroupSide *liabilities, ValueOwnerIndex &owners,
                              const ValueOwnerIndex::Stamp &stamp, bool logSums)
{
    const auto sumOf = [&](const MonthlyValues &log, const GroupSide &side) {
        // The dot binds tighter than `.*`, so this is log.*(side.values), the list that this side
        // picks from the month.
        const RecordList<ItemMonthValue> &values = log.*side.values;
        return sumOfMembers(values, owners.ownersOfValues(values, *side.items, stamp),
                            side.members);
    };
    QList<ValuePoint> points;
    const auto &months = listOrEmpty(logs);
    // Each side hands the lists of all months to the index before the first sum. The pointers lead
    // into the records themselves, so the months must not change until the sums are done.
    for (const GroupSide *side : {&assets, liabilities}) {
        if (!side)
            continue;
        std::vector<const RecordList<ItemMonthValue> *> lists;
        for (const auto &log : months)
            lists.push_back(&((*log).*side->values));
        owners.prepareValues(lists, *side->items, stamp);
    }
    points.reserve(months.size());
    // Months are stored newest first, so the backward walk gives oldest first. A month without
    // member values still gets a point, with a sum of 0.
    for (auto it = months.crbegin(); it != months.crend(); ++it) {
        const MonthlyValues &log = **it;
        ValuePoint point;
        point.year = intValue(log.year);
        point.month = intValue(log.month);
        point.assets = sumOf(log, assets);
        // Assets of 500 and liabilities of 200 give a ks of 300; without a liabilities side ks is
        // the assets alone.
        if (liabilities) {
            point.liabilities = sumOf(log, *liabilities);
            point.ks = point.assets - point.liabilities;
        } else {
            point.ks = point.assets;
        }
        if (logSums) {
            // The cast through float rounds the logged figure only: a sum of 16777217 is printed
            // as 16777216.
            qCDebug(lcValueSeries, "COLL: %f for %d/%d", double(float(point.assets)), point.month,
                    point.year);
        }
        points.append(point);
    }
    owners.forgetUnused();
    return points;
}

} // namespace

// Appends a blank record and returns the one that is in the list, so filling it in changes the
// stored data. As the list is kept newest first, reorderMonthlyValues() has to run once year and
// month are set; until then StoreRoot::currentLog() still returns the earlier first record, if
// there was one.
std::shared_ptr<MonthlyValues> Store::insertNewMonthlyValues()
{
    auto log = std::make_shared<MonthlyValues>();
    ensureList(appData->monthlyValues).append(log);
    return log;
}

void Store::reorderMonthlyValues()
{
    sortMonthlyValues(appData->monthlyValues);
}

qint64 Store::dayNumberOfMonth(int year, int month) const
{
    // Counted in calendar days: elapsed seconds would lose a day in summer-time months.
    return DateUtilities::distanceInDaysToDate(startDate,
                                               DateUtilities::dateWithYear(year, month, 1));
}

bool Store::haveMonthlyValuesFor(int year, int month) const
{
    const auto &logs = listOrEmpty(appData->monthlyValues);
    return std::any_of(logs.cbegin(), logs.cend(), [&](const auto &log) {
        return intValue(log->year) == year && intValue(log->month) == month;
    });
}

namespace {
// The value of `ID` in each monthly record that holds one, from the given list of each record.
CategoryLogs valuesIn(const RecordList<MonthlyValues> &logs,
                      RecordList<ItemMonthValue> MonthlyValues::*list, const QString &ID)
{
    // Months without a value for the ID leave no gap: if 3 of 12 lack it, the result has 9 values,
    // still in stored order.
    CategoryLogs values;
    for (const auto &log : listOrEmpty(logs)) {
        if (auto value = firstValueFor((*log).*list, ID))
            values.append(std::move(value));
    }
    return values;
}
} // namespace

CategoryLogs Store::itemMonthValuesFor(const QString &ID) const
{
    return valuesIn(appData->monthlyValues, &MonthlyValues::assetLogs, ID);
}

CategoryLogs Store::liabilityMonthValuesFor(const QString &ID) const
{
    return valuesIn(appData->monthlyValues, &MonthlyValues::liabilityLogs, ID);
}

QList<ValuePoint> Store::itemValuePointsFor(const QString &ID) const
{
    return pointsOf(itemMonthValuesFor(ID), ValuePoint::initWithAssetLog, true);
}

// Keeps the stored order, newest month first, the reverse of itemValuePointsFor().
QList<ValuePoint> Store::sortedItemValuePointsFor(const QString &ID) const
{
    return pointsOf(itemMonthValuesFor(ID), ValuePoint::initWithAssetLog, false);
}

QList<ValuePoint> Store::liabilityValuePointsFor(const QString &ID) const
{
    return pointsOf(liabilityMonthValuesFor(ID), ValuePoint::initWithLiabilityLog, true);
}

QList<ValuePoint> Store::sortedLiabilityValuePointsFor(const QString &ID) const
{
    return pointsOf(liabilityMonthValuesFor(ID), ValuePoint::initWithLiabilityLog, false);
}

ValueOwnerIndex &Store::valueOwners() const
{
    // The weak reference tells a new root from the old one without keeping the old one alive. A
    // null appData would equal the null from lock(), so expired() is tested too. Replacing the
    // index ends the life of references returned earlier.
    if (!m_valueOwners || m_valueOwnersRoot.expired() || m_valueOwnersRoot.lock() != appData) {
        m_valueOwners = std::make_unique<ValueOwnerIndex>();
        m_valueOwnersRoot = appData;
    }
    return *m_valueOwners;
}

StoreItemValues Store::currentValuesOfItems() const
{
    if (!appData)
        return {};
    const auto &items = listOrEmpty(appData->items);
    const std::shared_ptr<MonthlyValues> month = appData->currentLog();
    if (!month)
        return StoreItemValues(items, nullptr, nullptr);
    const ValueOwnerIndex::Stamp stamp{appData.get(), m_recordStamp};
    return StoreItemValues(items, month,
                           &valueOwners().firstValuesOfItems(month, appData->items, stamp));
}

QList<ValuePoint> Store::collectionValuePoints(const QString &collectionID) const
{
    return itemGroupSeries(&InventoryItem::collectionID, collectionID, true);
}

QList<ValuePoint> Store::locationValuePoints(const QString &locationID) const
{
    return itemGroupSeries(&InventoryItem::locationID, locationID, false);
}

QList<ValuePoint> Store::itemGroupSeries(QString InventoryItem::*group, const QString &groupID,
                                         bool logSums) const
{
    ValueOwnerIndex &owners = valueOwners();
    const ValueOwnerIndex::Stamp stamp{appData.get(), m_recordStamp};
    const auto members = membersOf(
        appData->items, owners.ownersOfItems(appData->items, stamp),
        [group](const InventoryItem &item) { return (item.*group).constData(); },
        [&](const InventoryItem &item) {
            // A null QString equals an empty one, so without the isNull() test items that have no
            // group would match an empty groupID.
            return !(item.*group).isNull() && item.*group == groupID;
        });
    return groupSeries(appData->monthlyValues,
                       {&appData->items, &MonthlyValues::assetLogs, members}, nullptr, owners,
                       stamp, logSums);
}

QList<ValuePoint> Store::taggedItemValuePoints() const
{
    const auto isTagged = [this](const InventoryItem &category) {
        const QStringList &tags = category.tags ? *category.tags : QStringList();
        return std::any_of(tags.cbegin(), tags.cend(),
                           [this](const QString &tag) { return selectedTagIDs.contains(tag); });
    };
    const auto readsTags = [](const InventoryItem &category) {
        return category.tags ? static_cast<const void *>(category.tags->constData()) : nullptr;
    };
    ValueOwnerIndex &owners = valueOwners();
    const ValueOwnerIndex::Stamp stamp{appData.get(), m_recordStamp};
    // Marked by owner: an item that carries two selected tags counts once.
    const GroupSide assets{&appData->items, &MonthlyValues::assetLogs,
                           membersOf(appData->items, owners.ownersOfItems(appData->items, stamp),
                                     readsTags, isTagged)};
    const GroupSide liabilities{&appData->liabilityCategories, &MonthlyValues::liabilityLogs,
                                membersOf(appData->liabilityCategories,
                                          owners.ownersOfItems(appData->liabilityCategories, stamp),
                                          readsTags, isTagged)};
    return groupSeries(appData->monthlyValues, assets, &liabilities, owners, stamp, false);
}

void Store::addTestValues()
{
    // Overwrites the totals of each month with the sum of its asset values. The liabilityLogs are
    // not read: liabilities becomes 0, so ks equals assets.
    for (const auto &log : listOrEmpty(appData->monthlyValues)) {
        double sum = 0;
        for (const auto &value : listOrEmpty(log->assetLogs))
            sum += value->value.value_or(0);
        log->liabilities = 0.0;
        log->assets = sum;
        log->ks = sum;
    }
    (void)saveData(true); // test values only; a failed save is logged by the store
}
