// Print in both viewers prints the report file they show: to a PDF file or to a printer of the
// print system the file itself or its pages chosen as they are, with the copies chosen; pages
// are drawn as pictures only where neither can be, behind the progress overlay.
#include "ReportHelpers.h"
#include "platform/gui/PrintQueue.h"
#include "platform/gui/PrintService.h"
#include "platform/gui/ProgressOverlay.h"
#include "reports/ReportPdfWriter.h"
#include "reports/ReportViewerBar.h"
#include "reports/ReportViewerDialog.h"
#include "reports/ReportViewerPane.h"
#include "support/PdfPrintService.h"
#include "support/RecordingPrint.h"
#include "support/UpdatedPdf.h"

#include <gtest/gtest.h>

#include <QPdfDocument>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace {

// A file that cannot be opened gives the same empty array as a file of no bytes.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A viewer under test: its window and its print button.
struct Viewer
{
    const char *name;
    QWidget *window;
    QToolButton *printButton;
};

// findChildren also hands back overlays deeper in the window and ones that have finished, so those
// not running are taken out. An empty list means that nothing is being drawn in this window at the
// moment.
QList<ProgressOverlay *> runningOverlays(QWidget *window)
{
    QList<ProgressOverlay *> running = window->findChildren<ProgressOverlay *>();
    running.removeIf([](const ProgressOverlay *o) { return !o->isRunning(); });
    return running;
}

// qWaitFor keeps the event loop turning while it polls, so work that goes on through events can
// finish. After 60 seconds with an overlay still running the result is false.
bool overlaysDone(QWidget *window)
{
    return QTest::qWaitFor([window] { return runningOverlays(window).isEmpty(); }, 60000);
}

// The resolution of each picture in a PDF file, as poppler lists them.
QList<double> pictureDpis(const QString &path)
{
    QProcess poppler;
    poppler.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    // A tool that does not start or finish gives an empty list, just as a file without pictures
    // does. Callers that read meaning into an empty list therefore look for the executable first.
    if (!poppler.waitForFinished(60000))
        return {};
    QList<double> dpis;
    const QStringList lines = QString::fromUtf8(poppler.readAllStandardOutput()).split('\n');
    // Two lines of heading; the x-ppi is the thirteenth column.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        // pdfimages pads its columns with spaces; simplified() makes each run one space, so that
        // the split gives one entry per column and index 12 is the x-ppi.
        const QStringList columns = lines[i].simplified().split(' ');
        // The size check passes over the empty string left after the last newline. The third
        // column is the type, so masks listed beside a picture are not counted as pictures.
        if (columns.size() > 12 && columns[2] == QLatin1String("image"))
            dpis.append(columns[12].toDouble());
    }
    return dpis;
}

// Each test starts with the same three-page report on disk, shown in both viewers. The message
// sinks of both write to one list, so a test sees what was told in the order of its clicks.
class ReportPrint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pane is given a report type and no path, so the file has to lie at the temporary
        // path of its kind before the pane is asked to show it.
        report = ReportKinds::tempFilePath(ReportKind::Warranty);
        const RowsReport rows(sampleRequest("Letter"), 40);
        // The page ranges in the tests rest on this count: 2 to 9 must reach past the end, and 5
        // to 7 must miss the report altogether.
        ASSERT_EQ(rows.pageCount(), 3);
        ASSERT_EQ(ReportPdfWriter::write(rows, report, "Test"), std::nullopt);
        pane.setMessageSink([this](const QString &m) { messages << m; });
        pane.resize(900, 700);
        pane.show();
        pane.setDefaultPDFViewForReportType(2);
        ASSERT_TRUE(overlaysDone(&pane));
        ASSERT_TRUE(pane.showsReport());
        dialog.setMessageSink([this](const QString &m) { messages << m; });
        dialog.resize(900, 700);
        dialog.show();
        // The spy has to listen before loadPDF is called, or the signal could pass unseen. Its
        // wait also runs the event loop in which the loading goes on.
        QSignalSpy loaded(&dialog, &ReportViewerDialog::loaded);
        dialog.loadPDF(report);
        ASSERT_TRUE(loaded.wait(60000));
    }

    // The pointers lead to members of the fixture, so the list is good only while the test runs.
    QList<Viewer> viewers()
    {
        return {{"report screen's viewer", &pane, pane.bar()->printButton},
                {"stand-alone viewer", &dialog, dialog.bar()->printButton}};
    }

    QString report;
    ReportViewerPane pane;
    ReportViewerDialog dialog{nullptr, std::make_unique<FixedPaperSource>("A4")};
    QStringList messages;
    QTemporaryDir dir;
};

} // namespace

