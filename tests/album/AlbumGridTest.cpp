#include "album/AAPLSlideCarrierView.h"
#include "album/AlbumGridLayout.h"
#include "album/AlbumGridModel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

#include "AlbumFixture.h"

namespace {

using Position = AlbumGridLayout::Position;

TEST(AlbumGridLayoutTest, PlacesHeadersTilesAndFootersByArithmetic)
{
    AlbumGridLayout layout;
    layout.setSections({5, 0, 2}, true);
    const int pitch = AlbumGridLayout::TileSize.width() + AlbumGridLayout::Spacing;
    layout.setWidth(2 * AlbumGridLayout::Margin + 3 * pitch - AlbumGridLayout::Spacing);
    ASSERT_EQ(layout.columns(), 3);

    EXPECT_EQ(layout.headerRect(0).height(), 39);
    EXPECT_EQ(layout.footerRect(0).height(), 28);
    const QRect first = layout.tileRect({0, 0});
    EXPECT_EQ(first.top(), 39 + AlbumGridLayout::Margin);
    EXPECT_EQ(layout.tileRect({0, 3}).left(), first.left());
    EXPECT_GT(layout.tileRect({0, 3}).top(), first.bottom());
    EXPECT_GT(layout.footerRect(0).top(), layout.tileRect({0, 4}).bottom());
    // The empty section is a header and a footer.
    EXPECT_EQ(layout.headerRect(1).top(), layout.footerRect(0).bottom() + 1);
    EXPECT_TRUE(layout.tileRect({1, 0}).isNull());
    EXPECT_EQ(layout.contentHeight(), layout.footerRect(2).bottom() + 1);

    // Every tile is found at its own centre, and nothing between tiles.
    for (const Position p : {Position{0, 0}, Position{0, 4}, Position{2, 1}})
        EXPECT_EQ(layout.tileAt(layout.tileRect(p).center()), p);
    EXPECT_FALSE(layout.tileAt(layout.headerRect(1).center()));
    EXPECT_FALSE(layout.tileAt(layout.tileRect({0, 0}).topRight() + QPoint(3, 0)));
    EXPECT_FALSE(layout.tileAt(layout.tileRect({0, 2}).center() + QPoint(0, pitch * 10)));

    EXPECT_EQ(layout.sectionsBetween(0, layout.contentHeight()), std::make_pair(0, 2));
    const QRect second = layout.tileRect({0, 3});
    EXPECT_EQ(layout.itemsBetween(0, second.top(), second.bottom()), std::make_pair(3, 4));
    EXPECT_GT(layout.itemsBetween(1, 0, layout.contentHeight()).first,
              layout.itemsBetween(1, 0, layout.contentHeight()).second);
}

TEST(AlbumGridLayoutTest, UngroupedHasNoHeadersAndAtLeastOneColumn)
{
    AlbumGridLayout layout;
    layout.setSections({3}, false);
    layout.setWidth(10);
    EXPECT_EQ(layout.columns(), 1);
    EXPECT_TRUE(layout.headerRect(0).isNull());
    EXPECT_TRUE(layout.footerRect(0).isNull());
    EXPECT_EQ(layout.tileRect({0, 0}).top(), AlbumGridLayout::Margin);
    EXPECT_EQ(layout.tileRect({0, 2}).left(), AlbumGridLayout::Margin);
}

TEST(AlbumGridLayoutTest, FindsTheVisibleBandAmongManyTilesWithoutWalkingThem)
{
    AlbumGridLayout layout;
    QList<int> counts(500, 200);
    layout.setSections(counts, true);
    layout.setWidth(1000);
    const QRect tile = layout.tileRect({321, 77});
    const auto [first, last] = layout.sectionsBetween(tile.top(), tile.bottom());
    EXPECT_EQ(first, 321);
    EXPECT_EQ(last, 321);
    const auto [from, to] = layout.itemsBetween(321, tile.top(), tile.bottom());
    EXPECT_LE(from, 77);
    EXPECT_GE(to, 77);
    EXPECT_EQ(to - from + 1, layout.columns());
}

TEST(AAPLSlideCarrierViewTest, BorderColoursFollowHighlightAndSelection)
{
    AAPLSlideCarrierView carrier;
    EXPECT_FALSE(carrier.borderColor());
    EXPECT_TRUE(carrier.setSelected(true));
    EXPECT_FALSE(carrier.setSelected(true));
    EXPECT_EQ(*carrier.borderColor(), QColor::fromRgbF(1.0f, 0.5f, 0.0f, 0.7f));
    EXPECT_TRUE(carrier.setHighlightState(AAPLSlideCarrierView::ForSelection));
    EXPECT_FALSE(carrier.setHighlightState(AAPLSlideCarrierView::ForSelection));
    EXPECT_EQ(*carrier.borderColor(), QColor::fromRgbF(0.0f, 0.5f, 1.0f, 0.7f));
    carrier.setHighlightState(AAPLSlideCarrierView::AsDropTarget);
    EXPECT_EQ(*carrier.borderColor(), QColor(Qt::red));
    carrier.setHighlightState(AAPLSlideCarrierView::ForDeselection);
    EXPECT_FALSE(carrier.borderColor());
    carrier.setHighlightState(7);
    EXPECT_TRUE(carrier.borderColor());
    carrier.setSelected(false);
    EXPECT_FALSE(carrier.borderColor());
}

TEST(AAPLSlideCarrierViewTest, HitsOnlyInsideTheRoundedShape)
{
    const QRectF bounds(0, 0, 172, 172);
    EXPECT_TRUE(AAPLSlideCarrierView::hits(bounds, {86, 86}));
    EXPECT_TRUE(AAPLSlideCarrierView::hits(bounds, {5, 86}));
    EXPECT_FALSE(AAPLSlideCarrierView::hits(bounds, {2, 86}));   // the 4-point margin
    EXPECT_FALSE(AAPLSlideCarrierView::hits(bounds, {86, 170})); // the margin below
    EXPECT_FALSE(AAPLSlideCarrierView::hits(bounds, {5, 5}));    // the rounded corner
    EXPECT_TRUE(AAPLSlideCarrierView::hits(bounds, {12, 12}));
    EXPECT_FALSE(AAPLSlideCarrierView::hits(bounds, {200, 86}));
}

TEST(AAPLSlideCarrierViewTest, SelectedBorderIsFivePointsWideInsideTheCarrier)
{
    QImage image(172, 172, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    AAPLSlideCarrierView carrier;
    carrier.setSelected(true);
    {
        QPainter painter(&image);
        carrier.paint(painter, QRectF(0, 0, 172, 172));
    }
    const auto isOrange = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return c.red() > 240 && c.green() > 135 && c.green() < 200 && c.blue() < 110;
    };
    // The border runs from 1.5 to 6.5 points in from the edge along the sides.
    EXPECT_FALSE(isOrange(0, 86));
    EXPECT_TRUE(isOrange(2, 86));
    EXPECT_TRUE(isOrange(5, 86));
    EXPECT_FALSE(isOrange(8, 86));
    EXPECT_TRUE(isOrange(86, 169));
    EXPECT_FALSE(isOrange(86, 171));
    // Rounded: the very corner stays clear.
    EXPECT_FALSE(isOrange(2, 2));

    QImage plain(172, 172, QImage::Format_ARGB32_Premultiplied);
    plain.fill(Qt::white);
    {
        QPainter painter(&plain);
        AAPLSlideCarrierView().paint(painter, QRectF(0, 0, 172, 172));
    }
    EXPECT_FALSE(plain.pixelColor(4, 86).red() > 240 && plain.pixelColor(4, 86).blue() < 110);
}

class AlbumGridModelTest : public AlbumFixture
{
};

TEST_F(AlbumGridModelTest, FlattensSectionsAndDragsOutOneFile)
{
    const QString den = addRoom("Den");
    const auto lamp = addItem("Lamp");
    lamp->roomID = den;
    const auto box = addItem("Box");
    addDocument("a", lamp, "/docs/a.jpg");
    addDocument("b", lamp, "/docs/b.jpg");
    addDocument("c", box);

    AlbumGridModel grid;
    grid.album().setGroupBy(AlbumModel::GroupBy::Room);
    grid.reload();
    EXPECT_EQ(grid.sectionCounts(), QList<int>({1, 2}));
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.sectionItem(0), std::make_pair(0, 0));
    EXPECT_EQ(grid.sectionItem(2), std::make_pair(1, 1));
    EXPECT_EQ(grid.row(1, 1), 2);
    EXPECT_EQ(grid.index(1).data().toString(), "a");
    EXPECT_EQ(grid.index(1).data(AlbumGridModel::ItemNameRole).toString(), "Lamp");

    const std::unique_ptr<QMimeData> three(
        grid.mimeData({grid.index(2), grid.index(1), grid.index(0)}));
    ASSERT_TRUE(three);
    EXPECT_EQ(three->urls(), QList<QUrl>({QUrl::fromLocalFile("/docs/b.jpg")}));
    const std::unique_ptr<QMimeData> noFile(grid.mimeData({grid.index(0)}));
    ASSERT_TRUE(noFile);
    EXPECT_TRUE(noFile->urls().isEmpty());
    EXPECT_FALSE(grid.mimeData({QModelIndex()}));
}

} // namespace
