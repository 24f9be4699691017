/*
 * Checks the arithmetic that places a popover beside an anchor rectangle, with y growing
 * downwards. A content size is enlarged by a border of 1 on every side and an arrow strip of 17 on
 * the side facing the anchor. The resulting frame is centred on the anchor, and edges are tried in
 * a fixed order, sliding along the anchor's side where that is enough. If no edge works, the
 * preferred frame is clamped into the window. The last tests cover where the arrow's base sits and
 * the outline drawn around arrow and content.
 */
#include "widgets/ZPWPopoverGeometry.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

using G = ZPWPopoverGeometry;

// Shared by most tables below. The anchor's centre is (220, 110), from which the centred
// coordinates follow.
const QRectF Window(0, 0, 800, 600);
const QRectF Anchor(200, 100, 40, 20);
const QSizeF Content(100, 50);

} // namespace

TEST(ZPWPopoverGeometry, BackgroundSizeFromContentSizePerEdge)
{
    // Left and right add the strip to the width: 100 + 17 + 2 = 119, and 50 + 2 = 52. Top and
    // bottom add it to the height: 50 + 17 + 2 = 69.
    const struct
    {
        ZPWRectEdge edge;
        QSizeF expected;
    } cases[] = {
        {ZPWLeftEdge, {119, 52}}, {ZPWBottomEdge, {102, 69}},  {ZPWRightEdge, {119, 52}},
        {ZPWTopEdge, {102, 69}},  {ZPWRectEdge(7), {102, 52}}, // an unknown edge only gets the
                                                               // border
    };
    for (const auto &c : cases)
        EXPECT_EQ(G::sizeForBackgroundViewWithContentSize(Content, c.edge), c.expected)
            << "edge " << c.edge;
}

