// The value-history page driven as the shell and the user drive it: series, titles, settings,
// the time window, point popovers and the record editor.
#include "ChartFixture.h"

#include "dashboard/ChartPointMonth.h"
#include "dashboard/ChartPointPopup.h"
#include "dashboard/LineChartScreen.h"
#include "dashboard/MonthlyValuesEditor.h"
#include "dashboard/plot/PlotWidget.h"
#include "widgets/Popover.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TitleBarButton.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <cmath>

using namespace LineChartRules;

namespace {

// Gives each test three records with a gap: November and December 2023 and March 2024. The totals
// are 1000, 90 and 780 less 300 of liabilities, and the sofa is missing in December. Tests create
// the page themselves, so they can store settings before it first loads.
class LineChartScreenTest : public ChartFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the items and records below go into the store
        // it prepares.
        ChartFixture::SetUp();
        lamp = addItem("Lamp");
        sofa = addItem("Sofa");
        addRecord(2023, 11, {{lamp, 100}, {sofa, 900}});
        addRecord(2023, 12, {{lamp, 90}});
        march = addRecord(2024, 3, {{lamp, 80}, {sofa, 700}});
        // addRecord() stored liabilities of 0 and a total of 780. Changing the liabilities
        // afterwards reaches the store because the record is shared, and leaves the record's own
        // total at 780.
        march->liabilities = 300.0;
    }
    // Goes through the steps of a first visit; refreshView() is what loads the series. Settings
    // stored before this call are picked up, while later ones need their notification posted.
    std::unique_ptr<LineChartScreen> shownChart()
    {
        auto chart = std::make_unique<LineChartScreen>();
        chart->resize(900, 600);
        chart->show();
        chart->setTopConstraint(50);
        chart->refreshView();
        return chart;
    }
    static ChartPointPopup *content(Popover *popover)
    {
        // Gives null when the popover holds another kind of widget. The popover itself must exist,
        // so tests assert that first or have just opened it.
        return qobject_cast<ChartPointPopup *>(popover->contentWidget());
    }

    std::shared_ptr<InventoryItem> lamp, sofa;
    std::shared_ptr<MonthlyValues> march;
};

TEST_F(LineChartScreenTest, FirstVisitLoadsTheTotalSeries)
{
    auto chart = shownChart();
    EXPECT_TRUE(chart->dataLoaded());
    ASSERT_EQ(chart->dataArray().size(), 3);
    // 80 + 700 - 300 = 480: the chart takes assets less liabilities, not the 780 kept in the
    // record's total.
    EXPECT_EQ(chart->dataArray().last().ks, 480);
    EXPECT_EQ(chart->graphTitle(), "Inventory value history");
    const PlotGraph &graph = chart->hostView()->graph();
    EXPECT_FALSE(graph.plot(VALORUM)->hidden);
    EXPECT_TRUE(graph.plot(KSSTACKED_ASSETS)->hidden);
    EXPECT_EQ(graph.data(VALORUM).points.size(), 3);
    // The first label is a year although the series starts in November, not January.
    EXPECT_EQ(graph.xAxis.labels.first().text, "2023");
    EXPECT_FALSE(graph.yAxis.labels.isEmpty());
    // Three points are few enough for the largest symbol.
    EXPECT_EQ(graph.plot(VALORUM)->symbol.size, QSizeF(9, 9));

    // A later visit keeps the series; a data reload takes the store's new state.
    addRecord(2024, 4, {{lamp, 70}});
    chart->refreshView();
    EXPECT_EQ(chart->dataArray().size(), 3);
    // Observers run during the post, so the fourth point can be checked straight after it.
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    EXPECT_EQ(chart->dataArray().size(), 4);
}

TEST_F(LineChartScreenTest, NoRecordLeavesTheChartAsItWas)
{
    // Dropping the records is not enough: reorderMonthlyValues() has to run so that the store's
    // ordered list is rebuilt without them.
    model().monthlyValues.reset();
    store().reorderMonthlyValues();
    auto chart = shownChart();
    EXPECT_TRUE(chart->dataArray().isEmpty());
    EXPECT_TRUE(chart->hostView()->graph().xAxis.labels.isEmpty());
}

