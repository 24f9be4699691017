/*
 * Checks a selection rectangle that the user moves, resizes by eight handles and may lock to an
 * aspect ratio. A press decides what the drag does: on a handle it resizes, elsewhere inside it
 * moves, and outside it starts neither. Drags then go through `pressAt`, `dragTo` and `releaseAt`
 * in that order, each given the view's bounds to stay within. The y axis grows upwards in these
 * cases, so the bottom handles sit at the smaller y. The last tests cover the default values and
 * the painted result.
 */
#include "media/SelectionBorder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <vector>

namespace {

using Handle = SelectionBorder::Handle;

const QRectF kBounds(0, 0, 400, 300);

struct HitCase
{
    const char *name;
    QPointF point;
    Handle expected;
};

// Each handle is a square of 10 by 10 around its point, closed at the lower and left edges and
// open at the others. Around x = 100 it holds 95 but not 105.
TEST(SelectionBorderTest, HandleSquaresHoldTheirLowerAndLeftEdgesOnly)
{
    const QRectF frame(100, 100, 100, 50);
    const std::vector<HitCase> cases = {
        {"bottom left, centre", {100, 100}, Handle::BottomLeft},
        {"bottom left, left edge", {95, 100}, Handle::BottomLeft},
        {"bottom left, lower edge", {100, 95}, Handle::BottomLeft},
        {"bottom left, right edge", {105, 100}, Handle::None},
        {"bottom left, upper edge", {100, 105}, Handle::None},
        {"bottom middle", {150, 100}, Handle::Bottom},
        {"bottom right", {200, 100}, Handle::BottomRight},
        {"left middle", {100, 125}, Handle::Left},
        {"right middle", {204, 129.9}, Handle::Right},
        {"top left", {100, 150}, Handle::TopLeft},
        {"top middle", {150, 150}, Handle::Top},
        {"top right", {200, 150}, Handle::TopRight},
        {"top right, right edge", {205, 150}, Handle::None},
        {"inside, off the handles", {130, 120}, Handle::None},
    };
    for (const HitCase &c : cases)
        EXPECT_EQ(SelectionBorder::handleAtPoint(c.point, frame), c.expected) << c.name;
    // The handles are numbered 1 to 8, so 9 is none of them and yields the zero point.
    EXPECT_EQ(SelectionBorder::locationOfHandle(Handle(9), frame), QPointF());
}

// One press, drag and release. `press` picks the handle or the move, and `expected` is the
// selection after the release.
struct DragCase
{
    const char *name;
    QRectF start;
    bool locked;
    QPointF press;
    QPointF to;
    QRectF expected;
};

// Unlocked cases: a move keeps the size and stops at the edge, so in a view 300 high a selection
// 50 high stops at y = 250. A resize keeps the opposite edge still. Dragging the right edge from
// 200 to 60 passes the left edge at 100, so the selection turns over and spans 60 to 100.
TEST(SelectionBorderTest, DragsMoveOrResizeWithinTheView)
{
    // Locked cases use the default ratio of 1 to 1. The top-right corner takes its width from the
    // height: a drag to y = 180 gives 80 by 80, whatever x says. The left corners take the height
    // from the width: from the right edge at 150 to x = 80 gives 70 by 70. A result that would
    // leave the view is cut back on both sides: from x = 300 a width of 140 would pass 400, so it
    // becomes 100 by 100.
    const std::vector<DragCase> cases = {
        {"move inside", {100, 100, 100, 50}, false, {130, 120}, {150, 140}, {120, 120, 100, 50}},
        {"move past the left edge stops at 0",
         {100, 100, 100, 50},
         false,
         {130, 120},
         {-50, 120},
         {0, 100, 100, 50}},
        {"move past the top stops at the bounds",
         {100, 100, 100, 50},
         false,
         {130, 120},
         {130, 500},
         {100, 250, 100, 50}},
        {"right handle beyond the bounds stops at the bounds",
         {100, 100, 100, 50},
         false,
         {200, 125},
         {900, 125},
         {100, 100, 300, 50}},
        {"bottom handle below the view stops at 0",
         {100, 100, 100, 50},
         false,
         {150, 100},
         {150, -40},
         {100, 0, 100, 150}},
        {"handle 3 left past the left edge turns over",
         {100, 100, 100, 50},
         false,
         {200, 100},
         {60, 100},
         {60, 100, 40, 50}},
        {"handle 1 past right and top edges",
         {100, 100, 100, 50},
         false,
         {100, 100},
         {260, 190},
         {200, 150, 60, 40}},
        {"outside changes nothing",
         {100, 100, 100, 50},
         false,
         {20, 20},
         {300, 250},
         {100, 100, 100, 50}},
        {"outside re-applies the lock",
         {100, 100, 100, 50},
         true,
         {20, 20},
         {300, 250},
         {100, 100, 50, 50}},
        {"locked top-right corner follows the height",
         {100, 100, 50, 50},
         true,
         {150, 150},
         {170, 180},
         {100, 100, 80, 80}},
        {"locked top-left corner takes height from width",
         {100, 100, 50, 50},
         true,
         {100, 150},
         {80, 190},
         {80, 100, 70, 70}},
        {"locked bottom-left keeps the top edge",
         {100, 100, 50, 50},
         true,
         {100, 100},
         {80, 100},
         {80, 80, 70, 70}},
        {"locked width beyond the right is cut back",
         {300, 100, 50, 50},
         true,
         {350, 150},
         {390, 240},
         {300, 100, 100, 100}},
        {"locked height beyond the top is cut back",
         {100, 200, 50, 50},
         true,
         {100, 250},
         {0, 300},
         {0, 200, 100, 100}},
    };
    for (const DragCase &c : cases) {
        SelectionBorder border;
        border.setSelectedRect(c.start);
        border.setLockAspectRatio(c.locked);
        // Locking refits the rectangle by itself, so the start is set again to begin the drag from
        // the case's own numbers.
        border.setSelectedRect(c.start);
        border.pressAt(c.press, kBounds);
        border.dragTo(c.to, kBounds);
        border.releaseAt(c.to, kBounds);
        EXPECT_EQ(border.selectedRect(), c.expected) << c.name;
        EXPECT_TRUE(border.isDrawingHandles()) << c.name;
        EXPECT_FALSE(border.isTracking()) << c.name;
    }
}

TEST(SelectionBorderTest, TurnedOverSelectionsContinueWithTheMirroredHandle)
{
    SelectionBorder border;
    border.setSelectedRect({100, 100, 100, 50});
    // The returned handle is the one now under the pointer. The right edge has crossed the left
    // one, so the bottom-right corner has become the bottom-left.
    EXPECT_EQ(border.resizeByMovingHandle(Handle::BottomRight, {60, 100}, kBounds),
              Handle::BottomLeft);
    EXPECT_EQ(border.selectedRect(), QRectF(60, 100, 40, 50));

    // Here both edges are crossed, so the handle flips both ways. The corner at (200, 150) stays
    // fixed, and the pointer at (260, 190) spans 60 by 40 from it.
    border.setSelectedRect({100, 100, 100, 50});
    EXPECT_EQ(border.resizeByMovingHandle(Handle::BottomLeft, {260, 190}, kBounds),
              Handle::TopRight);
    EXPECT_EQ(border.selectedRect(), QRectF(200, 150, 60, 40));
    // The drag goes on with the handle it turned into.
    border.resizeByMovingHandle(Handle::TopRight, {280, 200}, kBounds);
    EXPECT_EQ(border.selectedRect(), QRectF(200, 150, 80, 50));

    // Mirroring twice must give the same handle back, for all eight.
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(SelectionBorder::horizontalMirror(SelectionBorder::horizontalMirror(Handle(k))),
                  Handle(k));
        EXPECT_EQ(SelectionBorder::verticalMirror(SelectionBorder::verticalMirror(Handle(k))),
                  Handle(k));
    }
    // A handle in the middle of an edge lies on the mirror's own axis and stays as it is.
    EXPECT_EQ(SelectionBorder::horizontalMirror(Handle::Top), Handle::Top);
    EXPECT_EQ(SelectionBorder::verticalMirror(Handle::Right), Handle::Right);
}

