/*
 * Checks how the store turns monthly records into series for items, liabilities, groups and
 * selected tags, and how it orders and totals those records. Most tests load one small data file
 * through the fixture and compare plain lists of periods and amounts. The store keeps its records
 * newest first and the chart array oldest first, and series are built from the last record
 * backwards, so an appended month stands in the wrong place until reorderMonthlyValues runs. The
 * last two tests work on the shared store directly, one with an empty root and one on day numbers
 * in several time zones.
 */
#include "support/StoreFixture.h"
#include "support/TimeZoneGuard.h"

#include "StowbookTestPaths.h"
#include <QDate>
#include <QFile>
#include <QLoggingCategory>

namespace {

// Global because a Qt message handler is a plain function pointer and cannot carry state of its
// own.
QStringList g_messages;

void keepMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_messages.append(message);
}

// Three months stored out of order (2020/2, 2019/12, 2020/3), three items and two liability
// categories; loaded the way the application loads its data file.
class StoreMonthly : public StoreFixture
{
protected:
    // The base fixture goes first, since the data file path must be ready before the copy.
    // QFile::copy does not overwrite, so the copy also fails if a data file is already there. A
    // failed assertion here keeps the test body from running on a half-loaded model.
    void SetUp() override
    {
        StoreFixture::SetUp();
        m_savedTags = store().selectedTagIDs;
        const QString fixture = QStringLiteral(STOWBOOK_FIXTURES "/store/series.json");
        ASSERT_TRUE(QFile::copy(fixture, store().dataFilePath()));
        store().getApplicationData();
        ASSERT_EQ(listOrEmpty(model().monthlyValues).size(), 3);
    }
    // The tag selection is state of the store, so a selection made by one test would otherwise
    // carry over into the next.
    void TearDown() override { store().selectedTagIDs = m_savedTags; }

    // Months are not padded, so February 2020 reads "2020/2"; expected texts must be written the
    // same way.
    static QStringList periods(const QList<ValuePoint> &points)
    {
        QStringList result;
        for (const ValuePoint &point : points)
            result.append(QStringLiteral("%1/%2").arg(point.year).arg(point.month));
        return result;
    }
    // The same text form for stored records, which lets a test compare the model's order with the
    // order of a series.
    static QStringList periods(const RecordList<MonthlyValues> &logs)
    {
        QStringList result;
        for (const auto &log : listOrEmpty(logs))
            result.append(
                QStringLiteral("%1/%2").arg(intValue(log->year)).arg(intValue(log->month)));
        return result;
    }
    // The field is chosen by a pointer to member, so one helper serves ks, assets and liabilities.
    static QList<double> values(const QList<ValuePoint> &points, double ValuePoint::*field)
    {
        QList<double> result;
        for (const ValuePoint &point : points)
            result.append(point.*field);
        return result;
    }

    QStringList m_savedTags;
};

const QStringList oldestFirst{QStringLiteral("2019/12"), QStringLiteral("2020/2"),
                              QStringLiteral("2020/3")};

} // namespace

