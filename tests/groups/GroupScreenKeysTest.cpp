// The grouping screens keep the user's sort directions and search scope under keys that users'
// settings already hold: each key is read back as the screen stored it.
#include "GroupScreenFixture.h"

#include "groups/CollectionsScreen.h"
#include "groups/ContactsScreen.h"
#include "groups/PackingScreen.h"
#include "groups/RoomsScreen.h"
#include "groups/TagsScreen.h"

#include <QCheckBox>
#include <QToolButton>

#include <functional>

namespace {

// Written out as literals, so that a key changed in a screen makes a test fail instead of changing
// along with it. A key that a new test causes to be stored belongs here too, or its value carries
// over into later tests.
const char *const screenKeys[] = {
    "RoomsVC_vcSortOrderKey",
    "RoomsVC_vcSearchAllKey",
    "CollectionsVC_vcSortOrderKey",
    "CollectionsVC_vcSearchAllKey",
    "TagsViewController_vcSortOrderKey",
    "TagsViewController_vcSearchAllKey",
    "ContactsVC_vcSortOrderKey",
    "ContactsVC_vcSearchAllKey",
    "ContactsVC_vcItemsSortOrderKey",
    "ContactsVC_vcLoanedItemsSortOrderKey",
    "PackingViewController_vcSortOrderKey",
    "PackingViewController_vcSearchAllKey",
    "PackingViewController_vcItemsSortOrderKey",
};

class GroupScreenKeysTest : public GroupScreenTest
{
protected:
    void SetUp() override
    {
        GroupScreenTest::SetUp();
        clearKeys();
    }
    void TearDown() override
    {
        // The base destroys the screen, and the keys are cleared after that, so a value stored on
        // closing is removed too.
        GroupScreenTest::TearDown();
        clearKeys();
    }
    static void clearKeys()
    {
        for (const char *key : screenKeys)
            UserDefaults::standard().removeObjectForKey(QLatin1String(key));
    }
};

// Clicks `button` and expects the flag it shows stored under `key`, both ways.
void expectStored(QAbstractButton *button, const char *key)
{
    const UserDefaults &defaults = UserDefaults::standard();
    // Two clicks take the button to the opposite state and back, so both true and false pass
    // through the defaults.
    for (int click = 0; click < 2; ++click) {
        button->click();
        // Checked before the value, so that a false read below is a stored one and not a missing
        // key.
        ASSERT_TRUE(defaults.hasObjectForKey(QLatin1String(key))) << key;
        EXPECT_EQ(defaults.boolForKey(QLatin1String(key)), button->isChecked()) << key;
    }
}

} // namespace

TEST_F(GroupScreenKeysTest, EachScreenStoresItsSettingsUnderItsOwnKeys)
{
    struct Case
    {
        // Each screen is a different type, so opening it is wrapped in a function to let one table
        // hold them all.
        std::function<void()> open;
        const char *sortOrder;
        const char *searchAll;
    };
    const Case cases[] = {
        {[this] { open<RoomsScreen>(); }, "RoomsVC_vcSortOrderKey", "RoomsVC_vcSearchAllKey"},
        {[this] { open<CollectionsScreen>(); }, "CollectionsVC_vcSortOrderKey",
         "CollectionsVC_vcSearchAllKey"},
        {[this] { open<TagsScreen>(); }, "TagsViewController_vcSortOrderKey",
         "TagsViewController_vcSearchAllKey"},
        {[this] { open<ContactsScreen>(); }, "ContactsVC_vcSortOrderKey",
         "ContactsVC_vcSearchAllKey"},
        {[this] { open<PackingScreen>(); }, "PackingViewController_vcSortOrderKey",
         "PackingViewController_vcSearchAllKey"},
    };
    for (const Case &c : cases) {
        c.open();
        expectStored(screen->sortOrderButton(), c.sortOrder);
        expectStored(screen->searchAllCheckbox(), c.searchAll);
        // Closed before the next case opens, so that one screen at a time reads and writes
        // settings.
        screen.reset();
    }
}

TEST_F(GroupScreenKeysTest, ItemListDirectionsHaveKeysOfTheirOwn)
{
    // The item-list buttons are reached through the concrete screen type, which is what open()
    // returns.
    auto *contacts = open<ContactsScreen>();
    expectStored(contacts->itemsSortOrderButton(), "ContactsVC_vcItemsSortOrderKey");
    expectStored(contacts->loanedItemsSortOrderButton(), "ContactsVC_vcLoanedItemsSortOrderKey");
    // Destroys the contacts screen, so `contacts` must not be used from here on.
    screen.reset();
    auto *packing = open<PackingScreen>();
    expectStored(packing->itemsSortOrderButton(), "PackingViewController_vcItemsSortOrderKey");
}
