// The tags list's cell: the badge of the tag's colour key, and a clear that empties it too.
#include "groups/TagCell.h"

#include <gtest/gtest.h>

namespace {

TEST(TagCellTest, TheBadgeIsRenderedForTheScreensPixels)
{
    TagCell cell;
    cell.setColorKey(QStringLiteral("GREEN"), 2.0);
    EXPECT_EQ(cell.tagImageName(), QStringLiteral("greenTag"));
    EXPECT_EQ(cell.tagView().size(), QSize(2 * GroupCell::BadgeSide, 2 * GroupCell::BadgeSide));

    // Another key drops the badge but keeps its place.
    cell.setColorKey(QStringLiteral("green"), 2.0);
    EXPECT_EQ(cell.tagImageName(), std::nullopt);
    EXPECT_TRUE(cell.tagView().isNull());
    EXPECT_TRUE(cell.reservesBadge);
}

TEST(TagCellTest, ClearingThroughTheGroupCellEmptiesTheBadgeToo)
{
    TagCell cell;
    cell.nameField.text = QStringLiteral("Kitchen");
    cell.setColorKey(QStringLiteral("RED"), 1.0);
    GroupCell &asCell = cell;
    asCell.clear();
    EXPECT_TRUE(cell.nameField.text.isEmpty());
    EXPECT_TRUE(cell.tagView().isNull());
    EXPECT_EQ(cell.tagImageName(), std::nullopt);
    EXPECT_FALSE(cell.reservesBadge);
}

} // namespace