TEST_F(StoreMonthly, ItemAndLiabilitySeriesRunOldestFirst)
{
    const QString lamp = QStringLiteral("ITEM-LAMP");
    const QString chair = QStringLiteral("ITEM-CHAIR");
    const QString mortgage = QStringLiteral("LIAB-MORTGAGE");

    const QList<ValuePoint> lampPoints = store().itemValuePointsFor(lamp);
    EXPECT_EQ(periods(lampPoints), oldestFirst);
    EXPECT_EQ(values(lampPoints, &ValuePoint::ks), (QList<double>{100, 110, 120}));
    // An item's own series fills only ks; assets and liabilities stay 0 and get amounts in the
    // group and tag series.
    EXPECT_EQ(values(lampPoints, &ValuePoint::assets), (QList<double>{0, 0, 0}));
    EXPECT_EQ(values(lampPoints, &ValuePoint::liabilities), (QList<double>{0, 0, 0}));

    // The chair has no value in February: two points, not three.
    EXPECT_EQ(store().itemMonthValuesFor(chair).size(), 2);
    const QList<ValuePoint> chairPoints = store().itemValuePointsFor(chair);
    EXPECT_EQ(periods(chairPoints),
              (QStringList{QStringLiteral("2019/12"), QStringLiteral("2020/3")}));
    EXPECT_EQ(values(chairPoints, &ValuePoint::ks), (QList<double>{50, 40}));
    // The sorted variant gives the same points newest first: the chair's 50 then 40 becomes 40
    // then 50.
    QList<ValuePoint> storedOrder = chairPoints;
    std::reverse(storedOrder.begin(), storedOrder.end());
    EXPECT_EQ(store().sortedItemValuePointsFor(chair), storedOrder);

    const QList<ValuePoint> debt = store().liabilityValuePointsFor(mortgage);
    EXPECT_EQ(periods(debt), oldestFirst);
    // A liability's own series carries the debt as a positive ks. It lowers ks only in the tag
    // series, where assets and liabilities meet.
    EXPECT_EQ(values(debt, &ValuePoint::ks), (QList<double>{1000, 990, 980}));
    EXPECT_EQ(values(store().sortedLiabilityValuePointsFor(mortgage), &ValuePoint::ks),
              (QList<double>{980, 990, 1000}));

    // Items are not liabilities and the other way round.
    EXPECT_TRUE(store().liabilityMonthValuesFor(lamp).isEmpty());
    // An unknown, foreign or null identifier gives an empty list, not a list of zero points.
    EXPECT_TRUE(store().itemValuePointsFor(mortgage).isEmpty());
    EXPECT_TRUE(store().itemValuePointsFor(QString()).isEmpty());
}

TEST_F(StoreMonthly, GroupSeriesSumTheirItemsPerMonth)
{
    struct Case
    {
        const char *what;
        QList<ValuePoint> points;
        QList<double> sums;
    };
    // Sums run from December to March. The collection has 100 + 50, then 110 alone, then 120 + 40;
    // the location has 110 + 200 = 310 in February.
    const Case cases[] = {
        // Lamp and chair.
        {"collection", store().collectionValuePoints(QStringLiteral("COLL-1")), {150, 110, 160}},
        // Lamp and desk; the desk's missing March value counts as 0.
        {"location", store().locationValuePoints(QStringLiteral("LOC-1")), {100, 310, 120}},
        {"empty collection", store().collectionValuePoints(QStringLiteral("NONE")), {0, 0, 0}},
        // Liability categories are never members.
        {"no location", store().locationValuePoints(QString()), {0, 0, 0}},
    };
    for (const Case &c : cases) {
        // Unlike an item's series, a group series has a point for each stored month even when no
        // member has a value in it, hence three zeros for the unknown collection.
        EXPECT_EQ(periods(c.points), oldestFirst) << c.what;
        EXPECT_EQ(values(c.points, &ValuePoint::assets), c.sums) << c.what;
        EXPECT_EQ(values(c.points, &ValuePoint::ks), c.sums) << c.what;
        EXPECT_EQ(values(c.points, &ValuePoint::liabilities), (QList<double>{0, 0, 0})) << c.what;
    }
}

