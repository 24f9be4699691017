// The locations screen: its list, values, selection and delete.
#include "groups/GroupScreenFixture.h"

#include "groups/GroupCellDelegate.h"
#include "locations/LocationsBgView.h"
#include "locations/LocationsScreen.h"
#include "model/InsurancePolicy.h"
#include "model/ItemMonthValue.h"
#include "model/Location.h"
#include "model/MonthlyValues.h"
#include "widgets/DeleteLocationDialog.h"
#include "widgets/Popover.h"
#include "widgets/TitleBarButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Opens LocationsScreen on a store filled by each test and checks the list, the amounts in its
// rows, searching, deleting and the layout. Records are inserted first, because opening the screen
// loads and sorts them and selects the first row. Results are read at several levels: the names in
// the table model, the cell contents from the delegate, and the store itself, which the screen
// reorders. Sort and search settings live in the shared UserDefaults, so the fixture clears them
// around each test.
class LocationsScreenTest : public GroupScreenTest
{
protected:
    void SetUp() override
    {
        GroupScreenTest::SetUp();
        clearLocationDefaults();
    }
    void TearDown() override
    {
        // Clearing comes after the base teardown, so settings written while it shuts down do not
        // reach the next test.
        GroupScreenTest::TearDown();
        clearLocationDefaults();
    }
    static void clearLocationDefaults()
    {
        for (const char *key :
             {"LocationsViewController_vcSortOrderKey", "LocationsViewController_vcSearchAllKey"})
            UserDefaults::standard().removeObjectForKey(QLatin1String(key));
    }
    // Makes an item and ties it to a location by ID, the same link that deleting the location has
    // to clear.
    static std::shared_ptr<InventoryItem> addAt(const QString &name, const QString &locationID,
                                                Number price)
    {
        auto item = store().insertNewItem(name, QString());
        item->locationID = locationID;
        item->purchasePrice = price;
        return item;
    }
    // Asks the delegate for the content it would paint, so texts and tooltips can be checked
    // without drawing. The screen must be open, and the row counts in the displayed order.
    GroupCell cellAt(int row) const
    {
        auto *delegate = qobject_cast<GroupCellDelegate *>(screen->mainTableView()->itemDelegate());
        return delegate->fillCell(screen->masterModel()->index(row, 0));
    }
    // Reads the store and not the table model, to show that sorting reorders the stored list too.
    static QStringList storeOrder()
    {
        QStringList names;
        for (const auto &location : listOrEmpty(store().appData->locations))
            names.append(location->name);
        return names;
    }
};

TEST_F(LocationsScreenTest, FirstLoadWritesTheKeysSortsTheStoreAndSelectsRowZero)
{
    // The names go in unsorted and with mixed case. An order that respected case would put "cabin"
    // after "Zeta"; the expected one has it between "Abbey" and "Zeta".
    store().insertNewLocation("cabin", "", "");
    store().insertNewLocation("Abbey", "", "");
    store().insertNewLocation("Zeta", "", "");
    auto *locations = open<LocationsScreen>();
    UserDefaults &defaults = UserDefaults::standard();
    // The keys were cleared beforehand, so these values were written by the first load: ascending
    // order, and search-all off.
    EXPECT_TRUE(defaults.boolForKey("LocationsViewController_vcSortOrderKey"));
    EXPECT_TRUE(defaults.hasObjectForKey("LocationsViewController_vcSearchAllKey"));
    EXPECT_FALSE(defaults.boolForKey("LocationsViewController_vcSearchAllKey"));
    EXPECT_EQ(storeOrder(), (QStringList{"Abbey", "cabin", "Zeta"}));
    EXPECT_EQ(screen->itemListCount()->text(), "(3)");
    EXPECT_EQ(selectedName(), "Abbey");
    EXPECT_TRUE(locations->locBackgroundView()->RecordSelected());
    EXPECT_EQ(locations->locationsTabView()->count(), 5);

    screen->sortOrderChangeHandler();
    EXPECT_EQ(storeOrder(), (QStringList{"Zeta", "cabin", "Abbey"}));
    EXPECT_FALSE(defaults.boolForKey("LocationsViewController_vcSortOrderKey"));
}

