// The plot layer on its own: mapping, fitting, hit tests, clicks and painting into an image.
#include "dashboard/plot/PiePlot.h"
#include "dashboard/plot/PlotWidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

// A fixed table of y values at x = 0, 1, 2, ...; NaN is a gap.
class TableSource : public PlotDataSource
{
public:
    QHash<QString, QList<double>> values;
    int numberOfRecordsForPlot(const QString &plot) const override
    {
        // An unknown plot gives an empty list and so no records, which lets a test name a plot
        // that is not there.
        return int(values.value(plot).size());
    }
    std::optional<double> numberForPlot(const QString &plot, PlotField field,
                                        int index) const override
    {
        if (field == PlotField::X)
            return index;
        // QList::value answers 0 for an index out of range, so a record that does not exist reads
        // as zero and not as a gap.
        const double y = values.value(plot).value(index);
        // A gap goes to the plot as "no number". The record keeps its index, so those after it
        // stay at their x.
        return std::isnan(y) ? std::nullopt : std::optional<double>(y);
    }
};

TEST(PlotSpaceTest, MapsDataToPixelsAndBack)
{
    PlotSpace space;
    space.setPlotArea(QRectF(10, 20, 100, 50));
    space.xRange = {0, 10};
    // A range is a start and a length, so this one runs from -5 to 5.
    space.yRange = {-5, 10};
    // Pixels grow downwards and data upwards: the lowest y belongs to the bottom edge, 20 + 50 =
    // 70.
    EXPECT_EQ(space.pixelForData(0, -5), QPointF(10, 70));
    EXPECT_EQ(space.pixelForData(10, 5), QPointF(110, 20));
    // The middle of the area: 50 of 100 pixels across gives 5, and 25 of 50 up gives -5 + 5 = 0.
    EXPECT_EQ(space.dataForPixel(QPointF(60, 45)), QPointF(5, 0));
    EXPECT_DOUBLE_EQ(space.pixelsPerXUnit(), 10);
}

TEST(PlotSpaceTest, ZeroLengthRangeCentresItsPoint)
{
    PlotSpace space;
    space.setPlotArea(QRectF(0, 0, 200, 100));
    // Data with a single record spans such a range. Dividing by its length would give infinity or
    // NaN, so the point is put in the middle of the area instead.
    space.xRange = {24255, 0};
    space.yRange = {7, 0};
    const QPointF at = space.pixelForData(24255, 7);
    EXPECT_EQ(at, QPointF(100, 50));
    // The way back must give a usable number as well, and the scale below is 0 rather than
    // infinite.
    EXPECT_TRUE(std::isfinite(space.dataForPixel(QPointF(3, 3)).x()));
    EXPECT_EQ(space.pixelsPerXUnit(), 0);
}

TEST(PlotRangeTest, ExpandsAboutItsMiddle)
{
    // The middle, 105, stays where it is: the length grows from 10 to 12, so the range runs from
    // 99 to 111. It takes in 110.5, which the old one did not, and still leaves out 111.5.
    const PlotRange range = PlotRange{100, 10}.expandedBy(1.2);
    EXPECT_DOUBLE_EQ(range.location, 99);
    EXPECT_DOUBLE_EQ(range.length, 12);
    EXPECT_TRUE(range.contains(110.5));
    EXPECT_FALSE(range.contains(111.5));
}

