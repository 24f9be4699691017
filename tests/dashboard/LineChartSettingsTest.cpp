// The chart's settings panel and tag filter: what they store and which notifications they post.
#include "ChartFixture.h"

#include "dashboard/ChartSettingsDelegate.h"
#include "dashboard/ChartSettingsPopover.h"
#include "dashboard/ChartTagSelection.h"
#include "dashboard/TagFilterPopover.h"
#include "widgets/SegmentedControl.h"

#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QTabWidget>
#include <QTest>

namespace {

// Checks the chart's settings panel and tag filter through the state of their widgets, the values
// read back with defaultFor and the counts that posted returns for a notification name. Each test
// starts from the same items, collections and tags and makes its changes to the model or the
// stored settings before it builds the popover under test, because the opening state depends on
// them. The tag tests also read the store's selectedTagIDs, the list that the static tick function
// and both popovers change in common.
class LineChartSettingsTest : public ChartFixture
{
protected:
    // Insertion order matters: the tests address lamp and twin as item rows 0 and 1, and blue and
    // odd as tag rows 0 and 1. Lamp and twin share a name on purpose, so only their identifiers
    // differ.
    void SetUp() override
    {
        ChartFixture::SetUp();
        lamp = addItem("Lamp");
        twin = addItem("Lamp");
        sofa = addItem("Sofa");
        books = store().insertNewCollection("Books", QString());
        store().insertNewCollection("Coins", QString());
        blue = store().insertNewTag("Blue", QString(), "BLUE");
        odd = store().insertNewTag("Odd", QString(), "MAUVE");
    }
    // Goes through the selection model, so the panel needn't be shown. ClearAndSelect drops the
    // earlier choice, which leaves one row selected.
    static void choose(QListView *list, int row)
    {
        list->selectionModel()->select(list->model()->index(row, 0),
                                       QItemSelectionModel::ClearAndSelect);
    }
    // The cast is unchecked, so pass only a list whose model is a ChartSettingsModel. The marked
    // row belongs to the model and is separate from the view's selection.
    static int marked(QListView *list)
    {
        return static_cast<ChartSettingsModel *>(list->model())->markedRow();
    }

