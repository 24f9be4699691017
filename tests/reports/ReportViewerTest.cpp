#include "ReportHelpers.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/MailService.h"
#include "platform/gui/PrintService.h"
#include "reports/ReportPdfView.h"
#include "reports/ReportPdfWriter.h"
#include "reports/ReportViewerBar.h"
#include "reports/ReportViewerPane.h"
#include "reports/ReportViewerVC.h"
#include "widgets/ColorCatalog.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

struct FakeDialogs : FileDialogs
{
    QString answer;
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
    bool printPdf(const QString &path, const QString &, QWidget *) override
    {
        printed = path;
        return true;
    }
    bool choosePrinter(QPrinter &, QWidget *) override { return false; }
};

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A three-page report in kind `kind`'s file.
void writeReport(ReportKind kind)
{
    const RowsReport report(sampleRequest("Letter"), 40);
    ASSERT_EQ(report.pageCount(), 3);
    ASSERT_EQ(ReportPdfWriter::write(report, ReportKinds::tempFilePath(kind), "Test"),
              std::nullopt);
}

class Viewers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FileDialogs::setCurrent(&dialogs);
        MailService::setCurrent(&mail);
        PrintService::setCurrent(&print);
        for (int kind = 1; kind <= ReportKinds::count; ++kind)
            QFile::remove(ReportKinds::tempFilePath(*ReportKinds::fromTag(kind)));
        pane.setMessageSink([this](const QString &m) { messages << m; });
        pane.resize(900, 700);
        pane.show();
    }
    void TearDown() override
    {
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

TEST_F(Viewers, PageAndModeButtonsFollowThePosition)
{
    writeReport(ReportKind::Warranty);
    pane.setDefaultPDFViewForReportType(2);
    ASSERT_TRUE(pane.showsReport());
    const ReportViewerBar *bar = pane.bar();
    ReportPdfView *view = pane.pdfView();
    EXPECT_EQ(view->pageCount(), 3);
    EXPECT_EQ(bar->pageNumberLabel->text(), "1");
    EXPECT_TRUE(bar->pageDnButton->isEnabled());
    EXPECT_FALSE(bar->pageUpButton->isEnabled());

    bar->pageDnButton->click();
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
    EXPECT_GT(view->scaleFactor(), 1.5);
    bar->zoomOneBtn->click();
    EXPECT_DOUBLE_EQ(view->scaleFactor(), 1.0);
    bar->zoomOutBtn->click();
    EXPECT_LT(view->scaleFactor(), 1.0);

    // Another kind without a report: the blank page again.
    pane.setDefaultPDFViewForReportType(0);
    EXPECT_FALSE(pane.showsReport());
    EXPECT_EQ(bar->pageNumberLabel->text(), "-");
    EXPECT_FALSE(bar->printButton->isEnabled());
    EXPECT_FALSE(bar->doublePageViewBtn->isEnabled());
}

TEST_F(Viewers, SaveMailAndPrintUseTheKindsFile)
{
    writeReport(ReportKind::Warranty);
    pane.setDefaultPDFViewForReportType(2);
    const QString report = ReportKinds::tempFilePath(ReportKind::Warranty);

    QTemporaryDir dir;
    dialogs.answer = dir.filePath("copy.pdf");
    {
        QFile existing(dialogs.answer);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("older content");
    }
    pane.bar()->savePdfToFile->click();
    EXPECT_EQ(QFileInfo(dialogs.proposed).fileName(), "StowbookReport_Warranty.pdf");
    EXPECT_EQ(bytesOf(dialogs.answer), bytesOf(report));
    EXPECT_TRUE(messages.isEmpty());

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
    pane.setDefaultPDFViewForReportType(0);
    pane.bar()->savePdfToFile->click();
    EXPECT_EQ(QFileInfo(dialogs.proposed).fileName(), "StowbookReport_Inevntory.pdf");
}

TEST_F(Viewers, AFileThatIsNoPdfShowsAsNoReport)
{
    QFile broken(ReportKinds::tempFilePath(ReportKind::Loan));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a pdf");
    broken.close();
    pane.setDefaultPDFViewForReportType(7);
    EXPECT_FALSE(pane.showsReport());
    EXPECT_FALSE(pane.bar()->emailReport->isEnabled());
}

TEST_F(Viewers, StandAloneViewerShowsOneFile)
{
    writeReport(ReportKind::Summary);
    const QString path = ReportKinds::tempFilePath(ReportKind::Summary);
    ReportViewerVC viewer(nullptr, std::make_unique<FixedPaperSource>("A4"));
    viewer.show();
    viewer.loadPDF(path);
    EXPECT_EQ(viewer.PDFURL(), path);
    EXPECT_FALSE(viewer.bar()->pageUpButton->isEnabled());
    EXPECT_TRUE(viewer.bar()->pageDnButton->isEnabled());
    EXPECT_TRUE(viewer.bar()->printButton->isEnabled());
    viewer.twoPageHandler();
    EXPECT_TRUE(viewer.bar()->singlePageViewBtn->isEnabled());
    EXPECT_FALSE(viewer.bar()->doublePageViewBtn->isEnabled());

    viewer.emailHandler();
    EXPECT_EQ(mail.subject, "Report - SummaryReport");
    EXPECT_EQ(ReportViewerVC::emailSubject("/x/y/My.Report.pdf"), "Report - My.Report");

    dialogs.answer.clear();
    viewer.saveHandler();
    EXPECT_EQ(dialogs.proposed, "SummaryReport.pdf");
}

TEST(ReportViewerVC, LetterPaperFromTheSettingElseThePaperName)
{
    UserDefaults &defaults = UserDefaults::standard();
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
    for (const auto &c : cases) {
        if (c.setting)
            defaults.setObject("DefaultPaperSz", *c.setting);
        else
            defaults.removeObjectForKey("DefaultPaperSz");
        const ReportViewerVC viewer(nullptr, std::make_unique<FixedPaperSource>(c.paper));
        EXPECT_EQ(viewer.isLetterPaper(), c.letter) << c.paper;
    }
    defaults.removeObjectForKey("DefaultPaperSz");
}

TEST(ReportViewerVC, TheSpaceAroundThePagesFollowsTheLook)
{
    ReportViewerVC viewer(nullptr, std::make_unique<FixedPaperSource>("A4"));
    const QColor light = viewer.reportPDFView()->palette().color(QPalette::Dark);
    ColorCatalog::shared().setAppearance(ColorCatalog::Appearance::Dark);
    EXPECT_TRUE(viewer.isDarkModeActive());
    NotificationCenter::defaultCenter().post(Notifications::CustmAppearanceChanged);
    const QColor dark = viewer.reportPDFView()->palette().color(QPalette::Dark);
    EXPECT_LT(dark.lightness(), light.lightness());
    ColorCatalog::shared().setAppearance(ColorCatalog::Appearance::Light);
    NotificationCenter::defaultCenter().post(Notifications::AppleInterfaceThemeChangedNotification);
    EXPECT_EQ(viewer.reportPDFView()->palette().color(QPalette::Dark), light);
    ColorCatalog::shared().setAppearance(ColorCatalog::Appearance::System);
}
