#include "widgets/TokenFieldGeometry.h"

#include <gtest/gtest.h>

using namespace TokenFieldGeometry;

namespace {

struct TitleCase
{
    QSizeF title;
    QSizeF cell;
};

struct BoundsCase
{
    QRectF bounds;
    qreal outer;
    QRectF title;
};

struct JoinCase
{
    QList<TokenRange> ranges;
    qint64 index;
    quint64 style;
};

} // namespace

TEST(TokenFieldGeometryTest, CellSizeAddsRoomForTheRoundEndsAndRoundsUp)
{
    const TitleCase cases[] = {
        {{10, 13}, {29, 13}},
        {{10.2, 13.4}, {30, 14}},
        {{0, 13}, {19, 13}},
        {{0, 0}, {6, 0}},
    };
    for (const TitleCase &c : cases)
        EXPECT_EQ(cellSizeForTitleSize(c.title), c.cell) << c.title.width();
    EXPECT_EQ(cellBaselineOffset(), QPointF(0, 10));
}

TEST(TokenFieldGeometryTest, TitleRectIsInsetByTheEndsAndATokenIsAtLeastHeightPlusSixWide)
{
    const BoundsCase cases[] = {
        // r = 7: the title is inset by 10 on each side.
        {{0, 0, 40, 14}, 40, {10, 0, 20, 14}},
        {{5, 2, 60, 10}, 60, {13, 2, 44, 10}},
        // Narrower than h + 6: drawn 20 wide, the title has no room.
        {{5, 2, 10, 14}, 20, {15, 2, 0, 14}},
        {{0, 0, 0, 20}, 26, {13, 0, 0, 20}},
    };
    for (const BoundsCase &c : cases) {
        EXPECT_DOUBLE_EQ(outerWidth(c.bounds), c.outer) << c.bounds.width();
        EXPECT_EQ(titleRectForBounds(c.bounds), c.title) << c.bounds.width();
    }
}

TEST(TokenFieldGeometryTest, PathHasRoundEndsUnlessJoinedToASelectedNeighbour)
{
    const QRectF bounds(10, 20, 60, 14);
    const QPointF topLeft(10.5, 20.5);
    const QPointF bottomLeft(10.5, 33.5);
    const QPointF topRight(69.5, 20.5);
    const QPointF bottomRight(69.5, 33.5);
    const QPointF middle(40, 27);
    const quint64 styles[] = {JoinNone, JoinLeftSquare, JoinRightSquare,
                              JoinLeftSquare | JoinRightSquare};
    for (const quint64 style : styles) {
        const QPainterPath path = tokenPathForBounds(bounds, style);
        const bool left = style & JoinLeftSquare;
        const bool right = style & JoinRightSquare;
        // A round end stays 3 points inside the bounds; a square one reaches the edge, to
        // meet its neighbour.
        const QRectF outline = bounds.adjusted(left ? 0 : 3, 0, right ? 0 : -3, 0);
        EXPECT_EQ(path.boundingRect(), outline) << style;
        EXPECT_TRUE(path.contains(middle)) << style;
        EXPECT_EQ(path.contains(topLeft), left) << style;
        EXPECT_EQ(path.contains(bottomLeft), left) << style;
        EXPECT_EQ(path.contains(topRight), right) << style;
        EXPECT_EQ(path.contains(bottomRight), right) << style;
        // The round end is a half circle: its leftmost point is at mid height.
        EXPECT_TRUE(path.contains(QPointF(13.5, 27))) << style;
        EXPECT_EQ(path.contains(QPointF(13.5, 21)), left) << style;
    }
}

TEST(TokenFieldGeometryTest, NarrowTokenPathKeepsItsMinimumWidth)
{
    // Drawn h + 6 = 20 wide: two half circles of radius 7 inside 3-point margins.
    const QPainterPath path = tokenPathForBounds(QRectF(0, 0, 4, 14), JoinNone);
    EXPECT_EQ(path.boundingRect(), QRectF(3, 0, 14, 14));
    const QPainterPath joined =
        tokenPathForBounds(QRectF(0, 0, 4, 14), JoinLeftSquare | JoinRightSquare);
    EXPECT_EQ(joined.boundingRect(), QRectF(0, 0, 20, 14));
}