TEST_F(LineChartScreenTest, ItemChartTitlesAfterSwitchAndReload)
{
    auto chart = shownChart();
    // Type 1 charts one item. None is chosen yet, so the series is empty and the title ends after
    // its dash.
    setDefault("LnChartType", 1);
    NotificationCenter::defaultCenter().post(Notifications::LineChartSettingsChange);
    EXPECT_EQ(chart->graphTitle(), "Inventory item history - ");
    EXPECT_TRUE(chart->dataArray().isEmpty());
    EXPECT_TRUE(chart->hostView()->graph().plot(VALORUM)->hidden);
    EXPECT_FALSE(chart->hostView()->graph().plot(ASSETS)->hidden);

    // A reload words the title differently from a settings change, down to the space before the
    // dash. The two texts come from separate paths and are checked separately.
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    EXPECT_EQ(chart->graphTitle(), "Item value history- ");

    setDefault("LnChartAssetCategory", sofa->ID);
    NotificationCenter::defaultCenter().post(Notifications::LineChartSettingsChange);
    EXPECT_EQ(chart->graphTitle(), "Inventory item history - Sofa");
    // Only months that hold the item give a point: the sofa is in November and March but not in
    // December. Its value, 700, arrives in the same field that carries the total for type 0.
    ASSERT_EQ(chart->dataArray().size(), 2);
    EXPECT_EQ(chart->dataArray().last().ks, 700);
}

TEST_F(LineChartScreenTest, TagTitleShowsAtMost40Characters)
{
    auto garden = store().insertNewTag("Garden furniture and tools", QString(), "GREEN");
    auto heirloom = store().insertNewTag("Family heirlooms kept", QString(), "RED");
    store().selectedTagIDs = {garden->ID, heirloom->ID};
    // The selection is written both to the store and to the setting, so the two agree when the
    // page loads.
    setDefault("KSFilterIDArrayKey", store().selectedTagIDs);
    setDefault("LnChartType", 2);
    auto chart = shownChart();
    NotificationCenter::defaultCenter().post(Notifications::TagFilterChanged);
    const QString list = "(Garden furniture and tools,Family heirlooms kept)";
    // The list is 50 characters long (26 + 21 for the names, a comma and two brackets). If shorter
    // names brought it to 40 or less, the cut below would no longer be tested.
    ASSERT_GT(list.size(), 40);
    EXPECT_EQ(chart->graphTitle(), "Tags value history: " + list.left(40) + " ...)");
    // The limit is the caller's: 60 leaves the same list whole.
    EXPECT_EQ(chart->getTagListString(60), list);
}

TEST_F(LineChartScreenTest, StackedBarsOnlyForTheTotal)
{
    // Stored before the page exists, so the first load already draws the bars.
    setDefault("ksStackedChart", true);
    auto chart = shownChart();
    const PlotGraph &graph = chart->hostView()->graph();
    EXPECT_FALSE(graph.plot(KSSTACKED_ASSETS)->hidden);
    EXPECT_FALSE(graph.plot(KSSTACKED_LIAB)->hidden);
    // Liabilities of 300 are plotted below zero.
    EXPECT_EQ(graph.data(KSSTACKED_LIAB).points.last().y(), -300);

    // Another type keeps the bars but gives them no values: nothing shows.
    setDefault("LnChartType", 3);
    NotificationCenter::defaultCenter().post(Notifications::LineChartSettingsChange);
    // A value that the rules leave empty reaches the plot as NaN, which has to be tested with
    // isnan() because NaN never equals anything, itself included.
    for (const QString &bars : {KSSTACKED_ASSETS, KSSTACKED_LIAB})
        for (const QPointF &p : graph.data(bars).points)
            EXPECT_TRUE(std::isnan(p.y()));
    EXPECT_EQ(chart->graphTitle(), "Collection value history - ");
}

