#include "model/KSData.h"

#include "model/DateUtilities.h"
#include "model/PrefetchedWalk.h"

#include <QLoggingCategory>

#include <algorithm>
#include <unordered_set>

namespace {

Q_LOGGING_CATEGORY(lcValueSeries, "stowbook.store.series")

using CategoryLogs = QList<std::shared_ptr<KSP_CategoryLog>>;

// The first value of `values` for the item or liability `ID`, or null.
std::shared_ptr<KSP_CategoryLog> firstValueFor(const RecordList<KSP_CategoryLog> &values,
                                               const QString &ID)
{
    if (ID.isEmpty())
        return nullptr;
    for (const auto &value : listOrEmpty(values)) {
        if (value->categoryID == ID)
            return value;
    }
    return nullptr;
}

// Identifiers of the member items, as views of the items' own texts, which outlive the query.
using MemberSet = std::unordered_set<std::u16string_view, TextKeyHash>;

// Every monthly value of every item is looked up here, for each month of a group's series.
double sumOfMembers(const RecordList<KSP_CategoryLog> &values, const MemberSet &members)
{
    double sum = 0;
    walkPrefetched(
        listOrEmpty(values),
        [](const KSP_CategoryLog &value) { return value.categoryID.constData(); },
        [&](const KSP_CategoryLog &value) {
            if (members.count(textKey(value.categoryID)))
                sum += value.value.value_or(0);
        });
    return sum;
}

template <typename Predicate>
MemberSet membersOf(const RecordList<DV_InventoryItem> &categories, Predicate isMember)
{
    MemberSet members;
    walkPrefetched(
        listOrEmpty(categories),
        [](const DV_InventoryItem &category) { return category.ID.constData(); },
        [&](const DV_InventoryItem &category) {
            if (!category.ID.isEmpty() && isMember(category))
                members.insert(textKey(category.ID));
        });
    return members;
}

QList<KSChartLog> pointsOf(const CategoryLogs &values,
                           KSChartLog (*makePoint)(const KSP_CategoryLog &), bool oldestFirst)
{
    QList<KSChartLog> points;
    points.reserve(values.size());
    for (const auto &value : values)
        points.append(makePoint(*value));
    // The values follow the stored order, newest month first.
    if (oldestFirst)
        std::reverse(points.begin(), points.end());
    return points;
}

// One point per month, oldest first, with the summed values of the member items.
QList<KSChartLog> itemGroupSeries(const RecordList<KSP_KSLog> &logs, const MemberSet &members,
                                  bool logSums)
{
    QList<KSChartLog> points;
    const auto &months = listOrEmpty(logs);
    for (auto it = months.crbegin(); it != months.crend(); ++it) {
        const KSP_KSLog &log = **it;
        KSChartLog point;
        point.year = intValue(log.year);
        point.month = intValue(log.month);
        point.assets = sumOfMembers(log.assetLogs, members);
        point.ks = point.assets;
        if (logSums) {
            qCDebug(lcValueSeries, "COLL: %f for %d/%d", double(float(point.assets)), point.month,
                    point.year);
        }
        points.append(point);
    }
    return points;
}

} // namespace

std::shared_ptr<KSP_KSLog> KSData::insertNewKSLog()
{
    auto log = std::make_shared<KSP_KSLog>();
    ensureList(appData->ksLogArray).append(log);
    return log;
}

void KSData::reorderKSLogs()
{
    sortKSArray(appData->ksLogArray);
}

qint64 KSData::dayNumberOfMonth(int year, int month) const
{
    // Counted in calendar days: elapsed seconds would lose a day in summer-time months.
    return DateUtilities::distanceInDaysToDate(startDate,
                                               DateUtilities::dateWithYear(year, month, 1));
}

bool KSData::haveKSLogWithYear(int year, int month) const
{
    const auto &logs = listOrEmpty(appData->ksLogArray);
    return std::any_of(logs.cbegin(), logs.cend(), [&](const auto &log) {
        return intValue(log->year) == year && intValue(log->month) == month;
    });
}

