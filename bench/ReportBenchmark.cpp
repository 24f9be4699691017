// The item list report (values, quantities, totals) over generated stores of 1k and 10k
// items: how long laying it out and writing it take, pages per second and the memory each
// step needs, beside a bare QPdfWriter loop that draws the same rows. Each case runs in a
// fresh process of this program, so that one case's memory does not hide in the next.
//
// stowbook-bench-reports [ITEMS...]
//
// With --window, what the user waits for: the reports screen of the real program, started
// afresh on a generated data file of 100,000 items (or ITEMS), makes the item list report of
// all items by its Generate button. Printed: the event loop's longest gap from the click until
// the viewer shows the report (goal <= 100 ms), the time to the viewer, and the progress bar's
// values read on the way; then the gap of choosing another kind by its tile, and the gap and the
// time to the viewer of showing the report again by its own. Run it with a display (xvfb-run) or QT_QPA_PLATFORM=offscreen.
//
// stowbook-bench-reports --window [ITEMS]
//
// With --busy the window's run is made again pinned to two cores with the others loaded, with
// --vs BINARY in another build of this benchmark too (bench/README.md).

#include "BenchReportRequest.h"
#include "DataGenerator.h"
#include "DataSetCache.h"
#include "GapMeter.h"
#include "ProcessMemory.h"
#include "WindowBench.h"

#include "app/Application.h"
#include "app/MainWindow.h"
#include "model/Store.h"
#include "platform/gui/ProgressOverlay.h"
#include "reports/ReportImageView.h"
#include "reports/ReportOptionPages.h"
#include "reports/ReportPdfView.h"
#include "reports/ReportPdfWriter.h"
#include "reports/ReportRegistry.h"
#include "reports/ReportText.h"
#include "reports/ReportViewerPane.h"
#include "reports/ReportsScreen.h"
#include "reports/pages/ListReport.h"
#include "widgets/TitleBarButton.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

struct Figures
{
    qint64 buildMs = 0, writeMs = 0, buildBytes = 0, writeBytes = 0;
    int pages = 0;
};

// Lays the report out and writes it, or draws its rows with a bare writer.
Figures runCase(bool bare, int items, const QString &out)
{
    const ReportRequest request = benchItemListRequest();
    // Fonts, the currency formatter and the PDF engine start up once per process: a small
    // report first, so that neither case counts them.
    Store::shared().appData = DataGenerator().generate(50);
    // warming up only
    (void)ReportPdfWriter::write(ListReport(request, Store::shared()), out, QStringLiteral("warm"));
    Store::shared().appData = DataGenerator().generate(items);
    Figures f;
    QElapsedTimer timer;
    ProcessMemory::resetPeak();
    qint64 before = ProcessMemory::resident();
    timer.start();
    const ListReport report(request, Store::shared());
    f.buildMs = timer.elapsed();
    f.buildBytes = ProcessMemory::resident() - before;
    f.pages = report.pageCount();

    ProcessMemory::resetPeak();
    before = ProcessMemory::resident();
    timer.restart();
    if (!bare) {
        if (const auto failed = ReportPdfWriter::write(report, out, QStringLiteral("bench")))
            std::fprintf(stderr, "%s\n", qPrintable(*failed));
    } else {
        // The same rows at the same places, nothing else: no groups, headings or footers.
        QPdfWriter writer(out);
        writer.setResolution(72);
        writer.setPageLayout(request.printSettings.pageLayout());
        QPainter painter(&writer);
        const ReportTextStyle style = ReportText::style(ReportFace::Thin, 11);
        const double pageHeight = report.pageHeight();
        double y = 25;
        for (const auto &row : report.rows()) {
            ReportText::drawLine(painter, QPointF(30, y), 300, row.name, style);
            ReportText::drawLine(painter, QPointF(400, y), 75, row.quantity, style);
            ReportText::drawLine(painter, QPointF(420, y), 150, row.thirdColumn, style);
            y += 23;
            if (y + 20 > pageHeight) {
                writer.newPage();
                y = 25;
            }
        }
    }
    f.writeMs = timer.elapsed();
    f.writeBytes = ProcessMemory::peak() - before;
    return f;
}

