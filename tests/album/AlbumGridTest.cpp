/*
 * Checks the album grid from its arithmetic up to the widget. Tile placement, tile look, rubber
 * band and easing curve are tested as plain values and small images, without a window. The model
 * tests fill a store through the fixture and reload a model from it. The view tests put such a
 * model into an exposed grid three columns wide, send it mouse events and a resize, and read back
 * highlight states, drawn pixels, the selection and the places of tiles in mid-glide.
 */
#include "album/AlbumGridLayout.h"
#include "album/AlbumGridModel.h"
#include "album/AlbumGridView.h"
#include "album/AlbumRubberBand.h"
#include "album/AlbumTileLook.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QVariantAnimation>

#include "AlbumFixture.h"

namespace {

using Position = AlbumGridLayout::Position;

TEST(AlbumGridLayoutTest, PlacesHeadersTilesAndFootersByArithmetic)
{
    AlbumGridLayout layout;
    layout.setSections({5, 0, 2}, true);
    const int pitch = AlbumGridLayout::TileSize.width() + AlbumGridLayout::Spacing;
    // Exactly three columns: each pitch includes a gap, and the last column needs none after it,
    // so one gap is taken off again.
    layout.setWidth(2 * AlbumGridLayout::Margin + 3 * pitch - AlbumGridLayout::Spacing);
    ASSERT_EQ(layout.columns(), 3);

    EXPECT_EQ(layout.headerRect(0).height(), 39);
    EXPECT_EQ(layout.footerRect(0).height(), 28);
    const QRect first = layout.tileRect({0, 0});
    EXPECT_EQ(first.top(), 39 + AlbumGridLayout::Margin);
    // With three columns item 3 is the first of the second row, so it shares its left edge with
    // item 0.
    EXPECT_EQ(layout.tileRect({0, 3}).left(), first.left());
    EXPECT_GT(layout.tileRect({0, 3}).top(), first.bottom());
    EXPECT_GT(layout.footerRect(0).top(), layout.tileRect({0, 4}).bottom());
    // The empty section is a header and a footer.
    EXPECT_EQ(layout.headerRect(1).top(), layout.footerRect(0).bottom() + 1);
    EXPECT_TRUE(layout.tileRect({1, 0}).isNull());
    // QRect::bottom() is the last row inside the rectangle, so the height is one more.
    EXPECT_EQ(layout.contentHeight(), layout.footerRect(2).bottom() + 1);

    // Every tile is found at its own centre, and nothing between tiles.
    for (const Position p : {Position{0, 0}, Position{0, 4}, Position{2, 1}})
        EXPECT_EQ(layout.tileAt(layout.tileRect(p).center()), p);
    EXPECT_FALSE(layout.tileAt(layout.headerRect(1).center()));
    // Three pixels right of the first tile is still in the gap before the second.
    EXPECT_FALSE(layout.tileAt(layout.tileRect({0, 0}).topRight() + QPoint(3, 0)));
    EXPECT_FALSE(layout.tileAt(layout.tileRect({0, 2}).center() + QPoint(0, pitch * 10)));

    EXPECT_EQ(layout.sectionsBetween(0, layout.contentHeight()), std::make_pair(0, 2));
    const QRect second = layout.tileRect({0, 3});
    // Both ends are inclusive: the second row of five tiles in three columns holds items 3 and 4.
    EXPECT_EQ(layout.itemsBetween(0, second.top(), second.bottom()), std::make_pair(3, 4));
    // An empty range is told by a first index above the last, so a loop from first to last runs
    // zero times.
    EXPECT_GT(layout.itemsBetween(1, 0, layout.contentHeight()).first,
              layout.itemsBetween(1, 0, layout.contentHeight()).second);
}

TEST(AlbumGridLayoutTest, UngroupedHasNoHeadersAndAtLeastOneColumn)
{
    AlbumGridLayout layout;
    layout.setSections({3}, false);
    // Narrower than a single tile, which must still leave one column rather than none.
    layout.setWidth(10);
    EXPECT_EQ(layout.columns(), 1);
    EXPECT_TRUE(layout.headerRect(0).isNull());
    EXPECT_TRUE(layout.footerRect(0).isNull());
    EXPECT_EQ(layout.tileRect({0, 0}).top(), AlbumGridLayout::Margin);
    // In a single column the third tile is back at the left margin, two rows down.
    EXPECT_EQ(layout.tileRect({0, 2}).left(), AlbumGridLayout::Margin);
}

TEST(AlbumGridLayoutTest, FindsTheVisibleBandAmongManyTilesWithoutWalkingThem)
{
    AlbumGridLayout layout;
    // 500 sections of 200 tiles make 100,000 tiles.
    QList<int> counts(500, 200);
    layout.setSections(counts, true);
    layout.setWidth(1000);
    const QRect tile = layout.tileRect({321, 77});
    // The band asked for is exactly as high as one row of tiles, so it touches a single section.
    const auto [first, last] = layout.sectionsBetween(tile.top(), tile.bottom());
    EXPECT_EQ(first, 321);
    EXPECT_EQ(last, 321);
    const auto [from, to] = layout.itemsBetween(321, tile.top(), tile.bottom());
    EXPECT_LE(from, 77);
    EXPECT_GE(to, 77);
    // Just the one full row around item 77 is returned; with five columns, say, that would be
    // items 75 to 79.
    EXPECT_EQ(to - from + 1, layout.columns());
}

TEST(AlbumTileLookTest, BorderColoursFollowHighlightAndSelection)
{
    AlbumTileLook carrier;
    EXPECT_FALSE(carrier.borderColor());
    // The setters return whether anything changed, so setting the same value again gives false.
    EXPECT_TRUE(carrier.setSelected(true));
    EXPECT_FALSE(carrier.setSelected(true));
    EXPECT_EQ(*carrier.borderColor(), QColor::fromRgbF(1.0f, 0.5f, 0.0f, 0.7f));
    EXPECT_TRUE(carrier.setHighlightState(AlbumTileLook::ForSelection));
    EXPECT_FALSE(carrier.setHighlightState(AlbumTileLook::ForSelection));
    // A highlight takes precedence over the selection: the tile is still selected, yet its border
    // is no longer orange.
    EXPECT_EQ(*carrier.borderColor(), QColor::fromRgbF(0.0f, 0.5f, 1.0f, 0.7f));
    carrier.setHighlightState(AlbumTileLook::AsDropTarget);
    EXPECT_EQ(*carrier.borderColor(), QColor(Qt::red));
    carrier.setHighlightState(AlbumTileLook::ForDeselection);
    // A selected tile about to be deselected already loses its border.
    EXPECT_FALSE(carrier.borderColor());
    carrier.setHighlightState(7);
    // With this state the border goes by the selection alone: it is there while the tile is
    // selected and gone below once it is not.
    EXPECT_TRUE(carrier.borderColor());
    carrier.setSelected(false);
    EXPECT_FALSE(carrier.borderColor());
}

TEST(AlbumTileLookTest, HitsOnlyInsideTheRoundedShape)
{
    const QRectF bounds(0, 0, 172, 172);
    EXPECT_TRUE(AlbumTileLook::hits(bounds, {86, 86}));
    EXPECT_TRUE(AlbumTileLook::hits(bounds, {5, 86}));
    EXPECT_FALSE(AlbumTileLook::hits(bounds, {2, 86}));   // the 4-point margin
    EXPECT_FALSE(AlbumTileLook::hits(bounds, {86, 170})); // the margin below
    // Past the margin by one point on both axes, but cut off by the corner, while (12, 12) is
    // within. For circular corners the two points allow a radius between about 3.4 and 27.3.
    EXPECT_FALSE(AlbumTileLook::hits(bounds, {5, 5}));    // the rounded corner
    EXPECT_TRUE(AlbumTileLook::hits(bounds, {12, 12}));
    EXPECT_FALSE(AlbumTileLook::hits(bounds, {200, 86}));
}

TEST(AlbumTileLookTest, SelectedBorderIsFivePointsWideInsideTheCarrier)
{
    QImage image(172, 172, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    AlbumTileLook carrier;
    carrier.setSelected(true);
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&image);
        carrier.paint(painter, QRectF(0, 0, 172, 172));
    }
    const auto isOrange = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        // The selection colour at 0.7 opacity over white comes to about (255, 166, 77): green is
        // 0.5 × 0.7 + 0.3 = 0.65 of 255, blue 0.3 of 255. The limits leave room for rounding and
        // smoothed edges.
        return c.red() > 240 && c.green() > 135 && c.green() < 200 && c.blue() < 110;
    };
    // The border runs from 1.5 to 6.5 points in from the edge along the sides.
    EXPECT_FALSE(isOrange(0, 86));
    EXPECT_TRUE(isOrange(2, 86));
    EXPECT_TRUE(isOrange(5, 86));
    EXPECT_FALSE(isOrange(8, 86));
    // Along the bottom the border covers 165.5 to 170.5, so row 169 is in it and row 171 is
    // outside.
    EXPECT_TRUE(isOrange(86, 169));
    EXPECT_FALSE(isOrange(86, 171));
    // Rounded: the very corner stays clear.
    EXPECT_FALSE(isOrange(2, 2));

    QImage plain(172, 172, QImage::Format_ARGB32_Premultiplied);
    plain.fill(Qt::white);
    {
        QPainter painter(&plain);
        AlbumTileLook().paint(painter, QRectF(0, 0, 172, 172));
    }
    // The pixel lies within the band where a selected tile has its border.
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
    // The box has no room and its section comes first with document c; the den follows with a and
    // b. The rows are therefore c, a, b.
    EXPECT_EQ(grid.sectionCounts(), QList<int>({1, 2}));
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.sectionItem(0), std::make_pair(0, 0));
    EXPECT_EQ(grid.sectionItem(2), std::make_pair(1, 1));
    // The inverse of sectionItem(): one row of the first section plus item 1 gives row 2.
    EXPECT_EQ(grid.row(1, 1), 2);
    EXPECT_EQ(grid.index(1).data().toString(), "a");
    EXPECT_EQ(grid.index(1).data(AlbumGridModel::ItemNameRole).toString(), "Lamp");

    // mimeData() leaves its result to the caller, hence the owning pointer.
    const std::unique_ptr<QMimeData> three(
        grid.mimeData({grid.index(2), grid.index(1), grid.index(0)}));
    ASSERT_TRUE(three);
    // Of the three indexes only the file of row 2, the one passed first, is dragged.
    EXPECT_EQ(three->urls(), QList<QUrl>({QUrl::fromLocalFile("/docs/b.jpg")}));
    const std::unique_ptr<QMimeData> noFile(grid.mimeData({grid.index(0)}));
    // A document without a path still gives mime data, only without URLs; an invalid index, below,
    // gives null.
    ASSERT_TRUE(noFile);
    EXPECT_TRUE(noFile->urls().isEmpty());
    EXPECT_FALSE(grid.mimeData({QModelIndex()}));
}

