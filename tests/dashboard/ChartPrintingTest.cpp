// Printing a chart's graph to a PDF page and copying its picture, as the value-history
// chart's buttons and context menu do.
#include "ChartFixture.h"
#include "support/PdfPrintService.h"

#include "dashboard/LineChartScreen.h"
#include "dashboard/MonthSummaryPanel.h"
#include "dashboard/plot/PlotWidget.h"
#include "widgets/AlertPopover.h"
#include "widgets/Popover.h"
#include "widgets/TitleBarButton.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPdfDocument>
#include <QTest>

namespace {

// Transparent pixels count as blank, and so does near white: with the limit at 250, a pixel of
// 252, 252, 252 is still paper.
bool isBlank(QRgb pixel)
{
    return qAlpha(pixel) == 0 || (qRed(pixel) > 250 && qGreen(pixel) > 250 && qBlue(pixel) > 250);
}

// The page in points and the box around everything drawn on it, at one pixel a point.
struct PrintedPage
{
    QSizeF size;
    QRect inked;
    int orange = 0; // pixels of the total line's colour
};

// Renders the PDF and scans it pixel by pixel. A file that does not load, or has more or fewer
// pages than one, gives an empty PrintedPage, whose null inked box the tests can tell from a drawn
// page.
PrintedPage onlyPageOf(const QString &path)
{
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None || document.pageCount() != 1)
        return {};
    PrintedPage page{document.pagePointSize(0), {}};
    // Rendering at the page's size in points makes pixel positions directly comparable with
    // margins in points. The ARGB32 format is what allows the scan lines to be read as QRgb below.
    const QImage image =
        document.render(0, page.size.toSize()).convertToFormat(QImage::Format_ARGB32);
    // The box starts inside out, so the first inked pixel sets all four sides. If right is still
    // -1 after the scan, nothing was drawn and the box stays null.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (isBlank(line[x]))
                continue;
            if (qRed(line[x]) > 220 && qGreen(line[x]) > 110 && qGreen(line[x]) < 170 &&
                qBlue(line[x]) < 80)
                ++page.orange;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right >= 0)
        page.inked = QRect(QPoint(left, top), QPoint(right, bottom));
    return page;
}

class ChartPrintingTest : public ChartFixture
{
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        auto lamp = addItem("Lamp");
        auto sofa = addItem("Sofa");
        // The items add up to 1000, 940 and 780, and January and February 2024 have no record.
        addRecord(2023, 11, {{lamp, 100}, {sofa, 900}});
        addRecord(2023, 12, {{lamp, 90}, {sofa, 850}});
        addRecord(2024, 3, {{lamp, 80}, {sofa, 700}});
        chart = std::make_unique<LineChartScreen>();
        chart->resize(900, 600);
        chart->show();
        chart->refreshView();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    }
    PlotWidget *host() const { return chart->hostView(); }
    static Popover *alertOf(QWidget *host)
    {
        // Finds an alert whether or not it is on screen, so callers check isShown themselves.
        // Other popovers under the host are skipped by the type of their content.
        for (Popover *popover : host->findChildren<Popover *>())
            if (qobject_cast<AlertPopover *>(popover->contentWidget()))
                return popover;
        return nullptr;
    }

    // Takes the print jobs as PDF files and keeps their paths and layouts; cancels and unwritable
    // make a job fail in the two ways tested. Declared before the chart, it is destroyed after it.
    PdfPrintService printing;
    std::unique_ptr<LineChartScreen> chart;
};

