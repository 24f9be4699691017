// The policies and claims tabs of the locations screen.
#include "groups/GroupScreenFixture.h"

#include "locations/LocationsScreen.h"
#include "model/Claim.h"
#include "model/InsurancePolicy.h"
#include "model/Location.h"
#include "records/ClaimsTab.h"
#include "records/DocumentsTab.h"
#include "records/InsuranceTab.h"
#include "records/RecordTableModel.h"
#include "widgets/TitleBarButton.h"

#include <QCheckBox>
#include <QMenu>
#include <QToolButton>

namespace {

// Checks the record tabs inside LocationsScreen: which records they list for the selected
// location, and under which UserDefaults keys they keep their sorting and search settings. One
// test sets up records and changes the selected row, reading the result through rows(); the other
// works the controls of each tab and reads the stored settings back. Those settings are shared by
// all tests in the process, so the fixture clears them both before and after each one.
class LocationRecordTabsTest : public GroupScreenTest
{
protected:
    void SetUp() override
    {
        GroupScreenTest::SetUp();
        clearKeys();
    }
    void TearDown() override
    {
        // The base is torn down first, so anything stored while it shuts down is cleared as well.
        GroupScreenTest::TearDown();
        clearKeys();
    }
    static void clearKeys()
    {
        // The list holds the screen's own keys and those of its three tabs. A leftover value would
        // change the starting state, such as the descending order that a test expects of a fresh
        // policies tab.
        for (const char *key :
             {"LocationsViewController_vcSortOrderKey", "LocationsViewController_vcSearchAllKey",
              "LocationsViewController_insuranceSortOrderKeyLC",
              "LocationsViewController_claimSortOrderKeyLC",
              "LocationsViewController_insuranceSearchAllKeyLC",
              "LocationsViewController_claimSearchAllKeyLC", "sortInsuranceByLC", "sortClaimByLC",
              "LocationsViewController_locDocumentsSortOrderKey", "sortLocDocumentBy"})
            UserDefaults::standard().removeObjectForKey(QLatin1String(key));
    }
    // Gives the text of each row in displayed order: the company for a policy, the title for a
    // claim. Records of another type, such as documents, are skipped, so the list can be shorter
    // than the table.
    static QStringList rows(RecordTab *tab)
    {
        QStringList texts;
        for (int row = 0; row < tab->model()->rowCount(); ++row) {
            const auto record = tab->model()->recordAt(row);
            if (const auto policy = std::dynamic_pointer_cast<InsurancePolicy>(record))
                texts.append(policy->company);
            else if (const auto claim = std::dynamic_pointer_cast<Claim>(record))
                texts.append(claim->title);
        }
        return texts;
    }
};

TEST_F(LocationRecordTabsTest, TabsListTheSelectedLocationsRecordsUnderTheirOwnSettings)
{
    const auto home = store().insertNewLocation("Home", "", "");
    const auto shed = store().insertNewLocation("Shed", "", "");
    // Each location gets its own policy, but only Home gets a claim, so a tab that ignored the
    // selection would show too much.
    store().insertNewInsurance(home->ID)->company = "Acme";
    store().insertNewInsurance(shed->ID)->company = "Birch";
    store().insertNewClaim(home->ID)->title = "Flood";
    auto *locations = open<LocationsScreen>();
    InsuranceTab *policies = locations->insuranceTab();
    ClaimsTab *claims = locations->claimTab();
    // Home is the first row and is selected on opening, so the tabs already belong to it.
    EXPECT_EQ(policies->owner().ID, home->ID);
    EXPECT_EQ(policies->owner().name, "Home");
    EXPECT_EQ(rows(policies), QStringList{"Acme"});
    EXPECT_EQ(rows(claims), QStringList{"Flood"});
    EXPECT_TRUE(policies->addButton()->isEnabled());

    EXPECT_EQ(policies->directionKey(), "LocationsViewController_insuranceSortOrderKeyLC");
    EXPECT_EQ(claims->searchAllKey(), "LocationsViewController_claimSearchAllKeyLC");
    // With no stored setting the policies tab starts in descending order.
    EXPECT_FALSE(policies->ascending());
    // The item screen's tabs keep theirs.
    const InsuranceTab itemPolicies;
    // A tab built on its own uses the item screen's keys; the location keys come from the tabs
    // being part of the locations screen.
    EXPECT_EQ(itemPolicies.directionKey(), "InventoryViewController_insuranceSortOrderKey");
    const ClaimsTab itemClaims;
    EXPECT_EQ(itemClaims.searchAllKey(), "InventoryViewController_claimSearchAllKey");

    policies->sortByMenuHandler(policies->sortMenu()->actions().at(1), 1);
    EXPECT_EQ(UserDefaults::standard().integerForKey("sortInsuranceByLC"), 1);
    // The choice went to the location key only, so the item tab still reads its own setting, 0.
    EXPECT_EQ(itemPolicies.sortBy(), 0);

    // Row 1 is Shed. The policies change to its own, and the claims tab empties because the only
    // claim belongs to Home.
    selectRow(1);
    EXPECT_EQ(rows(policies), QStringList{"Birch"});
    EXPECT_TRUE(rows(claims).isEmpty());
}

} // namespace

