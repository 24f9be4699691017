/*
 * Checks that ReportPdfWriter writes whole reports, and that a failed write leaves the earlier
 * file alone and says why. write() is called directly and returns an empty optional on success or
 * the error text; run() does the same work behind a progress overlay and hands that result to a
 * completion. Small reports defined here break on a chosen page or wait for a semaphore, so that
 * failure and progress can be observed at a known point.
 */
#include "reports/ReportPdfWriter.h"
#include "ReportHelpers.h"
#include "platform/gui/ProgressOverlay.h"
#include "platform/gui/ProgressSpinner.h"
#include "reports/ReportPageView.h"
#include "reports/ReportRegistry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <csignal>
#include <sys/resource.h>

namespace {

// A second reader for the title, independent of Qt. The result is null when the tool is not
// installed or prints no title line, and the caller then skips its check.
QString pdfinfoTitle(const QString &path)
{
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    if (pdfinfo.isEmpty())
        return {};
    QProcess process;
    process.start(pdfinfo, {path});
    process.waitForFinished();
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
        if (line.startsWith("Title:"))
            return line.mid(6).trimmed();
    }
    return {};
}

// A file that cannot be opened reads as empty, so callers first assert that the bytes they compare
// with are not empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An earlier report at `path`, which a failed write must leave as it is; its bytes.
QByteArray writeOldReport(const QString &path)
{
    // A short write gives an empty result, which the tests assert against before they go on.
    const QByteArray old("%PDF-1.4 the previous report");
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(old) == old.size() ? old : QByteArray();
}

// A report whose painting stops on its second page, as when the writer loses its device.
class BrokenPageReport : public ReportPageView
{
public:
    BrokenPageReport() : ReportPageView(a4(), PageHeightRule::PaperHeight) { setPageCount(3); }

protected:
    // Static, because it supplies an argument of the base constructor, before the object itself
    // exists.
    static PrintSettings a4()
    {
        PrintSettings settings;
        settings.paperName = QStringLiteral("A4");
        settings.paperSize = PrintSettings::paperSizeForName(settings.paperName);
        return settings;
    }
    // Pages count from 0 here and from 1 in the error text, so ending the painter on page 1 is
    // reported as page 2 of 3. The y coordinate runs on through the report, hence the offset of
    // whole page heights.
    void drawReport(QPainter &painter, int page) const override
    {
        painter.drawText(QPointF(40, 40 + page * pageHeight()), QStringLiteral("Page"));
        if (page == 1)
            painter.end();
    }
};

// A report each of whose pages waits until the test lets it be drawn.
class GatedReport : public ReportPageView
{
public:
    GatedReport(QSemaphore &gate, int pages)
        : ReportPageView(sampleRequest().printSettings, PageHeightRule::PaperHeight), m_gate(gate)
    {
        setPageCount(pages);
    }

protected:
    void drawReport(QPainter &painter, int page) const override
    {
        // Each page drawn takes one permit, so the number of permits released is the number of
        // pages that can be finished.
        m_gate.acquire();
        painter.drawText(QPointF(40, 40 + page * pageHeight()), QStringLiteral("Page"));
    }

private:
    // Owned by the test, and must outlive the worker that draws the report.
    QSemaphore &m_gate;
};

} // namespace

TEST(ReportPdfWriter, TheOverlaysBarShowsThePagesWrittenOfThePagesLaidOut)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ItemListReport.pdf");
    QWidget window;
    window.resize(400, 300);
    window.show();
    // Both semaphores start without permits: laidOut holds back the making of the report, drawn
    // each of its pages.
    QSemaphore laidOut, drawn;
    // Needed besides the result, since told starts out empty and an empty result also means
    // success.
    bool done = false;
    std::optional<QString> told;
    // A QPointer becomes null when the overlay is deleted, which is why later checks test it
    // before use.
    const QPointer<ProgressOverlay> overlay = ReportPdfWriter::run(
        &window,
        [&] {
            laidOut.acquire();
            return std::make_unique<GatedReport>(drawn, 4);
        },
        path, "Report",
        [&](const std::optional<QString> &result) {
            told = result;
            done = true;
        });
    // A failed check must not leave the worker waiting on the test's semaphores.
    const auto release = qScopeGuard([&] {
        // The lambdas hold references to this test's locals, so the guard also waits for the
        // completion before those go out of scope. The surplus permits cover all four pages
        // wherever the test stopped.
        laidOut.release(1);
        drawn.release(100);
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    });
    ASSERT_TRUE(overlay);

    // While the report is laid out its pages are not known: the spinner turns, no bar.
    QTest::qWait(300);
    EXPECT_EQ(overlay->progressBar(), nullptr);
    EXPECT_TRUE(overlay->spinner()->isVisible());
    laidOut.release();
    // The bar stands at each page written of the four before the next one is drawn.
    QTRY_VERIFY_WITH_TIMEOUT(overlay && overlay->progressBar(), 5000);
    const QProgressBar *bar = overlay->progressBar();
    for (int written = 0; written < 4; ++written) {
        // The bar moves in quarters of its maximum: 0 before the first permit, then one, two and
        // three quarters. The next permit is released only after the check, so the bar cannot run
        // ahead.
        QTRY_COMPARE_WITH_TIMEOUT(bar->value(), written * bar->maximum() / 4, 5000);
        // At least one page is still waiting for its permit here, so the completion cannot have
        // run.
        EXPECT_FALSE(done);
        drawn.release();
    }
    QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    EXPECT_EQ(told, std::nullopt);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    EXPECT_EQ(pdf.pageCount(), 4);
}