// Four choices of pages go through each viewer to a recording queue, which keeps the jobs and the
// bytes it received. The text of each page handed over is compared with that of the page it came
// from.
TEST_F(ReportPrint, APrinterOfThePrintSystemReceivesTheFileItselfOrThePagesChosen)
{
    AnsweringPrint print;
    RecordingQueue queue;
    const QByteArray bytes = bytesOf(report);
    QPdfDocument original;
    ASSERT_EQ(original.load(report), QPdfDocument::Error::None);
    struct Case
    {
        QPageRanges pages;
        int copies;
        // These indexes count from 0, as QPdfDocument does, while QPageRanges counts from 1: the
        // range 2 to 3 is expected as {1, 2}.
        QList<int> expectedPages;
    };
    QPageRanges secondAndThird;
    secondAndThird.addRange(2, 3);
    QPageRanges firstAndThird;
    firstAndThird.addPage(1);
    firstAndThird.addPage(3);
    QPageRanges beyond; // pages 2 to 9 of three: the two there are
    beyond.addRange(2, 9);
    // An empty QPageRanges stands for the whole report, which is why the first case expects all
    // three pages.
    const QList<Case> cases = {{QPageRanges(), 1, {0, 1, 2}},
                               {secondAndThird, 2, {1, 2}},
                               {firstAndThird, 1, {0, 2}},
                               {beyond, 3, {1, 2}}};
    for (const Viewer &viewer : viewers()) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(viewer.name) + " " + c.pages.toString().toStdString());
            PdfPrintChoice answer;
            answer.printerName = "Office";
            answer.pages = c.pages;
            answer.copies = c.copies;
            print.answer = answer;
            // Emptied for each case, so that the job of this click is the one at index 0.
            queue.jobs.clear();
            queue.received.clear();
            viewer.printButton->click();
            ASSERT_EQ(queue.jobs.size(), 1);
            EXPECT_EQ(queue.jobs[0].printer, "Office");
            EXPECT_EQ(queue.jobs[0].copies, c.copies);
            if (c.pages.isEmpty()) {
                EXPECT_EQ(queue.jobs[0].file, report);
                EXPECT_EQ(queue.received[0], bytes);
            } else {
                // The pages chosen, as they are, in a file of their own.
                const QString handed = dir.filePath("handed.pdf");
                // The bytes received are written out again because the job's own file is already
                // gone by now, as the check further down shows.
                QFile file(handed);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(queue.received[0]);
                file.close();
                QPdfDocument printed;
                ASSERT_EQ(printed.load(handed), QPdfDocument::Error::None);
                // This has to stop the test on a mismatch, since the loop below uses the printed
                // page number as an index into expectedPages.
                ASSERT_EQ(printed.pageCount(), c.expectedPages.size());
                for (int i = 0; i < printed.pageCount(); ++i)
                    EXPECT_EQ(printed.getAllText(i).text(),
                              original.getAllText(c.expectedPages[i]).text());
                EXPECT_FALSE(QFile::exists(queue.jobs[0].file));
            }
            // The file handed over already holds just the chosen pages, so a range would choose a
            // second time. With pages 2 and 3 taken out, "2-3" on the two-page file would print
            // page 3 alone.
            EXPECT_FALSE(CupsPrintQueue::optionsOf(queue.jobs[0]).contains("page-ranges"));
            // Handed over: no page drawn, no overlay.
            EXPECT_TRUE(runningOverlays(viewer.window).isEmpty());
        }
    }
    EXPECT_TRUE(messages.isEmpty());

    // A refusal and pages that are not there are told, and nothing is handed over for them.
    queue.refusal = QStringLiteral("The printer \"Office\" did not take the job: stopped");
    PdfPrintChoice answer;
    answer.printerName = "Office";
    print.answer = answer;
    pane.bar()->printButton->click();
    QPageRanges none;
    // Unlike 2 to 9, this range has no page in common with the three of the report, so nothing is
    // left to print.
    none.addRange(5, 7);
    answer.pages = none;
    print.answer = answer;
    // The refused click may have left a job here; emptying the list makes the check below speak of
    // the second click alone.
    queue.jobs.clear();
    dialog.bar()->printButton->click();
    EXPECT_TRUE(queue.jobs.isEmpty());
    // The queue still refuses at the second click, yet only the missing pages are told: they are
    // found out before the queue is asked.
    EXPECT_EQ(messages, (QStringList{*queue.refusal, "None of the pages chosen is in the report: "
                                                     "it has 3 pages."}));
}

