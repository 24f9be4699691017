/*
 * Checks the geometry behind a popover against hand-computed tables, without creating a widget.
 * The cases follow the calculation in stages: content size to background size and back, a frame
 * for one edge, the choice of an edge that fits the window with sliding and clamping as fallbacks,
 * and last the arrow and the outline. Expected values build on a border of 1 on each side and an
 * arrow strip of 17, so changing either shifts figures in many of the tables.
 */
#include "widgets/PopoverGeometry.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

using G = PopoverGeometry;

// With these values the anchor's centre is (220, 110), and the popover measures 102 x 69 above or
// below it and 119 x 52 beside it.
const QRectF Window(0, 0, 800, 600);
const QRectF Anchor(200, 100, 40, 20);
const QSizeF Content(100, 50);

} // namespace

TEST(PopoverGeometry, BackgroundSizeFromContentSizePerEdge)
{
    // The border adds 2 to both dimensions, and the arrow strip adds 17 to the one that points at
    // the anchor: 100 + 2 + 17 = 119 wide beside it, 50 + 2 + 17 = 69 high above or below it.
    const struct
    {
        RectEdge edge;
        QSizeF expected;
    } cases[] = {
        {LeftEdge, {119, 52}}, {BottomEdge, {102, 69}},  {RightEdge, {119, 52}},
        {TopEdge, {102, 69}},  {RectEdge(7), {102, 52}}, // an unknown edge only gets the
                                                         // border
    };
    for (const auto &c : cases)
        EXPECT_EQ(G::sizeForBackgroundViewWithContentSize(Content, c.edge), c.expected)
            << "edge " << c.edge;
}