// Sets up a line with a gap and a row of bars in a widget of fixed size and ranges, so that
// pixel() can aim clicks at data positions. The widget is never shown; the tests send events to it
// and have it paint into images.
class PlotWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The gap is at index 2, between records with values, so a plot that dropped it would move
        // the last point.
        source.values["LINE"] = {1, 3, std::nan(""), 2};
        source.values["BARS"] = {2, -2, 1, 1};
        widget.setDataSource(&source);
        PlotStyle bars;
        bars.identifier = "BARS";
        bars.kind = PlotKind::Bar;
        bars.barFill = QBrush(Qt::green);
        widget.graph().addPlot(bars);
        PlotStyle line;
        line.identifier = "LINE";
        line.dataLine = QPen(Qt::red, 3);
        line.symbol = {QSizeF(9, 9), QPen(Qt::red), QBrush(Qt::white)};
        line.areaGradient = PlotAreaGradient{QColor(255, 0, 0, 64), QColor(255, 0, 0, 0)};
        widget.graph().addPlot(line);
        widget.resize(400, 300);
        widget.reloadData();
        // The x axis runs from -1 to 4 and the y axis from -4 to 4, which leaves room round the
        // data for clicks that meet nothing.
        widget.graph().space.xRange = {-1, 5};
        widget.graph().space.yRange = {-4, 8};
        // Called by hand because the hidden widget gets no paint or show event to lay it out.
        // pixel() relies on the plot area, so this comes after the resize.
        widget.graph().layout(QRectF(widget.rect()));
    }
    QPoint pixel(double x, double y) const
    {
        return widget.graph().space.pixelForData(x, y).toPoint();
    }

    // Declared before the widget, which holds a pointer to it: members are destroyed in reverse
    // order, so the source outlives its user.
    TableSource source;
    PlotWidget widget;
};

TEST_F(PlotWidgetTest, GapsStayGapsAndFittingSkipsThem)
{
    // The missing number is kept as NaN in its place, not left out and not drawn as zero.
    EXPECT_TRUE(std::isnan(widget.graph().data("LINE").points[2].y()));
    widget.graph().scaleToFitPlots({"LINE", "MISSING", "BARS"});
    // x runs from 0 to 3 and y from 1 to 3, the extent of the line's own values. The bars' -2 does
    // not widen it, the gap does not spoil it, and the unknown name is passed over.
    EXPECT_EQ(widget.graph().space.xRange, (PlotRange{0, 3}));
    EXPECT_EQ(widget.graph().space.yRange, (PlotRange{1, 2}));
}

TEST_F(PlotWidgetTest, ClicksReportPointsBarsAndEmptyArea)
{
    QSignalSpy points(&widget, &PlotWidget::pointSelected);
    QSignalSpy bars(&widget, &PlotWidget::barSelected);
    QSignalSpy empty(&widget, &PlotWidget::plotAreaSelected);

    // Within the hit margin of the symbol at index 1.
    QTest::mouseClick(&widget, Qt::LeftButton, {}, pixel(1, 3) + QPoint(12, 0));
    // The symbol is 9 pixels wide and so reaches 4.5 from its centre; the click at 12 is 7.5
    // pixels outside it and still counts.
    ASSERT_EQ(points.size(), 1);
    EXPECT_EQ(points[0][0].toString(), "LINE");
    EXPECT_EQ(points[0][1].toInt(), 1);

    // Inside the negative bar at index 1, far from any symbol.
    QTest::mouseClick(&widget, Qt::LeftButton, {}, pixel(1, -1.5));
    // The bar hangs from 0 down to -2, so a hit test that expected the top above the base would
    // miss it.
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars[0][1].toInt(), 1);

    // The gap at index 2 is no point; above the bar there is nothing.
    QTest::mouseClick(&widget, Qt::LeftButton, {}, pixel(2, 3.5));
    // The first two clicks, on a point and on a bar, did not report the empty area; this one does,
    // and adds no point.
    EXPECT_EQ(points.size(), 1);
    EXPECT_EQ(empty.size(), 1);

    widget.graph().plot("LINE")->hidden = true;
    // This is the place of the line's first point, which no longer answers once its plot is
    // hidden.
    QTest::mouseClick(&widget, Qt::LeftButton, {}, pixel(0, 1));
    EXPECT_EQ(points.size(), 1);
}

// Answers half a unit whatever the drag was, so a test can tell the listener's answer from the
// distance the mouse went. It is asked in pixels and answers in data units.
class HalfDisplacement : public PlotSpaceListener
{
public:
    QPointF willDisplaceBy(const QPointF &pixels) override
    {
        // Summed, so that a drag reported in several steps still adds up to its whole length.
        asked += pixels.x();
        return {0.5, 0};
    }
    double asked = 0;
};