std::optional<Figures> inChild(const QString &program, bool bare, int items, const QString &out)
{
    QProcess child;
    child.start(program,
                {QStringLiteral("--case"), bare ? QStringLiteral("bare") : QStringLiteral("report"),
                 QString::number(items), out});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return std::nullopt;
    const QStringList v = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(' ');
    if (v.size() != 5)
        return std::nullopt;
    return Figures{v[0].toLongLong(), v[1].toLongLong(), v[2].toLongLong(), v[3].toLongLong(),
                   v[4].toInt()};
}


constexpr const char *WindowFlag = "--window";
constexpr const char *WindowRunFlag = "--window-run";

// Another kind's tile while the report just made shows, then the report's own tile again: the
// viewer reads and parses its file anew.
void reopenByTile(ReportsScreen &screen, GapMeter &meter)
{
    ReportViewerPane *viewer = screen.viewer();
    const int pages = viewer->pdfView()->pageCount();
    // The long report lets go for another kind's.
    const double away =
        meter.measure([&] { QTest::mouseClick(screen.tile(2), Qt::LeftButton); }, 500);
    std::printf("another kind's tile while the report shows: longest gap %.1f ms (goal <= 100) "
                "%s\n",
                away, away <= 100 ? "ok" : "OVER");
    QElapsedTimer clock;
    qint64 toViewer = -1;
    const double gap = meter.measure([&] {
        clock.start();
        QTest::mouseClick(screen.tile(1), Qt::LeftButton);
        if (waitFor([&] { return viewer->showsReport() && viewer->pdfView()->pageCount() == pages; },
                    600000))
            toViewer = clock.elapsed();
    });
    std::printf("the last report again by its tile: longest gap %.1f ms (goal <= 100) %s, to the "
                "viewer %lld ms\n",
                gap, gap <= 100 ? "ok" : "OVER", toViewer);
    std::fflush(stdout);
}

// In the program started on the data file: the click on the item list's Generate button.
int runWindow(int argc, char **argv)
{
    QApplication app(argc, argv);
    Application delegate;
    if (!WindowBench::startApplication(delegate))
        return 1;
    GapMeter meter;
    settle(500);
    QTest::mouseClick(delegate.sideBarBtn(12), Qt::LeftButton);
    settle(500);
    ReportsScreen *screen = delegate.reportsScreen();
    if (!screen) {
        std::fprintf(stderr, "the reports screen did not open\n");
        return 1;
    }
    QTest::mouseClick(screen->tile(1), Qt::LeftButton);
    settle(300);

    // The bar as the user sees it, read every 50 ms until the viewer shows the report.
    struct Reading
    {
        qint64 ms;
        int value;
    };
    QList<Reading> readings;
    bool shown = false;
    qint64 toViewer = -1;
    QElapsedTimer clock;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        for (const ProgressOverlay *overlay : delegate.window()->findChildren<ProgressOverlay *>()) {
            if (overlay->isRunning() && overlay->progressBar())
                readings.append({clock.elapsed(), overlay->progressBar()->value()});
        }
    });
    const auto connection =
        QObject::connect(screen->viewer(), &ReportViewerPane::reportShown, [&] {
            if (!shown)
                toViewer = clock.elapsed();
            shown = true;
            reader.stop();
        });
    const double gap = meter.measure([&] {
        clock.start();
        reader.start(50);
        QTest::mouseClick(screen->reportParamsTabView()->generateButtons[0], Qt::LeftButton);
        waitFor([&] { return shown; }, 600000);
    });
    QObject::disconnect(connection);
    if (!shown) {
        std::fprintf(stderr, "the report was not shown\n");
        return 1;
    }
    std::printf("all-items report: longest gap %.1f ms (goal <= 100) %s, to the viewer %lld ms, "
                "%d pages\n",
                gap, gap <= 100 ? "ok" : "OVER", toViewer, screen->viewer()->pdfView()->pageCount());
    // The distinct values, each with when it was first read.
    int rising = 0;
    int last = -1;
    bool increasing = true;
    std::printf("bar (of 1000) read before the viewer:");
    for (const Reading &r : std::as_const(readings)) {
        if (r.value == last)
            continue;
        increasing = increasing && r.value > last;
        ++rising;
        last = r.value;
        std::printf(" %d@%lldms", r.value, r.ms);
    }
    std::printf("\nbar: %d distinct values, %s\n", rising,
                rising >= 3 && increasing ? "increasing, ok" : "NOT three increasing values");
    // STOWBOOK_BENCH_KEEP_REPORT: a file to copy the report to, for looking at it.
    const QString keep = qEnvironmentVariable("STOWBOOK_BENCH_KEEP_REPORT");
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(ReportKinds::tempFilePath(ReportKind::ItemList), keep);
    }
    reopenByTile(*screen, meter);
    delegate.applicationWillTerminate();
    return 0;
}

