/*
 * Drives the embedded report pane and the stand-alone viewer through their buttons and handlers,
 * with fakes in place of the file dialog, mail and print services. A test writes real PDF files to
 * the paths the pane reads, picks a kind by index and waits until no progress overlay is running.
 * Reading goes on after the choice returns, so a check made before that wait sees the blank page.
 * The fakes keep what the viewer handed them, and messages collects what the pane tells its sink.
 * The last two tests do without the fixture and check paper size and theme colour on the dialog
 * alone.
 */
#include "ReportHelpers.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/MailService.h"
#include "platform/gui/PrintService.h"
#include "platform/gui/ProgressOverlay.h"
#include "reports/ReportPdfView.h"
#include "reports/ReportPdfWriter.h"
#include "reports/ReportViewerBar.h"
#include "reports/ReportViewerDialog.h"
#include "reports/ReportViewerPane.h"
#include "widgets/ColorCatalog.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPdfDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace {

struct FakeDialogs : FileDialogs
{
    // Path handed back to the viewer. Empty, as it starts out, stands for a cancelled dialog.
    QString answer;
    // Filled in on each call, so a test can check the proposed name even when the dialog is
    // cancelled.
    QString proposed;
    QString getSaveFileName(QWidget *, const QString &, const QString &proposedPath,
                            const QString &) override
    {
        proposed = proposedPath;
        return answer;
    }
};

struct FakeMail : MailService
{
    QString subject, file;
    std::optional<QString> composeWithAttachment(const QString &s, const QString &f) override
    {
        subject = s;
        file = f;
        return std::nullopt;
    }
};

struct FakePrint : PrintService
{
    QString printed;
    void printPdf(const QString &path, const QString &, QWidget *, PdfDone done) override
    {
        printed = path;
        // Completes before printPdf returns, so a test can look at the printed path right after
        // the click.
        done(std::nullopt);
    }
    bool choosePrinter(QPrinter &, QWidget *) override { return false; }
};

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // A file that can't be opened gives the same empty array as an empty file, so a comparison of
    // two results means something only when one of them is known to have content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A report in kind `kind`'s file: three pages for 40 rows.
void writeReport(ReportKind kind, int rows = 40)
{
    const RowsReport report(sampleRequest("Letter"), rows);
    // The tests count on three pages, enough for a first, a middle and a last one. The check is
    // tied to the default length because other row counts give other page counts.
    if (rows == 40) {
        ASSERT_EQ(report.pageCount(), 3);
    }
    // A failed assertion in a helper leaves the helper only; the calling test carries on after it.
    ASSERT_EQ(ReportPdfWriter::write(report, ReportKinds::tempFilePath(kind), "Test"),
              std::nullopt);
}

// Waits until every file being read for `window`'s viewers is read: their overlays are gone.
bool filesRead(QWidget *window)
{
    // Polls while events are processed, for up to 60 seconds. A window without overlays counts as
    // finished, so the read has to be started before this is called.
    return QTest::qWaitFor(
        [window] {
            const auto overlays = window->findChildren<ProgressOverlay *>();
            return std::none_of(overlays.cbegin(), overlays.cend(),
                                [](const ProgressOverlay *o) { return o->isRunning(); });
        },
        60000);
}

// Each page's size and text.
QStringList pagesOf(QPdfDocument &document)
{
    QStringList pages;
    for (int page = 0; page < document.pageCount(); ++page) {
        const QSizeF size = document.pagePointSize(page);
        // A page of 612 by 792 points gives "612x792 " and then its text, so comparing two lists
        // covers page count, order, size and words. The text goes in last, so a percent sign with
        // a digit in it is not taken for a placeholder.
        pages << QStringLiteral("%1x%2 %3")
                     .arg(size.width())
                     .arg(size.height())
                     .arg(document.getAllText(page).text());
    }
    return pages;
}

// Holds a visible pane wired to the fakes. The fakes are declared before the pane and so outlive
// it when the members are destroyed in reverse order.
class Viewers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FileDialogs::setCurrent(&dialogs);
        MailService::setCurrent(&mail);
        PrintService::setCurrent(&print);
        // Tags start at 1. A file left by an earlier test would make its kind look as if it had a
        // report, so each test starts with none.
        for (int kind = 1; kind <= ReportKinds::count; ++kind)
            QFile::remove(ReportKinds::tempFilePath(*ReportKinds::fromTag(kind)));
        pane.setMessageSink([this](const QString &m) { messages << m; });
        pane.resize(900, 700);
        pane.show();
    }
    // Chooses kind `index + 1` and waits for its report to be read.
    void choose(int index)
    {
        pane.setDefaultPDFViewForReportType(index);
        ASSERT_TRUE(filesRead(&pane));
    }
    void TearDown() override
    {
        // The services are process-wide and point into this fixture, so they are reset while the
        // fakes still exist.
        FileDialogs::setCurrent(nullptr);
        MailService::setCurrent(nullptr);
        PrintService::setCurrent(nullptr);
    }

    FakeDialogs dialogs;
    FakeMail mail;
    FakePrint print;
    ReportViewerPane pane;
    QStringList messages;
};

} // namespace

