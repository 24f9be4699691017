// The value-history chart over 100,000 generated items with a year of monthly values (another
// count with --items=N), and its plot layer, each beside a baseline in the same run:
//  - a full series load per display type (0 total, 1 item, 2 tags, 3 collection, 4 location),
//    as a switch in the settings panel and as a data reload, beside the store's query alone.
//    Goals: each within 100 ms, types 1-4 within 1.5 times their query. For the group types
//    (2-4) also the query right after the records changed, which works out the values' owners
//    anew (no goal: it shows what the first load after loading or editing items costs);
//  - the plot widget's render of 600 points with area, symbols and bars into a 1920 x 1080
//    image, beside hand-written QPainter calls drawing the same shapes. Goals: within 16 ms
//    and within 2 times the hand-written calls.

#include "BenchScratch.h"
#include "DataGenerator.h"
#include "GoalReporter.h"
#include "dashboard/LineChartGraph.h"
#include "dashboard/LineChartRules.h"
#include "dashboard/LineChartScreen.h"
#include "dashboard/plot/PlotWidget.h"
#include "model/Store.h"
#include "model/ValuePoint.h"
#include "platform/HugeHeap.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <memory>

using namespace LineChartRules;

namespace {

int g_itemCount = 100000;
constexpr int PointCount = 600;
const QSize ImageSize(1920, 1080);

// The items, collection, location and tags each chart type shows: the item is one of the last
// two (whose values each monthly record lists last), the groups those of the first item.
struct Subjects
{
    QStringList items;
    QString collection;
    QString location;
    QStringList tags;
};

const Subjects &prepareStore()
{
    static const Subjects subjects = [] {
        Store &store = Store::shared();
        store.appData = DataGenerator().generate(g_itemCount);
        store.reorderMonthlyValues();
        const auto &items = listOrEmpty(store.appData->items);
        const auto &first = items.first();
        Subjects made{{items.last()->ID, items.value(items.size() - 2, items.last())->ID},
                      first->collectionID,
                      first->locationID,
                      first->tags.value_or(QStringList()).mid(0, 2)};
        store.selectedTagIDs = made.tags;
        return made;
    }();
    return subjects;
}

// `turn` alternates the item, so that the page's cache of the last item's series never
// answers.
void chooseType(int type, int turn = 0)
{
    const Subjects &subjects = prepareStore();
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(QStringLiteral("LnChartType"), type);
    defaults.setObject(QStringLiteral("LnChartAssetCategory"), subjects.items.at(turn % 2));
    defaults.setObject(QStringLiteral("LnChartCollectionKey"), subjects.collection);
    defaults.setObject(QStringLiteral("LnChartLocationKey"), subjects.location);
    defaults.setObject(QStringLiteral("KSFilterIDArrayKey"), subjects.tags);
}

// Widgets made on first use and destroyed before the application.
std::unique_ptr<LineChartScreen> g_chart;

LineChartScreen &chart()
{
    if (!g_chart) {
        prepareStore();
        g_chart = std::make_unique<LineChartScreen>();
        g_chart->resize(1200, 700);
        g_chart->refreshView();
    }
    return *g_chart;
}

// What the store answers for a display type; the total's points are made as the chart makes
// them from the store's ordered records.
QList<ValuePoint> storeQuery(int type)
{
    const Subjects &subjects = prepareStore();
    const Store &store = Store::shared();
    switch (type) {
    case 1:
        return store.itemValuePointsFor(subjects.items.first());
    case 2:
        return store.taggedItemValuePoints();
    case 3:
        return store.collectionValuePoints(subjects.collection);
    case 4:
        return store.locationValuePoints(subjects.location);
    default:
        break;
    }
    QList<ValuePoint> points;
    for (const auto &log : listOrEmpty(store.chartKsLogArray))
        points.append(ValuePoint::initWithKSLog(*log));
    return points;
}

void query(benchmark::State &state)
{
    const int type = int(state.range(0));
    prepareStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(storeQuery(type).size());
}

// The store's query after the records changed, when the kept value owners are worked out anew:
// what the first load of a group's series after loading or editing items costs.
void coldQuery(benchmark::State &state)
{
    const int type = int(state.range(0));
    prepareStore();
    for (auto _ : state) {
        Store::shared().noteRecordsChanged();
        benchmark::DoNotOptimize(storeQuery(type).size());
    }
}

// The settings panel's switch: the type read from the settings and its series loaded.
void switchType(benchmark::State &state)
{
    LineChartScreen &page = chart();
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        chooseType(int(state.range(0)), ++turn);
        state.ResumeTiming();
        page.lineChartSettingsChanged();
    }
    state.counters["points"] = double(page.dataArray().size());
}