namespace {
// The value of `ID` in each monthly record that holds one, from the given list of each record.
CategoryLogs valuesIn(const RecordList<KSP_KSLog> &logs,
                      RecordList<KSP_CategoryLog> KSP_KSLog::*list, const QString &ID)
{
    CategoryLogs values;
    for (const auto &log : listOrEmpty(logs)) {
        if (auto value = firstValueFor((*log).*list, ID))
            values.append(std::move(value));
    }
    return values;
}
} // namespace

CategoryLogs KSData::recordsForAssetCategoryLogs(const QString &ID) const
{
    return valuesIn(appData->ksLogArray, &KSP_KSLog::assetLogs, ID);
}

CategoryLogs KSData::recordsForLiabilityCategoryLogs(const QString &ID) const
{
    return valuesIn(appData->ksLogArray, &KSP_KSLog::liabilityLogs, ID);
}

QList<KSChartLog> KSData::arrayOfAssetLogsFor(const QString &ID) const
{
    return pointsOf(recordsForAssetCategoryLogs(ID), KSChartLog::initWithAssetLog, true);
}

QList<KSChartLog> KSData::arrayOfSortedAssetLogsFor(const QString &ID) const
{
    return pointsOf(recordsForAssetCategoryLogs(ID), KSChartLog::initWithAssetLog, false);
}

QList<KSChartLog> KSData::arrayOfLiabilityLogsFor(const QString &ID) const
{
    return pointsOf(recordsForLiabilityCategoryLogs(ID), KSChartLog::initWithLiabilityLog, true);
}

QList<KSChartLog> KSData::arrayOfSortedLiabilityLogsFor(const QString &ID) const
{
    return pointsOf(recordsForLiabilityCategoryLogs(ID), KSChartLog::initWithLiabilityLog, false);
}

QList<KSChartLog> KSData::arrayOfCollectionItemLogs(const QString &collectionID) const
{
    const auto members = membersOf(appData->assetscat, [&](const DV_InventoryItem &item) {
        return !item.collectionID.isNull() && item.collectionID == collectionID;
    });
    return itemGroupSeries(appData->ksLogArray, members, true);
}

QList<KSChartLog> KSData::arrayOfLocationItemLogs(const QString &locationID) const
{
    const auto members = membersOf(appData->assetscat, [&](const DV_InventoryItem &item) {
        return !item.locationID.isNull() && item.locationID == locationID;
    });
    return itemGroupSeries(appData->ksLogArray, members, false);
}

QList<KSChartLog> KSData::arrayOfTaggedCategoryLogs() const
{
    const auto isTagged = [this](const DV_InventoryItem &category) {
        const QStringList &tags = category.tags ? *category.tags : QStringList();
        return std::any_of(tags.cbegin(), tags.cend(),
                           [this](const QString &tag) { return selectedTagIDs.contains(tag); });
    };
    // Sets: an item that carries two selected tags counts once.
    const auto assetMembers = membersOf(appData->assetscat, isTagged);
    const auto liabilityMembers = membersOf(appData->liabilitycat, isTagged);

    QList<KSChartLog> points;
    const auto &months = listOrEmpty(appData->ksLogArray);
    for (auto it = months.crbegin(); it != months.crend(); ++it) {
        const KSP_KSLog &log = **it;
        KSChartLog point;
        point.year = intValue(log.year);
        point.month = intValue(log.month);
        point.assets = sumOfMembers(log.assetLogs, assetMembers);
        point.liabilities = sumOfMembers(log.liabilityLogs, liabilityMembers);
        point.ks = point.assets - point.liabilities;
        points.append(point);
    }
    return points;
}

void KSData::addTestValues()
{
    for (const auto &log : listOrEmpty(appData->ksLogArray)) {
        double sum = 0;
        for (const auto &value : listOrEmpty(log->assetLogs))
            sum += value->value.value_or(0);
        log->liabilities = 0.0;
        log->assets = sum;
        log->ks = sum;
    }
    saveData(true);
}
