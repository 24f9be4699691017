// The value-distribution chart's data: source and charted record, filters, slices, shares and
// colours.
#include "ChartFixture.h"

#include "dashboard/PieChartData.h"
#include "model/MonthlyValues.h"
#include "model/Tag.h"
#include "widgets/ColorUtils.h"

namespace {

// Checks how PieChartData turns a record into slices. takeSourceRecord picks the newest stored
// record, or builds a substitute from purchase prices, and filters it straight away. After a
// change to the filters or the archived setting, ApplyFilter derives currentLogItem() again from
// originalLogItem(), along with slices, shares and colours. Archived items are hidden unless a
// test says otherwise. Slices are positive entries, whereas shares are measured against the
// record's total, so they need not add up to 100.
class PieChartDataTest : public ChartFixture
{
protected:
    static QList<double> sliceValues(const PieChartData &data)
    {
        QList<double> values;
        for (const auto &slice : data.slices())
            values.append(slice.value);
        return values;
    }
    // Takes a position inside the palette and does not wrap, so tests for wrapping have to name
    // the expected position themselves.
    static QColor multi(int position)
    {
        return ColorUtils::colorFromHex(PieChartData::multiColorPalette().at(position));
    }
    // GoogleTest builds a new fixture object for each test, so filters and colour scheme start
    // from their defaults every time.
    PieChartData data;
};

// The limit is strict: 0.01 is left out and 0.02 gets in, as does the archived item at 50, making
// 50.02. An item without a price gets no entry.
TEST_F(PieChartDataTest, WithoutRecordsPurchasePricesAbove001AreCharted)
{
    addItem("Cent", [](InventoryItem &i) { i.purchasePrice = 0.01; });
    const auto twoCents = addItem("Two", [](InventoryItem &i) { i.purchasePrice = 0.02; });
    addItem("None");
    const auto archived = addItem("Old", [](InventoryItem &i) {
        i.purchasePrice = 50.0;
        i.archived = true;
    });
    data.setHideArchivedItems(false);
    data.takeSourceRecord();
    const auto &source = *data.originalLogItem();
    ASSERT_EQ(listOrEmpty(source.assetLogs).size(), 2);
    EXPECT_EQ(listOrEmpty(source.assetLogs).first()->categoryID, twoCents->ID);
    EXPECT_DOUBLE_EQ(*source.assets, 50.02);
    EXPECT_DOUBLE_EQ(*source.ks, 50.02);
    // The substitute belongs to no month, so its year stays unset and code reading it must check
    // first.
    EXPECT_FALSE(source.year.has_value());
    // Archived items are in the substitute; the filter decides about them.
    EXPECT_EQ(data.currentLogItem(), data.originalLogItem());
    data.setHideArchivedItems(true);
    data.ApplyFilter();
    EXPECT_EQ(sliceValues(data), QList<double>{0.02});
    // Once an item is filtered out, the total is summed again from the entries that remain.
    EXPECT_DOUBLE_EQ(*data.currentLogItem()->assets, 0.02);
    EXPECT_FALSE(data.currentLogItem()->liabilities.has_value());
    Q_UNUSED(archived);

    // Without an item list the substitute has no totals.
    model().items.reset();
    data.takeSourceRecord();
    EXPECT_FALSE(data.originalLogItem()->assets.has_value());
    // sliceCount() reports 1 even for an empty chart, so it cannot tell whether there is anything
    // to draw; slice() returning null does.
    EXPECT_EQ(data.sliceCount(), 1);
}

TEST_F(PieChartDataTest, ArchivedHiddenMakesANewRecordShownChartsTheStoredOne)
{
    const auto lamp = addItem("Lamp");
    const auto sofa = addItem("Sofa", [](InventoryItem &i) { i.archived = true; });
    const auto zero = addItem("Zero");
    const auto debt = addItem("Debt");
    addRecord(2023, 1, {{lamp, 5}});
    // The entries add up to 300 + 200 + 0 - 100 = 400, while the stored total says 1000. That gap
    // reveals which total a share is based on.
    auto newest = addRecord(2024, 2, {{lamp, 300}, {sofa, 200}, {zero, 0}, {debt, -100}});
    newest->assets = 1000.0; // a stored total that differs from the entries' sum
    newest->note = "Feb";

    data.takeSourceRecord();
    ASSERT_EQ(data.originalLogItem(), newest);
    const auto charted = data.currentLogItem();
    // Hiding the archived sofa must not alter the stored record, so a new one is charted that
    // takes over its period and note.
    ASSERT_NE(charted, newest);
    EXPECT_EQ(*charted->year, 2024);
    EXPECT_EQ(charted->note, "Feb");
    // Zero and negative entries count in the total, yet are no slices.
    EXPECT_DOUBLE_EQ(*charted->assets, 200);
    EXPECT_DOUBLE_EQ(*charted->ks, 200);
    // Lamp, Zero and Debt remain and give 300 + 0 - 100 = 200.
    EXPECT_EQ(listOrEmpty(charted->assetLogs).size(), 3);
    // The new record is fresh, but its entries are the same objects as in the stored one, so
    // changing an entry through either record changes both.
    EXPECT_EQ(listOrEmpty(charted->assetLogs).first(), listOrEmpty(newest->assetLogs).first());
    EXPECT_EQ(sliceValues(data), QList<double>{300});
    // A share can exceed 100 when negative entries shrink the total: 300 / 200 gives 150.
    EXPECT_DOUBLE_EQ(data.share(0), 150);

    data.setHideArchivedItems(false);
    data.ApplyFilter();
    EXPECT_EQ(data.currentLogItem(), newest);
    EXPECT_EQ(sliceValues(data), (QList<double>{300, 200}));
    // Unfiltered, the stored total of 1000 counts, so 300 and 200 become 30 and 20 percent.
    EXPECT_DOUBLE_EQ(data.share(0), 30);
    EXPECT_DOUBLE_EQ(data.share(1), 20);
}

// The four filters are location, room, collection and tag in that order. An empty one lets
// everything through, and an item must pass all that are set.
TEST_F(PieChartDataTest, FiltersAloneAndTogether)
{
    const auto home = store().insertNewLocation("Home", "", "");
    const auto cabin = store().insertNewLocation("Cabin", "", "");
    const auto den = store().insertNewRoom("Den", "");
    const auto art = store().insertNewCollection("Art", "");
    const auto red = store().insertNewTag("Red", "", "RED");
    const auto inHomeTagged = addItem("A", [&](InventoryItem &i) {
        i.locationID = home->ID;
        i.tags = QStringList{red->ID};
    });
    const auto inHome = addItem("B", [&](InventoryItem &i) {
        i.locationID = home->ID;
        i.roomID = den->ID;
        i.collectionID = art->ID;
    });
    const auto inCabinTagged = addItem("C", [&](InventoryItem &i) {
        i.locationID = cabin->ID;
        i.tags = QStringList{red->ID};
    });
    // This item has an empty tag list, while B has none set at all. The tag filter must reject
    // both.
    const auto nowhere = addItem("D", [&](InventoryItem &i) { i.tags = QStringList(); });
    // Powers of two make a wrong selection easy to identify from its values.
    addRecord(2024, 1, {{inHomeTagged, 1}, {inHome, 2}, {inCabinTagged, 4}, {nowhere, 8}});
    data.takeSourceRecord();

    struct Case
    {
        PieChartData::Filters filters;
        QList<double> values;
    };
    const QList<Case> cases = {
        {{}, {1, 2, 4, 8}},
        {{home->ID, {}, {}, {}}, {1, 2}},
        {{{}, den->ID, {}, {}}, {2}},
        {{{}, {}, art->ID, {}}, {2}},
        {{{}, {}, {}, red->ID}, {1, 4}},
        {{home->ID, {}, {}, red->ID}, {1}},
        {{cabin->ID, den->ID, {}, {}}, {}},
        {{QStringLiteral("GONE"), {}, {}, {}}, {}},
    };
    for (const Case &c : cases) {
        data.setFilters(c.filters);
        // Filtering starts from the source record again, so cases do not build on each other: the
        // tag case brings back 4, which the case before it had excluded.
        data.ApplyFilter();
        EXPECT_EQ(sliceValues(data), c.values) << c.filters.location.toStdString();
    }
    // Nothing passes: one empty record, so nothing is drawn.
    EXPECT_EQ(data.sliceCount(), 1);
    // These checks rely on the last case in the list matching nothing.
    EXPECT_EQ(data.slice(0), nullptr);
    EXPECT_EQ(data.share(0), 0);
}

// 100 - 100 leaves a total of 0, for which the share is 0 instead of a division by zero. An index
// past the last slice also gives 0.
TEST_F(PieChartDataTest, ZeroTotalGivesZeroShares)
{
    const auto lamp = addItem("Lamp");
    const auto debt = addItem("Debt");
    addRecord(2024, 1, {{lamp, 100}, {debt, -100}});
    data.takeSourceRecord();
    ASSERT_EQ(sliceValues(data), QList<double>{100});
    EXPECT_EQ(*data.currentLogItem()->assets, 0);
    EXPECT_EQ(data.share(0), 0);
    EXPECT_EQ(data.share(5), 0);
}

// A record can outlive its items. Such an entry has no item to look up, so itemOf gives null and
// the slice is grey.
TEST_F(PieChartDataTest, DeletedItemsStaySlicesOnlyUnfiltered)
{
    const auto lamp = addItem("Lamp");
    auto log = addRecord(2024, 1, {{lamp, 10}});
    auto stray = std::make_shared<ItemMonthValue>();
    stray->categoryID = "NO-SUCH-ITEM";
    stray->value = 5.0;
    log->assetLogs->append(stray);
    data.setHideArchivedItems(false);
    data.takeSourceRecord();
    ASSERT_EQ(sliceValues(data), (QList<double>{10, 5}));
    EXPECT_EQ(data.itemOf(1), nullptr);
    EXPECT_EQ(data.slice(1)->color, QColor::fromRgbF(0.5f, 0.5f, 0.5f));
    data.setHideArchivedItems(true);
    data.ApplyFilter();
    // No item exists that could show whether the entry is archived, so hiding archived items
    // removes it as well.
    EXPECT_EQ(sliceValues(data), QList<double>{10});
}

TEST_F(PieChartDataTest, PalettesWrapAndHiddenArchivedItemsKeepOthersColours)
{
    QList<std::shared_ptr<InventoryItem>> items;
    QList<std::pair<std::shared_ptr<InventoryItem>, double>> values;
    // 32 items are two more than the 30 palette colours, so items 30 and 31 start again at
    // positions 0 and 1.
    for (int i = 0; i < 32; ++i) {
        items.append(addItem(QStringLiteral("Item %1").arg(i),
                             [i](InventoryItem &item) { item.archived = i == 1; }));
        values.append({items.last(), 1.0 + i});
    }
    addRecord(2024, 1, values);
    data.takeSourceRecord();
    ASSERT_EQ(PieChartData::multiColorPalette().size(), 30);
    EXPECT_EQ(PieChartData::multiColorPalette().first(), "ea9b2df7");
    EXPECT_EQ(data.colorForItem(items[0]->ID), multi(0));
    // The archived second item keeps its colour while hidden, so the third keeps its own.
    EXPECT_EQ(data.itemOf(1), items[2]);
    EXPECT_EQ(data.slices().at(1).color, multi(2));
    EXPECT_EQ(data.colorForItem(items[30]->ID), multi(0));
    EXPECT_EQ(data.colorForItem(items[31]->ID), multi(1));

    data.setGreenOrRedShadeColorScheme(true);
    // The scheme setter is followed by a rebuild of the colours, which also reaches the existing
    // slices. With 16 shades, item 16 shares the first colour with item 0.
    data.setColorDictionary();
    ASSERT_EQ(PieChartData::greenShadesPalette().size(), 16);
    EXPECT_EQ(data.colorForItem(items[16]->ID), ColorUtils::colorFromHex("205207df"));
    EXPECT_EQ(data.slices().first().color, ColorUtils::colorFromHex("205207df"));

    // Colours count only the items that pass the group filters.
    const auto den = store().insertNewRoom("Den", "");
    items[5]->roomID = den->ID;
    items[9]->roomID = den->ID;
    data.setFilters({{}, den->ID, {}, {}});
    data.setGreenOrRedShadeColorScheme(false);
    data.ApplyFilter();
    // Of the items in the room, 5 takes position 0 and 9 takes position 1. Item 0 fails the room
    // filter and falls back to grey.
    EXPECT_EQ(data.colorForItem(items[9]->ID), multi(1));
    EXPECT_EQ(data.colorForItem(items[0]->ID), QColor::fromRgbF(0.5f, 0.5f, 0.5f));
}

} // namespace