TEST_F(LineChartScreenTest, TimeScaleIsStoredAndRestored)
{
    {
        // The inner block destroys this page before the next one is made, so the second can know
        // the scale only from the stored setting.
        auto chart = shownChart();
        chart->timeScaleCtl()->setSelectedSegment(2);
        // Called directly in place of the user's click; it reads the segment set just before,
        // stores it and moves the window. For segment 2 the start is 24291 - 12 = 24279, March
        // 2023.
        chart->timeScaleChanged();
        EXPECT_EQ(defaultFor("dateRange").toInt(), 2);
        // Twelve months end at the newest point (March 2024).
        EXPECT_EQ(chart->windowStart(), monthIndex({2024, 3}) - 12);
    }
    auto restarted = shownChart();
    EXPECT_EQ(restarted->timeScale(), 2);
    EXPECT_EQ(restarted->timeScaleCtl()->selectedSegment(), 2);
}

TEST_F(LineChartScreenTest, StyleSettingsReachThePlots)
{
    auto chart = shownChart();
    // The notification carries no value, so the setting must be written before the post for the
    // page to find it.
    setDefault("ksLineWidth", 4);
    NotificationCenter::defaultCenter().post(Notifications::LineWidth);
    setDefault("LnChartType", 0);
    NotificationCenter::defaultCenter().post(Notifications::LineChartSettingsChange);
    const PlotGraph &graph = chart->hostView()->graph();
    // The line is drawn one wider than the setting: 4 gives 5. It still holds after the settings
    // change that followed.
    EXPECT_EQ(graph.plot(VALORUM)->dataLine.widthF(), 5);

    setDefault("ksShowArea", false);
    NotificationCenter::defaultCenter().post(Notifications::AreaChart);
    EXPECT_FALSE(graph.plot(VALORUM)->areaGradient);
    setDefault("ksShowSymbols", false);
    NotificationCenter::defaultCenter().post(Notifications::PlotSymbol);
    // Symbols are switched off by an empty size; the plot itself stays.
    EXPECT_TRUE(graph.plot(VALORUM)->symbol.size.isEmpty());
}

TEST_F(LineChartScreenTest, PointPopoverShowsAmountAndMonth)
{
    auto chart = shownChart();
    chart->scatterPlotSymbolWasSelected(VALORUM, 2);
    // The second selection of the same point must leave its popover open, not toggle it shut.
    chart->scatterPlotSymbolWasSelected(VALORUM, 2);
    Popover *popover = chart->pointAnnotationPopover();
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->isShown());
    EXPECT_EQ(chart->selectedIndex(), 2);
    EXPECT_EQ(content(popover)->amountCtl()->text(), "$480 ");
    // The amount takes the colour of its plot, the blue that scatterPointAmount() gives for
    // VALORUM.
    EXPECT_EQ(content(popover)->amountCtl()->palette().color(QPalette::WindowText),
              QColor::fromRgbF(0.28f, 0.66f, 0.99f));
    EXPECT_EQ(content(popover)->monthCtl()->text(), "Mar 2024");
    EXPECT_TRUE(content(popover)->infoABoutButton());
    // The selected point is drawn highlighted.
    EXPECT_TRUE(chart->hostView()->graph().data(VALORUM).symbolOverrides.contains(2));

    // Selecting the empty plot area ends the selection: the popover is gone and the index returns
    // to -1.
    chart->plotAreaWasSelected();
    EXPECT_FALSE(chart->pointAnnotationPopover());
    EXPECT_EQ(chart->selectedIndex(), -1);
}