// The owners of the values are kept between queries; changes made without a save in
// between must show all the same.
TEST_F(StoreMonthly, GroupSeriesFollowChangesBetweenQueries)
{
    // Hands out the stored record itself, so a change made through it is a change of the model.
    // The result is null when no record matches; the calls below ask only for months in the
    // fixture.
    const auto month = [&](int year, int number) {
        for (const auto &log : listOrEmpty(model().monthlyValues)) {
            if (intValue(log->year) == year && intValue(log->month) == number)
                return log;
        }
        return std::shared_ptr<MonthlyValues>();
    };
    // Year and month of the value stay unset. The value still counts, because the month is taken
    // from the record that holds it.
    const auto valueOf = [](const QString &item, double amount) {
        auto value = std::make_shared<ItemMonthValue>();
        value->categoryID = item;
        value->value = amount;
        return value;
    };
    const auto sums = [&](const QString &collection) {
        return values(store().collectionValuePoints(collection), &ValuePoint::assets);
    };
    const QString chair = QStringLiteral("ITEM-CHAIR");
    // This first query matters beyond its result: it makes the store build what it keeps between
    // queries, so the later checks can catch stale data.
    ASSERT_EQ(sums(QStringLiteral("COLL-1")), (QList<double>{150, 110, 160}));

    // The desk joins the collection.
    const auto &items = listOrEmpty(model().items);
    // The copy is of the shared pointer, so setting collectionID below changes the stored item,
    // and desk stays valid when the item list grows later.
    const auto desk = *std::find_if(items.cbegin(), items.cend(), [](const auto &item) {
        return item->ID == QStringLiteral("ITEM-DESK");
    });
    desk->collectionID = QStringLiteral("COLL-1");
    // Only February moves, from 110 to 110 + 200 = 310, as the desk has no value in the other two
    // months.
    EXPECT_EQ(sums(QStringLiteral("COLL-1")), (QList<double>{150, 310, 160}));

    // February's desk value becomes one of an item no longer stored, in the same place.
    auto &february = *month(2020, 2)->assetLogs;
    // Replacing the entry in its slot keeps the length of the list, so kept data that was checked
    // by list sizes alone would still give 310.
    const auto deskValue = std::find_if(february.begin(), february.end(), [&](const auto &value) {
        return value->categoryID == desk->ID;
    });
    ASSERT_NE(deskValue, february.end());
    *deskValue = valueOf(QStringLiteral("ITEM-GONE"), 7);
    // March gets a second lamp value.
    month(2020, 3)->assetLogs->append(valueOf(QStringLiteral("ITEM-LAMP"), 5));
    // February falls back to 110, since the 7 belongs to no stored item. March is 120 + 40 plus
    // the second lamp value of 5, so several values of one item in a month add up.
    EXPECT_EQ(sums(QStringLiteral("COLL-1")), (QList<double>{150, 110, 165}));

    // An item sharing the chair's identifier brings the chair's values into its collection.
    auto twin = std::make_shared<InventoryItem>();
    twin->ID = chair;
    twin->collectionID = QStringLiteral("COLL-2");
    ensureList(model().items).append(twin);
    // One identifier may therefore belong to several items, and a value counts for the collection
    // of each. A lookup that kept a single item per identifier would lose either COLL-1 or COLL-2
    // here.
    EXPECT_EQ(sums(QStringLiteral("COLL-2")), (QList<double>{50, 0, 40}));
}

TEST_F(StoreMonthly, TagSeriesCountsAnItemWithTwoSelectedTagsOnce)
{
    // The lamp carries both tags, the desk TAG-A, the mortgage TAG-B.
    store().selectedTagIDs = QStringList{QStringLiteral("TAG-A"), QStringLiteral("TAG-B")};
    const QList<ValuePoint> points = store().taggedItemValuePoints();
    EXPECT_EQ(periods(points), oldestFirst);
    // February is 110 + 200. Counting the lamp once per matching tag would give 200 in December
    // instead of 100.
    EXPECT_EQ(values(points, &ValuePoint::assets), (QList<double>{100, 310, 120}));
    EXPECT_EQ(values(points, &ValuePoint::liabilities), (QList<double>{1000, 990, 980}));
    // Here ks is assets minus liabilities: 100 - 1000 = -900, 310 - 990 = -680 and 120 - 980 =
    // -860.
    EXPECT_EQ(values(points, &ValuePoint::ks), (QList<double>{-900, -680, -860}));

    store().selectedTagIDs.clear();
    // With no tag selected nothing is counted; the loop accepts zero points as well as an empty
    // series.
    for (const ValuePoint &point : store().taggedItemValuePoints()) {
        EXPECT_EQ(point.assets, 0);
        EXPECT_EQ(point.liabilities, 0);
        EXPECT_EQ(point.ks, 0);
    }
}