TEST(AlbumRubberBandTest, ShowsWhatReleasingWouldDoToEachTile)
{
    using Mode = AlbumRubberBand::Mode;
    const QRect inside(10, 10, 50, 50);
    const QRect outside(500, 500, 50, 50);
    // One modifier with the highlights expected of four tiles, inside or outside the band and
    // selected or plain before, and the selection command that has to bring about what they
    // announce.
    struct Case
    {
        Qt::KeyboardModifiers modifiers;
        Mode mode;
        qint64 inSelected, inPlain, outSelected, outPlain;
        QItemSelectionModel::SelectionFlags command;
    };
    // A highlight marks a change only. When replacing, a selected tile inside the band stays
    // selected and so shows none, while a selected one outside is about to be dropped.
    const Case cases[] = {
        {{},
         Mode::Replace,
         AlbumTileLook::None,
         AlbumTileLook::ForSelection,
         AlbumTileLook::ForDeselection,
         AlbumTileLook::None,
         QItemSelectionModel::ClearAndSelect},
        {Qt::ShiftModifier, Mode::Extend, AlbumTileLook::None, AlbumTileLook::ForSelection,
         AlbumTileLook::None, AlbumTileLook::None, QItemSelectionModel::Select},
        {Qt::ControlModifier, Mode::Toggle, AlbumTileLook::ForDeselection,
         AlbumTileLook::ForSelection, AlbumTileLook::None, AlbumTileLook::None,
         QItemSelectionModel::Toggle},
    };
    for (const Case &c : cases) {
        AlbumRubberBand band;
        // Before begin() there is no band and so no highlight.
        EXPECT_EQ(band.highlightFor(inside, true), AlbumTileLook::None);
        band.begin(QPoint(0, 0), c.modifiers);
        // A click that has not moved takes in nothing.
        EXPECT_TRUE(band.rect().isNull());
        EXPECT_EQ(band.highlightFor(inside, false), AlbumTileLook::None);
        // The band now covers the tile at 10 to 59 and misses the one at 500.
        band.moveTo(QPoint(100, 100));
        EXPECT_EQ(band.mode(), c.mode);
        EXPECT_EQ(band.highlightFor(inside, true), c.inSelected) << int(c.mode);
        EXPECT_EQ(band.highlightFor(inside, false), c.inPlain) << int(c.mode);
        EXPECT_EQ(band.highlightFor(outside, true), c.outSelected) << int(c.mode);
        EXPECT_EQ(band.highlightFor(outside, false), c.outPlain) << int(c.mode);
        EXPECT_EQ(band.command(), c.command);
        band.end();
        EXPECT_EQ(band.highlightFor(inside, false), AlbumTileLook::None);
    }
    AlbumRubberBand backwards;
    backwards.begin(QPoint(100, 100), {});
    backwards.moveTo(QPoint(20, 40));
    // Dragging up and to the left gives the same upright rectangle as dragging the other way, with
    // both corner points included.
    EXPECT_EQ(backwards.rect(), QRect(QPoint(20, 40), QPoint(100, 100)));
}

