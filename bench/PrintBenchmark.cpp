// Print to a PDF file of the item list report, the dialog answered by the print service, beside
// making the same report, at 200, 1,000 and 10,000 items: the time and the peak memory each
// adds. Goals: printing takes at most 1.5 times the making and adds at most 100 MB, and the
// printed file's text (pdftotext) is the saved report's. Making and printing each run in a fresh
// process of this program, one after the other, so that a pair is taken under the same
// conditions and neither step's memory hides in the other's.
//
// stowbook-bench-print [ITEMS...]
//
// On the busy machine (pinned to cores 0 and 1, stress-ng on the others):
//
// bench/busy bench/stowbook-bench-print [ITEMS...]

#include "BenchReportRequest.h"
#include "DataGenerator.h"
#include "ProcessMemory.h"

#include "model/Store.h"
#include "platform/gui/PrintService.h"
#include "reports/ReportPdfWriter.h"
#include "reports/pages/ListReport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct Figures
{
    qint64 ms = -1;
    qint64 peakBytes = -1;
    int pages = 0;
};

// Lays the report of `items` items out and writes it to `out`.
Figures make(int items, const QString &out)
{
    const ReportRequest request = benchItemListRequest();
    // Fonts, the currency formatter and the PDF engine start up once per process.
    Store::shared().appData = DataGenerator().generate(50);
    (void)ReportPdfWriter::write(ListReport(request, Store::shared()), out, QStringLiteral("warm"));
    Store::shared().appData = DataGenerator().generate(items);
    Figures f;
    ProcessMemory::resetPeak();
    const qint64 before = ProcessMemory::resident();
    QElapsedTimer timer;
    timer.start();
    const ListReport report(request, Store::shared());
    if (const auto failed = ReportPdfWriter::write(report, out, QStringLiteral("bench"))) {
        std::fprintf(stderr, "%s\n", qPrintable(*failed));
        return f;
    }
    f.ms = timer.elapsed();
    f.peakBytes = ProcessMemory::peak() - before;
    f.pages = report.pageCount();
    return f;
}

// The print dialog answered with "Print to PDF file", every page.
class ToPdfFile final : public PrintService
{
public:
    explicit ToPdfFile(QString file) : m_file(std::move(file)) {}
    bool choosePrinter(QPrinter &printer, QWidget *) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_file);
        return true;
    }

private:
    QString m_file;
};

// Prints the PDF file `report` to the PDF file `out` as the viewers do, until it is done.
bool print(const QString &report, const QString &out)
{
    ToPdfFile service(out);
    bool ok = false;
    QEventLoop loop;
    bool done = false;
    service.printPdf(report, QStringLiteral("Item List Report"), nullptr,
                     [&](const std::optional<QString> &failure) {
                         ok = !failure;
                         if (failure)
                             std::fprintf(stderr, "%s\n", qPrintable(*failure));
                         done = true;
                         loop.quit();
                     });
    if (!done)
        loop.exec();
    return ok;
}

Figures printCase(const QString &report, const QString &out)
{
    // The PDF engine starts up once per process: a small file printed first.
    const QString warm = out + QStringLiteral(".warm.pdf");
    {
        QPdfWriter writer(warm);
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("warm"));
    }
    (void)print(warm, out);
    Figures f;
    ProcessMemory::resetPeak();
    const qint64 before = ProcessMemory::resident();
    QElapsedTimer timer;
    timer.start();
    if (!print(report, out))
        return f;
    f.ms = timer.elapsed();
    f.peakBytes = ProcessMemory::peak() - before;
    return f;
}

std::optional<Figures> inChild(const QString &program, const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, arguments);
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return std::nullopt;
    const QStringList v = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(' ');
    if (v.size() != 3 || v[0].toLongLong() < 0)
        return std::nullopt;
    return Figures{v[0].toLongLong(), v[1].toLongLong(), v[2].toInt()};
}

QByteArray textOf(const QString &pdf)
{
    QProcess poppler;
    poppler.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    return poppler.waitForFinished(-1) && poppler.exitCode() == 0 ? poppler.readAllStandardOutput()
                                                                  : QByteArray();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--make")) {
        const Figures f = make(args[2].toInt(), args[3]);
        std::printf("%lld %lld %d\n", f.ms, f.peakBytes, f.pages);
        return 0;
    }
    if (args.size() == 4 && args[1] == QLatin1String("--print")) {
        const Figures f = printCase(args[2], args[3]);
        std::printf("%lld %lld 0\n", f.ms, f.peakBytes);
        return 0;
    }
    QList<int> sizes;
    for (int i = 1; i < args.size(); ++i)
        sizes << args[i].toInt();
    if (sizes.isEmpty())
        sizes = {200, 1000, 10000};

    QTemporaryDir dir;
    std::printf("%8s %6s | %9s %9s | %9s %9s | %6s %5s\n", "items", "pages", "make ms", "make MB",
                "print ms", "print MB", "ratio", "text");
    int missed = 0;
    for (const int items : sizes) {
        const QString report = dir.filePath(QStringLiteral("report.pdf"));
        const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
        const auto made =
            inChild(args[0], {QStringLiteral("--make"), QString::number(items), report});
        const auto printedFigures =
            made ? inChild(args[0], {QStringLiteral("--print"), report, printed}) : std::nullopt;
        if (!made || !printedFigures) {
            std::fprintf(stderr, "case of %d items failed\n", items);
            return 1;
        }
        const QByteArray text = textOf(report);
        const bool sameText = !text.isEmpty() && text == textOf(printed);
        const double ratio = double(printedFigures->ms) / qMax<qint64>(1, made->ms);
        const double printMb = printedFigures->peakBytes / 1048576.0;
        const bool met = ratio <= 1.5 && printMb <= 100 && sameText;
        missed += met ? 0 : 1;
        std::printf("%8d %6d | %9lld %9.1f | %9lld %9.1f | %6.3f %5s  %s\n", items, made->pages,
                    made->ms, made->peakBytes / 1048576.0, printedFigures->ms, printMb, ratio,
                    sameText ? "same" : "DIFF", met ? "ok" : "MISSED");
        std::fflush(stdout);
    }
    std::printf("goals: print <= 1.5 x make, print adds <= 100 MB, same text: %s\n",
                missed ? "MISSED" : "all met");
    return missed ? 1 : 0;
}