    std::shared_ptr<InventoryItem> lamp, twin, sofa;
    std::shared_ptr<Collection> books;
    std::shared_ptr<Tag> blue, odd;
};

TEST_F(LineChartSettingsTest, FirstOpeningStoresTheFirstItemAndCollection)
{
    ChartSettingsPopover panel;
    EXPECT_EQ(defaultFor("LnChartAssetCategory").toString(), lamp->ID);
    EXPECT_EQ(defaultFor("LnChartCollectionKey").toString(), books->ID);
    // Opening fills in an item and a collection but no location.
    EXPECT_FALSE(defaultFor("LnChartLocationKey").isValid());
    EXPECT_EQ(marked(panel.assetsTableView()), 0);
    EXPECT_EQ(marked(panel.collectionsTableView()), 0);
    EXPECT_EQ(panel.lineWidth()->selectedSegment(), 1);
    EXPECT_EQ(defaultFor("ksLineWidth").toInt(), 1);
    EXPECT_TRUE(panel.showPlotSymbols()->isChecked());
    EXPECT_TRUE(panel.showAreaChart()->isChecked());
    EXPECT_FALSE(panel.stackedChartCtl()->isChecked());
    // Storing the first choices doesn't count as a change, so nothing is posted although keys were
    // written.
    EXPECT_EQ(posted("LineChartSettingsChange"), 0);
}

TEST_F(LineChartSettingsTest, NoItemsStoresNoItem)
{
    // Drops the list itself instead of emptying it, so the panel has to cope with a null list.
    model().items.reset();
    ChartSettingsPopover panel;
    EXPECT_FALSE(defaultFor("LnChartAssetCategory").isValid());
    EXPECT_EQ(panel.assetsTableView()->model()->rowCount(), 0);
}

TEST_F(LineChartSettingsTest, ChoosingAnItemPostsOnlyForAnotherOne)
{
    ChartSettingsPopover panel;
    // Row 0 is what the panel stored when it opened, so selecting it is no change.
    choose(panel.assetsTableView(), 0);
    EXPECT_EQ(posted("LineChartSettingsChange"), 0);
    // The second item of the same name is told apart by its identifier.
    choose(panel.assetsTableView(), 1);
    EXPECT_EQ(posted("LineChartSettingsChange"), 1);
    EXPECT_EQ(defaultFor("LnChartAssetCategory").toString(), twin->ID);
    EXPECT_EQ(marked(panel.assetsTableView()), 1);
    EXPECT_EQ(panel.indexOfSelectedAssetCategory(), 1);

    // The count runs on through the test: one for the item above, a second for this collection.
    choose(panel.collectionsTableView(), 1);
    EXPECT_EQ(posted("LineChartSettingsChange"), 2);
    EXPECT_EQ(panel.selectedCollectionID(), listOrEmpty(model().collections).at(1)->ID);
}

TEST_F(LineChartSettingsTest, EachSwitchWritesItsKeyAndPostsItsNotification)
{
    ChartSettingsPopover panel;
    panel.show();
    panel.tabView()->setCurrentIndex(0);
    // Symbols and area start switched on, so one click stores false. The stacked switch starts
    // off, so its click stores true, and it posts the general settings notification instead of one
    // of its own.
    panel.showPlotSymbols()->click();
    EXPECT_FALSE(defaultFor("ksShowSymbols").toBool());
    EXPECT_EQ(posted("PlotSymbol"), 1);
    panel.showAreaChart()->click();
    EXPECT_FALSE(defaultFor("ksShowArea").toBool());
    EXPECT_EQ(posted("AreaChart"), 1);
    panel.stackedChartCtl()->click();
    EXPECT_TRUE(defaultFor("ksStackedChart").toBool());
    EXPECT_EQ(posted("LineChartSettingsChange"), 1);
    SegmentedControl *width = panel.lineWidth();
    // Clicks inside the drawn segment, so the control's own hit test is covered too. The width
    // goes from the opening segment 1 to 3.
    QTest::mouseClick(width, Qt::LeftButton, {}, width->segmentRect(3).center());
    EXPECT_EQ(defaultFor("ksLineWidth").toInt(), 3);
    EXPECT_EQ(posted("LineWidth"), 1);
}

TEST_F(LineChartSettingsTest, TabsStoreTheTypeAndDimTheItemList)
{
    ChartSettingsPopover panel;
    panel.show();
    // Of the tabs visited here, 0, 1 and 4, only tab 1 leaves the item list enabled.
    EXPECT_FALSE(panel.assetsTableView()->isEnabled());
    panel.tabView()->setCurrentIndex(1);
    EXPECT_EQ(defaultFor("LnChartType").toInt(), 1);
    EXPECT_EQ(posted("LineChartSettingsChange"), 1);
    EXPECT_TRUE(panel.assetsTableView()->isEnabled());
    EXPECT_FALSE(panel.stackedChartCtl()->isVisibleTo(&panel));
    panel.tabView()->setCurrentIndex(4);
    EXPECT_EQ(defaultFor("LnChartType").toInt(), 4);
    EXPECT_FALSE(panel.assetsTableView()->isEnabled());
}

TEST_F(LineChartSettingsTest, StoredTypeOutsideTheTabsFallsBackToTheTotal)
{
    // One value below the range, the first one past the last tab index, 4, and one far outside.
    for (const int stored : {-2, 5, 99}) {
        setDefault("LnChartType", stored);
        ChartSettingsPopover panel;
        EXPECT_EQ(panel.chartDisplayType(), 0) << stored;
        EXPECT_EQ(panel.tabView()->currentIndex(), 0) << stored;
    }
}

TEST_F(LineChartSettingsTest, TagTickedTwiceIsStoredOnce)
{
    // The result tells whether the row has a tag, not whether the list changed: the repeated tick
    // returns true as well.
    EXPECT_TRUE(ChartTagSelection::tagRowCheck(0, true));
    EXPECT_TRUE(ChartTagSelection::tagRowCheck(0, true));
    EXPECT_EQ(store().selectedTagIDs, QStringList({blue->ID}));
    // Plants a second copy directly, so the list holds blue twice. One untick has to remove both.
    store().selectedTagIDs.append(blue->ID);
    EXPECT_TRUE(ChartTagSelection::tagRowCheck(0, false));
    EXPECT_TRUE(store().selectedTagIDs.isEmpty());
    EXPECT_TRUE(defaultFor("KSFilterIDArrayKey").toStringList().isEmpty());
    // With two tags the valid rows are 0 and 1.
    EXPECT_FALSE(ChartTagSelection::tagRowCheck(2, true));

    // The panel posts for every tick, whatever the filter's switch.
    ChartSettingsPopover panel;
    panel.tagRowCheckHandler(1);
    EXPECT_EQ(defaultFor("KSFilterIDArrayKey").toStringList(), QStringList({odd->ID}));
    EXPECT_EQ(posted("TagFilterChanged"), 1);
}

TEST_F(LineChartSettingsTest, TagFilterOpensOffAndPostsTicksOnlyWhileOn)
{
    // Stored as on, yet the popover has to open with its switch off.
    setDefault("TagFilterOnKey", true);
    TagFilterPopover filter;
    EXPECT_FALSE(filter.filterAllCtl()->isChecked());
    EXPECT_EQ(filter.tableView()->selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_EQ(filter.tableView()->model()->rowCount(), 2);

    // While the switch is off a tick is stored but not announced. It isn't lost: blue is still in
    // the list when odd joins it below.
    filter.tagRowCheckHandler(0);
    EXPECT_EQ(defaultFor("KSFilterIDArrayKey").toStringList(), QStringList({blue->ID}));
    EXPECT_EQ(posted("TagFilterChanged"), 0);

    filter.show();
    filter.filterAllCtl()->click();
    EXPECT_TRUE(defaultFor("TagFilterOnKey").toBool());
    EXPECT_EQ(posted("TagFilterChanged"), 1);
    EXPECT_EQ(filter.tableView()->selectionMode(), QAbstractItemView::SingleSelection);
    filter.tagRowCheckHandler(1);
    EXPECT_EQ(posted("TagFilterChanged"), 2);
    EXPECT_EQ(store().selectedTagIDs, QStringList({blue->ID, odd->ID}));

    filter.filterAllCtl()->click();
    EXPECT_FALSE(defaultFor("TagFilterOnKey").toBool());
    EXPECT_EQ(posted("TagFilterChanged"), 3);
}

TEST_F(LineChartSettingsTest, NoTagsNoRows)
{
    model().tags.reset();
    TagFilterPopover filter;
    EXPECT_EQ(filter.tableView()->model()->rowCount(), 0);
    // A tick on a row without a tag must leave the selection empty.
    filter.tagRowCheckHandler(0);
    EXPECT_TRUE(store().selectedTagIDs.isEmpty());
}

} // namespace