TEST_F(LocationsScreenTest, SearchMatchesNamesLiterallyAndDescriptionsWithSearchAll)
{
    // Search-all reads every field, identifiers too: the words searched for cannot occur in
    // a hexadecimal identifier or a date.
    store().insertNewLocation("Jazz club", "", "");
    store().insertNewLocation("FIZZ", "", "");
    store().insertNewLocation("Lake house", "has a buzzer", "");
    store().insertNewLocation("Bob's barn", "", "");
    open<LocationsScreen>();
    // The match ignores case and covers only names at first, so "zz" finds "FIZZ" and "Jazz club"
    // but not the buzzer in a description.
    screen->seachAction("zz");
    EXPECT_EQ(masterNames(), (QStringList{"FIZZ", "Jazz club"}));
    EXPECT_EQ(screen->itemListCount()->text(), "(2)");
    // Ticking the box filters again with the current text, without a new search.
    screen->searchAllCheckbox()->click();
    EXPECT_EQ(masterNames(), (QStringList{"FIZZ", "Jazz club", "Lake house"}));
    EXPECT_TRUE(UserDefaults::standard().boolForKey("LocationsViewController_vcSearchAllKey"));
    // The apostrophe is taken as an ordinary character, so it does not break the search or match
    // anything else.
    screen->seachAction("b's");
    EXPECT_EQ(masterNames(), (QStringList{"Bob's barn"}));
}

TEST_F(LocationsScreenTest, RowsShowEstimateValueAndItsTooltipAlsoDuringASearch)
{
    const auto home = store().insertNewLocation("Home", "Main house", "");
    home->purchasePrice = 250000;
    const auto plot = store().insertNewLocation("Plot", "", "");
    plot->purchasePrice = 9000;
    // Zero is set explicitly here, which differs from an estimate that was never given.
    plot->estimatedValue = 0.0;
    store().insertNewLocation("Shed", "", "");
    const auto clock = addAt("Clock", home->ID, 800);
    addAt("Chair", home->ID, 300);
    // Only the clock has a logged value, 500 against its price of 800. The chair has none and
    // counts with its price of 300.
    const auto month = store().insertNewMonthlyValues();
    month->year = 2024;
    month->month = 3;
    auto entry = std::make_shared<ItemMonthValue>();
    entry->categoryID = clock->ID;
    entry->value = 500;
    month->assetLogs = QList<std::shared_ptr<ItemMonthValue>>{entry};
    // The year and month were set after the insertion, so the list is put in order again before
    // the screen reads it.
    store().reorderMonthlyValues();

    auto *locations = open<LocationsScreen>();
    ASSERT_EQ(masterNames(), (QStringList{"Home", "Plot", "Shed"}));
    EXPECT_EQ(cellAt(0).descField.toolTip, "Main house");
    // 500 logged for the clock plus 300 paid for the chair gives $800; adding the two purchase
    // prices would give $1,100.
    EXPECT_EQ(cellAt(0).countField.text, "$800");
    EXPECT_EQ(cellAt(0).countField.toolTip, "2 item(s). Total current value: $800");
    // Home has no estimate, so its purchase price is shown in its place.
    EXPECT_EQ(cellAt(0).lowerCountField.text, "$250,000");
    // A set estimate of 0 wins over the price.
    EXPECT_EQ(cellAt(1).lowerCountField.text, "$0");
    // Shed has neither an estimate nor a price, which is shown as $0 too.
    EXPECT_EQ(cellAt(2).lowerCountField.text, "$0");

    screen->seachAction("home");
    ASSERT_EQ(masterNames(), (QStringList{"Home"}));
    // The search hides rows but leaves the calculated values alone: Home still shows $800, and the
    // dictionary has an entry for each of the three locations.
    EXPECT_EQ(cellAt(0).countField.text, "$800");
    EXPECT_EQ(locations->valueDict().size(), 3);
}

