/*
 * Checks the entries and the preselected index of the report filter menus, and the image chosen
 * for a tag's colour. The general menu puts an entry for all records ahead of the records, while
 * the packing list menu holds the records alone, so the same record has a different index in each.
 */
#include "reports/ReportFilterMenus.h"

#include <gtest/gtest.h>

namespace {

const QList<ReportRecordRef> records{{"L1", "Home"}, {"L2", "Cabin"}, {"L3", "Office"}};

} // namespace

// The leading entry shifts each record by one: L2 is record 1 and entry 2. A null, empty or
// unknown ID selects entry 0, whose null ID stands for no filter.
TEST(ReportFilterMenus, RememberedRecordIsSelectedElseAll)
{
    const struct
    {
        const char *remembered;
        int selected;
    } cases[] = {{nullptr, 0}, {"L2", 2}, {"L3", 3}, {"GONE", 0}, {"", 0}};
    for (const auto &c : cases) {
        const FilterMenu menu = ReportFilterMenus::build(
            " - All Locations -", records, c.remembered ? QString(c.remembered) : QString());
        ASSERT_EQ(menu.entries.size(), 4);
        EXPECT_EQ(menu.entries[0].title, " - All Locations -");
        EXPECT_TRUE(menu.entries[0].ID.isNull());
        EXPECT_EQ(menu.entries[2].title, "Cabin");
        EXPECT_EQ(menu.selected, c.selected) << (c.remembered ? c.remembered : "null");
    }
    // Without records the leading entry remains, so the selection is still a valid index.
    const FilterMenu empty = ReportFilterMenus::build(" - All Tags -", {}, "X");
    EXPECT_EQ(empty.entries.size(), 1);
    EXPECT_EQ(empty.selected, 0);
}

// With no leading entry L3 is at index 2, not 3. An empty menu has nothing to select and gives -1,
// which must not be used as an index.
TEST(ReportFilterMenus, PackingListsFallBackToTheFirstList)
{
    EXPECT_EQ(ReportFilterMenus::buildPacking(records, "L3").selected, 2);
    EXPECT_EQ(ReportFilterMenus::buildPacking(records, QString()).selected, 0);
    EXPECT_EQ(ReportFilterMenus::buildPacking(records, "GONE").selected, 0);
    const FilterMenu none = ReportFilterMenus::buildPacking({}, "L1");
    EXPECT_TRUE(none.entries.isEmpty());
    EXPECT_EQ(none.selected, -1);
}

// Keys match by exact case, so "green" gets the fallback. The fallback whiteBtnN is a different
// image from the whiteBtnS of the key WHITE.
TEST(ReportFilterMenus, TagBadgeFollowsTheColourKey)
{
    const struct
    {
        const char *key;
        const char *image;
    } cases[] = {
        {"BLUE", "blueBtnS"},    {"ORANGE", "orangeBtnS"}, {"RED", "redBtnS"},
        {"GRAY", "grayBtnS"},    {"GREEN", "greenBtnS"},   {"PINK", "pinkBtnS"},
        {"WHITE", "whiteBtnS"},  {"YELLOW", "yellowBtnS"}, {"green", "whiteBtnN"},
        {"PURPLE", "whiteBtnN"}, {"", "whiteBtnN"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReportFilterMenus::tagBadgeImage(c.key), c.image) << c.key;
    EXPECT_EQ(ReportFilterMenus::tagBadgeImage(QString()), "whiteBtnN");
}