TEST(ReportPdfWriter, AReportWhosePageFailsIsNotCommitted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ItemListReport.pdf");
    const QByteArray old = writeOldReport(path);
    ASSERT_FALSE(old.isEmpty());
    const BrokenPageReport report;
    const auto error = ReportPdfWriter::write(report, path, "Stowbook Item List Report");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "The report could not be written: page 2 of 3 could not be written");
    EXPECT_EQ(readAll(path), old);
    // Hidden files are listed too, so a temporary file left behind under a dot name would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"ItemListReport.pdf"});

    // Through the overlay the screen uses, the error reaches the completion that shows it.
    QWidget window;
    std::optional<QString> told;
    bool done = false;
    ReportPdfWriter::run(&window, [] { return std::make_unique<BrokenPageReport>(); }, path, "Report",
                         [&](const std::optional<QString> &result) {
                             told = result;
                             done = true;
                         });
    QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    // The same report fails in the same way on both routes, so the texts must be equal.
    EXPECT_EQ(told, error);
    EXPECT_EQ(readAll(path), old);
}

TEST(ReportPdfWriter, WritesEveryPageWithTheJobTitle)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ItemListReport.pdf");
    ReportRequest request = sampleRequest();
    request.filters.locationName = "Home";
    request.filters.tagName = "Red";
    // 80 rows of 23 points need 1840 points, more than two sheets of 842, so the report has to run
    // past two pages.
    const RowsReport report(request, 80);
    ASSERT_EQ(ReportPdfWriter::write(report, path, "Stowbook Item List Report"), std::nullopt);

    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    EXPECT_EQ(pdf.pageCount(), report.pageCount());
    EXPECT_GT(report.pageCount(), 2);
    EXPECT_EQ(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(),
              "Stowbook Item List Report");
    // The size read back may be off by a fraction of a point, hence the tolerance.
    EXPECT_NEAR(pdf.pagePointSize(0).width(), 595, 1);
    EXPECT_NEAR(pdf.pagePointSize(0).height(), 842, 1);
    const QString title = pdfinfoTitle(path);
    if (!title.isNull()) {
        EXPECT_EQ(title, "Stowbook Item List Report");
    }

    const QString first = pdf.getAllText(0).text();
    EXPECT_TRUE(first.contains("Stowbook Report"));
    EXPECT_TRUE(first.contains("Applied filters"));
    EXPECT_TRUE(first.contains("(Home, Red)"));
    EXPECT_TRUE(first.contains(QString("Page 1 of %1").arg(report.pageCount())));
    EXPECT_TRUE(first.contains("March 14, 2026"));
    // The text of later pages comes out a glyph a line: compare without white space.
    const QString last =
        pdf.getAllText(report.pageCount() - 1).text().remove(QRegularExpression("\\s"));
    EXPECT_TRUE(last.contains(QString("Page%1of%1").arg(report.pageCount())));
    // Rows count from 0, so this is the last of the 80: nothing was cut off at the end.
    EXPECT_TRUE(last.contains("Row79"));
}

// The report comes from the registry by its kind, as a finished page view, and goes through the
// same writer.
TEST(ReportPdfWriter, FrameOnlyKindsMakeATitlePage)
{
    QTemporaryDir dir;
    const ReportRegistry registry = ReportRegistry::withBuiltInKinds();
    ReportRequest request = sampleRequest("Letter");
    request.kind = ReportKind::Summary;
    const auto report = registry.make(request);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->pageCount(), 1);
    const QString path = dir.filePath("SummaryReport.pdf");
    ASSERT_EQ(ReportPdfWriter::write(*report, path, "Stowbook Summary Report"), std::nullopt);
    QPdfDocument pdf;
    pdf.load(path);
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_NEAR(pdf.pagePointSize(0).width(), 612, 1);
    // sampleRequest() sets no filters, and the heading for them must then be absent.
    EXPECT_FALSE(pdf.getAllText(0).text().contains("Applied filters"));
}

TEST(ReportPdfWriter, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ItemListReport.pdf");
    const QByteArray old = writeOldReport(path);
    ASSERT_FALSE(old.isEmpty());
    // Enough rows for the PDF to outgrow the limit of 2048 bytes set below.
    const RowsReport report(sampleRequest(), 200);

    // A file size limit makes the write fail for every user, root included.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered; with the hard limit untouched, the old value can be restored
    // without special rights.
    small.rlim_cur = 2048;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto error = ReportPdfWriter::write(report, path, "Stowbook Item List Report");
    // Restored before the first assertion, because a failing ASSERT returns at once and would
    // leave the small limit on the tests that follow.
    setrlimit(RLIMIT_FSIZE, &saved);

    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->startsWith("The report could not be written: ")) << error->toStdString();
    EXPECT_EQ(readAll(path), old);
    // The old report must be the only file left in the folder, besides having its old bytes.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ItemListReport.pdf"});

    // A folder that does not exist.
    const auto missing =
        ReportPdfWriter::write(report, dir.filePath("gone/Report.pdf"), "Stowbook Report");
    ASSERT_TRUE(missing.has_value());
    EXPECT_TRUE(missing->startsWith("The report could not be written: "));
}