// "dataReFetched": every series forgotten and the shown type's loaded anew.
void dataReload(benchmark::State &state)
{
    LineChartScreen &page = chart();
    chooseType(int(state.range(0)));
    page.lineChartSettingsChanged();
    for (auto _ : state)
        page.refreshAllData();
    state.counters["points"] = double(page.dataArray().size());
}

// 600 months of a total, its assets as bars above the axis and its liabilities below.
class SeriesSource : public PlotDataSource
{
public:
    static double assets(int i) { return 2400 + 900 * std::sin(i / 23.0) + 7 * (i % 13); }
    static double liabilities(int i) { return 700 + 300 * std::cos(i / 31.0); }

    int numberOfRecordsForPlot(const QString &) const override { return PointCount; }
    std::optional<double> numberForPlot(const QString &plot, PlotField field,
                                        int index) const override
    {
        if (field == PlotField::X)
            return index;
        if (plot == KSSTACKED_ASSETS)
            return assets(index);
        if (plot == KSSTACKED_LIAB)
            return -liabilities(index);
        if (plot == VALORUM)
            return assets(index) - liabilities(index);
        return std::nullopt;
    }
};

struct PlotScene
{
    SeriesSource source;
    PlotWidget widget;
    QImage image{ImageSize, QImage::Format_ARGB32_Premultiplied};
};

std::unique_ptr<PlotScene> g_scene;

PlotScene &plotScene()
{
    if (!g_scene) {
        auto made = std::make_unique<PlotScene>();
        PlotGraph &graph = made->widget.graph();
        LineChartGraph::configureGraph(graph, QStringLiteral("Inventory value history"));
        LineChartGraph::addPlots(graph, 3, true, false);
        for (const QString &bars : {KSSTACKED_ASSETS, KSSTACKED_LIAB})
            graph.plot(bars)->hidden = false;
        graph.plot(ASSETS)->hidden = true;
        graph.plot(LIABILITIES)->hidden = true;
        LineChartGraph::styleMonthAxis(graph.xAxis);
        LineChartGraph::styleMoneyAxis(graph.yAxis);
        graph.yAxis.lowerOffset = 50;
        graph.space.xRange = {-2, PointCount + 3};
        graph.space.yRange = {-1500, 5000};
        for (int month = 0; month < PointCount; month += 12) {
            graph.xAxis.labels.append({QString::number(1975 + month / 12), double(month),
                                       LineChartGraph::monthLabelOffset()});
            graph.xAxis.majorTickLocations.append(month);
        }
        for (int value = -1000; value <= 3000; value += 500) {
            graph.yAxis.labels.append({QStringLiteral("$%1").arg(value), double(value), 30});
            graph.yAxis.majorTickLocations.append(value);
        }
        made->widget.setDataSource(&made->source);
        made->widget.reloadData();
        g_scene = std::move(made);
    }
    return *g_scene;
}

void renderOurs(benchmark::State &state)
{
    PlotScene &scene = plotScene();
    for (auto _ : state) {
        scene.image.fill(Qt::transparent);
        QPainter painter(&scene.image);
        scene.widget.render(&painter, QRectF(QPointF(), QSizeF(ImageSize)));
    }
}

