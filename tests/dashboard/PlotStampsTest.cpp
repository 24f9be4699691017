// The plot's raster shortcuts against the shapes drawn one by one: a QPicture records the
// shapes themselves, and replayed into an image it is what QPainter draws without them.
#include "dashboard/plot/PlotStamps.h"
#include "dashboard/plot/PlotWidget.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <cmath>

namespace {

// Indices run from 0 to 299. The x range of the scene is built from the same constant, so a change
// here moves both together.
constexpr int pointCount = 300;

// The values depend on the plot name and the index alone, so the direct drawing and the recording
// get the same shapes.
class WaveSource : public PlotDataSource
{
public:
    int numberOfRecordsForPlot(const QString &) const override { return pointCount; }
    std::optional<double> numberForPlot(const QString &plot, PlotField field,
                                        int index) const override
    {
        if (field == PlotField::X)
            return index;
        // Runs between 100 and 736. The sawtooth of 0, 9, 18, 27, 36 gives neighbouring bars
        // different heights even where the sine is flat.
        if (plot == "UP")
            return 400 + 300 * std::sin(index / 11.0) + 9 * (index % 5);
        // Indices 0, 17, 34 and so on give a bar of no height; the others hang between -60 and
        // -240.
        if (plot == "DOWN")
            return index % 17 == 0 ? 0 : -150 - 90 * std::cos(index / 7.0);
        return 250 + 200 * std::sin(index / 5.0);
    }
    // A highlighted point among the stamped ones.
    std::optional<PlotSymbol> symbolForScatterPlot(const QString &, int index) const override
    {
        if (index != 40)
            return std::nullopt;
        // The size equals that of the line's own symbol while pen and brush differ, so size alone
        // does not tell the two apart.
        return PlotSymbol{QSizeF(9, 9), QPen(Qt::blue, 2), QBrush(Qt::yellow)};
    }
};

PlotStyle barStyle(const QString &identifier, const QColor &outline, const QColor &fill)
{
    PlotStyle bars;
    bars.identifier = identifier;
    bars.kind = PlotKind::Bar;
    bars.dataLine = QPen(outline, 1);
    bars.barFill = QBrush(fill);
    return bars;
}

struct Scene
{
    // The widget keeps a pointer to the source, so the source is declared first: members are
    // destroyed in reverse order and the widget goes before it.
    WaveSource source;
    PlotWidget widget;

    Scene()
    {
        PlotGraph &graph = widget.graph();
        graph.addPlot(barStyle("UP", QColor(90, 190, 50, 102), QColor(158, 224, 71, 64)));
        graph.addPlot(barStyle("DOWN", QColor(255, 38, 82, 102), QColor(255, 79, 125, 64)));
        PlotStyle line;
        line.identifier = "LINE";
        line.dataLine = QPen(QColor(250, 145, 30), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        line.symbol = {QSizeF(9, 9), QPen(QColor(250, 145, 30, 102), 2), QBrush(Qt::white)};
        line.areaGradient = PlotAreaGradient{QColor(250, 145, 30, 64), QColor(250, 145, 30, 0)};
        graph.addPlot(line);
        graph.hasAxes = false;
        graph.space.xRange = {-2, pointCount + 3};
        graph.space.yRange = {-400, 900};
        widget.setDataSource(&source);
        widget.reloadData();
    }
};

QImage blank(const QSize &size, double ratio)
{
    // The size is in device pixels: 1100 × 500 at ratio 2 becomes 2200 × 1000, while painting
    // still uses 1100 × 500. The opaque white ground keeps alpha at 255, so premultiplied channels
    // equal the plain ones.
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// Pixels whose channels differ by more than `tolerance`, and the largest difference.
std::pair<int, int> differences(const QImage &a, const QImage &b, int tolerance)
{
    int count = 0;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Reading lines as QRgb needs a 32-bit format, and the loops take their bounds from `a`,
        // so both images must have the same size.
        const QRgb *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d =
                std::max({std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                          std::abs(qBlue(p[x]) - qBlue(q[x]))});
            largest = std::max(largest, d);
            count += d > tolerance ? 1 : 0;
        }
    }
    return {count, largest};
}

class PlotStampsTest : public ::testing::TestWithParam<double>
{
};

TEST_P(PlotStampsTest, DrawsWhatTheShapesDrawnOneByOneDraw)
{
    const double ratio = GetParam();
    const QSize size(1100, 500);
    const QRectF bounds(QPointF(0, 0), QSizeF(size));
    Scene scene;

    QImage stamped = blank(size, ratio);
    {
        QPainter painter(&stamped);
        // Both expectations about devicePixels matter: if the image and the picture were treated
        // alike, the comparison below would set one way of drawing against itself.
        EXPECT_TRUE(PlotStamps::devicePixels(painter));
        scene.widget.render(&painter, bounds);
    }
    QPicture shapes;
    {
        QPainter recorder(&shapes);
        EXPECT_FALSE(PlotStamps::devicePixels(recorder));
        scene.widget.render(&recorder, bounds);
    }
    QImage drawn = blank(size, ratio);
    {
        QPainter painter(&drawn);
        painter.drawPicture(0, 0, shapes);
    }

    // Symbols sit up to an eighth of a pixel off, and translucent colours round a little
    // differently; nothing else may show.
    const auto [count, largest] = differences(stamped, drawn, 16);
    // One pixel in a thousand may differ by more than 16: 550 at ratio 1, 2200 at ratio 2.
    EXPECT_LT(count, stamped.width() * stamped.height() / 1000) << "largest " << largest;
    // And something was drawn at all.
    EXPECT_GT(differences(stamped, blank(size, ratio), 0).first,
              stamped.width() * stamped.height() / 4);
}

INSTANTIATE_TEST_SUITE_P(PixelRatios, PlotStampsTest, ::testing::Values(1.0, 2.0));

} // namespace