// The whole report is compared byte for byte, which a file drawn anew would not pass. The same
// print service then plays a target that cannot be written and a cancelled choice.
TEST_F(ReportPrint, EveryPageToAPdfFileIsTheReportsOwnFile)
{
    PdfPrintService print;
    for (const Viewer &viewer : viewers()) {
        SCOPED_TRACE(viewer.name);
        viewer.printButton->click();
        ASSERT_FALSE(print.files.isEmpty());
        EXPECT_EQ(bytesOf(print.files.last()), bytesOf(report));
        EXPECT_TRUE(runningOverlays(viewer.window).isEmpty());
    }
    EXPECT_TRUE(messages.isEmpty());

    print.unwritable = true;
    pane.bar()->printButton->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("The report could not be printed to "))
        << messages[0].toStdString();

    // Cancelled: nothing written, nothing told.
    print.unwritable = false;
    print.cancels = true;
    // The count before the click is kept because files from the earlier prints are still listed.
    // The one message expected afterwards is that of the unwritable file.
    const qsizetype written = print.files.size();
    dialog.bar()->printButton->click();
    EXPECT_EQ(print.files.size(), written);
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(ReportPrint, PartOfThePagesToAPdfFileAreTheReportsOwnPages)
{
    QPdfDocument original;
    ASSERT_EQ(original.load(report), QPdfDocument::Error::None);
    AnsweringPrint print;
    QPageRanges firstAndThird;
    firstAndThird.addPage(1);
    firstAndThird.addPage(3);
    for (const Viewer &viewer : viewers()) {
        SCOPED_TRACE(viewer.name);
        const QString out = dir.filePath(QStringLiteral("%1.pdf").arg(viewer.name));
        PdfPrintChoice answer;
        answer.file = out;
        answer.pages = firstAndThird;
        print.answer = answer;
        viewer.printButton->click();
        EXPECT_TRUE(runningOverlays(viewer.window).isEmpty());
        QPdfDocument printed;
        ASSERT_EQ(printed.load(out), QPdfDocument::Error::None);
        ASSERT_EQ(printed.pageCount(), 2);
        EXPECT_EQ(printed.getAllText(0).text(), original.getAllText(0).text());
        EXPECT_EQ(printed.getAllText(1).text(), original.getAllText(2).text());
        // Two empty texts would also be equal, so this shows that the comparison above had
        // something to compare.
        EXPECT_FALSE(printed.getAllText(1).text().isEmpty());
        // A page drawn as a picture would be listed here. Without the tool the list would be empty
        // whatever the file holds, so the check is made only where the tool exists.
        if (!QStandardPaths::findExecutable("pdfimages").isEmpty()) {
            EXPECT_TRUE(pictureDpis(out).isEmpty());
        }
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ReportPrint, PagesThatCannotBeTakenOutAreDrawnAtMost300DpiBehindACancellableOverlay)
{
    if (QStandardPaths::findExecutable("pdfimages").isEmpty())
        GTEST_SKIP() << "poppler is not installed";
    // A file an editor saved again: its pages are not taken out as they are.
    {
        // The bytes are read before the file is opened for writing, which empties it. The block
        // closes the file, so the update is on disk before a viewer prints.
        const QByteArray updated = withEmptyUpdate(bytesOf(report));
        QFile file(report);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(updated);
    }
    AnsweringPrint print;
    QPageRanges second;
    second.addPage(2);
    for (const Viewer &viewer : viewers()) {
        SCOPED_TRACE(viewer.name);
        const QString out = dir.filePath(QStringLiteral("%1.pdf").arg(viewer.name));
        PdfPrintChoice answer;
        answer.file = out;
        answer.pages = second;
        // High resolution means 1200 dpi for Qt's PDF output, far above the 300 expected below, so
        // the limit has to come from the drawing and not from the printer.
        answer.printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        answer.printer->setOutputFormat(QPrinter::PdfFormat);
        answer.printer->setOutputFileName(out);
        print.answer = answer;
        viewer.printButton->click();
        const auto overlays = runningOverlays(viewer.window);
        // The click returns while the overlay is still running, so the drawing goes on in the
        // event loop and the cancel button can be reached.
        ASSERT_EQ(overlays.size(), 1);
        ASSERT_NE(overlays[0]->cancelButton(), nullptr);
        ASSERT_TRUE(overlaysDone(viewer.window));
        QPdfDocument printed;
        ASSERT_EQ(printed.load(out), QPdfDocument::Error::None);
        EXPECT_EQ(printed.pageCount(), 1);
        const QList<double> dpis = pictureDpis(out);
        ASSERT_EQ(dpis.size(), 1);
        // One dpi is left for rounding, and the lower bound keeps the page from being drawn too
        // coarsely.
        EXPECT_LE(dpis[0], 301);
        EXPECT_GE(dpis[0], 250);

        // Cancelled at once: the file is not written.
        QFile::remove(out);
        viewer.printButton->click();
        const auto cancelling = runningOverlays(viewer.window);
        ASSERT_EQ(cancelling.size(), 1);
        // No events are processed between the print click and this one, so the cancel arrives
        // before the drawing can have ended. The output was removed first, so a file found
        // afterwards could only come from this run.
        cancelling[0]->cancelButton()->click();
        ASSERT_TRUE(overlaysDone(viewer.window));
        EXPECT_FALSE(QFile::exists(out));
    }
    EXPECT_TRUE(messages.isEmpty());
}
