// The item list report (values, quantities, totals) over generated stores of 1k and 10k
// items: how long laying it out and writing it take, pages per second and the memory each
// step needs, beside a bare QPdfWriter loop that draws the same rows. Each case runs in a
// fresh process of this program, so that one case's memory does not hide in the next.
//
// stowbook-bench-reports [ITEMS...]

#include "BenchReportRequest.h"
#include "DataGenerator.h"
#include "ProcessMemory.h"

#include "model/KSData.h"
#include "reports/ReportPdfWriter.h"
#include "reports/ReportRegistry.h"
#include "reports/ReportText.h"
#include "reports/pages/ListReport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

ReportRequest itemListRequest()
{
    // As the report screen makes it, with the options below.
    ReportRequest request = benchReportRequest(ReportKind::ItemList);
    ItemListOptions options;
    options.includeValue = true;
    options.includeQuantities = true;
    options.includeTotalValue = true;
    options.showColumnNames = true;
    request.options = options;
    return request;
}

struct Figures
{
    qint64 buildMs = 0, writeMs = 0, buildBytes = 0, writeBytes = 0;
    int pages = 0;
};

// Lays the report out and writes it, or draws its rows with a bare writer.
Figures runCase(bool bare, int items, const QString &out)
{
    const ReportRequest request = itemListRequest();
    // Fonts, the currency formatter and the PDF engine start up once per process: a small
    // report first, so that neither case counts them.
    KSData::shared().appData = DataGenerator().generate(50);
    ReportPdfWriter::write(ListReport(request, KSData::shared()), out, QStringLiteral("warm"));
    KSData::shared().appData = DataGenerator().generate(items);
    Figures f;
    QElapsedTimer timer;
    ProcessMemory::resetPeak();
    qint64 before = ProcessMemory::resident();
    timer.start();
    const ListReport report(request, KSData::shared());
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

} // namespace

int main(int argc, char **argv)
{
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
