// The printable value summary driven as a caller would: its series per chart type and
// setting, its axes, its fields, printing and closing.
#include "ChartFixture.h"
#include "support/PdfPrintService.h"

#include "dashboard/MonthSummaryPanel.h"
#include "dashboard/plot/PlotWidget.h"
#include "widgets/ClickableImageView.h"
#include "widgets/TitleBarButton.h"

#include <QLabel>
#include <QPdfDocument>
#include <QTest>

#include <cmath>

using namespace ValueSummaryRules;

namespace {

// Opens the value summary as a window over three stored records and reads back the graph it built,
// its text fields and pictures, the printed file and the closing notification. The expected
// numbers follow from the record totals: 1,000 for November 2023, 1,200 for December 2023 and
// 4,567 for March 2024. Tests store their settings first and then call shownSummary, which builds
// a new panel; a changed setting is checked on another new panel, not on the open one. A graph
// reference belongs to its panel and must not outlive it.
class MonthSummaryPanelTest : public ChartFixture
{
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        // Values left in these keys would change the goal, the chosen liability and with them the
        // axis numbers, so each test starts with them unset.
        for (const char *key : {"LnChartLiabilityCategory", "ksShowGoal", "KSGoalTypeKey",
                                "ksGoalAmount", "ksGoalAgeAmount"})
            UserDefaults::standard().removeObjectForKey(QString::fromLatin1(key));
        // Adds the closing notification to the counts kept by the base fixture.
        NotificationCenter::defaultCenter().addObserver(
            &m_listener, Notifications::ksPrintClose,
            [this](const Notification &n) { ++m_posted[n.name()]; });
        lamp = addItem("Lamp");
        sofa = addItem("Sofa");
        // January and February 2024 have no record, so the points are unevenly spaced in time.
        addRecord(2023, 11, {{lamp, 100}, {sofa, 900}});
        addRecord(2023, 12, {{lamp, 200}, {sofa, 1000}});
        march = addRecord(2024, 3, {{lamp, 67}, {sofa, 4500}});
    }
    // The fixed size keeps the layout the same for each test. The caller owns the panel.
    std::unique_ptr<MonthSummaryPanel> shownSummary()
    {
        auto summary = std::make_unique<MonthSummaryPanel>();
        summary->resize(1000, 800);
        summary->show();
        return summary;
    }
    // Values a liability at `value` in a stored record; a new liability has a log of 0 in
    // every record.
    static void setLiability(const std::shared_ptr<MonthlyValues> &record,
                             const std::shared_ptr<InventoryItem> &liability, double value)
    {
        // Writes only to a log that already exists. The liability must have been inserted after
        // the records or have a log in them, or only the total below changes.
        for (const auto &log : listOrEmpty(record->liabilityLogs))
            if (log->categoryID == liability->ID)
                log->value = value;
        // Replaces the record's total instead of adding to it, which fits a record with a single
        // valued liability.
        record->liabilities = value;
    }
    static QStringList texts(const QList<PlotAxisLabel> &labels)
    {
        QStringList result;
        for (const PlotAxisLabel &label : labels)
            result.append(label.text);
        return result;
    }
    // The order is fixed as value, goal, assets, liabilities. The expected lists in the tests
    // follow it, with true for a visible series.
    static QList<bool> shown(const PlotGraph &graph)
    {
        QList<bool> result;
        for (const QString &plot : {VALORUM, GOAL, ASSETS, LIABILITIES})
            result.append(!graph.plot(plot)->hidden);
        return result;
    }

    std::shared_ptr<InventoryItem> lamp, sofa;
    std::shared_ptr<MonthlyValues> march;
};