TEST(AlbumTileLookTest, OnlyTheFrameOriginGlidesEasingInAndOut)
{
    const QEasingCurve *glide = AlbumTileLook::defaultAnimationForKey("frameOrigin");
    ASSERT_TRUE(glide);
    // The same curve object is returned each time, so it is shared and not the caller's to delete.
    EXPECT_EQ(glide, AlbumTileLook::defaultAnimationForKey("frameOrigin"));
    EXPECT_FALSE(AlbumTileLook::defaultAnimationForKey("frameSize"));
    EXPECT_NEAR(glide->valueForProgress(0.5), 0.5, 0.01);
    // Slow at both ends.
    EXPECT_LT(glide->valueForProgress(0.1), 0.05);
    EXPECT_GT(glide->valueForProgress(0.9), 0.95);
}

class AlbumGridViewTest : public AlbumFixture
{
protected:
    void SetUp() override
    {
        AlbumFixture::SetUp();
        const auto lamp = addItem("Lamp");
        for (int i = 0; i < 6; ++i)
            addDocument(QStringLiteral("doc %1").arg(i), lamp);
        m_model.reload();
        m_grid.setGridModel(&m_model);
        m_grid.resize(600, 500);
        m_grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_grid));
        // Three columns: tiles 0 to 2 in the first row, 3 to 5 in the second.
        ASSERT_EQ(m_grid.gridLayout().columns(), 3);
        // Ends any glide begun by the first layout, so that each test starts with its tiles at
        // rest.
        m_grid.glideAnimation()->stop();
    }
    QModelIndex tile(int row) const { return m_model.index(row); }
    qint64 shown(int row) const { return m_grid.shownHighlightState(tile(row)); }
    // The colour of a tile's border at the middle of its left side, as drawn.
    QColor borderPixel(int row)
    {
        const QRect rect = m_grid.visualRect(tile(row));
        // Three pixels in from the left falls within the border. The point is used directly as an
        // image pixel, which fits a device pixel ratio of 1.
        return m_grid.viewport()->grab().toImage().pixelColor(rect.left() + 3, rect.top() + 130);
    }
    // The highlight blue at 0.7 opacity over white has red at about 77 and blue at 255.
    static bool isBlue(const QColor &c) { return c.blue() > 200 && c.red() < 100; }
    static bool isOrange(const QColor &c)
    {
        return c.red() > 240 && c.green() > 120 && c.green() < 200 && c.blue() < 110;
    }
    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (const QModelIndex &index : m_grid.selectionModel()->selectedIndexes())
            rows.append(index.row());
        // The selection model promises no order for its indexes, so they are sorted to compare
        // with a fixed list.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // Declared before the view so that it is destroyed after it.
    AlbumGridModel m_model;
    AlbumGridView m_grid;
};

