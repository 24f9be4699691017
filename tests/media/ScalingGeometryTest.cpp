/*
 * Checks the arithmetic that decides where and how large a picture is drawn, and which file type a
 * path stands for. Most tests are tables of sizes with the expected rectangle. A resize plan names
 * the result's size and the source rectangle to fill it from; that rectangle may reach past the
 * picture, and `clipToSource` then cuts both sides down to what really exists.
 */
#include "media/ScalingGeometry.h"

#include <gtest/gtest.h>

using namespace ScalingGeometry;

namespace {

// Compares side by side with a small tolerance, as the factors are fractions, and names the side
// that differs.
void expectNear(const QRectF &actual, const QRectF &expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-3) << "x";
    EXPECT_NEAR(actual.y(), expected.y(), 1e-3) << "y";
    EXPECT_NEAR(actual.width(), expected.width(), 1e-3) << "width";
    EXPECT_NEAR(actual.height(), expected.height(), 1e-3) << "height";
}

} // namespace

TEST(ScalingGeometryTest, ProportionalScalingCentresTheFittedPictureOnTheCanvas)
{
    // The smaller of the two side ratios sets the scale, and the space left over is halved. For
    // 1000 by 500 in 229 by 280 the factor is 0.229, giving 229 by 114.5 and an offset of (280 -
    // 114.5) / 2 = 82.75.
    const struct
    {
        QSizeF source;
        QSizeF target;
        QRectF drawn;
    } cases[] = {
        {{1000, 500}, {229, 280}, {0, 82.75, 229, 114.5}},
        {{3024, 4032}, {229, 280}, {9.5, 0, 210, 280}},
        // Smaller than the canvas: enlarged the same way.
        {{100, 100}, {229, 280}, {0, 25.5, 229, 229}},
        {{229, 280}, {229, 280}, {0, 0, 229, 280}},
        // Same aspect ratio, other size: neither offset.
        {{458, 560}, {229, 280}, {0, 0, 229, 280}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.source.width() << "x" << c.source.height());
        expectNear(proportionalDrawRect(c.source, c.target), c.drawn);
    }
}

TEST(ScalingGeometryTest, CoveringAndBestFitKeepTheWholePicture)
{
    // The larger ratio wins here: max(100/800, 100/400) = 0.25 gives 200 by 100, so the result may
    // be wider than the target.
    EXPECT_EQ(coverSize({800, 400}, {100, 100}), QSizeF(200, 100));
    EXPECT_EQ(coverSize({100, 100}, {100, 100}), QSizeF(100, 100));
    // Sides are rounded up.
    EXPECT_EQ(coverSize({300, 200}, {100, 100}), QSizeF(150, 100));
    // Half of 301 is 150.5, which becomes 151.
    EXPECT_EQ(coverSize({301, 200}, {100, 100}), QSizeF(151, 100));

    // The requested height alone sets the scale. 400 by 800 for a height of 100 gives 50 by 100,
    // where covering the 100 by 100 target directly would give 100 by 200.
    const struct
    {
        QSizeF source;
        QSizeF target;
        QSizeF result;
    } bestFits[] = {
        {{800, 400}, {100, 100}, {200, 100}},
        // The requested width never matters once the height decides.
        {{800, 400}, {1000, 100}, {200, 100}},
        {{800, 400}, {100, 300}, {600, 300}},
        {{400, 800}, {100, 100}, {50, 100}},
    };
    for (const auto &c : bestFits) {
        SCOPED_TRACE(testing::Message() << c.target.width() << "x" << c.target.height());
        EXPECT_EQ(coverSize(c.source, bestFitTarget(c.source, c.target)), c.result);
    }
}