TEST(TokenFieldGeometryTest, SelectedNeighboursJoinWithSquareEnds)
{
    const JoinCase cases[] = {
        // Three adjacent tokens selected: square towards the inside only.
        {{{2, 3}}, 2, JoinRightSquare},
        {{{2, 3}}, 3, JoinLeftSquare | JoinRightSquare},
        {{{2, 3}}, 4, JoinLeftSquare},
        {{{2, 3}}, 1, JoinNone},
        {{{2, 3}}, 5, JoinNone},
        // A token selected alone stays round.
        {{{1, 1}}, 1, JoinNone},
        {{}, 0, JoinNone},
        {{{0, 0}}, 0, JoinNone},
        // Two separate runs.
        {{{0, 2}, {5, 2}}, 1, JoinLeftSquare},
        {{{0, 2}, {5, 2}}, 5, JoinRightSquare},
    };
    for (const JoinCase &c : cases)
        EXPECT_EQ(joinStyleForIndex(c.ranges, c.index), c.style) << c.index;
}

TEST(TokenFieldGeometryTest, FlowLayoutWrapsTokensAndLeavesTheRestOfALineForTyping)
{
    FlowMetrics metrics;
    metrics.width = 100;
    metrics.margin = 3;
    metrics.spacing = 3;
    metrics.lineSpacing = 3;
    metrics.lineHeight = 20;
    metrics.editorMinimumWidth = 40;

    // No tokens: the typing line fills the field.
    FlowLayout layout = flowLayout({}, metrics);
    EXPECT_TRUE(layout.tokenFrames.isEmpty());
    EXPECT_EQ(layout.editorFrame, QRectF(3, 3, 94, 20));
    EXPECT_EQ(layout.height, 26);

    // Two tokens on one line, centred in it; the rest of the line is for typing.
    layout = flowLayout({{20, 14}, {20, 14}}, metrics);
    ASSERT_EQ(layout.tokenFrames.size(), 2);
    EXPECT_EQ(layout.tokenFrames[0], QRectF(3, 6, 20, 14));
    EXPECT_EQ(layout.tokenFrames[1], QRectF(26, 6, 20, 14));
    EXPECT_EQ(layout.editorFrame, QRectF(49, 3, 48, 20));
    EXPECT_EQ(layout.height, 26);

    // The third token does not fit and starts the second line.
    layout = flowLayout({{30, 14}, {30, 14}, {40, 14}}, metrics);
    EXPECT_EQ(layout.tokenFrames[2], QRectF(3, 29, 40, 14));
    EXPECT_EQ(layout.editorFrame, QRectF(46, 26, 51, 20));
    EXPECT_EQ(layout.height, 49);

    // Too little room after the tokens: typing gets a line of its own.
    layout = flowLayout({{70, 14}}, metrics);
    EXPECT_EQ(layout.editorFrame, QRectF(3, 26, 94, 20));

    // A token wider than the field is cut to the field's width.
    layout = flowLayout({{300, 14}}, metrics);
    EXPECT_EQ(layout.tokenFrames[0], QRectF(3, 6, 94, 14));
}

TEST(TokenFieldGeometryTest, TokenIndexAtFindsTheTokenUnderAPoint)
{
    FlowMetrics metrics;
    metrics.width = 200;
    const FlowLayout layout = flowLayout({{30, 14}, {20, 14}}, metrics);
    EXPECT_EQ(tokenIndexAt(layout, layout.tokenFrames[0].center()), 0);
    EXPECT_EQ(tokenIndexAt(layout, layout.tokenFrames[1].center()), 1);
    EXPECT_EQ(tokenIndexAt(layout, QPointF(150, 10)), -1);
}