TEST_F(LineChartScreenTest, KeyboardGoesFromPointToPointAndOpensItsPopover)
{
    auto chart = shownChart();
    // Key focus depends on an active window, so the test waits for activation before it gives the
    // plot the focus.
    QApplication::setActiveWindow(chart.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(chart.get()));
    PlotWidget *host = chart->hostView();
    host->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(host->hasFocus());
    ASSERT_TRUE(host->currentElement());
    EXPECT_EQ(host->currentElement()->plot, VALORUM);
    // End goes to the last point, index 2, and Left steps back to index 1, December 2023. Starting
    // from End makes the result independent of where the focus first lands.
    QTest::keyClick(host, Qt::Key_End);
    QTest::keyClick(host, Qt::Key_Left);
    EXPECT_EQ(host->currentElement()->index, 1);
    // The focused point is exposed as a child of the plot, and its name is put together from the
    // month, the chart title and the amount.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(host);
    ASSERT_NE(iface->focusChild(), nullptr);
    EXPECT_EQ(iface->focusChild()->text(QAccessible::Name),
              "Dec 2023, Inventory value history: $90");

    QTest::keyClick(host, Qt::Key_Space);
    Popover *popover = chart->pointAnnotationPopover();
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->isShown());
    EXPECT_EQ(chart->selectedIndex(), 1);
    EXPECT_EQ(content(popover)->monthCtl()->text(), "Dec 2023");
    // Sent to whichever widget has the focus, since opening the popover may have moved it away
    // from the plot.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Closing may need the event loop, so this polls instead of checking once. Afterwards the
    // focus must be back on the plot, or keyboard users would lose their place.
    QTRY_VERIFY(!popover->isShown());
    EXPECT_TRUE(host->hasFocus());
}

TEST_F(LineChartScreenTest, BarPopoverShowsPositiveLiabilities)
{
    setDefault("ksStackedChart", true);
    auto chart = shownChart();
    chart->barWasSelected(KSSTACKED_LIAB, 2);
    Popover *popover = chart->pointAnnotationPopover();
    ASSERT_TRUE(popover);
    // The bar is plotted at -300, but the popover shows the amount without the sign and in the red
    // of liabilities.
    EXPECT_EQ(content(popover)->amountCtl()->text(), "$300 ");
    EXPECT_EQ(content(popover)->amountCtl()->palette().color(QPalette::WindowText),
              QColor::fromRgbF(1.0f, 0.15f, 0.32f));
}

TEST_F(LineChartScreenTest, InfoOpensTheEditorForThatMonthOnly)
{
    auto chart = shownChart();
    chart->scatterPlotSymbolWasSelected(VALORUM, 2);
    // One click does both: it closes the point's popover and opens the editor for that point's
    // month.
    content(chart->pointAnnotationPopover())->infoABoutButton()->click();
    EXPECT_FALSE(chart->pointAnnotationPopover());
    Popover *editor = chart->editKSRecordPopover();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isShown());
    auto *entry = qobject_cast<MonthlyValuesEditor *>(editor->contentWidget());
    ASSERT_TRUE(entry);
    // Compares the pointers: the editor works on the stored record itself, not on a copy with the
    // same values.
    EXPECT_EQ(entry->ksLogRecord(), march);

    NotificationCenter::defaultCenter().post(Notifications::ksRecordSave);
    QTRY_VERIFY(!editor->isShown());
    ASSERT_FALSE(editor->isShown());

    // A month without a record, and an object of another kind, open nothing.
    const auto before = chart->editKSRecordPopover();
    // January 2024 falls in the gap between the December and March records.
    NotificationCenter::defaultCenter().post(
        Notifications::KS_SHOW_DETAILS,
        std::make_shared<ChartPointMonth>(ChartPointMonth{2024, 1}));
    // The payload here is a string, so the handler has to check the object's type before it reads
    // a month from it.
    NotificationCenter::defaultCenter().post(Notifications::KS_SHOW_DETAILS,
                                             std::make_shared<QString>("2024"));
    // The same closed popover is still held, which shows that no new editor was made for either
    // post.
    EXPECT_EQ(chart->editKSRecordPopover(), before);
    EXPECT_FALSE(before->isShown());
}

TEST_F(LineChartScreenTest, MenusOpenOneAtATimeAndToggle)
{
    auto chart = shownChart();
    chart->menuButton()->click();
    ASSERT_TRUE(chart->menuPopover());
    EXPECT_TRUE(chart->menuPopover()->isShown());
    // A second click on the same button closes its menu and clears the pointer. Both buttons share
    // menuPopover(), so the tag menu then takes the same place.
    chart->menuButton()->click();
    EXPECT_FALSE(chart->menuPopover());
    chart->tagMenuBtn()->click();
    ASSERT_TRUE(chart->menuPopover());
    EXPECT_TRUE(chart->menuPopover()->isShown());
}

