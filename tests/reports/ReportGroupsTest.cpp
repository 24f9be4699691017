/*
 * Checks the two helpers that reports use for sums: ReportGroups collects item indexes, counts and
 * values under location and room names, and ReportValueIndex finds the value of a single item.
 * Both are fed directly from code, without the shared store.
 */
#include "reports/pages/ReportGroups.h"
#include "reports/pages/ReportValueIndex.h"

#include "model/InventoryItem.h"
#include "model/ItemMonthValue.h"
#include "model/MonthlyValues.h"
#include "model/StoreRoot.h"

#include <gtest/gtest.h>

// Groups are keyed by name, and each add() raises the sums of the room, the location and the
// whole. Home gets 10 + 5 + 1 = 16 from three items; with 2 for the unnamed location and 4 for
// Barn the total is 22.
TEST(ReportGroups, EqualNamesShareAGroupAndTheSumsAgree)
{
    ReportGroups groups;
    groups.add("Home", "Kitchen", 0, 10);
    const SummaryRoomInfo &kitchen =
        groups.locationDictionary().at("Home").roomDictionary.at("Kitchen");
    EXPECT_EQ(kitchen.numberOfItems, 1);
    EXPECT_DOUBLE_EQ(kitchen.totalValue, 10);

    groups.add("Home", "Kitchen", 1, 5); // another location and room of the same names
    groups.add("Home", QString(), 2, 1);
    groups.add(QString(), "Attic", 3, 2);
    groups.addToLocation("Barn", 4, 4);

    const SummaryLocationInfo &home = groups.locationDictionary().at("Home");
    EXPECT_EQ(home.roomDictionary.at("Kitchen").itemDictionary, QList<int>({0, 1}));
    EXPECT_EQ(home.numberOfItems, 3);
    EXPECT_DOUBLE_EQ(home.totalValue, 16);
    // The key "(undefined)" only files the group; the name inside stays null, so a report can tell
    // it from a real name.
    EXPECT_TRUE(home.roomDictionary.at("(undefined)").roomName.isNull());
    const SummaryLocationInfo &unnamed = groups.locationDictionary().at("(undefined)");
    EXPECT_TRUE(unnamed.locationName.isNull());
    EXPECT_EQ(groups.locationDictionary().at("Barn").itemDictionary, QList<int>({4}));
    EXPECT_DOUBLE_EQ(groups.totalValue(), 22);
    // The dictionary is sorted by key, and "(" comes before any letter.
    EXPECT_EQ(groups.locationDictionary().begin()->first, "(undefined)");
}

TEST(ReportValueIndex, FirstEntryOfTheNewestMonthWinsElseThePrice)
{
    StoreRoot model;
    auto newest = std::make_shared<MonthlyValues>();
    auto older = std::make_shared<MonthlyValues>();
    const auto entry = [](const char *id, Number value) {
        auto log = std::make_shared<ItemMonthValue>();
        log->categoryID = id;
        log->value = value;
        return log;
    };
    // A is listed twice and its first value, 7, counts. B has an entry without a value, which
    // gives 0 and not the price. C is only in the older month, so its price of 100 is used.
    newest->assetLogs = QList{entry("A", 7), entry("A", 9), entry("B", {})};
    older->assetLogs = QList{entry("C", 3)};
    model.monthlyValues = QList{newest, older};
    const ReportValueIndex values(model);

    InventoryItem item;
    item.purchasePrice = 100;
    const struct
    {
        const char *id;
        double value;
    } cases[] = {{"A", 7}, {"B", 0}, {"C", 100}};
    for (const auto &c : cases) {
        item.ID = c.id;
        EXPECT_DOUBLE_EQ(values.reportValue(item), c.value) << c.id;
    }
    item.purchasePrice.reset();
    // The item still has the ID C from the loop: with neither a newest entry nor a price the value
    // is 0.
    EXPECT_DOUBLE_EQ(values.reportValue(item), 0);
    EXPECT_DOUBLE_EQ(ReportValueIndex(StoreRoot()).reportValue(item), 0);
}
