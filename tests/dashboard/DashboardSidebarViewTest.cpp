// The dashboard sidebar's background: a dark fill with the shared grain lightened onto it.
#include "dashboard/DashboardSidebarView.h"
#include "platform/gui/NoiseTexture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

constexpr int Fill = 40;

QImage rendered(DashboardSidebarView &view)
{
    view.resize(300, 200);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image);
    return image;
}

// A place where the grain is black, and so adds nothing, and one where it is brightest.
std::pair<QPoint, QPoint> darkestAndBrightestGrain(const QSize &within)
{
    const QImage &tile = NoiseTexture::tile();
    QPoint darkest, brightest;
    for (int y = 0; y < qMin(tile.height(), within.height()); ++y) {
        for (int x = 0; x < qMin(tile.width(), within.width()); ++x) {
            const int grey = qRed(tile.pixel(x, y));
            if (grey < qRed(tile.pixel(darkest)))
                darkest = QPoint(x, y);
            if (grey > qRed(tile.pixel(brightest)))
                brightest = QPoint(x, y);
        }
    }
    return {darkest, brightest};
}

TEST(DashboardSidebarViewTest, StartsDarkWithAFaintGrain)
{
    DashboardSidebarView view;
    EXPECT_DOUBLE_EQ(view.noiseAlpha(), 0.06);
    EXPECT_EQ(view.backgroundColor(), QColor::fromRgbF(40 / 255.0, 40 / 255.0, 40 / 255.0, 1.0));
    EXPECT_EQ(view.backgroundColor().rgba(), qRgba(40, 40, 40, 255));
    EXPECT_TRUE(view.backgroundImageName().isNull());
}

TEST(DashboardSidebarViewTest, WithoutGrainEveryPixelIsTheFill)
{
    DashboardSidebarView view;
    view.setNoiseAlpha(0);
    const QImage image = rendered(view);
    for (const QPoint &at : {QPoint(0, 0), QPoint(150, 100), QPoint(299, 199)})
        EXPECT_EQ(image.pixel(at), qRgb(Fill, Fill, Fill)) << at.x() << "," << at.y();
}

TEST(DashboardSidebarViewTest, TheGrainLightensTheFillWhereItIsBright)
{
    DashboardSidebarView view;
    const QImage image = rendered(view);
    const auto [darkest, brightest] = darkestAndBrightestGrain(image.size());
    ASSERT_LT(qRed(NoiseTexture::tile().pixel(darkest)), 8);
    EXPECT_EQ(image.pixel(darkest), qRgb(Fill, Fill, Fill));

    // Added, not laid over: the brightest grain adds about 6 % of white.
    const int grain = qRed(NoiseTexture::tile().pixel(brightest));
    const QRgb lit = image.pixel(brightest);
    EXPECT_NEAR(qRed(lit), Fill + grain * 0.06, 1);
    EXPECT_EQ(qRed(lit), qGreen(lit));
    EXPECT_EQ(qRed(lit), qBlue(lit));
    EXPECT_GT(qRed(lit), Fill);
    // Every pixel: the fill lightened by 6 % of the grain tiled from the view's corner.
    const QImage &tile = NoiseTexture::tile();
    int differing = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qRed(tile.pixel(x % tile.width(), y % tile.height()));
            const int expected = Fill + qRound(grey * 0.06);
            ASSERT_EQ(image.pixel(x, y), qRgb(expected, expected, expected)) << x << "," << y;
            differing += expected != Fill;
        }
    }
    EXPECT_GT(differing, image.width() * image.height() / 2);
    // The grain repeats from the view's corner.
    EXPECT_EQ(image.pixel(brightest + QPoint(128, 0)), lit);

    // Stronger grain, lighter still; and a partial repaint matches the whole.
    view.setNoiseAlpha(0.5);
    const QImage strong = rendered(view);
    EXPECT_NEAR(qRed(strong.pixel(brightest)), Fill + grain * 0.5, 1);
    QImage pieces(QSize(300, 200), QImage::Format_ARGB32_Premultiplied);
    pieces.fill(Qt::black);
    {
        QPainter painter(&pieces);
        painter.setClipRect(QRect(0, 0, 150, 200));
        view.drawBackground(painter, QRect(0, 0, 150, 200));
        painter.setClipRect(QRect(150, 0, 150, 200));
        view.drawBackground(painter, QRect(150, 0, 150, 200));
    }
    EXPECT_EQ(pieces, strong);

    // At full strength bright grain reaches white and stops there.
    view.setNoiseAlpha(1);
    EXPECT_EQ(qRed(rendered(view).pixel(brightest)), qMin(255, Fill + grain));
}

TEST(DashboardSidebarViewTest, ANamedImageDrawsAsAColouredView)
{
    DashboardSidebarView view;
    view.setBackgroundImageName(QStringLiteral("no such image"));
    const QImage image = rendered(view);
    const auto [darkest, brightest] = darkestAndBrightestGrain(image.size());
    EXPECT_EQ(image.pixel(brightest), qRgb(Fill, Fill, Fill));
}

} // namespace
