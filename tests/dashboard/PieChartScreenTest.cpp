// The value-distribution screen driven as the user drives it: labels, radii, rotation by drag,
// gesture and slider, the slice popover, the filter button and the appearance.
#include "ChartFixture.h"
#include "support/PdfPrintService.h"

#include "dashboard/ChartPointPopup.h"
#include "dashboard/PieChartHost.h"
#include "dashboard/PieChartLabels.h"
#include "dashboard/PieChartScreen.h"
#include "widgets/ColorCatalog.h"
#include "widgets/Popover.h"
#include "widgets/PopoverWindow.h"
#include "widgets/RotationView.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TitleBarButton.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <cmath>
#include <numbers>

using PieChartSettings::LabelType;

namespace {

constexpr double pi = std::numbers::pi;

// The fixture clears the chart's stored settings, builds a visible screen with shownChart, and
// turns angles on the ring into mouse events with ringPoint, send and drag. The tests put their
// items and records in the store before they call shownChart.
class PieChartScreenTest : public ChartFixture
{
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        // A value stored by one test must not decide how the next one's chart starts: the 7.0 that
        // the label test leaves under PieLabelType2 would change the label type. A setting that a
        // new test writes belongs in this list too.
        for (const char *key :
             {"PieLabelType2", "NameInLabel", "earningsRotation", "filterLocationID_PieChart",
              "filterRoomID_PieChart", "filterCollectionID_PieChart", "filterTagID_PieChart",
              "BigChartShowArchived", "BigChartColorScheme"})
            UserDefaults::standard().removeObjectForKey(QString::fromLatin1(key));
    }
    void TearDown() override
    {
        // The catalogue is shared by the whole process, and the appearance test leaves it on
        // Light, so it is put back before the base class tears down.
        ColorCatalog::shared().setAppearance(ColorCatalog::Appearance::System);
        ChartFixture::TearDown();
    }
    static std::unique_ptr<PieChartScreen> shownChart()
    {
        auto chart = std::make_unique<PieChartScreen>();
        chart->resize(900, 700);
        chart->show();
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so
        // cannot stand in a function that returns the chart. A window that is not exposed is
        // reported, and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
        return chart;
    }
    // A point of the ring at `angle` (radians, counter-clockwise from the right) in pixels of
    // the hosting view.
    static QPoint ringPoint(const PieChartScreen &chart, double angle)
    {
        const QRectF area = chart.hostViewA()->graph().space.plotArea();
        // Midway between the hole and the rim, so that rounding to whole pixels cannot leave the
        // ring. With a radius of 200 and an inner radius of 80 this is 140, and an angle of pi / 2
        // gives the point 140 pixels above the centre; the sine is negated because y grows
        // downwards.
        const double r = (chart.radius() + chart.innerRadius()) / 2;
        return (area.center() + QPointF(std::cos(angle) * r, -std::sin(angle) * r)).toPoint();
    }
    // `buttons` is the state after the event, as Qt defines it, so a release passes NoButton while
    // a press or a move passes the button that is held.
    static void send(QWidget *to, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, to->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        // Delivered before the call returns, so the caller can check the result at once and the
        // event may live on the stack.
        QApplication::sendEvent(to, &event);
    }
    static void drag(QWidget *host, const QPoint &from, const QPoint &to)
    {
        send(host, QEvent::MouseButtonPress, from, Qt::LeftButton);
        // The halfway step makes the turn arrive in two parts, as a real drag does, and not in one
        // jump.
        send(host, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        send(host, QEvent::MouseMove, to, Qt::LeftButton);
        send(host, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
};

TEST(PieChartLabelsTest, NamesAreShortenedByLabelType)
{
    const QString name28 = QStringLiteral("A twenty-eight letter name!!");
    // The expectations below are cut from this name at several lengths, so a change to its text
    // must stop the test here.
    ASSERT_EQ(name28.size(), 28);
    // The label type sets how much of a name stays: 14 characters beside an amount or a share, 19
    // where no value takes up room.
    EXPECT_EQ(PieChartLabels::categoryNameAbbrev(name28, LabelType::Amount),
              name28.left(14) + "...");
    EXPECT_EQ(PieChartLabels::categoryNameAbbrev(name28, LabelType::NoValue),
              name28.left(19) + "...");
    // The limit itself: 17 characters stay whole and 18 are cut. A cut name is 14 + 3 = 17 long,
    // so it never exceeds what an uncut one may have.
    EXPECT_EQ(PieChartLabels::categoryNameAbbrev(name28.left(17), LabelType::Share),
              name28.left(17));
    EXPECT_EQ(PieChartLabels::categoryNameAbbrev(name28.left(18), LabelType::Share),
              name28.left(14) + "...");
    // Without a value the limit is 22, which is again the length of a cut name, 19 + 3.
    EXPECT_EQ(PieChartLabels::categoryNameAbbrev(name28.left(22), LabelType::NoValue),
              name28.left(22));

    EXPECT_EQ(PieChartLabels::popoverName(QString(30, 'x')), QString(30, 'x'));
    // The popover keeps 30 characters and puts a space before the dots, unlike the labels on the
    // ring.
    EXPECT_EQ(PieChartLabels::popoverName(QString(31, 'x')), QString(30, 'x') + " ...");
    // Shares are rounded to whole percents. A share that is not a number, as 0 / 0 gives, reads as
    // zero.
    EXPECT_EQ(PieChartLabels::shareText(24.6), "25%");
    EXPECT_EQ(PieChartLabels::shareText(std::nan("")), "0%");
}

TEST_F(PieChartScreenTest, LabelsFollowTheLabelTypeAndNameSetting)
{
    const auto lamp = addItem("A twenty-eight letter name!!");
    const auto sofa = addItem("Sofa");
    // The total is 400, which makes the shares 75% and 25%.
    addRecord(2024, 1, {{lamp, 300}, {sofa, 100}});
    auto chart = shownChart();
    // SetUp removed the stored type, so this is the default. Segment 0 shows no value, 1 the
    // amount and 2 the share.
    EXPECT_EQ(chart->pieChartLabelStyle(), LabelType::Amount);
    EXPECT_EQ(chart->amountDisplayMOdeCtl()->selectedSegment(), 1);
    EXPECT_EQ(chart->labelText(0), "$300-A twenty-eight...");
    EXPECT_EQ(chart->labelText(1), "$100-Sofa");

    chart->amountDisplayMOdeCtl()->setSelectedSegment(2);
    // The handler stores the chosen segment and brings the labels up to date, so it has to run
    // after the segment is set.
    chart->categoryDisplayModeChanged();
    EXPECT_EQ(defaultFor("PieLabelType2").toDouble(), 2.0);
    EXPECT_EQ(chart->labelText(0), "75%-A twenty-eight...");
    EXPECT_EQ(chart->labelText(1), "25%-Sofa");
    const PlotData &plotted = chart->hostViewA()->graph().data(PieChartScreen::pieChartA);
    // Read from the graph and not from the screen, which shows that the plot itself was given the
    // new labels. value() answers an empty label if there is none, so a missing one fails the
    // comparison and does not crash.
    EXPECT_EQ(plotted.labels.value(1).text, "25%-Sofa");
    EXPECT_EQ(plotted.labels.value(1).font.family(), "Arial Narrow");

    chart->amountDisplayMOdeCtl()->setSelectedSegment(0);
    chart->categoryDisplayModeChanged();
    EXPECT_EQ(chart->labelText(0), "A twenty-eight lett...");

    setDefault("NameInLabel", false);
    // The setting was written straight to the defaults, so the handler must run again for the
    // labels to follow it. With neither a value nor a name to show, the text is empty, without a
    // stray hyphen.
    chart->categoryDisplayModeChanged();
    EXPECT_EQ(chart->labelText(0), "");
    // An index beyond the two slices gives an empty text as well.
    EXPECT_EQ(chart->labelText(7), "");

    // A stored type beyond the three reads as an amount.
    setDefault("PieLabelType2", 7.0);
    auto another = shownChart();
    EXPECT_EQ(another->pieChartLabelStyle(), LabelType::Amount);
}

TEST_F(PieChartScreenTest, RadiiFollowTheHostingViewsHeight)
{
    addRecord(2024, 1, {{addItem("Lamp"), 10}});
    auto chart = shownChart();
    const int height = chart->hostViewA()->height();
    // The ring's diameter is three quarters of the hosting view's height, not of the window's: a
    // view 600 high gives a radius of 225 and a hole of 225 / 2.5 = 90.
    EXPECT_DOUBLE_EQ(chart->radius(), height * 0.75 * 0.5);
    EXPECT_DOUBLE_EQ(chart->innerRadius(), chart->radius() / 2.5);
    chart->resize(900, 900);
    // The layout may pass the new size on to the hosting view only once events are processed, so
    // the comparison is repeated until it holds.
    QTRY_COMPARE(chart->radius(), chart->hostViewA()->height() * 0.375);
    // Had the view kept its height, the comparison above would hold for the old radius too.
    EXPECT_GT(chart->hostViewA()->height(), height);
    EXPECT_DOUBLE_EQ(chart->innerRadius(), chart->radius() / 2.5);
}

TEST_F(PieChartScreenTest, RingIsShownOncePaintedAside)
{
    addRecord(2024, 1, {{addItem("Lamp"), 10}, {addItem("Sofa"), 30}});
    auto chart = shownChart();
    QTRY_VERIFY_WITH_TIMEOUT(chart->hostViewA()->hasCurrentPiePicture(), 10000);
    // The first slice runs clockwise from 45 degrees to -45: the lamp's colour, nearly opaque.
    const QColor shown = chart->hostViewA()->grab().toImage().pixelColor(ringPoint(*chart, 0));
    const QColor lamp = chart->data().slices().at(0).color;
    // The slice is not quite opaque, so the background may shift each channel a little.
    EXPECT_NEAR(shown.red(), lamp.red(), 12);
    EXPECT_NEAR(shown.green(), lamp.green(), 12);
    EXPECT_NEAR(shown.blue(), lamp.blue(), 12);
}

TEST_F(PieChartScreenTest, DragOnASliceTurnsThePieAndStoresTheAngle)
{
    // A single item fills the whole ring, so any point between the hole and the rim lies on its
    // slice.
    addRecord(2024, 1, {{addItem("Lamp"), 10}});
    auto chart = shownChart();
    PieChartHost *host = chart->hostViewA();
    EXPECT_DOUBLE_EQ(chart->startAngle(), pi / 4);

    // Begun in the hole of the ring: no slice, no turn.
    const QPoint centre = host->graph().space.plotArea().center().toPoint();
    drag(host, centre + QPoint(5, 0), centre + QPoint(0, -5));
    // This drag was a quarter turn about the centre as well; what sets it apart from the next one
    // is that it began in the hole.
    EXPECT_DOUBLE_EQ(chart->startAngle(), pi / 4);
    EXPECT_FALSE(chart->hasCurrentPlot());

    // A quarter turn counter-clockwise about the centre, begun on the slice.
    const double from = pi / 8;
    // The halfway move falls on the chord between the two points. These lie at 0.7 of the radius,
    // so the chord's middle is at 0.7 * cos(pi / 4), about 0.49 of it, still outside the hole,
    // which ends at 0.4.
    drag(host, ringPoint(*chart, from), ringPoint(*chart, from + pi / 2));
    // The tolerance, under two degrees, allows for mouse positions being whole pixels.
    EXPECT_NEAR(chart->startAngle(), pi / 4 + pi / 2, 0.03);
    EXPECT_FALSE(chart->hasCurrentPlot());
    EXPECT_NEAR(defaultFor("earningsRotation").toDouble(), chart->startAngle(), 1e-6);
    // The release ends on a slice too, yet a drag must not count as a click. The popover may not
    // exist at all, hence the null check first.
    EXPECT_FALSE(chart->pointAnnotationPopover() && chart->pointAnnotationPopover()->isShown());
}

TEST_F(PieChartScreenTest, GesturesAddTheSliderReplaces)
{
    addRecord(2024, 1, {{addItem("Lamp"), 10}});
    auto chart = shownChart();
    chart->rotationView()->rotate(90);
    // The gesture is given in degrees and added to the angle in radians: 45 + 90 = 135 degrees,
    // and the next one takes it back to 90.
    EXPECT_DOUBLE_EQ(chart->startAngle(), pi / 4 + pi / 2);
    chart->rotationView()->rotate(-45);
    EXPECT_DOUBLE_EQ(chart->startAngle(), pi / 2);
    chart->rotationSliderCtl()->setValue(30);
    // The slider states the angle itself: 30 degrees, and not 90 + 30.
    EXPECT_DOUBLE_EQ(chart->startAngle(), pi / 6);
}

TEST_F(PieChartScreenTest, ClickedSliceOpensItsPopover)
{
    // One character over the popover's limit of 30, so the name must appear cut.
    const QString longName(31, QChar('n'));
    const auto big = addItem(longName);
    const auto rest = addItem("Rest");
    addRecord(2024, 1, {{big, 100}, {rest, 300}});
    auto chart = shownChart();
    // The first slice runs clockwise from 45 degrees to -45.
    const QPoint at = ringPoint(*chart, 0);
    QTest::mouseClick(chart->hostViewA(), Qt::LeftButton, Qt::NoModifier, at);
    Popover *popover = chart->pointAnnotationPopover();
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->isShown());
    EXPECT_EQ(popover->behavior(), ClosesOnOutsideClick);
    auto *content = qobject_cast<ChartPointPopup *>(popover->contentWidget());
    // The cast gives null for content of another type, and the lines below dereference it.
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->amountCtl()->text(), "$100 (25%)");
    // The name is followed by a space here whether or not it was cut, as "Rest " below shows too.
    EXPECT_EQ(content->monthCtl()->text(), QString(30, QChar('n')) + " ... ");
    EXPECT_EQ(content->infoABoutButton(), nullptr);
    EXPECT_EQ(content->amountCtl()->palette().color(QPalette::WindowText),
              QColor::fromRgbF(0.28f, 0.73f, 0.24f, 1.0f));

    // Another slice while it is shown: a new popover.
    QTest::mouseClick(chart->hostViewA(), Qt::LeftButton, Qt::NoModifier, ringPoint(*chart, pi));
    // The click at pi meets the second slice, whose three quarters run clockwise from -45 degrees
    // by way of the left side to 45.
    ASSERT_NE(chart->pointAnnotationPopover(), nullptr);
    EXPECT_NE(chart->pointAnnotationPopover(), popover);
    content = qobject_cast<ChartPointPopup *>(chart->pointAnnotationPopover()->contentWidget());
    EXPECT_EQ(content->monthCtl()->text(), "Rest ");
    EXPECT_EQ(content->amountCtl()->text(), "$300 (75%)");
}

TEST_F(PieChartScreenTest, ZeroTotalShowsZeroPercent)
{
    const auto lamp = addItem("Lamp");
    const auto debt = addItem("Debt");
    // The values cancel out, so a share would be a division by zero; the label must still show a
    // number.
    addRecord(2024, 1, {{lamp, 50}, {debt, -50}});
    setDefault("PieLabelType2", 2.0);
    auto chart = shownChart();
    EXPECT_EQ(chart->labelText(0), "0%-Lamp");
}

TEST_F(PieChartScreenTest, FilterButtonTurnsBoldOrangeWhileAFilterIsSet)
{
    const auto den = store().insertNewRoom("Den", "");
    addRecord(2024, 1, {{addItem("Lamp", [&](InventoryItem &i) { i.roomID = den->ID; }), 10}});
    auto plain = shownChart();
    EXPECT_FALSE(plain->filterButton()->font().bold());
    // Stored after the first screen was built, so a second one is made that finds the filter as it
    // starts.
    setDefault("filterRoomID_PieChart", den->ID);
    auto filtered = shownChart();
    EXPECT_TRUE(filtered->filterButton()->font().bold());
    EXPECT_EQ(filtered->filterButton()->palette().color(QPalette::ButtonText),
              QColor::fromRgbF(0.93f, 0.69f, 0.35f, 1.0f));
    // The button is only the sign of the filter; the data must be filtered by the same room.
    EXPECT_EQ(filtered->data().filters().room, den->ID);
}

TEST_F(PieChartScreenTest, LabelsAreLightOnDarkAndDarkOnLight)
{
    addRecord(2024, 1, {{addItem("Lamp"), 10}});
    auto chart = shownChart();
    // The label is fetched anew on each call, because a change of appearance replaces its colour.
    const auto labelColour = [&chart] {
        return chart->hostViewA()->graph().data(PieChartScreen::pieChartA).labels.value(0).color;
    };
    ColorCatalog::shared().setAppearance(ColorCatalog::Appearance::Dark);
    // The chart hears of the new appearance by this notification. Its labels are checked right
    // after, without a wait, so they must be recoloured before post returns.
    NotificationCenter::defaultCenter().post(Notifications::CustmAppearanceChanged);
    EXPECT_EQ(labelColour(), QColor::fromRgbF(0.9f, 0.9f, 0.9f));
    ColorCatalog::shared().setAppearance(ColorCatalog::Appearance::Light);
    NotificationCenter::defaultCenter().post(Notifications::CustmAppearanceChanged);
    EXPECT_EQ(labelColour(), QColor::fromRgbF(0.1f, 0.1f, 0.1f));
}

TEST_F(PieChartScreenTest, ArchivedAndPaletteSwitchesAreStored)
{
    const auto lamp = addItem("Lamp");
    const auto old = addItem("Old", [](InventoryItem &i) { i.archived = true; });
    const auto sofa = addItem("Sofa");
    addRecord(2024, 1, {{lamp, 10}, {old, 20}, {sofa, 30}});
    auto chart = shownChart();
    EXPECT_TRUE(chart->showArchivedCheck()->isChecked());
    EXPECT_TRUE(chart->multiColorCheck()->isChecked());
    // The archived item is left out while the box is checked. The click below unchecks it and
    // brings in the third slice.
    ASSERT_EQ(chart->data().slices().size(), 2);
    const QColor sofaColour = chart->data().slices().at(1).color;

    chart->showArchivedCheck()->click();
    EXPECT_FALSE(defaultFor("BigChartShowArchived").toBool());
    ASSERT_EQ(chart->data().slices().size(), 3);
    // The sofa has moved from index 1 to 2 and keeps its colour, so a colour may not depend on the
    // place among the slices shown.
    EXPECT_EQ(chart->data().slices().at(2).color, sofaColour);

    chart->multiColorCheck()->click();
    EXPECT_TRUE(defaultFor("BigChartColorScheme").toBool());
    EXPECT_TRUE(chart->data().greenOrRedShadeColorScheme());
}

TEST_F(PieChartScreenTest, PrintsPortraitAndCopiesThePicture)
{
    addRecord(2024, 1, {{addItem("Lamp"), 10}, {addItem("Sofa"), 30}});
    auto chart = shownChart();
    // Made before the button is pressed, so that it can record the layout of the print job.
    PdfPrintService printing;
    QTest::mouseClick(chart->printButton(), Qt::LeftButton);
    ASSERT_EQ(printing.layouts.size(), 1);
    EXPECT_EQ(printing.layouts.first().orientation(), QPageLayout::Portrait);
    // Left, top, right and bottom, in points.
    EXPECT_EQ(printing.layouts.first().margins(QPageLayout::Point), QMarginsF(10, 40, 10, 200));

    // An image left on the clipboard from before would otherwise pass for the copied one.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(chart->copyButton(), Qt::LeftButton);
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    // The picture has the screen's full resolution: a view of 800 x 600 at a pixel ratio of 2
    // gives 1600 x 1200.
    EXPECT_EQ(copied.size(), chart->hostViewA()->size() * chart->hostViewA()->devicePixelRatio());
}

} // namespace

