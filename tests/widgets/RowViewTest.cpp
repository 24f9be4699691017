/*
 * Checks how table rows are painted: hover band, selection frame and fill, and separator. The
 * fixture shows a plain white table, a delegate built for one row view member paints it, and
 * pixels of the grabbed viewport are compared with colours blended by hand. The later tests leave
 * the table out and query the row view itself or let it draw into an image. Two pieces of state
 * outlive a test: the appearance of the shared colour catalogue, which is set back afterwards, and
 * the separator slots, which keep their first colour.
 */
#include "widgets/RowView.h"
#include "widgets/ColorCatalog.h"
#include "widgets/RowDelegate.h"
#include "widgets/TableView.h"

#include "ListTestSupport.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPainter>
#include <QTest>

#include <memory>

using listtest::blend;
using listtest::near;
using Member = RowView::Member;

namespace {

const QColor kWhite(255, 255, 255);
const QColor kOrange = QColor::fromRgbF(1.0, 0.67, 0.0);
// The hover orange at 20 %; over white it comes to about (255, 238, 204).
const QColor kHoverBand = QColor::fromRgbF(1.0, 0.67, 0.0, 0.2);
const QColor kSelectionFill = QColor::fromRgbF(0.82, 0.82, 0.82, 0.3);

// A shown table of five empty rows of 24 pixels on a white background, 400 pixels wide.
class RowPaintingFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Pinned before the table exists, so that the catalogue's colours don't depend on the
        // desktop's setting.
        ColorCatalog::shared().setAppearance(ColorCatalog::Appearance::Light);
        table = std::make_unique<TableView>();
        // Without frame, header and scroll bars the viewport fills the widget: x runs from 0 to
        // 399 and row n starts at y = n * 24, which the tests' pixel positions rely on.
        table->setFrameShape(QFrame::NoFrame);
        table->horizontalHeader()->hide();
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QPalette palette = table->palette();
        palette.setColor(QPalette::Base, kWhite);
        // Alternate rows get the same white, so one expected colour serves odd and even rows.
        palette.setColor(QPalette::AlternateBase, kWhite);
        table->setPalette(palette);
        model = std::make_unique<listtest::TextModel>(5);
        table->setModel(model.get());
        table->setSelectionMode(QAbstractItemView::ExtendedSelection);
        table->resize(400, 200);
        table->show();
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(table.get()));
    }

    void TearDown() override
    {
        // The view owns neither its model nor its delegate. Members are destroyed in reverse
        // order, so without this both would go before the table that still points to them.
        table.reset();
        ColorCatalog::shared().setAppearance(ColorCatalog::Appearance::System);
    }

    // Picks the look of the rows; call it before render(). The fixture keeps the delegate alive,
    // since setItemDelegate() takes no ownership.
    void useMember(Member member)
    {
        delegate = std::make_unique<RowDelegate>(member);
        table->setItemDelegate(delegate.get());
    }

    QImage render() const { return table->viewport()->grab().toImage(); }

    // A pixel in the middle band of `row`, away from the frame and the separator.
    static int middleY(int row) { return row * 24 + 12; }

    std::unique_ptr<TableView> table;
    std::unique_ptr<listtest::TextModel> model;
    std::unique_ptr<RowDelegate> delegate;
};

} // namespace

TEST_F(RowPaintingFixture, HoverBandFadesInFromTheLeftAndIsFullInTheMiddle)
{
    useMember(Member::TableRowView);
    table->setHoveredRow(1);
    const QImage image = render();
    const QColor full = blend(kHoverBand, kWhite);

    EXPECT_PRED2(near, image.pixelColor(0, middleY(1)), kWhite);
    // Halfway through the fade-in (35 % of the width) the band has half its strength.
    const QColor half = blend(QColor::fromRgbF(1.0, 0.67, 0.0, 0.1), kWhite);
    EXPECT_PRED2(near, image.pixelColor(70, middleY(1)), half);
    // 200 lies on the plateau between 35 % and 65 % of the width, 140 to 260 pixels; 399 is where
    // the fade-out ends.
    EXPECT_PRED2(near, image.pixelColor(200, middleY(1)), full);
    EXPECT_PRED2(near, image.pixelColor(399, middleY(1)), kWhite);
    // Rows the pointer is not over stay plain.
    EXPECT_PRED2(near, image.pixelColor(200, middleY(0)), kWhite);
    EXPECT_PRED2(near, image.pixelColor(200, middleY(2)), kWhite);
}