// Walks a three-page report through paging, both display modes and zoom, then drops it for a kind
// that has none.
TEST_F(Viewers, PageAndModeButtonsFollowThePosition)
{
    writeReport(ReportKind::Warranty);
    choose(2);
    ASSERT_TRUE(pane.showsReport());
    const ReportViewerBar *bar = pane.bar();
    ReportPdfView *view = pane.pdfView();
    EXPECT_EQ(view->pageCount(), 3);
    EXPECT_EQ(bar->pageNumberLabel->text(), "1");
    EXPECT_TRUE(bar->pageDnButton->isEnabled());
    EXPECT_FALSE(bar->pageUpButton->isEnabled());

    bar->pageDnButton->click();
    // The label counts from 1 and currentPage from 0: label "2" is page index 1, and the next
    // click reaches index 2, the last of three.
    EXPECT_EQ(bar->pageNumberLabel->text(), "2");
    EXPECT_TRUE(bar->pageUpButton->isEnabled());
    EXPECT_TRUE(bar->pageDnButton->isEnabled());
    bar->pageDnButton->click();
    EXPECT_EQ(view->currentPage(), 2);
    EXPECT_TRUE(bar->pageUpButton->isEnabled());
    EXPECT_FALSE(bar->pageDnButton->isEnabled());

    bar->doublePageViewBtn->click();
    EXPECT_EQ(view->displayMode(), PdfDisplayMode::TwoUpContinuous);
    EXPECT_FALSE(bar->doublePageViewBtn->isEnabled());
    EXPECT_TRUE(bar->singlePageViewBtn->isEnabled());
    // Changing the mode goes back to the first page, so index 2 reached above is given up and
    // paging down is possible again.
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_TRUE(bar->pageDnButton->isEnabled());
    bar->pageDnButton->click();
    EXPECT_EQ(view->currentPage(), 2); // two pages a step
    EXPECT_FALSE(bar->pageDnButton->isEnabled());

    bar->singlePageViewBtn->click();
    EXPECT_EQ(view->displayMode(), PdfDisplayMode::SinglePageContinuous);
    EXPECT_TRUE(bar->doublePageViewBtn->isEnabled());
    EXPECT_FALSE(bar->singlePageViewBtn->isEnabled());
    EXPECT_EQ(view->currentPage(), 0);

    bar->zoomInBtn->click();
    bar->zoomInBtn->click();
    // The size of one zoom step is left open; two presses just have to pass 1.5.
    EXPECT_GT(view->scaleFactor(), 1.5);
    bar->zoomOneBtn->click();
    // Back at exactly 1.0, so the zoom-out press that follows is measured from a known scale.
    EXPECT_DOUBLE_EQ(view->scaleFactor(), 1.0);
    bar->zoomOutBtn->click();
    EXPECT_LT(view->scaleFactor(), 1.0);

    // Another kind without a report: the blank page again.
    choose(0);
    EXPECT_FALSE(pane.showsReport());
    // The blank page is still a page of the view, so the dash is what tells "no report" from page
    // 1 of a report.
    EXPECT_EQ(bar->pageNumberLabel->text(), "-");
    EXPECT_FALSE(bar->printButton->isEnabled());
    EXPECT_FALSE(bar->doublePageViewBtn->isEnabled());
}

// Checks what each button hands to its service, and that a failed save gives a message while a
// cancelled one is silent.
TEST_F(Viewers, SaveMailAndPrintUseTheKindsFile)
{
    writeReport(ReportKind::Warranty);
    choose(2);
    const QString report = ReportKinds::tempFilePath(ReportKind::Warranty);

    QTemporaryDir dir;
    dialogs.answer = dir.filePath("copy.pdf");
    {
        // The target already has content, so the byte comparison below fails if saving refuses to
        // replace a file or adds to its end.
        QFile existing(dialogs.answer);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("older content");
    }
    pane.bar()->savePdfToFile->click();
    // The proposed name is a text of its own, not the name of the kind's file, which is
    // WarrantyReport.pdf.
    EXPECT_EQ(QFileInfo(dialogs.proposed).fileName(), "StowbookReport_Warranty.pdf");
    EXPECT_EQ(bytesOf(dialogs.answer), bytesOf(report));
    EXPECT_TRUE(messages.isEmpty());

    // The folder "missing" does not exist, so the copy can't be created and the pane has to report
    // it.
    dialogs.answer = dir.filePath("missing/copy.pdf");
    pane.bar()->savePdfToFile->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith("The report could not be saved: "));

    dialogs.answer.clear(); // cancelled
    pane.bar()->savePdfToFile->click();
    EXPECT_EQ(messages.size(), 1);

    pane.bar()->emailReport->click();
    EXPECT_EQ(mail.subject, "Stowbook Report - Warranty Report");
    EXPECT_EQ(mail.file, report);
    EXPECT_EQ(MailService::arguments(mail.subject, mail.file),
              (QStringList{"--subject", "Stowbook Report - Warranty Report", "--attach", report}));

    pane.bar()->printButton->click();
    EXPECT_EQ(print.printed, report);

    writeReport(ReportKind::ItemList);
    choose(0);
    // The answer is still empty from the cancelled save, so this press records a proposal and
    // writes nothing.
    pane.bar()->savePdfToFile->click();
    EXPECT_EQ(QFileInfo(dialogs.proposed).fileName(), "StowbookReport_Inevntory.pdf");
}

