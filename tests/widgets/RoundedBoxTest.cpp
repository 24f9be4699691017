/*
 * Measures the title geometry through static functions that need no widget, then grabs real boxes
 * to images and reads single pixels to see which colour ends up where. Sizes are small round
 * numbers, so each expected position can be worked out by hand. Pixels are addressed in widget
 * coordinates, which match the grabbed image at a device pixel ratio of 1.
 */
#include "widgets/RoundedBox.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QRectF Bounds(0, 0, 200, 100);

// Insets the bounds by half the border on each side: a border of 2 gives (1, 1, 198, 98).
QRectF inner(qreal borderWidth)
{
    return Bounds.adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
}

} // namespace

TEST(RoundedBox, TitleRectSitsInsideTheBorderAndFourPointsIn)
{
    // Both cases fit x = 4 + border, y = 2 * border and width = title + 2 * border, with the
    // height left alone.
    EXPECT_EQ(RoundedBox::titleRectFor(Bounds, {60, 16}, 2), QRectF(6, 4, 64, 16));
    // No border still keeps the four points.
    EXPECT_EQ(RoundedBox::titleRectFor(Bounds, {60, 16}, 0), QRectF(4, 0, 60, 16));
}

TEST(RoundedBox, TitleBarIsATabUnlessFullOrTooCloseToTheBoxWidth)
{
    const struct
    {
        const char *name;
        QSizeF title;
        bool full;
        QRectF expected;
    } cases[] = {
        // The tab is as wide as the title plus twice its inset, and as much room under the
        // title as above it.
        {"tab", {60, 16}, false, {1, 1, 74, 22}},
        {"full on request", {60, 16}, true, {1, 1, 198, 22}},
        {"title within 20 of the width", {176, 16}, false, {1, 1, 198, 22}},
        {"title 20 short of the width", {174, 16}, false, {1, 1, 188, 22}},
    };
    // With a border of 2 the title rect starts at (6, 4), 5 right of and 3 below the inner corner.
    // A title of 60 has a rect of 64, so the tab is 64 + 2 * 5 = 74 wide and 16 + 2 * 3 = 22 high.
    // A title of 174 gives 178 + 10 = 188, but at 176 the bar takes the whole inner 198 instead of
    // 190.
    for (const auto &c : cases) {
        const QRectF title = RoundedBox::titleRectFor(Bounds, c.title, 2);
        const QRectF bar =
            RoundedBox::titlePathWithinRect(inner(2), 4, title, c.full).boundingRect();
        EXPECT_NEAR(bar.left(), c.expected.left(), 1e-6) << c.name;
        EXPECT_NEAR(bar.top(), c.expected.top(), 1e-6) << c.name;
        EXPECT_NEAR(bar.width(), c.expected.width(), 1e-6) << c.name;
        EXPECT_NEAR(bar.height(), c.expected.height(), 1e-6) << c.name;
    }
}

TEST(RoundedBox, SelectionColoursTheTitleBarAndTheOutline)
{
    RoundedBox box;
    box.resize(200, 100);
    box.setTitle("Kitchen");
    box.setBorderColor(QColor(0, 128, 0));
    QPalette palette = box.palette();
    palette.setColor(QPalette::Highlight, QColor(200, 0, 0));
    box.setPalette(palette);

    for (const bool selected : {false, true}) {
        box.setSelected(selected);
        const QImage image = box.grab().toImage();
        const QColor expected = selected ? QColor(200, 0, 0) : QColor(0, 128, 0);
        // Three points in from the corner is still inside the inset around the title, so no glyph
        // covers the pixel.
        const QPointF inTitleBar = box.titlePathRect().bottomRight() - QPointF(3, 3);
        EXPECT_EQ(image.pixelColor(inTitleBar.toPoint()), expected) << selected;
        EXPECT_EQ(image.pixelColor(199, 50), expected) << selected; // the outline
    }
}

TEST(RoundedBox, BorderWidthZeroDrawsNoOutline)
{
    RoundedBox box;
    box.resize(200, 100);
    box.setDrawsTitle(false);
    box.setBorderWidth(0);
    box.setBorderColor(QColor(0, 128, 0));
    box.setDrawsGradientBackground(false);
    box.setBackgroundColor(QColor(10, 20, 30));
    const QImage image = box.grab().toImage();
    EXPECT_EQ(image.pixelColor(199, 50), QColor(10, 20, 30));
    EXPECT_EQ(image.pixelColor(0, 50), QColor(10, 20, 30));
}

TEST(RoundedBox, GradientRunsFromStartAtTheBottomToEndAtTheTopAndNoiseOnlyWhenAsked)
{
    RoundedBox box;
    box.resize(200, 100);
    box.setDrawsTitle(false);
    box.setGradientStartColor(QColor(255, 255, 255));
    box.setGradientEndColor(QColor(0, 0, 0));
    QImage image = box.grab().toImage();
    // A ramp over the full height gives about 14 at row 5 and 243 at row 95; the limits leave some
    // slack.
    EXPECT_LT(image.pixelColor(100, 5).lightness(), 30);
    EXPECT_GT(image.pixelColor(100, 95).lightness(), 225);
    // Without noise a row of a vertical gradient is even.
    for (int x = 20; x < 180; ++x)
        ASSERT_EQ(image.pixel(x, 50), image.pixel(20, 50)) << x;

    box.setNoiseOpacity(0.5);
    image = box.grab().toImage();
    int differing = 0;
    for (int x = 20; x < 180; ++x)
        differing += image.pixel(x, 50) != image.pixel(20, 50);
    // Noise may leave a pixel equal to the reference by chance, so about a third of the 160 is
    // enough.
    EXPECT_GT(differing, 50);
}

TEST(RoundedBox, ContentIsLaidOutBelowTheTitle)
{
    RoundedBox box;
    box.setTitle("Documents");
    auto *label = new QLabel("content", &box);
    auto *layout = new QVBoxLayout(&box);
    layout->addWidget(label);
    box.resize(240, 120);
    box.show();
    // Forces the layout now instead of waiting for the event loop, so the label's geometry is
    // final when read.
    layout->activate();
    EXPECT_GE(label->geometry().top(), box.titleRect().bottom() + box.borderWidth());
    box.setDrawsTitle(false);
    EXPECT_LT(box.contentsMargins().top(), box.titleRect().bottom());
}