TEST_F(RowPaintingFixture, SelectionFrameHasAnOrangeStrokeAndATranslucentFill)
{
    useMember(Member::TableRowView);
    table->selectRow(2);
    const QImage image = render();
    const int top = 2 * 24;

    // The stroke covers the row's outermost pixels: its first pixel row, y = 48, and the first and
    // last columns.
    EXPECT_PRED2(near, image.pixelColor(200, top), kOrange);
    EXPECT_PRED2(near, image.pixelColor(0, middleY(2)), kOrange);
    EXPECT_PRED2(near, image.pixelColor(399, middleY(2)), kOrange);
    // Away from the edges only the translucent fill shows, laid straight on white because the row
    // isn't hovered.
    EXPECT_PRED2(near, image.pixelColor(200, middleY(2)), blend(kSelectionFill, kWhite));
    EXPECT_PRED2(near, image.pixelColor(200, middleY(1)), kWhite);
}

TEST_F(RowPaintingFixture, HoveredSelectedRowShowsTheBandUnderTheFillAndTheFrameOnTop)
{
    useMember(Member::TableRowView);
    table->selectRow(1);
    table->setHoveredRow(1);
    const QImage image = render();

    const QColor band = blend(kHoverBand, kWhite);
    // The nesting gives the paint order: band on white first, then the fill on the result.
    // Swapping the two layers would give another colour.
    EXPECT_PRED2(near, image.pixelColor(200, middleY(1)), blend(kSelectionFill, band));
    EXPECT_PRED2(near, image.pixelColor(200, 24), kOrange);
}

TEST_F(RowPaintingFixture, NoSelectionHighlightStyleHidesTheFrameButKeepsBandAndSeparator)
{
    useMember(Member::TableRowView);
    table->setSelectionHighlightStyle(TableView::SelectionHighlightStyle::None);
    table->selectRow(1);
    table->setHoveredRow(1);
    const QImage image = render();

    // The pixel that is orange under the default style now shows the bare band, and the row's
    // middle has no fill.
    EXPECT_PRED2(near, image.pixelColor(200, 24), blend(kHoverBand, kWhite));
    EXPECT_PRED2(near, image.pixelColor(200, middleY(1)), blend(kHoverBand, kWhite));
    // The last pixel row of row 1, y = 47. The separator is opaque in the middle, so the band
    // below doesn't tint it.
    EXPECT_PRED2(near, image.pixelColor(200, 2 * 24 - 1), QColor::fromRgbF(0.8, 0.8, 0.8));
}

TEST_F(RowPaintingFixture, SeparatorFadesAtBothEndsOnTheLastPixelRowOfEachRow)
{
    useMember(Member::TableRowView);
    const QImage image = render();
    const QColor grey = QColor::fromRgbF(0.8, 0.8, 0.8);
    for (int row = 0; row < 5; ++row) {
        // Gives 23, 47, 71, 95 and 119. The white pixel row just above each shows that the line is
        // one pixel thick.
        const int y = row * 24 + 23;
        EXPECT_PRED2(near, image.pixelColor(200, y), grey) << "row " << row;
        EXPECT_PRED2(near, image.pixelColor(0, y), kWhite) << "row " << row;
        EXPECT_PRED2(near, image.pixelColor(200, y - 1), kWhite) << "row " << row;
    }
}

TEST_F(RowPaintingFixture, ConfigurableRowsUseTheCatalogueColours)
{
    useMember(Member::GenericTableRowView);
    // Hover and selection sit on different rows, so band and fill can be checked without mixing.
    table->setHoveredRow(0);
    table->selectRow(3);
    const QImage image = render();
    const ColorCatalog &catalog = ColorCatalog::shared();
    const QColor band = blend(catalog.color(QStringLiteral("RowTracking")), kWhite);

    // Its locations (0, 1, 0, 1) make the band even across the whole row.
    EXPECT_PRED2(near, image.pixelColor(2, middleY(0)), band);
    EXPECT_PRED2(near, image.pixelColor(200, middleY(0)), band);
    EXPECT_PRED2(near, image.pixelColor(397, middleY(0)), band);
    // A 2-pixel stroke, of which the inner pixel shows, over the catalogue's fill.
    EXPECT_PRED2(near, image.pixelColor(200, 3 * 24),
                 catalog.color(QStringLiteral("RowSelectedStroke")));
    EXPECT_PRED2(near, image.pixelColor(200, middleY(3)),
                 blend(catalog.color(QStringLiteral("RowSelectedBg")), kWhite));
}