TEST_F(AlbumGridViewTest, ARubberBandHighlightsTilesUntilReleasedThenSelectsThem)
{
    // Selected beforehand and out of the band's reach, to show what a plain band does to the rest
    // of the selection.
    m_grid.selectionModel()->select(tile(5), QItemSelectionModel::Select);
    QWidget *viewport = m_grid.viewport();
    // From the margin, which is background, across the first two tiles of the first row.
    const QPoint start(4, 4);
    // The press has to land on background for a band to begin.
    ASSERT_FALSE(m_grid.indexAt(start).isValid());
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    QTest::mouseMove(viewport, QPoint(300, 100));
    ASSERT_TRUE(m_grid.rubberBand().isActive());
    EXPECT_EQ(shown(0), AlbumTileLook::ForSelection);
    EXPECT_EQ(shown(1), AlbumTileLook::ForSelection);
    EXPECT_EQ(shown(2), AlbumTileLook::None);
    EXPECT_EQ(shown(5), AlbumTileLook::ForDeselection);
    // Nothing is selected or deselected yet; the borders tell what will be.
    EXPECT_EQ(selectedRows(), QList<int>({5}));
    EXPECT_TRUE(isBlue(borderPixel(0))) << borderPixel(0).name().toStdString();
    EXPECT_FALSE(isOrange(borderPixel(5)));
    EXPECT_FALSE(isBlue(borderPixel(2)));

    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(300, 100));
    EXPECT_FALSE(m_grid.rubberBand().isActive());
    EXPECT_TRUE(m_grid.rubberBand().rect().isNull());
    // Without a modifier the band replaces the selection, so tile 5 is dropped.
    EXPECT_EQ(selectedRows(), QList<int>({0, 1}));
    EXPECT_EQ(shown(0), AlbumTileLook::None);
    EXPECT_TRUE(isOrange(borderPixel(0))) << borderPixel(0).name().toStdString();
    EXPECT_FALSE(isOrange(borderPixel(5)));

    // Ctrl toggles what the band takes in; a band into the second row reaches tiles 3 and 4.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::ControlModifier, start);
    QTest::mouseMove(viewport, QPoint(300, 300));
    EXPECT_EQ(shown(0), AlbumTileLook::ForDeselection);
    EXPECT_EQ(shown(3), AlbumTileLook::ForSelection);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::ControlModifier, QPoint(300, 300));
    // The band took in tiles 0, 1, 3 and 4: the first two were selected and go out, the other two
    // come in.
    EXPECT_EQ(selectedRows(), QList<int>({3, 4}));

    // A click on the background alone clears the selection.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, start);
    EXPECT_TRUE(selectedRows().isEmpty());
}