TEST_F(StoreMonthly, SeriesSumsArePrintedOnlyWhenTheLoggingRulesAskForThem)
{
    // The list outlives a single test, so earlier messages must go before counting.
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    store().collectionValuePoints(QStringLiteral("COLL-1"));
    EXPECT_TRUE(g_messages.isEmpty()) << g_messages.join('\n').toStdString();
    // Filter rules and the message handler both apply to the whole process, so both are put back
    // before the final check.
    QLoggingCategory::setFilterRules(QStringLiteral("stowbook.store.series.debug=true"));
    store().collectionValuePoints(QStringLiteral("COLL-1"));
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    // The fixture has three months, and the query prints three messages.
    EXPECT_EQ(g_messages.size(), 3);
}

TEST_F(StoreMonthly, InsertedMonthTakesItsPlaceOnlyAfterReorder)
{
    const auto january = store().insertNewMonthlyValues();
    EXPECT_EQ(model().monthlyValues->last(), january);
    // Inserting touches only the model's list; the chart array still has the three old months.
    EXPECT_EQ(listOrEmpty(store().chartKsLogArray).size(), 3);
    january->year = 2020;
    january->month = 1;
    // A new record comes without a value list, so one has to be created before anything can be
    // appended.
    january->assetLogs = QList<std::shared_ptr<ItemMonthValue>>();
    auto value = std::make_shared<ItemMonthValue>();
    value->categoryID = QStringLiteral("ITEM-LAMP");
    value->year = 2020;
    value->month = 1;
    value->value = 105;
    january->assetLogs->append(value);

    // Appended last, it comes first in the series that run from the last record.
    EXPECT_EQ(periods(store().itemValuePointsFor(QStringLiteral("ITEM-LAMP"))).first(),
              QStringLiteral("2020/1"));

    // Sorts the stored records newest first and rebuilds the chart array in the opposite order.
    // Callers run it after they have set or changed a year or month.
    store().reorderMonthlyValues();
    const QStringList newestFirst{QStringLiteral("2020/3"), QStringLiteral("2020/2"),
                                  QStringLiteral("2020/1"), QStringLiteral("2019/12")};
    EXPECT_EQ(periods(model().monthlyValues), newestFirst);
    QStringList chartOrder = newestFirst;
    std::reverse(chartOrder.begin(), chartOrder.end());
    EXPECT_EQ(periods(store().chartKsLogArray), chartOrder);
    // With January in its place the same query now runs oldest first, so the order of a series
    // depends entirely on the order of the stored records.
    EXPECT_EQ(values(store().itemValuePointsFor(QStringLiteral("ITEM-LAMP")), &ValuePoint::ks),
              (QList<double>{100, 105, 110, 120}));

    // A month deleted or moved by an editor is put in order the same way.
    model().monthlyValues->removeAll(january);
    model().monthlyValues->first()->month = 1; // March 2020 becomes January 2019
    model().monthlyValues->first()->year = 2019;
    store().reorderMonthlyValues();
    EXPECT_EQ(periods(model().monthlyValues),
              (QStringList{QStringLiteral("2020/2"), QStringLiteral("2019/12"),
                           QStringLiteral("2019/1")}));
    // The chart array is rebuilt, not patched: the removed January 2020 is gone and the moved
    // record leads as 2019/1.
    EXPECT_EQ(periods(store().chartKsLogArray),
              (QStringList{QStringLiteral("2019/1"), QStringLiteral("2019/12"),
                           QStringLiteral("2020/2")}));
}