TEST_F(LocationsScreenTest, DeleteClearsItemsKeepsPoliciesAndRemovesDocuments)
{
    const auto home = store().insertNewLocation("Home", "", "");
    store().insertNewLocation("Shed", "", "");
    const auto clock = addAt("Clock", home->ID, 10);
    const auto policy = store().insertNewInsurance(home->ID);
    const auto document =
        store().insertNewLocationDocument("Deed", "", QString(), QString(), QDateTime());
    // The document is tied to its location through itemID, which is how the delete finds it.
    document->itemID = home->ID;
    open<LocationsScreen>();
    ASSERT_EQ(selectedName(), "Home");
    screen->deleteButtonHandler(screen->deleteButton());
    auto *ask = qobject_cast<DeleteLocationDialog *>(screen->askDeletePopover()->contentWidget());
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->itemNameCtl()->text(), "Home");
    // Cleared just before confirming, so the "dataReFetched" waited for comes from the delete and
    // not from opening the screen.
    m_posted.clear();
    QTest::mouseClick(ask->okButton(), Qt::LeftButton);
    QTRY_VERIFY(m_posted.contains("dataReFetched"));
    EXPECT_EQ(masterNames(), (QStringList{"Shed"}));
    // The item itself survives and only loses its location.
    EXPECT_TRUE(clock->locationID.isEmpty());
    // The policy stays in the store although its location is gone, whereas the location's document
    // is removed with it.
    EXPECT_TRUE(listOrEmpty(store().appData->insurance).contains(policy));
    EXPECT_FALSE(listOrEmpty(store().appData->locationDocuments).contains(document));
    // The deleted row was the selected one, so the selection moves to the location that is left.
    EXPECT_EQ(selectedName(), "Shed");
}

TEST_F(LocationsScreenTest, ArrowPositionsFollowTheSelectedRowAndTheLayout)
{
    for (int i = 0; i < 30; ++i)
        store().insertNewLocation(QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0')), "", "");
    auto *locations = open<LocationsScreen>();
    LocationsBgView *background = locations->locBackgroundView();
    // The height is 701 here and 700 later because Qt sends a resize event only when the size
    // really changes. Pending events are processed before the positions are read.
    locations->resize(1200, 701);
    QCoreApplication::processEvents();
    EXPECT_TRUE(background->RecordSelected());
    EXPECT_EQ(background->RecordPosition(), 40);
    // The second position depends on the layout: it lies 27 pixels below the height of the map
    // image.
    EXPECT_EQ(background->LiabilityTablePosition(), locations->mapImageView()->height() + 27);
    // The last of 30 rows checks that the position follows the selection away from the top, from
    // 40 to 570.
    selectRow(29);
    locations->resize(1200, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(background->RecordPosition(), 570);
}

// No arrow is drawn on this screen, so its tabs (the documents tab with its preview the
// widest) fit beside the list in the narrowest main window (900 less the 72 of the sidebar).
TEST_F(LocationsScreenTest, FitsTheNarrowestWindow)
{
    auto *locations = open<LocationsScreen>();
    // The minimum size hint has to fit as well, since a layout that needs more width would not
    // shrink to the 828 pixels set below.
    EXPECT_LE(locations->minimumSizeHint().width(), 828);
    locations->resize(828, 580);
    QCoreApplication::processEvents();
    auto *tabs = locations->findChild<QTabWidget *>(QStringLiteral("locationsTabView"));
    ASSERT_NE(tabs, nullptr);
    // The tab widget's corner is converted to the screen's coordinates first, because its own
    // position is relative to its direct parent.
    EXPECT_LE(QRect(tabs->mapTo(locations, QPoint()), tabs->size()).right(),
              locations->rect().right());
}

// Needs no store or screen, so it runs without the fixture: a new view reports no selection and
// zero for both positions until a screen sets them.
TEST(LocationsBgViewTest, StartsUnselectedAtZero)
{
    LocationsBgView view;
    EXPECT_FALSE(view.RecordSelected());
    EXPECT_EQ(view.RecordPosition(), 0);
    EXPECT_EQ(view.LiabilityTablePosition(), 0);
}

} // namespace