TEST_F(PieChartScreenTest, KeyboardGoesFromSliceToSliceAndOpensItsPopover)
{
    const auto lamp = addItem("Lamp");
    const auto sofa = addItem("Sofa");
    const auto rest = addItem("Rest");
    // The sofa's zero adds nothing to the total of 400 and gets no slice, so index 1 is Rest, the
    // third item.
    addRecord(2024, 1, {{lamp, 100}, {sofa, 0}, {rest, 300}});
    auto chart = shownChart();
    QApplication::setActiveWindow(chart.get());
    // A widget has the keyboard focus only in the active window, so the checks on focus have to
    // wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(chart.get()));
    PieChartHost *host = chart->hostViewA();
    EXPECT_EQ(host->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(host->accessibleName(), "Value distribution");
    host->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(host->hasFocus());
    ASSERT_TRUE(host->currentElement());
    EXPECT_EQ(host->currentElement()->index, 0);

    // An item of no value has no slice; the ends hold.
    QTest::keyClick(host, Qt::Key_Right);
    EXPECT_EQ(host->currentElement()->index, 1);
    QTest::keyClick(host, Qt::Key_Down);
    // Down moves forward as Right does, but from the last slice it neither leaves nor wraps round
    // to the first.
    EXPECT_EQ(host->currentElement()->index, 1);
    QTest::keyClick(host, Qt::Key_Home);
    EXPECT_EQ(host->currentElement()->index, 0);
    QTest::keyClick(host, Qt::Key_End);
    EXPECT_EQ(host->currentElement()->index, 1);

    // The screen reader meets the slice as the focused part, by name and value.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(host);
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(iface->focusChild(), nullptr);
    EXPECT_EQ(iface->focusChild()->text(QAccessible::Name), "Rest: $300 (75%)");
    // One accessible child for each slice; the item without a value is not announced.
    EXPECT_EQ(iface->childCount(), 2);
    EXPECT_TRUE(iface->focusChild()->state().focused);

    // Enter does what a click does.
    QTest::keyClick(host, Qt::Key_Return);
    Popover *popover = chart->pointAnnotationPopover();
    ASSERT_NE(popover, nullptr);
    ASSERT_TRUE(popover->isShown());
    auto *content = qobject_cast<ChartPointPopup *>(popover->contentWidget());
    EXPECT_EQ(content->amountCtl()->text(), "$300 (75%)");
    EXPECT_EQ(content->monthCtl()->text(), "Rest ");
    // Pointing at the slice's rim, not at wherever the pointer last was.
    const QPoint rim =
        host->mapTo(chart.get(), host->elementAnchor(*host->currentElement()).toPoint());
    const QRect frame = popover->popoverWindow()->geometry();
    // A loose check: the popover's middle lies less than its own width to either side of the rim
    // point.
    EXPECT_LT(std::abs(frame.center().x() - rim.x()), frame.width());

    // Escape closes it, and the keyboard is back on the chart.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!popover->isShown());
    EXPECT_TRUE(host->hasFocus());
    // Closing the popover must not lose the place among the slices.
    EXPECT_EQ(host->currentElement()->index, 1);

    // A click makes its slice the current one.
    QTest::mouseClick(host, Qt::LeftButton, Qt::NoModifier, ringPoint(*chart, 0));
    EXPECT_EQ(host->currentElement()->index, 0);
}