TEST(PopoverGeometry, ContentFrameFromBackgroundFrameLeavesTheArrowStripNextToTheAnchor)
{
    // The strip moves the content's origin only when it comes first: for RightEdge x is 1 + 17 =
    // 18, for LeftEdge it stays 1. The row at (10, 20) shows that the background's own origin is
    // added. Edge 9 has no strip, so the height is 69 - 2 = 67.
    const struct
    {
        RectEdge edge;
        QRectF background;
        QRectF expected;
    } cases[] = {
        // Left of the anchor: the arrow strip is on the right.
        {LeftEdge, {0, 0, 119, 52}, {1, 1, 100, 50}},
        {RightEdge, {0, 0, 119, 52}, {18, 1, 100, 50}},
        // Below the anchor: the arrow strip is at the top.
        {BottomEdge, {0, 0, 102, 69}, {1, 18, 100, 50}},
        {TopEdge, {0, 0, 102, 69}, {1, 1, 100, 50}},
        {TopEdge, {10, 20, 102, 69}, {11, 21, 100, 50}},
        {RectEdge(9), {0, 0, 102, 69}, {1, 1, 100, 67}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(G::contentViewFrameForBackgroundFrame(c.background, c.edge), c.expected)
            << "edge " << c.edge;

    // Both functions agree: the content gets back exactly the size it asked for.
    for (const RectEdge edge : {LeftEdge, BottomEdge, RightEdge, TopEdge}) {
        const QRectF background(QPointF(), G::sizeForBackgroundViewWithContentSize(Content, edge));
        EXPECT_EQ(G::contentViewFrameForBackgroundFrame(background, edge).size(), Content);
    }
}

TEST(PopoverGeometry, ArrowEdgeFacesTheAnchor)
{
    // The arrow sits on the side opposite the popover's edge. The two values outside the four
    // edges give BottomEdge, the same answer as for TopEdge.
    const std::pair<RectEdge, RectEdge> cases[] = {
        {LeftEdge, RightEdge}, {BottomEdge, TopEdge},     {RightEdge, LeftEdge},
        {TopEdge, BottomEdge}, {RectEdge(4), BottomEdge}, {RectEdge(100), BottomEdge},
    };
    for (const auto &[edge, arrow] : cases)
        EXPECT_EQ(G::arrowEdgeForPopoverEdge(edge), arrow) << "edge " << edge;
}

TEST(PopoverGeometry, FrameForEachEdgeTouchesTheAnchor)
{
    // The frame is centred on the anchor along the shared side: for BottomEdge x = 220 - 51 = 169
    // and y = 100 + 20 = 120, for TopEdge y = 100 - 69 = 31. With 101 x 51 content the width is
    // 103 and its half, 51.5, counts as 51, so x stays 169. An unknown edge gives an empty
    // rectangle.
    const struct
    {
        RectEdge edge;
        QSizeF content;
        QRectF expected;
    } cases[] = {
        {LeftEdge, Content, {81, 84, 119, 52}},
        {BottomEdge, Content, {169, 120, 102, 69}},
        {RightEdge, Content, {240, 84, 119, 52}},
        {TopEdge, Content, {169, 31, 102, 69}},
        // Half of an odd size is rounded down before centring.
        {BottomEdge, {101, 51}, {169, 120, 103, 70}},
        {LeftEdge, {101, 51}, {80, 84, 120, 53}},
        {RectEdge(5), Content, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(G::frameForEdge(Anchor, c.content, c.edge), c.expected) << "edge " << c.edge;
}

TEST(PopoverGeometry, EdgesAreTriedInTheOrderOfThePreferredEdge)
{
    // The preferred edge comes first, its opposite second, then the two on the other axis. The
    // fifth entry repeats the third, so a caller must not take the list to be free of duplicates.
    const std::pair<RectEdge, QList<unsigned>> cases[] = {
        {LeftEdge, {0, 2, 3, 1, 3}},
        {BottomEdge, {1, 3, 2, 0, 2}},
        {RightEdge, {2, 0, 3, 1, 3}},
        {TopEdge, {3, 1, 2, 0, 2}},
    };
    for (const auto &[preferred, order] : cases) {
        const QList<RectEdge> edges = G::edgeOrder(preferred);
        EXPECT_EQ(QList<unsigned>(edges.cbegin(), edges.cend()), order)
            << "preferred " << preferred;
    }
}

TEST(PopoverGeometry, PlacementKeepsAFittingPreferredEdgeAndOtherwiseTriesTheOthers)
{
    // In the second row TopEdge would start at y = 10 - 69 = -59, so the opposite edge is used at
    // y = 10 + 20 = 30. In the last row 69 - 69 = 0 still counts as inside. The closing false says
    // that no frame had to be clamped.
    const struct
    {
        const char *name;
        QRectF anchor;
        RectEdge preferred;
        PopoverPlacement expected;
    } cases[] = {
        {"room above", Anchor, TopEdge, {TopEdge, {169, 31, 102, 69}, false}},
        {"no room above", {200, 10, 40, 20}, TopEdge, {BottomEdge, {169, 30, 102, 69}, false}},
        {"no room below", {200, 560, 40, 20}, BottomEdge, {TopEdge, {169, 491, 102, 69}, false}},
        {"no room left", {10, 300, 40, 20}, LeftEdge, {RightEdge, {50, 284, 119, 52}, false}},
        {"no room right", {760, 300, 40, 20}, RightEdge, {LeftEdge, {641, 284, 119, 52}, false}},
        // An anchor as wide as the window leaves no room on either side; above it has.
        {"both sides full", {0, 200, 800, 20}, LeftEdge, {TopEdge, {349, 131, 102, 69}, false}},
        {"touching the window edge fits",
         {0, 69, 102, 20},
         TopEdge,
         {TopEdge, {0, 0, 102, 69}, false}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(G::placement(c.anchor, Content, c.preferred, Window), c.expected) << c.name;
}

TEST(PopoverGeometry, AFrameStickingOutAlongTheAnchorsSideSlidesBackIntoTheWindow)
{
    // Sliding comes before giving up the edge: in the first row x = 30 - 51 = -21 moves to 0 and
    // TopEdge stays, although RightEdge would fit unmoved at (50, 284). In the corner rows the
    // preferred edge lacks height, which sliding sideways cannot mend, so the opposite edge is
    // taken and slid.
    const struct
    {
        const char *name;
        QRectF anchor;
        RectEdge preferred;
        PopoverPlacement expected;
    } cases[] = {
        {"preferred edge kept", {10, 300, 40, 20}, TopEdge, {TopEdge, {0, 231, 102, 69}}},
        {"top left corner", {0, 0, 40, 20}, TopEdge, {BottomEdge, {0, 20, 102, 69}}},
        {"bottom right corner", {780, 590, 20, 10}, BottomEdge, {TopEdge, {698, 521, 102, 69}}},
        {"beside the anchor", {10, 5, 40, 20}, RightEdge, {RightEdge, {50, 0, 119, 52}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(G::placement(c.anchor, Content, c.preferred, Window), c.expected) << c.name;

    EXPECT_EQ(G::slideAlongSide({-21, 231, 102, 69}, TopEdge, Window), QRectF(0, 231, 102, 69));
    // No frame comes back when sliding is not enough: this one also sticks out above, LeftEdge
    // slides vertically and cannot mend x, and 900 is wider than the window's 800. An unknown edge
    // fails even for a frame already inside.
    EXPECT_FALSE(G::slideAlongSide({-21, -1, 102, 69}, TopEdge, Window));
    EXPECT_FALSE(G::slideAlongSide({-21, 231, 102, 69}, LeftEdge, Window));
    EXPECT_FALSE(G::slideAlongSide({0, 0, 900, 69}, TopEdge, Window));
    EXPECT_FALSE(G::slideAlongSide({0, 0, 102, 69}, RectEdge(6), Window));
}

TEST(PopoverGeometry, WithoutRoomOnAnySideThePreferredFrameIsClampedIntoTheWindow)
{
    // A small window with the anchor in its middle: no side has room for the popover.
    const QRectF small(0, 0, 300, 200);
    const QRectF anchor(100, 60, 100, 80);
    const QSizeF content(150, 100);
    // The frame is 152 x 119 with x = 150 - 76 = 74. TopEdge would put y at 60 - 119 = -59, raised
    // to 0; BottomEdge would run from 140 to 259, so it moves up to 200 - 119 = 81. Both results
    // overlap the anchor.
    EXPECT_EQ(G::placement(anchor, content, TopEdge, small),
              (PopoverPlacement{TopEdge, {74, 0, 152, 119}, true}));
    EXPECT_EQ(G::placement(anchor, content, BottomEdge, small),
              (PopoverPlacement{BottomEdge, {74, 81, 152, 119}, true}));
}

TEST(PopoverGeometry, ClampingOrderLetsTopAndRightWinForAFrameLargerThanTheWindow)
{
    const QRectF small(0, 0, 300, 200);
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

    // Content of 400 x 300 needs 402 x 319, and centred below the anchor it starts at (120 - 201,
    // 70), which is the first oversized row above. Aligning the right edges gives x = 300 - 402 =
    // -102.
    const PopoverPlacement huge = G::placement({100, 50, 40, 20}, {400, 300}, BottomEdge, small);
    EXPECT_TRUE(huge.clamped);
    EXPECT_EQ(huge.edge, unsigned(BottomEdge));
    EXPECT_EQ(huge.frame, QRectF(-102, 0, 402, 319));
}

TEST(PopoverGeometry, ArrowBaseNarrowsAtTheFarCornerAndShiftsAtTheNearOne)
{
    const QRectF wide(1, 18, 200, 100); // content under an arrow on the top side
    const QRectF tall(18, 1, 200, 100); // content right of an arrow on the left side
    // Anchors are in the popover's own coordinates. A full base is 35 long: centre 100 gives 82 to
    // 117. At the far corner 172 to 207 is cut to 196, 5 short of the content's end at 201. At the
    // near one -8 to 27 loses 13 at both ends and becomes 5 to 14, still around the anchor's
    // centre at 10.
    const struct
    {
        const char *name;
        RectEdge arrowEdge;
        QRectF content;
        QRectF anchor;
        PopoverArrowBase expected;
    } cases[] = {
        {"centred", TopEdge, wide, {80, -20, 40, 20}, {82, 117}},
        {"far corner narrows", TopEdge, wide, {180, -20, 20, 20}, {172, 196}},
        {"near corner shifts", BottomEdge, wide, {0, 120, 20, 20}, {5, 14}},
        {"vertical centred", LeftEdge, tall, {-20, 40, 20, 20}, {32, 67}},
        {"vertical near", LeftEdge, tall, {-20, 0, 20, 20}, {5, 14}},
        {"vertical far", RightEdge, tall, {220, 85, 20, 20}, {77, 96}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(G::arrowBase(c.arrowEdge, c.content, c.anchor), c.expected) << c.name;
}

TEST(PopoverGeometry, PathPointsItsArrowAtTheAnchorAndRoundsItsCorners)
{
    // Below an anchor that lies above the popover's top edge, centred at x 51.
    const QRectF frame(0, 0, 102, 69);
    const QPainterPath path = G::popoverPath(BottomEdge, frame, {31, -20, 40, 20});
    const QRectF bounds = path.boundingRect();
    EXPECT_DOUBLE_EQ(bounds.top(), 1.0); // the tip, 17 above the content
    // The outline runs inside the border, so the frame's 102 x 69 shrinks by 1 on each side.
    EXPECT_DOUBLE_EQ(bounds.left(), 1.0);
    EXPECT_DOUBLE_EQ(bounds.right(), 101.0);
    EXPECT_DOUBLE_EQ(bounds.bottom(), 68.0);

    EXPECT_TRUE(path.contains(QPointF(51, 5)));      // inside the arrow
    EXPECT_FALSE(path.contains(QPointF(10, 10)));    // beside the arrow
    EXPECT_TRUE(path.contains(QPointF(50, 40)));     // the content
    EXPECT_FALSE(path.contains(QPointF(1.4, 18.4))); // cut off by the corner radius
    EXPECT_FALSE(path.contains(QPointF(100.6, 67.6)));

    // A popover left of its anchor carries the arrow on its right side.
    const QPainterPath left = G::popoverPath(LeftEdge, {0, 0, 119, 52}, {120, 16, 40, 20});
    // The tip lies 17 beyond the content's right side at 101. The arrow is centred at y 26, so a
    // point at y 4 in the same strip is outside.
    EXPECT_DOUBLE_EQ(left.boundingRect().right(), 118.0);
    EXPECT_TRUE(left.contains(QPointF(112, 26)));
    EXPECT_FALSE(left.contains(QPointF(112, 4)));
}