// Makes the data file and starts the program on it, afresh.
int windowBenchmark(int argc, char **argv)
{
    WindowBench::Launcher launcher(argc, argv, WindowRunFlag);
    if (!launcher.isValid())
        return 1;
    const int items = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100000;
    QGuiApplication app(argc, argv);
    DataSetCache cache(launcher.scratchPath());
    const DataSetCache::DataSet &set = cache.get(items);
    if (!set.error.isEmpty()) {
        std::fprintf(stderr, "%d items: %s\n", items, qPrintable(set.error));
        return 1;
    }
    std::printf("== %d items, %.1f MB ==\n", items, double(set.bytes.size()) / 1e6);
    std::fflush(stdout);
    return launcher.run({QString::number(items)}, [&] { return launcher.useDataFile(set.path); })
               ? 0
               : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (WindowBench::isRun(argc, argv, WindowRunFlag))
        return runWindow(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], WindowFlag) == 0)
        return windowBenchmark(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("--case")) {
        const Figures f = runCase(args[2] == QLatin1String("bare"), args[3].toInt(), args[4]);
        std::printf("%lld %lld %lld %lld %d\n", f.buildMs, f.writeMs, f.buildBytes, f.writeBytes,
                    f.pages);
        return 0;
    }
    QList<int> sizes;
    for (int i = 1; i < args.size(); ++i)
        sizes << args[i].toInt();
    if (sizes.isEmpty())
        sizes = {1000, 10000};

    QTemporaryDir dir;
    std::printf("%8s %6s | %9s %9s %8s %10s %9s | %9s %8s %9s | %6s\n", "items", "pages",
                "build ms", "doc B/it", "write ms", "pages/s", "write MB", "bare ms", "bare MB",
                "ms/page", "ratio");
    for (const int items : sizes) {
        const auto report = inChild(args[0], false, items, dir.filePath("report.pdf"));
        const auto bare = inChild(args[0], true, items, dir.filePath("bare.pdf"));
        if (!report || !bare) {
            std::fprintf(stderr, "case of %d items failed\n", items);
            return 1;
        }
        const double total = double(report->buildMs + report->writeMs);
        std::printf("%8d %6d | %9lld %9lld %8lld %10.1f %9.1f | %9lld %8.1f %9.3f | %6.2f\n", items,
                    report->pages, report->buildMs, report->buildBytes / items, report->writeMs,
                    report->pages * 1000.0 / qMax(1.0, total), report->writeBytes / 1048576.0,
                    bare->writeMs, bare->writeBytes / 1048576.0, total / report->pages,
                    total / qMax<qint64>(1, bare->writeMs));
    }
    return 0;
}