TEST(ZPWPopoverGeometry, ContentFrameFromBackgroundFrameLeavesTheArrowStripNextToTheAnchor)
{
    // The content origin moves by 1 for the border, and by 17 more only where the strip comes
    // first: x 18 to the right of the anchor, y 18 below it. The unknown edge 9 takes off just the
    // border, so 69 leaves 67.
    const struct
    {
        ZPWRectEdge edge;
        QRectF background;
        QRectF expected;
    } cases[] = {
        // Left of the anchor: the arrow strip is on the right.
        {ZPWLeftEdge, {0, 0, 119, 52}, {1, 1, 100, 50}},
        {ZPWRightEdge, {0, 0, 119, 52}, {18, 1, 100, 50}},
        // Below the anchor: the arrow strip is at the top.
        {ZPWBottomEdge, {0, 0, 102, 69}, {1, 18, 100, 50}},
        {ZPWTopEdge, {0, 0, 102, 69}, {1, 1, 100, 50}},
        {ZPWTopEdge, {10, 20, 102, 69}, {11, 21, 100, 50}},
        {ZPWRectEdge(9), {0, 0, 102, 69}, {1, 1, 100, 67}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(G::contentViewFrameForBackgroundFrame(c.background, c.edge), c.expected)
            << "edge " << c.edge;

    // Both functions agree: the content gets back exactly the size it asked for.
    for (const ZPWRectEdge edge : {ZPWLeftEdge, ZPWBottomEdge, ZPWRightEdge, ZPWTopEdge}) {
        const QRectF background(QPointF(), G::sizeForBackgroundViewWithContentSize(Content, edge));
        EXPECT_EQ(G::contentViewFrameForBackgroundFrame(background, edge).size(), Content);
    }
}

TEST(ZPWPopoverGeometry, ArrowEdgeFacesTheAnchor)
{
    // The arrow sits on the side opposite to the popover's edge. Values outside the enum fall back
    // to the bottom.
    const std::pair<ZPWRectEdge, ZPWRectEdge> cases[] = {
        {ZPWLeftEdge, ZPWRightEdge},     {ZPWBottomEdge, ZPWTopEdge},
        {ZPWRightEdge, ZPWLeftEdge},     {ZPWTopEdge, ZPWBottomEdge},
        {ZPWRectEdge(4), ZPWBottomEdge}, {ZPWRectEdge(100), ZPWBottomEdge},
    };
    for (const auto &[edge, arrow] : cases)
        EXPECT_EQ(G::arrowEdgeForPopoverEdge(edge), arrow) << "edge " << edge;
}

TEST(ZPWPopoverGeometry, FrameForEachEdgeTouchesTheAnchor)
{
    // Left: x = 200 - 119 = 81 and y = 110 - 26 = 84. Top: y = 100 - 69 = 31 and x = 220 - 51 =
    // 169. With a width of 103, half is 51.5 and counts as 51, so x stays 169. An unknown edge
    // yields an empty rectangle.
    const struct
    {
        ZPWRectEdge edge;
        QSizeF content;
        QRectF expected;
    } cases[] = {
        {ZPWLeftEdge, Content, {81, 84, 119, 52}},
        {ZPWBottomEdge, Content, {169, 120, 102, 69}},
        {ZPWRightEdge, Content, {240, 84, 119, 52}},
        {ZPWTopEdge, Content, {169, 31, 102, 69}},
        // Half of an odd size is rounded down before centring.
        {ZPWBottomEdge, {101, 51}, {169, 120, 103, 70}},
        {ZPWLeftEdge, {101, 51}, {80, 84, 120, 53}},
        {ZPWRectEdge(5), Content, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(G::frameForEdge(Anchor, c.content, c.edge), c.expected) << "edge " << c.edge;
}

TEST(ZPWPopoverGeometry, EdgesAreTriedInTheOrderOfThePreferredEdge)
{
    // The numbers are the enum values: left 0, bottom 1, right 2, top 3. The preferred edge comes
    // first, then its opposite, then the two edges of the other axis; the fifth entry repeats the
    // third.
    const std::pair<ZPWRectEdge, QList<unsigned>> cases[] = {
        {ZPWLeftEdge, {0, 2, 3, 1, 3}},
        {ZPWBottomEdge, {1, 3, 2, 0, 2}},
        {ZPWRightEdge, {2, 0, 3, 1, 3}},
        {ZPWTopEdge, {3, 1, 2, 0, 2}},
    };
    for (const auto &[preferred, order] : cases) {
        const QList<ZPWRectEdge> edges = G::edgeOrder(preferred);
        // Converted to plain numbers for comparison with the table, which works because the enum
        // converts implicitly to unsigned.
        EXPECT_EQ(QList<unsigned>(edges.cbegin(), edges.cend()), order)
            << "preferred " << preferred;
    }
}

TEST(ZPWPopoverGeometry, PlacementKeepsAFittingPreferredEdgeAndOtherwiseTriesTheOthers)
{
    // For "no room above" the top frame would start at 10 - 69 = -59, so the opposite edge is used
    // at y = 10 + 20 = 30. The window's border itself counts as inside: in the last case the frame
    // lands exactly on (0, 0).
    const struct
    {
        const char *name;
        QRectF anchor;
        ZPWRectEdge preferred;
        ZPWPopoverPlacement expected;
    } cases[] = {
        {"room above", Anchor, ZPWTopEdge, {ZPWTopEdge, {169, 31, 102, 69}, false}},
        {"no room above",
         {200, 10, 40, 20},
         ZPWTopEdge,
         {ZPWBottomEdge, {169, 30, 102, 69}, false}},
        {"no room below",
         {200, 560, 40, 20},
         ZPWBottomEdge,
         {ZPWTopEdge, {169, 491, 102, 69}, false}},
        {"no room left", {10, 300, 40, 20}, ZPWLeftEdge, {ZPWRightEdge, {50, 284, 119, 52}, false}},
        {"no room right",
         {760, 300, 40, 20},
         ZPWRightEdge,
         {ZPWLeftEdge, {641, 284, 119, 52}, false}},
        // An anchor as wide as the window leaves no room on either side; above it has.
        {"both sides full",
         {0, 200, 800, 20},
         ZPWLeftEdge,
         {ZPWTopEdge, {349, 131, 102, 69}, false}},
        {"touching the window edge fits",
         {0, 69, 102, 20},
         ZPWTopEdge,
         {ZPWTopEdge, {0, 0, 102, 69}, false}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(G::placement(c.anchor, Content, c.preferred, Window), c.expected) << c.name;
}

TEST(ZPWPopoverGeometry, AFrameStickingOutAlongTheAnchorsSideSlidesBackIntoTheWindow)
{
    // In the first case the centred x is 30 - 51 = -21 and slides to 0. The right edge would fit
    // without sliding, yet the preferred edge is kept, so sliding comes before a change of edge.
    // In the bottom right corner x goes from 739 to 800 - 102 = 698.
    const struct
    {
        const char *name;
        QRectF anchor;
        ZPWRectEdge preferred;
        ZPWPopoverPlacement expected;
    } cases[] = {
        {"preferred edge kept", {10, 300, 40, 20}, ZPWTopEdge, {ZPWTopEdge, {0, 231, 102, 69}}},
        {"top left corner", {0, 0, 40, 20}, ZPWTopEdge, {ZPWBottomEdge, {0, 20, 102, 69}}},
        {"bottom right corner",
         {780, 590, 20, 10},
         ZPWBottomEdge,
         {ZPWTopEdge, {698, 521, 102, 69}}},
        {"beside the anchor", {10, 5, 40, 20}, ZPWRightEdge, {ZPWRightEdge, {50, 0, 119, 52}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(G::placement(c.anchor, Content, c.preferred, Window), c.expected) << c.name;

    EXPECT_EQ(G::slideAlongSide({-21, 231, 102, 69}, ZPWTopEdge, Window), QRectF(0, 231, 102, 69));
    // Above or below the anchor only x may move. A frame also sticking out by 1 at the top cannot
    // be mended, and the result is empty.
    EXPECT_FALSE(G::slideAlongSide({-21, -1, 102, 69}, ZPWTopEdge, Window));
    // Beside the anchor only y may move, so an x of -21 rules this edge out.
    EXPECT_FALSE(G::slideAlongSide({-21, 231, 102, 69}, ZPWLeftEdge, Window));
    // Wider than the window's 800, so no position along the side would fit.
    EXPECT_FALSE(G::slideAlongSide({0, 0, 900, 69}, ZPWTopEdge, Window));
    EXPECT_FALSE(G::slideAlongSide({0, 0, 102, 69}, ZPWRectEdge(6), Window));
}

TEST(ZPWPopoverGeometry, WithoutRoomOnAnySideThePreferredFrameIsClampedIntoTheWindow)
{
    // A small window with the anchor in its middle: no side has room for the popover.
    const QRectF small(0, 0, 300, 200);
    const QRectF anchor(100, 60, 100, 80);
    const QSizeF content(150, 100);
    // Above and below the anchor 60 is free where 119 is needed, and at the sides 100 where 169 is
    // needed. The top frame would start at 60 - 119 = -59 and is moved to 0.
    EXPECT_EQ(G::placement(anchor, content, ZPWTopEdge, small),
              (ZPWPopoverPlacement{ZPWTopEdge, {74, 0, 152, 119}, true}));
    // The bottom frame would run from 140 to 259, so it moves up to 200 - 119 = 81 and then covers
    // part of the anchor.
    EXPECT_EQ(G::placement(anchor, content, ZPWBottomEdge, small),
              (ZPWPopoverPlacement{ZPWBottomEdge, {74, 81, 152, 119}, true}));
}

TEST(ZPWPopoverGeometry, ClampingOrderLetsTopAndRightWinForAFrameLargerThanTheWindow)
{
    const QRectF small(0, 0, 300, 200);
    // For an oversized frame the two sides of an axis conflict, and the rule applied last wins.
    // With a width of 402 the right edge at 300 forces x = -102; with a height of 319 the top
    // forces y = 0.
    const struct
    {
        QRectF frame;
        QRectF expected;
    } cases[] = {
        {{-10, -10, 50, 50}, {0, 0, 50, 50}},
        {{280, 190, 50, 50}, {250, 150, 50, 50}},
        {{100, 100, 50, 50}, {100, 100, 50, 50}},
        // Too tall and too wide: the top and the right edge stay visible.
        {{-81, 70, 402, 319}, {-102, 0, 402, 319}},
        {{50, -400, 402, 319}, {-102, 0, 402, 319}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(G::clampIntoFrame(c.frame, small), c.expected);

    // The unclamped frame is the first oversized one from the table: x = 120 - 201 = -81, y = 50 +
    // 20 = 70, size 402 by 319.
    const ZPWPopoverPlacement huge =
        G::placement({100, 50, 40, 20}, {400, 300}, ZPWBottomEdge, small);
    EXPECT_TRUE(huge.clamped);
    EXPECT_EQ(huge.edge, unsigned(ZPWBottomEdge));
    EXPECT_EQ(huge.frame, QRectF(-102, 0, 402, 319));
}

TEST(ZPWPopoverGeometry, ArrowBaseNarrowsAtTheFarCornerAndShiftsAtTheNearOne)
{
    const QRectF wide(1, 18, 200, 100); // content under an arrow on the top side
    const QRectF tall(18, 1, 200, 100); // content right of an arrow on the left side
    // The expected pair is start and end along the arrow's side. Around a centre of 100 the full
    // base runs from 82 to 117, 18 before and 17 after. Around 190 it would end at 207, but it
    // stops 5 short of the content's end at 201, giving 196 while the start stays at 172.
    const struct
    {
        const char *name;
        ZPWRectEdge arrowEdge;
        QRectF content;
        QRectF anchor;
        ZPWArrowBase expected;
    } cases[] = {
        {"centred", ZPWTopEdge, wide, {80, -20, 40, 20}, {82, 117}},
        {"far corner narrows", ZPWTopEdge, wide, {180, -20, 20, 20}, {172, 196}},
        {"near corner shifts", ZPWBottomEdge, wide, {0, 120, 20, 20}, {5, 14}},
        {"vertical centred", ZPWLeftEdge, tall, {-20, 40, 20, 20}, {32, 67}},
        {"vertical near", ZPWLeftEdge, tall, {-20, 0, 20, 20}, {5, 14}},
        {"vertical far", ZPWRightEdge, tall, {220, 85, 20, 20}, {77, 96}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(G::arrowBase(c.arrowEdge, c.content, c.anchor), c.expected) << c.name;
}

TEST(ZPWPopoverGeometry, PathPointsItsArrowAtTheAnchorAndRoundsItsCorners)
{
    // Below an anchor that lies above the popover's top edge, centred at x 51.
    const QRectF frame(0, 0, 102, 69);
    // The content fills x 1 to 101 and y 18 to 68, so apart from the tip the outline's bounds are
    // those of the content.
    const QPainterPath path = G::popoverPath(ZPWBottomEdge, frame, {31, -20, 40, 20});
    const QRectF bounds = path.boundingRect();
    EXPECT_DOUBLE_EQ(bounds.top(), 1.0); // the tip, 17 above the content
    EXPECT_DOUBLE_EQ(bounds.left(), 1.0);
    EXPECT_DOUBLE_EQ(bounds.right(), 101.0);
    EXPECT_DOUBLE_EQ(bounds.bottom(), 68.0);

    EXPECT_TRUE(path.contains(QPointF(51, 5)));      // inside the arrow
    EXPECT_FALSE(path.contains(QPointF(10, 10)));    // beside the arrow
    EXPECT_TRUE(path.contains(QPointF(50, 40)));     // the content
    EXPECT_FALSE(path.contains(QPointF(1.4, 18.4))); // cut off by the corner radius
    EXPECT_FALSE(path.contains(QPointF(100.6, 67.6)));

    // A popover left of its anchor carries the arrow on its right side.
    const QPainterPath left = G::popoverPath(ZPWLeftEdge, {0, 0, 119, 52}, {120, 16, 40, 20});
    // The content ends at x 101 and the tip lies 17 further, at the anchor's middle height of 26.
    // At x 112 the arrow therefore covers y 26 but not y 4.
    EXPECT_DOUBLE_EQ(left.boundingRect().right(), 118.0);
    EXPECT_TRUE(left.contains(QPointF(112, 26)));
    EXPECT_FALSE(left.contains(QPointF(112, 4)));
}