// The same title, grid, bars, area, line, symbols, ticks and labels, drawn by direct calls.
void drawByHand(QPainter &painter, const PlotGraph &graph)
{
    const QRectF area = graph.space.plotArea();
    const PlotRange xRange = graph.space.xRange;
    const PlotRange yRange = graph.space.yRange;
    const auto px = [&](double x) {
        return area.left() + (x - xRange.location) / xRange.length * area.width();
    };
    const auto py = [&](double y) {
        return area.bottom() - (y - yRange.location) / yRange.length * area.height();
    };
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(graph.titleStyle.font);
    painter.setPen(graph.titleStyle.color);
    painter.drawText(graph.titleRect(), Qt::AlignHCenter | Qt::AlignBottom, graph.title);
    painter.setPen(graph.yAxis.majorGridLine);
    for (const double y : graph.yAxis.majorTickLocations)
        painter.drawLine(QPointF(area.left(), py(y)), QPointF(area.right(), py(y)));

    painter.save();
    painter.setClipRect(area);
    for (const QString &name : {KSSTACKED_ASSETS, KSSTACKED_LIAB}) {
        const PlotStyle &bars = *graph.plot(name);
        painter.setPen(bars.dataLine);
        painter.setBrush(bars.barFill);
        for (int i = 0; i < PointCount; ++i) {
            const double y =
                name == KSSTACKED_ASSETS ? SeriesSource::assets(i) : -SeriesSource::liabilities(i);
            const QRectF bar(QPointF(px(i - bars.barWidth / 2), py(0)),
                             QPointF(px(i + bars.barWidth / 2), py(y)));
            painter.drawRoundedRect(bar.normalized(), bars.barCornerRadius, bars.barCornerRadius);
        }
    }
    const PlotStyle &line = *graph.plot(VALORUM);
    QPolygonF points;
    points.reserve(PointCount);
    for (int i = 0; i < PointCount; ++i)
        points.append(QPointF(px(i), py(SeriesSource::assets(i) - SeriesSource::liabilities(i))));
    QLinearGradient gradient(0, area.top(), 0, py(0));
    gradient.setColorAt(0, line.areaGradient->top);
    gradient.setColorAt(1, line.areaGradient->base);
    QPolygonF fill = points;
    fill.append(QPointF(points.last().x(), py(0)));
    fill.append(QPointF(points.first().x(), py(0)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawPolygon(fill);
    painter.setPen(line.dataLine);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(points);
    painter.setPen(line.symbol.outline);
    painter.setBrush(line.symbol.fill);
    for (const QPointF &at : std::as_const(points))
        painter.drawEllipse(at, line.symbol.size.width() / 2, line.symbol.size.height() / 2);
    painter.restore();

    const PlotAxis &months = graph.xAxis;
    painter.setPen(months.axisLine);
    painter.drawLine(QPointF(area.left(), py(0)), QPointF(area.right(), py(0)));
    painter.setPen(months.majorTickLine);
    for (const double x : months.majorTickLocations)
        painter.drawLine(QPointF(px(x), py(0)), QPointF(px(x), py(0) + months.majorTickLength));
    painter.setFont(months.labelStyle.font);
    const QFontMetricsF monthMetrics(months.labelStyle.font);
    painter.setPen(months.labelStyle.color);
    for (const PlotAxisLabel &label : months.labels) {
        const QSizeF size(monthMetrics.horizontalAdvance(label.text) + 2, monthMetrics.height());
        const QRectF box(QPointF(px(label.location) - size.width() / 2, py(0) + label.offset),
                         size);
        painter.drawText(box, Qt::AlignCenter, label.text);
    }
    const PlotAxis &money = graph.yAxis;
    painter.setFont(money.labelStyle.font);
    const QFontMetricsF moneyMetrics(money.labelStyle.font);
    const double axisX = area.left() + money.lowerOffset.value_or(0);
    for (const PlotAxisLabel &label : money.labels) {
        const QSizeF size(moneyMetrics.horizontalAdvance(label.text) + 2, moneyMetrics.height());
        QRectF box(QPointF(axisX + label.offset, 0), size);
        box.moveBottom(py(label.location));
        painter.setPen(*money.labelShadowColor);
        painter.drawText(box.translated(money.labelShadowOffset), Qt::AlignCenter, label.text);
        painter.setPen(money.labelStyle.color);
        painter.drawText(box, Qt::AlignCenter, label.text);
    }
}

void renderByHand(benchmark::State &state)
{
    PlotScene &scene = plotScene();
    // Lays the graph out once, so that the title and the plot area are where ours puts them.
    scene.widget.graph().layout(QRectF(QPointF(), QSizeF(ImageSize)));
    for (auto _ : state) {
        scene.image.fill(Qt::transparent);
        QPainter painter(&scene.image);
        drawByHand(painter, scene.widget.graph());
    }
}

void registerAll(GoalReporter &reporter)
{
    for (int type = 0; type <= 4; ++type) {
        benchmark::RegisterBenchmark("Chart/query", query)
            ->Arg(type)
            ->Unit(benchmark::kMillisecond);
        if (type >= 2) {
            benchmark::RegisterBenchmark("Chart/coldQuery", coldQuery)
                ->Arg(type)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark("Chart/switch", switchType)
            ->Arg(type)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Chart/reload", dataReload)
            ->Arg(type)
            ->Unit(benchmark::kMillisecond);
        const double ratio = type == 0 ? 0 : 1.5;
        const std::string baseline = type == 0 ? "" : GoalReporter::name("Chart/query", type);
        for (const char *load : {"Chart/switch", "Chart/reload"})
            reporter.addGoal({GoalReporter::name(load, type), baseline, 100, ratio, {}});
    }
    benchmark::RegisterBenchmark("Plot/render/byHand", renderByHand)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Plot/render/widget", renderOurs)->Unit(benchmark::kMillisecond);
    reporter.addGoal({"Plot/render/widget", "Plot/render/byHand", 16, 2, {}});
}

} // namespace

int main(int argc, char **argv)
{
    // The heap as the application has it.
    HugeHeap::restartWithHugePages(argv);
    const BenchScratch scratch;
    g_itemCount = std::max(1, intArgument(argc, argv, "items", g_itemCount));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    registerAll(reporter);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_chart.reset();
    g_scene.reset();
    return 0;
}