TEST(ScalingGeometryTest, ResizePlansFollowTheScalingAndSizingModes)
{
    const SizingMode both = SizingMode(SizingFlag::AlwaysRequestedSize) | SizingFlag::WholeSource;
    // With both flags the source rectangle is the requested size divided by the factor, centred on
    // the source. For 400 by 200 into 100 by 100, Fill uses 0.5 and takes 200 by 200 at x = 100,
    // while Fit uses 0.25 and takes 400 by 400 at y = -100. Without flags nothing is scaled: the
    // centred 100 by 100 part starts at (150, 50), and the result is no larger than the source.
    const struct
    {
        const char *name;
        QSizeF source;
        QSizeF requested;
        ScalingMode mode;
        SizingMode sizing;
        ResizePlan plan;
    } cases[] = {
        {"fill crops the sides",
         {400, 200},
         {100, 100},
         ScalingMode::Fill,
         both,
         {{100, 100}, {100, 0, 200, 200}}},
        {"fit widens the rectangle past the source",
         {400, 200},
         {100, 100},
         ScalingMode::Fit,
         both,
         {{100, 100}, {0, -100, 400, 400}}},
        {"stretch takes the whole source",
         {400, 200},
         {100, 100},
         ScalingMode::Stretch,
         both,
         {{100, 100}, {0, 0, 400, 200}}},
        {"no flags copies the centred part",
         {400, 200},
         {100, 100},
         ScalingMode::Stretch,
         {},
         {{100, 100}, {150, 50, 100, 100}}},
        {"no flags never grows",
         {400, 200},
         {800, 800},
         ScalingMode::Stretch,
         {},
         {{400, 200}, {0, 0, 400, 200}}},
        // The single-precision factor makes 100 / (1/3) fall just below 300; the odd row is
        // the top one, as with a canvas whose origin is at the lower left.
        {"single precision loses a row",
         {300, 300},
         {100, 100},
         ScalingMode::Fit,
         both,
         {{100, 100}, {0, 1, 300, 299}}},
        {"fit of a tall source",
         {200, 400},
         {100, 100},
         ScalingMode::Fit,
         both,
         {{100, 100}, {-100, 0, 400, 400}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ResizePlan plan = resizePlan(c.source, c.requested, c.mode, c.sizing);
        EXPECT_EQ(plan.resultSize, c.plan.resultSize);
        expectNear(plan.sourceRect, c.plan.sourceRect);
    }
}

TEST(ScalingGeometryTest, ClippingToTheSourceLeavesTheBandsEmpty)
{
    // This is the Fit plan from the test above. Only rows 0 to 200 of the span from -100 to 300
    // exist, the middle half, so the target shrinks to its own middle half, from 25 to 75.
    const ClippedDraw fit =
        clipToSource(QRectF(0, 0, 100, 100), QRectF(0, -100, 400, 400), QSizeF(400, 200));
    expectNear(fit.target, QRectF(0, 25, 100, 50));
    expectNear(fit.source, QRectF(0, 0, 400, 200));

    const ClippedDraw inside =
        clipToSource(QRectF(0, 0, 100, 100), QRectF(100, 0, 200, 200), QSizeF(400, 200));
    expectNear(inside.target, QRectF(0, 0, 100, 100));
    expectNear(inside.source, QRectF(100, 0, 200, 200));

    // A rectangle wholly outside the source leaves an empty one, meaning there is nothing to draw.
    EXPECT_TRUE(clipToSource(QRectF(0, 0, 10, 10), QRectF(500, 0, 10, 10), QSizeF(400, 200))
                    .source.isEmpty());
}

TEST(ScalingGeometryTest, FileTypesFollowTheLowerCasedExtension)
{
    // Only the extension of the last path component counts, so the folder "dir.png" does not
    // matter. A missing or unlisted extension such as heic falls back to TIFF.
    const struct
    {
        const char *path;
        BitmapFileType type;
    } cases[] = {
        {"a.png", BitmapFileType::PNG},   {"b.PNG", BitmapFileType::PNG},
        {"c.gif", BitmapFileType::GIF},   {"d.jpg", BitmapFileType::JPEG},
        {"e.JPEG", BitmapFileType::JPEG}, {"f.tiff", BitmapFileType::TIFF},
        {"noext", BitmapFileType::TIFF},  {"dir.png/file.heic", BitmapFileType::TIFF},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fileTypeForFile(QString::fromLatin1(c.path)), c.type) << c.path;
}
