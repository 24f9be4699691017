/*
 * Checks the tab view together with its segmented control: the control's placement, the selection
 * as tabs come and go, clicks, and the painted panel. The view owns the selected index and the
 * control mirrors it, so the tests compare the two after a change. Selecting by code changes the
 * page silently, while a click on a segment also emits a signal.
 */
#include "widgets/CustomizableTabView.h"
#include "widgets/SegmentedControl.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

// Identifiers restart at "0" with each call, so filling one view twice produces duplicates; the
// prefix sets the labels apart.
CustomizableTabView *addItems(CustomizableTabView &view, int count, const QString &prefix)
{
    for (int i = 0; i < count; ++i)
        view.addTabViewItem(QString::number(i), prefix + QString::number(i),
                            new QLabel(prefix + QString::number(i)));
    return &view;
}

} // namespace

TEST(CustomizableTabView, ControlIsCentredAndNarrowedToThirtyTwoLessThanTheView)
{
    CustomizableTabView view;
    view.resize(300, 200);
    view.show();
    addItems(view, 2, "Tab");
    const QRect few = view.segmentedControl()->geometry();
    // Two short labels fit, so the control keeps its preferred width and is centred at 150, half
    // of 300.
    EXPECT_EQ(few.width(), view.segmentedControl()->sizeHint().width());
    EXPECT_LT(few.width(), 300 - 32);
    EXPECT_EQ(few.top(), 0);
    EXPECT_NEAR(few.center().x(), 150, 1);

    addItems(view, 10, "A rather long label ");
    // Twelve labels need more than is available, so the width is capped at 268, which leaves 16 on
    // either side. Resizing to 500 lifts the cap to 468.
    EXPECT_EQ(view.segmentedControl()->width(), 300 - 32);
    EXPECT_EQ(view.segmentedControl()->x(), 16);
    view.resize(500, 200);
    EXPECT_EQ(view.segmentedControl()->width(), 500 - 32);
}

TEST(CustomizableTabView, AddingAndRemovingRebuildsTheControlAndKeepsTheSelectionInStep)
{
    CustomizableTabView view;
    view.resize(400, 200);
    // An empty view reports -1; the first tab added becomes selected without a call.
    EXPECT_EQ(view.indexOfSelectedTabViewItem(), -1);
    addItems(view, 3, "Tab ");
    SegmentedControl *control = view.segmentedControl();
    EXPECT_EQ(control->segmentCount(), 3);
    EXPECT_EQ(control->label(2), "Tab 2");
    EXPECT_EQ(view.indexOfSelectedTabViewItem(), 0);
    EXPECT_EQ(control->selectedSegment(), 0);

    view.selectTabViewItemWithIdentifier("2");
    EXPECT_EQ(view.segmentedControl()->selectedSegment(), 2);
    QWidget *selected = view.viewAt(2);
    // Removing a tab before the selected one moves the selection from 2 to 1, so that the same
    // page stays in front.
    view.removeTabViewItem(0);
    EXPECT_EQ(view.segmentedControl()->segmentCount(), 2);
    EXPECT_EQ(view.indexOfSelectedTabViewItem(), 1);
    EXPECT_EQ(view.viewAt(1), selected);
    EXPECT_EQ(view.segmentedControl()->selectedSegment(), 1);

    // Here the selected tab itself goes, and the selection falls back to the one that remains.
    view.removeTabViewItem(1);
    EXPECT_EQ(view.indexOfSelectedTabViewItem(), 0);
    EXPECT_EQ(view.segmentedControl()->selectedSegment(), 0);
    view.addTabViewItem("x", "Extra", new QLabel);
    EXPECT_EQ(view.segmentedControl()->segmentCount(), 2);
    EXPECT_EQ(view.segmentedControl()->label(1), "Extra");
}

TEST(CustomizableTabView, AClickOnASegmentSwitchesTheViewAndTellsTheOwner)
{
    CustomizableTabView view;
    view.resize(400, 200);
    addItems(view, 3, "Tab ");
    view.show();
    QSignalSpy changed(&view, &CustomizableTabView::selectedTabChanged);

    view.selectTabViewItemAtIndex(1);
    EXPECT_EQ(changed.count(), 0); // only the user's choice is reported
    EXPECT_TRUE(view.viewAt(1)->isVisible());

    SegmentedControl *control = view.segmentedControl();
    // The segment's rectangle is in the control's own coordinates, as mouseClick() expects.
    QTest::mouseClick(control, Qt::LeftButton, {}, control->segmentRect(2).center());
    ASSERT_EQ(changed.count(), 1);
    // The signal carries the index of the new tab as its first argument.
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);
    EXPECT_EQ(view.indexOfSelectedTabViewItem(), 2);
    EXPECT_TRUE(view.viewAt(2)->isVisible());
    EXPECT_FALSE(view.viewAt(1)->isVisible());
    EXPECT_TRUE(view.contentRect().contains(view.viewAt(2)->geometry()));
}

TEST(CustomizableTabView, ColoursHaveDefaultsAndReturnWhatWasSet)
{
    CustomizableTabView view;
    EXPECT_EQ(view.backgroundColor().rgb(), QColor(228, 228, 228).rgb());
    EXPECT_EQ(view.windowBackgroundColor().rgb(), QColor(237, 237, 237).rgb());
    view.setWindowBackgroundColor(Qt::yellow);
    EXPECT_EQ(view.windowBackgroundColor(), QColor(Qt::yellow));
    // Rebuilding the view must not bring the default colours back.
    view.rework();
    EXPECT_EQ(view.windowBackgroundColor(), QColor(Qt::yellow));
}

TEST(CustomizableTabView, PanelLooksSunkenWithItsShadowInside)
{
    CustomizableTabView view;
    view.resize(300, 200);
    view.setBackgroundColor(QColor(200, 200, 200));
    view.setWindowBackgroundColor(QColor(240, 240, 240));
    // grab() renders the widget without showing it. At a width of 300, x 3 lies outside the panel
    // and x 10 just inside its left edge. The panel's grey of 200 has lightness 200, so a lower
    // value there can come from neither of the two fill colours.
    const QImage image = view.grab().toImage();
    // Around the panel: the window colour; in the middle: the panel colour.
    EXPECT_EQ(image.pixelColor(3, 100).rgb(), QColor(240, 240, 240).rgb());
    EXPECT_EQ(image.pixelColor(150, 120).rgb(), QColor(200, 200, 200).rgb());
    // Just inside the panel's left edge the shadow darkens it.
    EXPECT_LT(image.pixelColor(10, 100).lightness(), 200);
}