TEST(SelectionBorderTest, MovingHidesTheHandlesUntilRelease)
{
    SelectionBorder border;
    border.setSelectedRect({100, 100, 100, 50});
    // The point is inside but on no handle, so this press starts a move. The handles vanish at
    // once, before any drag.
    border.pressAt({130, 120}, kBounds);
    EXPECT_FALSE(border.isDrawingHandles());
    border.dragTo({140, 120}, kBounds);
    EXPECT_EQ(border.selectedRect(), QRectF(110, 100, 100, 50));
    border.releaseAt({140, 120}, kBounds);
    EXPECT_TRUE(border.isDrawingHandles());

    // Drawing off the view is allowed when asked for.
    border.setDrawingOffView(true);
    // 110 - 200 = -90. Without the setting the move would stop at 0, as in the drag cases.
    border.translateBy(-200, 0, kBounds);
    EXPECT_EQ(border.selectedRect().x(), -90);
}

TEST(SelectionBorderTest, LockingFitsWidthToHeightAndDrawsOnlyCorners)
{
    SelectionBorder border;
    border.setSelectedRect({10, 20, 100, 40});
    border.setAspectRatio({2, 1});
    border.setLockAspectRatio(true);
    // The height stays and the width follows: 40 * 2 / 1 = 80, with the origin unchanged.
    EXPECT_EQ(border.selectedRect(), QRectF(10, 20, 80, 40));
    EXPECT_EQ(border.drawnHandles(), (QList<Handle>{Handle::BottomLeft, Handle::BottomRight,
                                                    Handle::TopLeft, Handle::TopRight}));
    // Every handle still answers a click.
    EXPECT_EQ(SelectionBorder::handleAtPoint({50, 60}, border.selectedRect()), Handle::Top);
    // Unlocking does not bring back the former width of 100.
    border.setLockAspectRatio(false);
    EXPECT_EQ(border.selectedRect(), QRectF(10, 20, 80, 40));
    EXPECT_EQ(border.drawnHandles().size(), 8);
}