TEST_F(StoreMonthly, HaveKSLogComparesYearAndMonth)
{
    struct Case
    {
        int year, month;
        bool expected;
    };
    // Year and month must match in the same record. 2019/2 is false although 2019 occurs with
    // December and 2 occurs with 2020.
    const Case cases[] = {{2020, 2, true},  {2019, 12, true}, {2020, 1, false},
                          {2019, 2, false}, {2021, 3, false}, {0, 0, false}};
    for (const Case &c : cases)
        EXPECT_EQ(store().haveMonthlyValuesFor(c.year, c.month), c.expected)
            << c.year << "/" << c.month;
}

TEST_F(StoreMonthly, AddTestValuesRecomputesTotalsFromItemValuesAndSaves)
{
    // With the file gone, its presence at the end proves that addTestValues saved.
    QFile::remove(store().dataFilePath());
    store().addTestValues();
    // In stored order, newest first: March lamp and chair, February lamp and desk, December lamp
    // and chair.
    const QList<double> assets{120 + 40, 110 + 200, 100 + 50};
    for (qsizetype i = 0; i < 3; ++i) {
        const auto &log = model().monthlyValues->at(i);
        EXPECT_EQ(log->assets, assets.at(i));
        EXPECT_EQ(log->ks, assets.at(i));
        // The mortgage's amounts do not enter these totals, so ks equals assets.
        EXPECT_EQ(log->liabilities, 0.0);
    }
    EXPECT_TRUE(QFile::exists(store().dataFilePath()));
}

TEST(StoreMonthlyInsert, CreatesTheMissingListWithoutSorting)
{
    Store &store = Store::shared();
    store.appData = std::make_shared<StoreRoot>();
    // Left unset on purpose: a sort would fill the chart array, so finding it still unset below
    // shows that none took place.
    store.chartKsLogArray.reset();
    const auto log = store.insertNewMonthlyValues();
    ASSERT_TRUE(store.appData->monthlyValues);
    // Shared pointers compare by address, so the list must hold the very record that was returned.
    EXPECT_EQ(*store.appData->monthlyValues, QList<std::shared_ptr<MonthlyValues>>{log});
    EXPECT_FALSE(store.chartKsLogArray);
    EXPECT_FALSE(log->year);
    EXPECT_FALSE(log->assetLogs);
}

// The day number counts calendar days to day 1 of the month. Elapsed seconds divided by a
// day would lose one in summer-time months, where local midnight is an hour earlier.
TEST(StoreMonthlyDayNumber, CountsCalendarDaysInEveryZone)
{
    // Day 0. QDate counts calendar days without any time zone, which makes it a fit reference for
    // each zone below.
    const QDate origin(1900, 1, 1);
    // The list mixes the turn of February in 1900, which has no leap day, and in 2000, which has
    // one, with months on both sides of the 2020 clock changes. June 2038 lies beyond what a
    // signed 32-bit count of seconds since 1970 can hold.
    const struct
    {
        int year, month;
    } months[] = {{1900, 1}, {1900, 2}, {1900, 3}, {1916, 5},  {2000, 2},  {2000, 3},
                  {2020, 3}, {2020, 4}, {2020, 7}, {2020, 10}, {2020, 11}, {2038, 6}};
    for (const char *zone : {"UTC", "Europe/Berlin", "America/New_York"}) {
        TimeZoneGuard guard(zone);
        for (const auto &m : months) {
            EXPECT_EQ(Store::shared().dayNumberOfMonth(m.year, m.month),
                      origin.daysTo(QDate(m.year, m.month, 1)))
                << zone << " " << m.year << "/" << m.month;
        }
        // Fixed numbers that do not lean on QDate: January has 31 days, and 31 + 28 = 59 because
        // 1900 was not a leap year.
        EXPECT_EQ(Store::shared().dayNumberOfMonth(1900, 1), 0) << zone;
        EXPECT_EQ(Store::shared().dayNumberOfMonth(1900, 2), 31) << zone;
        EXPECT_EQ(Store::shared().dayNumberOfMonth(1900, 3), 59) << zone;
    }
}