TEST_F(PlotWidgetTest, DragMovesTheSpaceByWhatTheDelegateAnswers)
{
    HalfDisplacement delegate;
    widget.setPlotSpaceListener(&delegate);
    QSignalSpy empty(&widget, &PlotWidget::plotAreaSelected);
    const QPoint start = pixel(2, 0);
    QTest::mousePress(&widget, Qt::LeftButton, {}, start);
    // Built by hand so that the move surely carries the held left button, without which it would
    // be no drag.
    QMouseEvent move(QEvent::MouseMove, start + QPoint(30, 0),
                     widget.mapToGlobal(start + QPoint(30, 0)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, start + QPoint(30, 0));
    EXPECT_DOUBLE_EQ(delegate.asked, 30);
    // The range started at -1 and moves back by the 0.5 answered, as dragging to the right brings
    // smaller x values into view.
    EXPECT_DOUBLE_EQ(widget.graph().space.xRange.location, -1.5);
    // The release after a drag must not count as a click on the empty area.
    EXPECT_EQ(empty.size(), 0);
}

TEST_F(PlotWidgetTest, RendersIntoAnImage)
{
    widget.graph().title = "Title";
    // The graph can be painted without the widget ever being shown. The size is checked first
    // because the positions below are used as image pixels as they are.
    const QImage image = widget.graphImage();
    ASSERT_EQ(image.size(), QSize(400, 300));
    // The bar at x 0 is filled green; the line's symbol at index 1 has a white centre.
    const QPoint barInside = pixel(0.2, 1);
    // A threshold and not the exact green, since the line's translucent red area lies over this
    // spot: at x 0.2 the line is at 1.4, above the point.
    EXPECT_GT(QColor(image.pixel(barInside)).green(), 200);
    EXPECT_EQ(QColor(image.pixel(pixel(1, 3))), QColor(Qt::white));
}

// The first and last columns of `image` with any blue in them, or -1 for none; the edges of
// the antialiased glyphs of a blue text on a transparent image.
std::pair<int, int> blueColumnsOf(const QImage &image)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QRgb pixel = image.pixel(x, y);
            // Antialiased edges are weaker blue but gain no red or green, so they count as ink,
            // while white, grey and transparent pixels do not.
            if (qBlue(pixel) > 0 && qRed(pixel) == 0 && qGreen(pixel) == 0) {
                // The first hit sets `first` for good and later ones move `last` along. Gaps
                // between the digits do not matter: ink in columns 10 to 18 and 22 to 30 gives
                // {10, 30}.
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// A label centred on the first or last tick would stick out of the graph: it is moved in
// whole, not cut.
TEST_F(PlotWidgetTest, AxisLabelsAtTheEdgesStayWhole)
{
    PlotGraph &graph = widget.graph();
    // With both plots hidden, the ink measured below is that of the axis label.
    graph.plot("LINE")->hidden = true;
    graph.plot("BARS")->hidden = true;
    graph.xAxis.labelStyle.color = Qt::blue;
    // Puts a single label at the given place, replacing the one before, and measures where its ink
    // falls in a fresh picture.
    const auto inkOf = [&](double location) {
        graph.xAxis.labels = {{QStringLiteral("2023"), location, 4}};
        return blueColumnsOf(widget.graphImage());
    };
    // Well away from both ends of the range, so this label is whole and its width serves as the
    // measure.
    const auto middle = inkOf(2);
    // With no ink at all both columns are -1, and the width would pass for 0.
    ASSERT_GE(middle.first, 0);
    const int width = middle.second - middle.first;
    for (const double edge : {graph.space.xRange.location, graph.space.xRange.end()}) {
        const auto ink = inkOf(edge);
        // A label that was cut would be narrower. One pixel is allowed because the glyphs may fall
        // differently on the pixel grid.
        EXPECT_NEAR(ink.second - ink.first, width, 1) << edge;
        // Ink in the first or last column would mean that the label touches the edge or runs past
        // it.
        EXPECT_GT(ink.first, 0) << edge;
        EXPECT_LT(ink.second, widget.width() - 1) << edge;
    }
}

TEST_F(PlotWidgetTest, FadeInEndsOpaque)
{
    // The number is the opacity the fade starts from: the plot stands at 0.5 at once and grows to
    // 1 while events are processed.
    widget.fadeIn("LINE", 0.5);
    EXPECT_DOUBLE_EQ(widget.graph().plot("LINE")->opacity, 0.5);
    QTRY_COMPARE_WITH_TIMEOUT(widget.graph().plot("LINE")->opacity, 1.0, 3000);
    EXPECT_DOUBLE_EQ(widget.graph().plot("LINE")->opacity, 1.0);
}

} // namespace

namespace {

// Slices of fixed values with labels and fills.
class SliceSource : public PlotDataSource
{
public:
    QList<double> values;
    int alpha = 255;
    // Mutable because the labels are asked for through a const method. The count shows whether the
    // plot asks for labels it has no room for.
    mutable int labelsAsked = 0;
    int numberOfRecordsForPlot(const QString &) const override { return int(values.size()); }
    std::optional<double> numberForPlot(const QString &, PlotField, int index) const override
    {
        return values.value(index);
    }
    std::optional<PlotLabel> dataLabelForPlot(const QString &, int index) const override
    {
        ++labelsAsked;
        return PlotLabel{QString::number(index), QFont(), Qt::black};
    }
    std::optional<QBrush> sliceFillForPieChart(const QString &, int index) const override
    {
        // Even slices are blue and odd ones red, so neighbours differ; with an odd number of
        // slices the first and the last share a colour and meet.
        QColor fill(index % 2 ? Qt::red : Qt::blue);
        fill.setAlpha(alpha);
        return QBrush(fill);
    }
};

// A ring from 40 to 100 pixels out that starts at the top and runs clockwise. Its hole and rim are
// the limits that the tests probe.
PlotStyle ring()
{
    PlotStyle pie;
    pie.identifier = "pie";
    pie.kind = PlotKind::Pie;
    pie.pieRadius = 100;
    pie.pieInnerRadius = 40;
    pie.startAngle = M_PI / 2;
    pie.sliceDirection = PieDirection::Clockwise;
    pie.labelOffset = 5;
    pie.labelRotationRelativeToRadius = true;
    return pie;
}

// A 400 x 300 widget showing the ring of `source`'s values.
void showRing(PlotWidget &widget, SliceSource &source, const QList<double> &values)
{
    widget.resize(400, 300);
    source.values = values;
    // Without axes the ring sits in the middle of the widget, at (200, 150), on which the tests
    // base their points.
    widget.graph().hasAxes = false;
    widget.graph().addPlot(ring());
    widget.setDataSource(&source);
    widget.reloadData();
}

// Angles run counter-clockwise from the right, whichever way the slices go. About (200, 150), an
// angle of pi / 2 and a radius of 70 give (200, 80), above the centre.
QPointF onRing(const QPointF &centre, double angle, double radius)
{
    return centre + QPointF(std::cos(angle) * radius, -std::sin(angle) * radius);
}

TEST(PiePlotTest, HitsSlicesByAngleAndRingOnly)
{
    PlotWidget widget;
    widget.resize(400, 300);
    SliceSource source;
    // A zero slice takes no room; the quarter runs clockwise from the top.
    source.values = {1, 0, 3};
    widget.graph().hasAxes = false;
    widget.graph().addPlot(ring());
    widget.setDataSource(&source);
    widget.reloadData();
    const QPointF centre(200, 150);
    EXPECT_EQ(widget.plotAreaPoint(centre), QPointF(200, 150));
    EXPECT_EQ(widget.graph().sliceAt("pie", onRing(centre, M_PI / 2 - 0.1, 70)), 0);
    // Just past the end of the quarter the answer is 2: the zero slice at index 1 is never hit,
    // yet it keeps its index.
    EXPECT_EQ(widget.graph().sliceAt("pie", onRing(centre, -0.1, 70)), 2);
    EXPECT_EQ(widget.graph().sliceAt("pie", onRing(centre, M_PI, 70)), 2);
    // The hole ends at 40 and the ring at 100, so 30 and 101 both miss, though their angle belongs
    // to a slice.
    EXPECT_EQ(widget.graph().sliceAt("pie", onRing(centre, 0.1, 30)), std::nullopt);
    EXPECT_EQ(widget.graph().sliceAt("pie", onRing(centre, 0.1, 101)), std::nullopt);

    // The hit test follows the style as it stands, with no reload. From angle 0 the first quarter
    // lies below the right-hand axis when clockwise and above it when counter-clockwise.
    widget.graph().plot("pie")->startAngle = 0;
    EXPECT_EQ(widget.graph().sliceAt("pie", onRing(centre, -0.1, 70)), 0);
    widget.graph().plot("pie")->sliceDirection = PieDirection::CounterClockwise;
    EXPECT_EQ(widget.graph().sliceAt("pie", onRing(centre, 0.1, 70)), 0);

    QSignalSpy touched(&widget, &PlotWidget::sliceTouchDown);
    QSignalSpy selected(&widget, &PlotWidget::sliceSelected);
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, onRing(centre, M_PI, 70).toPoint());
    ASSERT_EQ(touched.size(), 1);
    ASSERT_EQ(selected.size(), 1);
    // Counter-clockwise from 0, the first slice ends at the top and the last takes the remaining
    // three quarters, which include the left side.
    EXPECT_EQ(selected.first().at(1).toInt(), 2);
}

TEST(PiePlotTest, PaintsRingsLabelsAndTurnedPictures)
{
    PlotWidget widget;
    widget.resize(400, 300);
    SliceSource source;
    source.values = {1, 1};
    widget.graph().hasAxes = false;
    widget.graph().addPlot(ring());
    widget.setDataSource(&source);
    widget.reloadData();
    EXPECT_EQ(widget.graph().data("pie").labels.size(), 2);
    const QImage painted = widget.grab().toImage();
    const QPointF centre(200, 150);
    // Right half red (second slice clockwise from the top), left half blue, hole empty.
    EXPECT_EQ(painted.pixelColor(onRing(centre, 0, 70).toPoint()), QColor(Qt::blue));
    // Clockwise from the top, the first slice, blue, covers the right half and the second, red,
    // the left.
    EXPECT_EQ(painted.pixelColor(onRing(centre, M_PI, 70).toPoint()), QColor(Qt::red));
    EXPECT_NE(painted.pixelColor(centre.toPoint()), QColor(Qt::red));

    // A quarter turn is painted at once from the last picture.
    widget.graph().plot("pie")->startAngle += M_PI / 2;
    const QImage turned = widget.grab().toImage();
    // The ring now starts at the left, so the first slice passes over the top to the right and the
    // second fills the lower half.
    EXPECT_EQ(turned.pixelColor(onRing(centre, M_PI / 2, 70).toPoint()), QColor(Qt::blue));
    EXPECT_EQ(turned.pixelColor(onRing(centre, -M_PI / 2, 70).toPoint()), QColor(Qt::red));

    // Thousands of slivers are asked for no labels they could not show.
    source.values = QList<double>(100000, 1.0);
    source.labelsAsked = 0;
    widget.reloadData();
    // The rim is about 628 pixels round, so each of 100000 slices gets less than a hundredth of a
    // pixel. Asking for their labels would cost time and show nothing.
    EXPECT_EQ(source.labelsAsked, 0);
    EXPECT_FALSE(widget.grab().toImage().isNull());
}

TEST(PiePlotTest, TranslucentSlicesLookTheSameOnEveryPainter)
{
    PlotWidget widget;
    SliceSource source;
    // Slightly translucent, so that a slice painted twice shows: a second coat would lift the
    // alpha from 247 to about 255 and fail the exact comparisons below.
    source.alpha = 0xf7;
    showRing(widget, source, {1, 1});
    const QPointF centre(200, 150);
    const QColor blue = QColor::fromRgb(0, 0, 255, 0xf7);
    const QColor red = QColor::fromRgb(255, 0, 0, 0xf7);

    // The widget's picture, painted on a raster device as it is.
    const QImage picture = widget.graphImage();
    EXPECT_EQ(picture.pixelColor(onRing(centre, 0, 70).toPoint()), blue);
    EXPECT_EQ(picture.pixelColor(onRing(centre, M_PI, 70).toPoint()), red);
    EXPECT_EQ(picture.pixelColor(centre.toPoint()).alpha(), 0);
    // Ten pixels beyond the rim, where the picture must stay transparent.
    EXPECT_EQ(picture.pixelColor(onRing(centre, M_PI / 4, 110).toPoint()).alpha(), 0);

    // Scaled, as a print preview does: the same slices, each where it belongs.
    QImage scaled(800, 600, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the check of the hole needs a clear start.
    scaled.fill(Qt::transparent);
    QPainter painter(&scaled);
    painter.scale(2, 2);
    widget.render(&painter, QRectF(0, 0, 400, 300));
    painter.end();
    // Positions double with the scale: (270, 150) on the widget is (540, 300) here.
    EXPECT_EQ(scaled.pixelColor((onRing(centre, 0, 70) * 2).toPoint()), blue);
    EXPECT_EQ(scaled.pixelColor((onRing(centre, M_PI, 70) * 2).toPoint()), red);
    EXPECT_EQ(scaled.pixelColor((centre * 2).toPoint()).alpha(), 0);

    // On a device of twice the pixels, the same.
    const QImage sharp = [&] {
        QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
        // With this ratio the painter sees a surface of 400 x 300, so nothing is scaled by hand.
        // pixelColor still counts the 800 x 600 real pixels, hence the doubled positions below.
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
        QPainter onImage(&image);
        widget.render(&onImage, QRectF(0, 0, 400, 300));
        return image;
    }();
    EXPECT_EQ(sharp.pixelColor((onRing(centre, 0, 70) * 2).toPoint()), blue);
    EXPECT_EQ(sharp.pixelColor((onRing(centre, M_PI, 70) * 2).toPoint()), red);
    EXPECT_EQ(sharp.pixelColor((centre * 2).toPoint()).alpha(), 0);
}

TEST(PiePlotTest, PicturesPaintedAsideShowTheDataAsItStands)
{
    PlotWidget widget;
    widget.setPaintsPieAside(true);
    SliceSource source;
    showRing(widget, source, {1, 1});
    const QPointF centre(200, 150);
    // Below the right-hand axis the three sets of values differ: {1, 1} and {3, 1} are blue there,
    // {1, 3} is red. That tells which data a picture was painted from.
    const QPoint rightBelow = onRing(centre, -M_PI / 4, 70).toPoint();
    const QPoint rightAbove = onRing(centre, M_PI / 4, 70).toPoint();
    // What the widget shows as each picture is taken.
    QList<QImage> taken;
    QObject::connect(&widget, &PlotWidget::piePictureReady, &widget,
                     [&] { taken.append(widget.grab().toImage()); });
    // Shown after the signal is connected, so that the first picture is not missed.
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QTRY_VERIFY_WITH_TIMEOUT(widget.hasCurrentPiePicture(), 10000);
    ASSERT_EQ(taken.size(), 1);
    EXPECT_EQ(taken.last().pixelColor(rightBelow), QColor(Qt::blue));
    EXPECT_EQ(taken.last().pixelColor(onRing(centre, M_PI, 70).toPoint()), QColor(Qt::red));

    // New values while the painting of others is under way: the first picture taken after
    // them shows them, the first slice a quarter of the ring now.
    source.values = {3, 1};
    widget.reloadData();
    // Paints at once, which sets off the picture of {3, 1} before the next values replace it.
    widget.repaint();
    source.values = {1, 3};
    widget.reloadData();
    EXPECT_FALSE(widget.hasCurrentPiePicture());
    QTRY_VERIFY_WITH_TIMEOUT(widget.hasCurrentPiePicture(), 10000);
    // Two and not three: the picture of {3, 1}, overtaken by newer data, is never announced.
    ASSERT_EQ(taken.size(), 2);
    EXPECT_EQ(taken.last().pixelColor(rightAbove), QColor(Qt::blue));
    // This would be blue in a picture of {3, 1}, where the first slice covers three quarters.
    EXPECT_EQ(taken.last().pixelColor(rightBelow), QColor(Qt::red));

    // Turning shows the last picture turned at once, and a fresh painting once it rests.
    widget.graph().plot("pie")->startAngle += M_PI / 2;
    widget.update();
    const QImage turned = widget.grab().toImage();
    EXPECT_EQ(turned.pixelColor(onRing(centre, 3 * M_PI / 4, 70).toPoint()), QColor(Qt::blue));
    QTRY_VERIFY_WITH_TIMEOUT(widget.hasCurrentPiePicture(), 10000);
    ASSERT_EQ(taken.size(), 3);
    EXPECT_EQ(taken.last().pixelColor(onRing(centre, 3 * M_PI / 4, 70).toPoint()),
              QColor(Qt::blue));
    // Before the turn this spot was blue. The quarter slice now runs from the left up to the top,
    // so the second one covers it.
    EXPECT_EQ(taken.last().pixelColor(rightAbove), QColor(Qt::red));
}

TEST(PiePlotTest, LabelsThatWouldCoverOthersShowOnlyUnderThePointer)
{
    PlotWidget widget;
    widget.resize(400, 300);
    widget.show();
    SliceSource source;
    source.values = {1, 1, 1};
    widget.graph().hasAxes = false;
    widget.graph().addPlot(ring());
    widget.setDataSource(&source);
    widget.reloadData();
    const QRectF area = widget.graph().space.plotArea();
    // A reference to the plot's own style, used again below after new data has been loaded.
    const PlotStyle &style = *widget.graph().plot("pie");
    EXPECT_EQ(PiePlot::labelsShown(style, widget.graph().data("pie"), area).size(), 3);

    // Of 400 slices, a label of a few pixels' slice covers its neighbours'.
    source.values = QList<double>(400, 1.0);
    // The total becomes 399 + 40 = 439, so this slice spans about 33 degrees while the others get
    // some 1.4 pixels of the rim each.
    source.values[7] = 40;
    widget.reloadData();
    const QList<int> shown = PiePlot::labelsShown(style, widget.graph().data("pie"), area);
    // Bounds and not an exact number, as the room a label needs depends on the font.
    EXPECT_GT(shown.size(), 5);
    EXPECT_LT(shown.size(), 100);
    // The widest slice's label comes first.
    EXPECT_EQ(shown.first(), 7);

    int hidden = 0;
    // Finds the lowest index without a label. It ends because fewer than 100 of the 400 slices
    // have one.
    while (shown.contains(hidden))
        ++hidden;
    // The sweep carries the ring's direction in its sign, so adding half of it gives the slice's
    // middle for a clockwise ring too.
    const PiePlot::Span span = PiePlot::spanOf(style, widget.graph().data("pie"), hidden);
    const QPointF over = onRing(PiePlot::center(style, area), span.start + span.sweep / 2, 70);
    // The keyboard's current slice, drawn once the window is active, is in every picture.
    QApplication::setActiveWindow(&widget);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    const QImage before = widget.grab().toImage();
    QTest::mouseMove(&widget, over.toPoint());
    // Makes sure that the point belongs to the unlabelled slice, so the change in the next picture
    // is due to its label.
    ASSERT_EQ(widget.graph().sliceAt("pie", over), hidden);
    EXPECT_NE(widget.grab().toImage(), before);
    // A corner far from the ring. The picture must then equal the first one exactly, with no trace
    // of the extra label.
    QTest::mouseMove(&widget, QPoint(5, 5));
    EXPECT_EQ(widget.grab().toImage(), before);
}

} // namespace