TEST(SelectionBorderTest, DefaultsDashesAndColours)
{
    SelectionBorder border;
    EXPECT_EQ(border.selectedRect(), QRectF());
    EXPECT_EQ(border.dashStyle(), 1);
    EXPECT_EQ(border.minSize(), QSizeF(100, 100));
    EXPECT_EQ(border.aspectRatio(), QSizeF(1, 1));
    // Style 1 means dashes of 5 with gaps of 5; style 0 has an empty pattern, which stands for a
    // solid line.
    EXPECT_EQ(SelectionBorder::dashPattern(1), (QList<qreal>{5, 5}));
    EXPECT_TRUE(SelectionBorder::dashPattern(0).isEmpty());
    // One colour sets both: the border takes it as given, the fill takes the same colour at a
    // fifth of its opacity.
    border.setColors(Qt::red);
    EXPECT_EQ(border.borderColor(), QColor(Qt::red));
    EXPECT_NEAR(border.fillColor().alphaF(), 0.2, 0.01);
    EXPECT_EQ(border.fillColor().rgb(), QColor(Qt::red).rgb());
}

// The surround is tinted, the selection is not, and the dashes leave gaps in the border.
TEST(SelectionBorderTest, DrawsTintedSurroundAndDashedBorder)
{
    const auto draw = [](qint64 dashStyle, bool gridsAndMinSize) {
        SelectionBorder border;
        border.setColors(Qt::blue);
        // Handles would cover parts of the border that are scanned below.
        border.setDrawingHandles(false);
        border.setDashStyle(dashStyle);
        border.setSelectedRect({50, 50, 100, 100});
        // These settings are stored but must not alter the painted picture, which the last
        // comparison of the test checks.
        if (gridsAndMinSize) {
            border.setDrawingGrids(false);
            border.setGridLineNumber(7);
            border.setMinSize({5, 5});
        }
        QImage image(200, 200, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        border.drawContent(painter, QRectF(0, 0, 200, 200));
        // Ended explicitly so that the painter no longer holds the image when it is returned.
        painter.end();
        return image;
    };
    const QImage dashed = draw(1, false);
    EXPECT_NE(dashed.pixel(20, 20), qRgb(255, 255, 255));
    EXPECT_EQ(dashed.pixel(100, 100), qRgb(255, 255, 255));
    int gaps = 0;
    const QImage solid = draw(0, false);
    // Row 50 is an edge of the selection, and the range keeps clear of the corners. Equal dashes
    // and gaps leave about half of the 96 pixels unpainted, so more than 30 is a loose lower
    // bound.
    for (int x = 52; x < 148; ++x) {
        EXPECT_EQ(solid.pixel(x, 50), qRgb(0, 0, 255)) << x;
        gaps += dashed.pixel(x, 50) != qRgb(0, 0, 255);
    }
    EXPECT_GT(gaps, 30);
    EXPECT_EQ(draw(1, true), dashed);
}

} // namespace