TEST_F(ChartPrintingTest, LineChartPrintsOneLandscapePageInsideItsMargins)
{
    // The layout of a fresh QPrinter, kept to compare with another fresh one after both jobs.
    const QPageLayout before = QPrinter().pageLayout();
    // The total line has faded in.
    QTRY_COMPARE(host()->graph().plot(LineChartRules::VALORUM)->opacity, 1.0);
    QTest::mouseClick(chart->printButton(), Qt::LeftButton);
    ASSERT_EQ(printing.files.size(), 1);
    const QPageLayout &layout = printing.layouts.first();
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(layout.margins(QPageLayout::Point), QMarginsF(10, 40, 10, 200));

    const PrintedPage page = onlyPageOf(printing.files.first());
    ASSERT_GT(page.size.width(), page.size.height());
    const QRectF paper(QPointF(), page.size);
    // QMarginsF takes left, top, right, bottom. The box is widened by one point on each side to
    // allow for rounding to whole pixels.
    const QRectF inside = paper.marginsRemoved(QMarginsF(10, 40, 10, 200)).adjusted(-1, -1, 1, 1);
    ASSERT_FALSE(page.inked.isNull());
    EXPECT_GT(page.orange, 100);
    EXPECT_TRUE(inside.contains(page.inked)) << page.inked.left() << "," << page.inked.top() << " "
                                             << page.inked.right() << "," << page.inked.bottom();
    // Fitted: the 900 × 600 chart fills the height of the printable area and keeps its shape.
    const double scale = inside.height() / host()->height();
    EXPECT_GT(page.inked.height(), inside.height() * 0.8);
    // Shows that the graph was not stretched to the page width. On a page 842 by 595 points,
    // inside is 357 high; a host of 900 by 600 would be scaled by 0.595 and end about 535 points
    // from the left, far short of the right margin.
    EXPECT_LT(page.inked.right(), inside.left() + host()->width() * scale + 1);

    // The pie chart's arguments: portrait, the same margins.
    EXPECT_TRUE(MonthSummaryPanel::GenericPrint(host(), 40, 200, 10, 10, false));
    ASSERT_EQ(printing.files.size(), 2);
    const PrintedPage portrait = onlyPageOf(printing.files.last());
    EXPECT_LT(portrait.size.width(), portrait.size.height());
    const QRectF portraitInside = QRectF(QPointF(), portrait.size)
                                      .marginsRemoved(QMarginsF(10, 40, 10, 200))
                                      .adjusted(-1, -1, 1, 1);
    EXPECT_TRUE(portraitInside.contains(portrait.inked));
    // On a portrait page the width is what limits the graph, so here the width has to be nearly
    // filled, where the landscape check looked at the height.
    EXPECT_GT(portrait.inked.width(), portraitInside.width() * 0.8);

    // Nothing of the jobs stays behind for the next printer.
    const QPageLayout after = QPrinter().pageLayout();
    EXPECT_TRUE(after.isEquivalentTo(before));
    EXPECT_EQ(after.orientation(), before.orientation());
}

TEST_F(ChartPrintingTest, CancelledJobIsSilentAndAnUnwritableOneIsReported)
{
    printing.cancels = true;
    // GenericPrint returns false for a cancelled job too, but the user chose that, so no alert may
    // appear.
    EXPECT_FALSE(MonthSummaryPanel::GenericPrint(host(), 40, 200, 10, 10, true));
    EXPECT_TRUE(printing.files.isEmpty());
    EXPECT_FALSE(alertOf(host()));

    printing.cancels = false;
    printing.unwritable = true;
    EXPECT_FALSE(MonthSummaryPanel::GenericPrint(host(), 40, 200, 10, 10, true));
    Popover *alert = alertOf(host());
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->isShown());
    EXPECT_EQ(qobject_cast<AlertPopover *>(alert->contentWidget())->alertCtl()->text(),
              "The chart could not be printed: the printer or file cannot be written.");
    // The service has noted the path of the failed job, yet no file may exist there.
    EXPECT_FALSE(QFile::exists(printing.files.last()));
}

TEST_F(ChartPrintingTest, CopyReplacesTheClipboardWithTheGraph)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Text is put there first so that the copy can be seen to replace the old content and not
    // merely add a picture to it.
    clipboard->setText("before");
    QTest::mouseClick(chart->copyButton(), Qt::LeftButton);
    const QMimeData *data = clipboard->mimeData();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->hasImage());
    EXPECT_FALSE(data->hasText());
    const QImage image = clipboard->image();
    // The picture is in device pixels: a host 400 wide on a display with a ratio of 2 gives an
    // image 800 wide.
    EXPECT_EQ(image.size(), host()->size() * host()->devicePixelRatioF());
    EXPECT_EQ(image, host()->graphImage());

    // Cleared so that the image found next can only come from the direct call and not from the
    // button.
    clipboard->clear();
    EXPECT_TRUE(MonthSummaryPanel::GenericChartToClipboard(host()));
    EXPECT_FALSE(clipboard->image().isNull());
}

TEST_F(ChartPrintingTest, ContextMenuOffersPrintAndCopy)
{
    // The event is sent straight to the plot, with the local position and the matching global one,
    // as a right click would deliver it.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 100),
                            host()->mapToGlobal(QPoint(100, 100)));
    QCoreApplication::sendEvent(host(), &event);
    QMenu *menu = chart->chartContextMenu();
    QTRY_VERIFY(menu->isVisible());
    const QList<QAction *> actions = menu->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), "Print Chart...");
    EXPECT_EQ(actions[1]->text(), "Copy Chart");
    menu->hide();

    // The actions work without the open menu, so they are triggered after it is hidden.
    actions[0]->trigger();
    EXPECT_EQ(printing.files.size(), 1);
    QGuiApplication::clipboard()->clear();
    actions[1]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(),
              host()->size() * host()->devicePixelRatioF());
}

} // namespace