TEST_F(MonthSummaryPanelTest, ValueSeriesWithItsAxesAndNoSymbols)
{
    auto summary = shownSummary();
    const PlotGraph &graph = summary->hostView()->graph();
    EXPECT_EQ(graph.title, "Inventory Value History");
    EXPECT_EQ(shown(graph), (QList<bool>{true, true, false, false}));
    ASSERT_EQ(summary->dataArray().size(), 3);
    // A point's x counts months as month + 12 × year, so March 2024 is 3 + 24,288 = 24,291. Its y
    // is 67 + 4,500.
    EXPECT_EQ(graph.data(VALORUM).points.last(), QPointF(3 + 12 * 2024, 4567));
    // The goal is off: its series draws nothing.
    EXPECT_TRUE(std::isnan(graph.data(GOAL).points.first().y()));
    for (const QString &plot : {VALORUM, ASSETS, LIABILITIES})
        EXPECT_TRUE(graph.plot(plot)->symbol.size.isEmpty()) << plot.toStdString();
    EXPECT_EQ(graph.plot(GOAL)->dataLine.style(), Qt::CustomDashLine);

    // A maximum of 4,567: the unit is 1,000 and labels go up to 1.1 × 4,567.
    EXPECT_EQ(texts(graph.yAxis.labels),
              (QStringList{"$1,000", "$2,000", "$3,000", "$4,000", "$5,000"}));
    // 1.1 × 4,567 is 5,023.7, so 5,000 is the last mark that fits.
    EXPECT_EQ(graph.yAxis.majorTickLocations, (QList<double>{1000, 2000, 3000, 4000, 5000}));
    EXPECT_EQ(graph.yAxis.labelAlignment, Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(graph.yAxis.lowerOffset, 50);
    // The second number is a length, not an end: the range starts at -120 and spans 4,667 × 1.2 =
    // 5,600.4.
    EXPECT_EQ(graph.space.yRange, (PlotRange{-100 * 1.2, (4567 + 100) * 1.2}));
    // First is 24,287 and last 24,291, a span of four months for three points.
    const double first = 11 + 12 * 2023, last = 3 + 12 * 2024;
    EXPECT_EQ(graph.space.globalXRange, (PlotRange{first, last - first}).expandedBy(1.03));
    // The first point of a year carries the year and the others their month, so November 2023
    // reads "2023" and March 2024 reads "2024".
    EXPECT_EQ(texts(graph.xAxis.labels), (QStringList{"2023", "Dec", "2024"}));

    // The title stands 270 points down, over the plot area, which starts 250 down.
    summary->hostView()->grab();
    // Read after the grab, which makes the view draw itself at its real size.
    EXPECT_EQ(graph.titleRect().top(), 270);
    EXPECT_EQ(graph.space.plotArea().top(), 250);
    EXPECT_EQ(graph.space.plotArea().bottom(), summary->hostView()->height() - 100);
}

TEST_F(MonthSummaryPanelTest, GoalFromItsSettingRaisesTheAxis)
{
    // Both amounts are stored with different values, so using the wrong one would show. Without a
    // goal type the age amount, 9,000, applies; type 1 takes 6,000.
    setDefault("ksShowGoal", true);
    setDefault("ksGoalAgeAmount", 9000);
    setDefault("ksGoalAmount", 6000);
    {
        auto summary = shownSummary();
        EXPECT_EQ(summary->settings().goalAmount, 9000);
        EXPECT_EQ(summary->hostView()->graph().data(GOAL).points.first().y(), 9000);
    }
    setDefault("KSGoalTypeKey", 1);
    auto summary = shownSummary();
    const PlotGraph &graph = summary->hostView()->graph();
    EXPECT_EQ(graph.data(GOAL).points.first().y(), 6000);
    // 1.05 × 6,000 = 6,300: unit 2,000.
    EXPECT_EQ(graph.yAxis.majorTickLocations, (QList<double>{2000, 4000, 6000}));
}

TEST_F(MonthSummaryPanelTest, SeriesAndTitlePerChartType)
{
    // Inserted after the records, so each already holds a log of 0 for it and only March is raised
    // to 1,500.
    auto mortgage = store().insertNewLiabilityCategory("Mortgage", QString());
    setLiability(march, mortgage, 1500);
    setDefault("LnChartAssetCategory", sofa->ID);
    setDefault("LnChartLiabilityCategory", mortgage->ID);
    // Titles for a single category end in the stored identifier, not its name. The last y tells
    // one category from the total: 4,500 is the sofa alone, where all assets come to 4,567.
    const struct
    {
        int type;
        QList<bool> shown;
        QString title;
        QString plot;
        double lastY;
    } cases[] = {
        {1, {false, false, true, true}, "Assets/Liabilities History", LIABILITIES, 1500},
        {2, {false, false, true, false}, "Asset Category History - " + sofa->ID, ASSETS, 4500},
        {3,
         {false, false, false, true},
         "Liability Category History - " + mortgage->ID,
         LIABILITIES,
         1500},
    };
    for (const auto &c : cases) {
        setDefault("LnChartType", c.type);
        auto summary = shownSummary();
        const PlotGraph &graph = summary->hostView()->graph();
        EXPECT_EQ(shown(graph), c.shown) << c.type;
        EXPECT_EQ(graph.title, c.title);
        // True for type 1 only, even though type 2 draws the assets series as well.
        EXPECT_EQ(summary->showAssets(), c.type == 1);
        EXPECT_EQ(graph.data(c.plot).points.last().y(), c.lastY) << c.type;
    }
}

TEST_F(MonthSummaryPanelTest, ChangesReplaceThePoints)
{
    setDefault("LnDisplayChanges", true);
    setDefault("ksShowGoal", true);
    setDefault("ksGoalAgeAmount", 9000);
    {
        auto summary = shownSummary();
        ASSERT_EQ(summary->changesKSArray().size(), 3);
        const PlotGraph &graph = summary->hostView()->graph();
        // Each change is a total minus the one before it: 1,200 - 1,000 = 200, then 4,567 - 1,200
        // = 3,367.
        EXPECT_EQ(graph.data(VALORUM).points[1].y(), 200);
        EXPECT_EQ(graph.data(VALORUM).points[2].y(), 4567 - 1200);
        // The goal is switched on with an amount, yet it draws nothing while changes are shown.
        EXPECT_TRUE(std::isnan(graph.data(GOAL).points.first().y()));
        EXPECT_EQ(texts(graph.yAxis.labels).first(), "$1,000");
    }
    setDefault("LnDisplayPercent", true);
    auto summary = shownSummary();
    const PlotGraph &graph = summary->hostView()->graph();
    // The change is divided by the record's own total, not the earlier one: 200 of 1,200 is about
    // 16.67 %.
    EXPECT_DOUBLE_EQ(graph.data(VALORUM).points[1].y(), 200.0 * 100 / 1200);
    // The largest change is 73.73 %: the unit is 20, tried in steps of 2.
    EXPECT_EQ(texts(graph.yAxis.labels), (QStringList{"20.00%", "40.00%", "60.00%", "80.00%"}));
}

TEST_F(MonthSummaryPanelTest, MonthLabelsAtEverySecondOfTwentyPoints)
{
    // Removes the three records from SetUp, so the axis depends on the twenty below alone.
    model().monthlyValues.reset();
    // Counts months from January 2022: i = 12 gives January 2023 and i = 19 gives August 2023.
    // Labels fall on even i, so the last one is July 2023 at i = 18.
    for (int i = 0; i < 20; ++i)
        addRecord(2022 + i / 12, i % 12 + 1, {{lamp, 100.0 + i}});
    auto summary = shownSummary();
    EXPECT_EQ(
        texts(summary->hostView()->graph().xAxis.labels),
        (QStringList{"2022", "Mar", "May", "Jul", "Sep", "Nov", "2023", "Mar", "May", "Jul"}));
}

TEST_F(MonthSummaryPanelTest, FieldsAndPictures)
{
    auto summary = shownSummary();
    summary->setKS("$4,567", "March", "2024", "$3,367", "280.58%", "$4,567", "$0");
    EXPECT_EQ(summary->ksCtl()->text(), "$4,567");
    EXPECT_EQ(summary->monthCtl()->text(), "March");
    EXPECT_EQ(summary->yearCtl()->text(), "2024");
    EXPECT_EQ(summary->ksChangeCtl()->text(), "$3,367");
    EXPECT_EQ(summary->assetsCtl()->text(), "$4,567");
    EXPECT_EQ(summary->liabilitiesCtl()->text(), "$0");
    // The fifth text passed to setKS, the percentage, appears in no label of the panel.
    for (const QLabel *label : summary->findChildren<QLabel *>())
        EXPECT_NE(label->text(), "280.58%");
    // The goal fields stay hidden until a difference is set.
    EXPECT_FALSE(summary->goalCtl()->isVisible());
    summary->setGoalDiff("$433");
    EXPECT_TRUE(summary->goalLblCtl()->isVisible());
    EXPECT_TRUE(summary->goalCtl()->isVisible());
    EXPECT_EQ(summary->goalCtl()->text(), "$433");
    summary->setYearStartDiff("+$67");
    summary->setYoYDiff("-$12");
    EXPECT_EQ(summary->changeYCtl()->text(), "+$67");
    EXPECT_EQ(summary->changeYoYCtl()->text(), "-$12");

    // The two pictures differ in size and colour, so swapping them would fail the comparison.
    QImage pie(40, 40, QImage::Format_ARGB32);
    pie.fill(Qt::red);
    QImage line(80, 40, QImage::Format_ARGB32);
    line.fill(Qt::blue);
    summary->setPieChartImage(pie, line);
    EXPECT_EQ(summary->pieChartKSImageView()->image(), pie);
    EXPECT_EQ(summary->lineChartImageView()->image(), line);

    const auto picture = MonthSummaryPanel::getPrintViewForLayerBackedView(summary->ksCtl());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), summary->ksCtl()->size());
    EXPECT_EQ(picture->image().size(), summary->ksCtl()->size());
    // A widget without an area gives no picture, so the result can be null.
    QWidget empty;
    empty.resize(0, 0);
    EXPECT_FALSE(MonthSummaryPanel::getPrintViewForLayerBackedView(&empty));
}