TEST_F(AlbumGridViewTest, TilesGlideToTheirNewPlacesWhenTheColumnsChange)
{
    const QRect before = m_grid.visualRect(tile(2));
    QVariantAnimation *glide = m_grid.glideAnimation();
    // Two columns move tile 2 from the end of the first row to the start of the second, so both
    // its coordinates change.
    m_grid.resize(450, 500);
    ASSERT_EQ(m_grid.gridLayout().columns(), 2);
    ASSERT_EQ(glide->state(), QAbstractAnimation::Running);
    EXPECT_EQ(glide->duration(), AlbumTileLook::GlideMilliseconds);
    // Paused so that the running clock cannot move the tiles between the times set by hand below.
    glide->pause();
    const QRect after = m_grid.visualRect(tile(2));
    ASSERT_NE(after.topLeft(), before.topLeft());
    glide->setCurrentTime(0);
    // At time 0 the tile is still drawn at its old place, although visualRect() already gives the
    // new one.
    EXPECT_EQ(m_grid.shownTileRect(tile(2)).topLeft(), before.topLeft());
    // Half way in time is half way in place: the curve is symmetric.
    glide->setCurrentTime(AlbumTileLook::GlideMilliseconds / 2);
    const QPoint middle = m_grid.shownTileRect(tile(2)).topLeft();
    // The allowance of 2 covers the whole-number halving of the times and places.
    EXPECT_NEAR(middle.x(), (before.left() + after.left()) / 2, 2);
    EXPECT_NEAR(middle.y(), (before.top() + after.top()) / 2, 2);
    // Only the position is animated; the size is the final one from the start.
    EXPECT_EQ(m_grid.shownTileRect(tile(2)).size(), after.size());
    // Hits go by the new places at once.
    EXPECT_EQ(m_grid.indexAt(after.center()), tile(2));
    // The first tile does not move.
    EXPECT_EQ(m_grid.shownTileRect(tile(0)), m_grid.visualRect(tile(0)));

    glide->resume();
    QTRY_VERIFY(glide->state() == QAbstractAnimation::Stopped);
    EXPECT_EQ(m_grid.shownTileRect(tile(2)), after);

    // A rebuild of the entries does not glide.
    m_model.reload();
    // The tiles keep their number and places here, and the reload must not start the animation
    // either.
    EXPECT_EQ(glide->state(), QAbstractAnimation::Stopped);
}

} // namespace

TEST_F(AlbumGridModelTest, ALargeAlbumIsMadeInStepsWhileTheShownOneStays)
{
    const auto lamp = addItem("Lamp");
    addDocument("first", lamp);
    AlbumGridModel grid;
    grid.reload();
    // A small album is complete as soon as reload() returns, with no wait for the signal.
    ASSERT_EQ(grid.rowCount(), 1);
    for (int i = 0; i < 20000; ++i)
        addDocument(QStringLiteral("photo %1").arg(i), lamp);
    // Set up before the reload so that the signal cannot be missed.
    QSignalSpy loaded(&grid, &AlbumGridModel::loaded);
    grid.reload();
    EXPECT_TRUE(grid.isLoading());
    // Until the new entries are complete the view goes on showing the one row from before.
    EXPECT_EQ(grid.rowCount(), 1);
    // Waiting runs the event loop, which lets the remaining steps take their turn.
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_FALSE(grid.isLoading());
    // The 20,000 photos and the first document.
    EXPECT_EQ(grid.rowCount(), 20001);
}