TEST_F(Viewers, AFileThatIsNoPdfShowsAsNoReport)
{
    QFile broken(ReportKinds::tempFilePath(ReportKind::Loan));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a pdf");
    broken.close();
    // A good report is shown first, so the broken file has to take it away and not merely leave an
    // empty pane empty.
    writeReport(ReportKind::ItemList);
    choose(0);
    choose(7);
    EXPECT_FALSE(pane.showsReport());
    EXPECT_FALSE(pane.bar()->emailReport->isEnabled());
    EXPECT_EQ(pane.pdfView()->pageCount(), 1); // the blank page
}

TEST_F(Viewers, AKindsReportIsReadOffTheGuiThreadAndShowsTheFilesPages)
{
    writeReport(ReportKind::ItemList);
    // At 120 rows this report is longer than the item list's 40, so the two can't be mistaken for
    // each other below.
    writeReport(ReportKind::Warranty, 120);
    const QString path = ReportKinds::tempFilePath(ReportKind::Warranty);
    const std::shared_ptr<QPdfDocument> file = ReportPdfView::parse(bytesOf(path), pane.thread());
    ASSERT_TRUE(file);
    choose(0);
    ASSERT_TRUE(pane.showsReport());

    // Called directly because choose() would wait. No events are processed before the next two
    // checks, so they see the pane while the read is under way.
    pane.setDefaultPDFViewForReportType(2);
    // Until the file is read: the blank page under the overlay, never the other kind's report.
    EXPECT_FALSE(pane.showsReport());
    EXPECT_FALSE(pane.bar()->printButton->isEnabled());
    ASSERT_TRUE(filesRead(&pane));
    ASSERT_TRUE(pane.showsReport());
    EXPECT_EQ(pane.kind(), ReportKind::Warranty);
    // The expected pages come from a parse made apart from the pane, so missing, swapped or
    // foreign pages show up as a difference.
    EXPECT_EQ(pagesOf(*pane.pdfView()->document()), pagesOf(*file));
    EXPECT_EQ(pane.bar()->pageNumberLabel->text(), "1");
    EXPECT_TRUE(pane.bar()->pageDnButton->isEnabled());
}

TEST_F(Viewers, AReportStillBeingReadNeverReplacesTheOneChosenAfterIt)
{
    // A long report chosen first is read after the short one chosen next: it must not show.
    writeReport(ReportKind::Warranty, 6000);
    writeReport(ReportKind::Summary);
    // Each case gives a label for failure messages, the choice made while the long report is being
    // read, and the kind that must be shown in the end, with nullopt for the blank page.
    const struct
    {
        const char *then;
        std::function<void(ReportViewerPane &)> act;
        std::optional<ReportKind> shown;
    } cases[] = {
        {"another kind", [](ReportViewerPane &p) { p.setDefaultPDFViewForReportType(3); },
         ReportKind::Summary},
        {"a kind without a report",
         [](ReportViewerPane &p) { p.setDefaultPDFViewForReportType(0); }, std::nullopt},
        {"a report just made",
         [](ReportViewerPane &p) {
             // This case hands the pane a finished document instead of having it read the file,
             // which must supersede the pending read just the same.
             p.showReport(ReportKind::Summary,
                          ReportPdfView::parse(
                              bytesOf(ReportKinds::tempFilePath(ReportKind::Summary)), p.thread()));
         },
         ReportKind::Summary},
    };
    for (const auto &c : cases) {
        // Starts the 6000-row read without waiting, so the action on the next line overtakes it.
        pane.setDefaultPDFViewForReportType(2);
        c.act(pane);
        ASSERT_TRUE(filesRead(&pane)) << c.then;
        EXPECT_EQ(pane.showsReport(), c.shown.has_value()) << c.then;
        if (c.shown) {
            EXPECT_EQ(pane.kind(), *c.shown) << c.then;
            // Three pages is the 40-row summary; the long report would show far more.
            EXPECT_EQ(pane.pdfView()->pageCount(), 3) << c.then;
        }
    }
}