TEST_F(MonthSummaryPanelTest, PrintButtonAndShortcutPrintInThePrintersOrientation)
{
    // Declared before the panel, so it is destroyed after it and is there for as long as the panel
    // can print.
    PdfPrintService printing;
    auto summary = shownSummary();
    summary->activateWindow();
    // Qt delivers a shortcut only in the active window, so the key press further down depends on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(summary.get()));
    TitleBarButton *button = summary->lockButton();
    EXPECT_EQ(button->size(), QSize(23, 23));
    EXPECT_EQ(button->toolTip(), "Print now");
    // QRect's right() is left + width - 1. The extra 1 turns the difference into the true gap of
    // 20 pixels.
    EXPECT_EQ(summary->width() - button->geometry().right() - 1, 20);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(printing.files.size(), 1);
    const QPageLayout &layout = printing.layouts.first();
    // QMarginsF takes left, top, right, bottom, here in points.
    EXPECT_EQ(layout.margins(QPageLayout::Point), QMarginsF(0, 50, 20, 30));
    // Compared with a default printer's layout, so the test doesn't assume portrait or landscape.
    EXPECT_EQ(layout.orientation(), QPrinter().pageLayout().orientation());
    QPdfDocument document;
    ASSERT_EQ(document.load(printing.files.first()), QPdfDocument::Error::None);
    EXPECT_EQ(document.pageCount(), 1);

    // A shortcut clicks its button the way a press looks: a moment later.
    QTest::keyClick(summary.get(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    // Polls until the delayed click has printed; a plain comparison right after the key press
    // could still find one file.
    QTRY_COMPARE(printing.files.size(), 2);
}

TEST_F(MonthSummaryPanelTest, ClosingTellsTheShell)
{
    auto summary = shownSummary();
    // closePressed and close each post once, so the count goes to 1 and then to 2.
    summary->closePressed();
    EXPECT_EQ(posted("ksPrintClose"), 1);
    summary->close();
    EXPECT_EQ(posted("ksPrintClose"), 2);
}

} // namespace