TEST_F(LineChartScreenTest, PanAndHoverReadNothingFromTheStore)
{
    // The earlier records give the drag somewhere to go. The twelve-month window starts at March
    // 2023, before the fixture's first record, so without older data the pan would be held at the
    // start of the series.
    addRecord(2022, 1, {{lamp, 130}});
    addRecord(2022, 9, {{lamp, 120}});
    setDefault("dateRange", 2);
    auto chart = shownChart();
    PlotWidget *plot = chart->hostView();
    const QList<ValuePoint> series = chart->dataArray();
    // Series, plotted points and window start are all taken before the store is emptied, so a
    // later reload would show up as a difference.
    const QList<QPointF> plotted = plot->graph().data(VALORUM).points;
    const double windowStart = chart->windowStart();
    // From here on any query of the store would answer an empty series.
    model().monthlyValues.reset();
    store().reorderMonthlyValues();

    // Follows Qt's rule for mouse events: a move names no button of its own and only lists those
    // held down, while a press or release names the left one. sendEvent() delivers at once, so the
    // event can live on the stack.
    const auto send = [plot](QEvent::Type type, const QPointF &at, Qt::MouseButtons buttons) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, plot->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(plot, &event);
    };
    const QPointF middle = plot->rect().center();
    // Qt does not deliver moves without a pressed button to a widget that has tracking off, so the
    // two hover moves would otherwise test nothing.
    plot->setMouseTracking(true);
    send(QEvent::MouseMove, middle, Qt::NoButton);
    send(QEvent::MouseMove, middle + QPointF(30, 12), Qt::NoButton);
    send(QEvent::MouseButtonPress, middle, Qt::LeftButton);
    // Four moves of 60 pixels add up to 240, where the button is released.
    for (int step = 1; step <= 4; ++step)
        send(QEvent::MouseMove, middle + QPointF(60 * step, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, middle + QPointF(240, 0), Qt::NoButton);

    // Dragged to the right: an earlier window.
    EXPECT_LT(chart->windowStart(), windowStart);
    EXPECT_EQ(chart->dataArray(), series);
    EXPECT_EQ(plot->graph().data(VALORUM).points, plotted);
}

TEST(ChartPointPopupTest, TextsAndInfoButton)
{
    ChartPointPopup line;
    // Set before the values: the flag counts only if it is there when the view is built, as the
    // pie popup below shows from the other side.
    line.setInfoFlag(true);
    line.setValuesWithIntAmount("$5 ", 2021, 3, Qt::red);
    EXPECT_EQ(line.monthCtl()->text(), "Mar 2021");
    ASSERT_TRUE(line.infoABoutButton());
    EXPECT_EQ(line.infoABoutButton()->toolTip(), "Show record details");

    QObject listener;
    ChartPointMonth asked;
    int posts = 0;
    NotificationCenter::defaultCenter().addObserver(
        &listener, Notifications::KS_SHOW_DETAILS, [&](const Notification &n) {
            // The type asked for must match the posted one exactly, a shared pointer to
            // ChartPointMonth. The month is copied out, so it can be checked after the
            // notification is gone.
            asked = *n.object<std::shared_ptr<ChartPointMonth>>();
            ++posts;
        });
    // Each press posts again; the popup does not remember that it has already asked.
    line.infoABoutButtonHandler();
    line.infoABoutButtonHandler();
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(asked.year, 2021);
    EXPECT_EQ(asked.month, 3);

    // The pie chart's form: no info button, and a flag set after loading changes nothing.
    ChartPointPopup pie;
    pie.setValuesWithAmount("$9 ", QString(), "Books", Qt::blue);
    pie.setInfoFlag(true);
    pie.loadView();
    // The label keeps a trailing space even though the text passed before it is empty.
    EXPECT_EQ(pie.monthCtl()->text(), "Books ");
    EXPECT_FALSE(pie.infoABoutButton());
}

} // namespace