TEST_F(Viewers, StandAloneViewerShowsOneFile)
{
    writeReport(ReportKind::Summary);
    const QString path = ReportKinds::tempFilePath(ReportKind::Summary);
    ReportViewerDialog viewer(nullptr, std::make_unique<FixedPaperSource>("A4"));
    viewer.show();
    // A long file given first and then replaced is read to no end.
    writeReport(ReportKind::Warranty, 6000);
    // Attached before the first loadPDF, so a signal from either file would be counted.
    QSignalSpy loaded(&viewer, &ReportViewerDialog::loaded);
    viewer.loadPDF(ReportKinds::tempFilePath(ReportKind::Warranty));
    viewer.loadPDF(path);
    // The path changes with the call itself, before the file has been read.
    EXPECT_EQ(viewer.PDFURL(), path);
    ASSERT_TRUE(filesRead(&viewer));
    // One signal for two calls: the replaced file is not announced.
    EXPECT_EQ(loaded.size(), 1);
    EXPECT_EQ(viewer.reportPDFView()->pageCount(), 3);
    EXPECT_FALSE(viewer.bar()->pageUpButton->isEnabled());
    EXPECT_TRUE(viewer.bar()->pageDnButton->isEnabled());
    EXPECT_TRUE(viewer.bar()->printButton->isEnabled());
    viewer.twoPageHandler();
    EXPECT_TRUE(viewer.bar()->singlePageViewBtn->isEnabled());
    EXPECT_FALSE(viewer.bar()->doublePageViewBtn->isEnabled());

    viewer.emailHandler();
    // The stand-alone viewer knows a file and no kind, so the subject is built from the file name
    // without its extension.
    EXPECT_EQ(mail.subject, "Report - SummaryReport");
    // Just the last extension is cut, so the dot inside "My.Report" stays.
    EXPECT_EQ(ReportViewerDialog::emailSubject("/x/y/My.Report.pdf"), "Report - My.Report");

    dialogs.answer.clear();
    viewer.saveHandler();
    EXPECT_EQ(dialogs.proposed, "SummaryReport.pdf");
}

TEST(ReportViewerDialog, LetterPaperFromTheSettingElseThePaperName)
{
    UserDefaults &defaults = UserDefaults::standard();
    // A stored setting wins over the paper name: 1 gives false even for "Letter", while 0 and 2
    // give true even for "A4". Without a setting the name decides, where "A4" and "a4 paper" are
    // not Letter and an empty name is.
    const struct
    {
        std::optional<int> setting;
        const char *paper;
        bool letter;
    } cases[] = {
        {1, "Letter", false}, {0, "A4", true},         {2, "A4", true},
        {{}, "A4", false},    {{}, "a4 paper", false}, {{}, "Letter / ANSI A", true},
        {{}, "", true},
    };
    // The defaults are shared by the whole process, so each case writes or removes the key instead
    // of relying on the case before it.
    for (const auto &c : cases) {
        if (c.setting)
            defaults.setObject("DefaultPaperSz", *c.setting);
        else
            defaults.removeObjectForKey("DefaultPaperSz");
        const ReportViewerDialog viewer(nullptr, std::make_unique<FixedPaperSource>(c.paper));
        EXPECT_EQ(viewer.isLetterPaper(), c.letter) << c.paper;
    }
    defaults.removeObjectForKey("DefaultPaperSz");
}

TEST(ReportViewerDialog, TheSpaceAroundThePagesFollowsTheLook)
{
    ReportViewerDialog viewer(nullptr, std::make_unique<FixedPaperSource>("A4"));
    // Taken before the look is changed. The last comparison expects exactly this colour back under
    // the Light appearance.
    const QColor light = viewer.reportPDFView()->palette().color(QPalette::Dark);
    ColorCatalog::shared().setAppearance(ColorCatalog::Appearance::Dark);
    EXPECT_TRUE(viewer.isDarkModeActive());
    // The turn to dark is announced by this notification and the turn back by the other one, so
    // both are exercised.
    NotificationCenter::defaultCenter().post(Notifications::CustmAppearanceChanged);
    const QColor dark = viewer.reportPDFView()->palette().color(QPalette::Dark);
    EXPECT_LT(dark.lightness(), light.lightness());
    ColorCatalog::shared().setAppearance(ColorCatalog::Appearance::Light);
    NotificationCenter::defaultCenter().post(Notifications::AppleInterfaceThemeChangedNotification);
    EXPECT_EQ(viewer.reportPDFView()->palette().color(QPalette::Dark), light);
    // The catalog is shared, so later tests get the System appearance back.
    ColorCatalog::shared().setAppearance(ColorCatalog::Appearance::System);
}