TEST_F(RowPaintingFixture, WithoutARowViewTheStyleDrawsThePlatformRows)
{
    useMember(Member::TableRowView);
    // The delegate stays installed and only loses its row view, so what is drawn next is its
    // fallback.
    delegate->clearRowView();
    table->selectRow(1);
    const QImage image = render();
    // The style's highlight, not the orange frame.
    EXPECT_FALSE(listtest::nearWithin(image.pixelColor(200, 24), kOrange, 10));
    // The platform's highlight colour isn't known here, so the checks only rule out orange and
    // plain white, by a wide margin.
    EXPECT_FALSE(listtest::nearWithin(image.pixelColor(200, middleY(1)), kWhite, 10));
}

TEST_F(RowPaintingFixture, PointerMovesSetTheHoveredRowAndRepaintOnlyOnChange)
{
    useMember(Member::TableRowView);
    QTest::mouseMove(table->viewport(), QPoint(200, middleY(3)));
    EXPECT_EQ(table->hoveredRow(), 3);

    struct PaintCounter : QObject
    {
        int paints = 0;
        // Returns false so that the viewport still gets the event and paints as usual.
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    table->viewport()->installEventFilter(&counter);
    // Delivers the repaint still pending from the pointer move; otherwise it would be counted
    // against the next call, which sets the same row again and must cause none.
    QCoreApplication::processEvents();
    counter.paints = 0;
    table->setHoveredRow(3);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    table->setHoveredRow(4);
    QCoreApplication::processEvents();
    // More than zero rather than an exact count, since Qt may merge or split the updates for the
    // old and the new row.
    EXPECT_GT(counter.paints, 0);

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(table->viewport(), &leave);
    // -1 stands for no hovered row.
    EXPECT_EQ(table->hoveredRow(), -1);
    table->viewport()->removeEventFilter(&counter);
}

// --- The gradients and their slots, drawn without a table ---

TEST(RowViewGradient, FadingStopsFollowTheLocationsInTheOrderGiven)
{
    const QColor c = QColor::fromRgbF(1.0, 0.5, 0.0, 0.8);
    // Gives the alpha a painter would show at a position. For stops 0 at 0.0 and 0.8 at 0.35,
    // position 0.175 is halfway, so the result is 0.4. Past the last stop that stop's alpha holds.
    const auto alphaAt = [](const QGradientStops &stops, qreal at) -> qreal {
        // Linear interpolation between the stops around `at`.
        for (qsizetype i = 1; i < stops.size(); ++i) {
            if (at <= stops[i].first) {
                const qreal span = stops[i].first - stops[i - 1].first;
                const qreal t = span > 0 ? (at - stops[i - 1].first) / span : 1.0;
                return stops[i - 1].second.alphaF() * (1 - t) + stops[i].second.alphaF() * t;
            }
        }
        return stops.last().second.alphaF();
    };
    struct Case
    {
        RowView::Locations locations;
        qreal at;
        qreal alpha;
    };
    // The outer two locations are transparent and the inner two have the colour's full alpha of
    // 0.8. With (0, 1, 0, 1) the inner pair is out of order and the band is full almost to the
    // edges; with both at 0.5 it rises to a single peak.
    const Case cases[] = {
        {{0.0, 0.35, 0.65, 1.0}, 0.0, 0.0}, {{0.0, 0.35, 0.65, 1.0}, 0.175, 0.4},
        {{0.0, 0.35, 0.65, 1.0}, 0.5, 0.8}, {{0.0, 0.35, 0.65, 1.0}, 1.0, 0.0},
        {{0.0, 1.0, 0.0, 1.0}, 0.01, 0.8},  {{0.0, 1.0, 0.0, 1.0}, 0.5, 0.8},
        {{0.0, 1.0, 0.0, 1.0}, 0.99, 0.8},  {{0.0, 0.5, 0.5, 1.0}, 0.25, 0.4},
        {{0.0, 0.5, 0.5, 1.0}, 0.5, 0.8},   {{0.0, 0.5, 0.5, 1.0}, 0.75, 0.4},
    };
    for (const Case &test : cases) {
        const QGradientStops stops = RowView::fadingGradientStops(c, test.locations);
        // Equal or descending locations must still come out as strictly rising stops. This is
        // asserted first because the interpolation relies on sorted positions.
        for (qsizetype i = 1; i < stops.size(); ++i)
            ASSERT_LT(stops[i - 1].first, stops[i].first);
        EXPECT_NEAR(alphaAt(stops, test.at), test.alpha, 0.01)
            << "locations " << test.locations[1] << "," << test.locations[2] << " at " << test.at;
    }
}

namespace {

// The colour in the middle of the separator a row view draws across a 200-pixel row.
QColor separatorMiddle(const RowView &view)
{
    // The row is 10 pixels high, so its separator lies on pixel row 9; x = 100 is clear of the
    // faded ends.
    QImage image(200, 10, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRectF row(0, 0, 200, 10);
    view.drawSeparatorInRect(&painter, row, row);
    painter.end();
    return image.pixelColor(100, 9);
}

} // namespace

TEST(RowViewGradient, MembersKeepTheirOwnSeparatorColours)
{
    const QColor tableRow = separatorMiddle(RowView(Member::TableRowView));
    EXPECT_PRED2(near, tableRow, QColor::fromRgbF(0.8, 0.8, 0.8));
    for (const Member shared :
         {Member::ItemRowView, Member::ValueLogRowView, Member::ExchangeRateRowView}) {
        // These members share the table row's colour, so the pixels must match exactly, without
        // tolerance.
        EXPECT_EQ(separatorMiddle(RowView(shared)), tableRow);
    }
    EXPECT_PRED2(near, separatorMiddle(RowView(Member::LoanRowView)),
                 QColor::fromRgbF(0.9, 0.9, 0.9));
    EXPECT_PRED2(near, separatorMiddle(RowView(Member::JournalRowView)),
                 QColor::fromRgbF(0.9, 0.9, 0.9));
    // Half-transparent 0.8 grey on white comes to 0.5 * 0.8 + 0.5 = 0.9, the same pixel as the two
    // opaque greys above.
    EXPECT_PRED2(near, separatorMiddle(RowView(Member::DateRowView)),
                 blend(QColor::fromRgbF(0.8, 0.8, 0.8, 0.5), kWhite));
    // At 7 % the blue is barely there: about (244, 251, 255) on white.
    EXPECT_PRED2(near, separatorMiddle(RowView(Member::CompareDateRowView)),
                 blend(QColor::fromRgbF(0.36, 0.79, 0.99, 0.07), kWhite));
}

TEST(RowViewGradient, ConfigurableSeparatorKeepsTheColourOfTheFirstOneDrawn)
{
    // Drawing fills the member's slot, which all views of that member share. The test compares
    // with whatever this first draw yields, so it also holds when the slot was filled earlier in
    // the run.
    RowView first(Member::RecordSelectionRowView);
    const QColor drawn = separatorMiddle(first);
    EXPECT_TRUE(RowView::isSlotFilled(RowView::SeparatorSlot::RecordSelectionRowView));

    RowView red(Member::RecordSelectionRowView);
    red.setSeparatorColor(Qt::red);
    // The colour set on the second view has no effect on drawing, because the slot is already
    // filled.
    EXPECT_EQ(separatorMiddle(red), drawn);
    // The other configurable member has a slot of its own.
    RowView other(Member::GenericTableRowView);
    EXPECT_EQ(other.separatorSlot(), RowView::SeparatorSlot::GenericTableRowView);
}

TEST(RowViewGradient, ConfigurableDefaultsComeFromTheCatalogue)
{
    ColorCatalog::shared().setAppearance(ColorCatalog::Appearance::Light);
    const RowView view(Member::GenericTableRowView);
    const ColorCatalog &catalog = ColorCatalog::shared();
    EXPECT_EQ(view.rowTrackingBgColor(), catalog.color(QStringLiteral("RowTracking")));
    // The separator starts with the same catalogue entry as the tracking band.
    EXPECT_EQ(view.separatorColor(), catalog.color(QStringLiteral("RowTracking")));
    EXPECT_EQ(view.selectionStrokeColor(), catalog.color(QStringLiteral("RowSelectedStroke")));
    EXPECT_EQ(view.selectionFillColor(), catalog.color(QStringLiteral("RowSelectedBg")));
    EXPECT_FLOAT_EQ(view.selectionBorderAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(view.selectionBorderWidth(), 2.0f);
    EXPECT_FLOAT_EQ(view.selectionBorderRadius(), 1.0f);
    // Reached even when a check above fails, as EXPECT doesn't leave the test, so the shared
    // catalogue isn't left in light mode.
    ColorCatalog::shared().setAppearance(ColorCatalog::Appearance::System);
}