TEST_F(LocationRecordTabsTest, TabsStoreWhatTheUserSetsUnderTheLocationsKeys)
{
    store().insertNewLocation("Home", "", "");
    auto *locations = open<LocationsScreen>();
    struct Case
    {
        RecordTab *tab;
        const char *sortBy;
        const char *direction;
        const char *searchAll;
    };
    // An empty search key marks a tab that has no search-all box, which is the case for documents.
    const Case cases[] = {
        {locations->insuranceTab(), "sortInsuranceByLC",
         "LocationsViewController_insuranceSortOrderKeyLC",
         "LocationsViewController_insuranceSearchAllKeyLC"},
        {locations->claimTab(), "sortClaimByLC", "LocationsViewController_claimSortOrderKeyLC",
         "LocationsViewController_claimSearchAllKeyLC"},
        {locations->documentsTab(), "sortLocDocumentBy",
         "LocationsViewController_locDocumentsSortOrderKey", ""},
    };
    const UserDefaults &defaults = UserDefaults::standard();
    for (const Case &c : cases) {
        RecordTab *tab = c.tab;
        // Two clicks cover both directions, so the stored value has to follow the tab each way
        // whatever order it started in.
        for (int click = 0; click < 2; ++click) {
            tab->sortOrderButton()->click();
            // The key must exist before its value is compared, so that a stored false is not
            // confused with no entry at all.
            ASSERT_TRUE(defaults.hasObjectForKey(QLatin1String(c.direction))) << c.direction;
            EXPECT_EQ(defaults.boolForKey(QLatin1String(c.direction)), tab->ascending())
                << c.direction;
        }
        // The box must be there exactly when the case names a key for it, so a missing or an extra
        // box fails.
        ASSERT_EQ(tab->searchAllCheck() != nullptr, *c.searchAll != 0) << c.direction;
        if (QCheckBox *box = tab->searchAllCheck()) {
            // The box starts unchecked since its key was cleared, so a single click must leave it
            // checked and stored as true.
            box->click();
            EXPECT_TRUE(box->isChecked()) << c.searchAll;
            EXPECT_TRUE(defaults.boolForKey(QLatin1String(c.searchAll))) << c.searchAll;
        }
        // Triggering the menu action takes the route of a real choice, where the other test calls
        // the handler directly. The stored number is the action's position, 1.
        tab->sortMenu()->actions().at(1)->trigger();
        EXPECT_EQ(defaults.integerForKey(QLatin1String(c.sortBy)), 1) << c.sortBy;
    }
}
