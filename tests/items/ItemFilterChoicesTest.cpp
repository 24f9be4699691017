// The item filter panel's choices, without a window.
#include "items/ItemFilterChoices.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "support/StoreFixture.h"

#include <QObject>

namespace {

// Gives the tests a small set of records and counts the filter notifications. A test stores filter
// IDs if it needs them, calls loaded() to build the choices from the store and the user defaults,
// and then reads or changes them.
class ItemFilterChoicesTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // User defaults are not part of the store, so a filter left there could choose a record in
        // the next test. They are cleared before and after.
        clearStoredFilters();
        NotificationCenter::defaultCenter().addObserver(
            &m_observer, Notifications::ItemFilterChangeEvent,
            [this](const Notification &notification) {
                ++m_changes;
                // Turns false with the first notification that carries an object and can never
                // turn true again, so one check at the end covers them all.
                m_objectWasNone = m_objectWasNone && notification.objectIdentity() == nullptr;
            });
        // The order of insertion fixes the menu rows used below: "Fragile" is tag 1 and "Blue" is
        // tag 2. "Fragile" has a name unlike its colour, so the image can only come from the
        // colour.
        m_red = store().insertNewTag(QStringLiteral("Fragile"), QString(), QStringLiteral("RED"));
        m_blue = store().insertNewTag(QStringLiteral("Blue"), QString(), QStringLiteral("BLUE"));
        m_attic = store().insertNewLocation(QStringLiteral("Attic"), QString(), QString());
        m_garage = store().insertNewLocation(QStringLiteral("Garage"), QString(), QString());
        m_kitchen = store().insertNewRoom(QStringLiteral("Kitchen"), QString());
        m_stamps = store().insertNewCollection(QStringLiteral("Stamps"), QString());
    }

    void TearDown() override { clearStoredFilters(); }

    static void clearStoredFilters()
    {
        for (const char *key :
             {"filterLocationID", "filterRoomID", "filterCollectionID", "filterTagID"})
            UserDefaults::standard().removeObjectForKey(QLatin1String(key));
    }

    // Call it before loaded(), which reads the stored filters once, into a fresh object.
    static void storeFilter(const char *key, const QString &value)
    {
        UserDefaults::standard().setObject(QLatin1String(key), value);
    }

    ItemFilterChoices loaded() const
    {
        ItemFilterChoices choices;
        choices.load(model());
        return choices;
    }

    QObject m_observer;
    int m_changes = 0;
    bool m_objectWasNone = true;
    std::shared_ptr<Tag> m_red;
    std::shared_ptr<Tag> m_blue;
    std::shared_ptr<Location> m_attic;
    std::shared_ptr<Location> m_garage;
    std::shared_ptr<Room> m_kitchen;
    std::shared_ptr<Collection> m_stamps;
};

TEST_F(ItemFilterChoicesTest, MenusListTheFirstEntryThenTheRecordsInStoreOrder)
{
    const ItemFilterChoices choices = loaded();
    EXPECT_EQ(choices.locListMenu().titles(),
              QStringList({QStringLiteral(" - All Locations -"), QStringLiteral("Attic"),
                           QStringLiteral("Garage")}));
    EXPECT_EQ(choices.roomListMenu().titles(),
              QStringList({QStringLiteral(" - All Rooms -"), QStringLiteral("Kitchen")}));
    EXPECT_EQ(choices.collectionListMenu().titles(),
              QStringList({QStringLiteral(" - All Collections -"), QStringLiteral("Stamps")}));
    EXPECT_EQ(choices.tagListMenu().titles(),
              QStringList({QStringLiteral(" - All Tags -"), QStringLiteral("Fragile"),
                           QStringLiteral("Blue")}));
    // Row 0 is the "All" entry and has no record, so records start at 1: "Attic" is 1 and "Garage"
    // is 2. Row 3 is past the end and gives null too.
    EXPECT_EQ(choices.locListMenu().recordAt(0), nullptr);
    EXPECT_EQ(choices.locListMenu().recordAt(2), m_garage);
    EXPECT_EQ(choices.locListMenu().recordAt(3), nullptr);
    EXPECT_EQ(choices.selectedLocationRow(), nullptr);
    // The image for no tag differs from that of a white tag, which is "whiteBtnS".
    EXPECT_EQ(choices.tagImageName(), QStringLiteral("whiteBtnN"));
    // Loading is silent; only a later choice or clear() posts.
    EXPECT_EQ(m_changes, 0);
}

TEST_F(ItemFilterChoicesTest, StoredFiltersChooseTheirRecordsAndTheTagColour)
{
    storeFilter("filterLocationID", m_garage->ID);
    storeFilter("filterRoomID", m_kitchen->ID);
    storeFilter("filterCollectionID", m_stamps->ID);
    storeFilter("filterTagID", m_red->ID);
    const ItemFilterChoices choices = loaded();
    EXPECT_EQ(choices.filterLocationID, m_garage->ID);
    EXPECT_EQ(choices.selectedLocationRow(), m_garage);
    // Found by its ID, then counted in menu rows, where the "All" entry takes row 0.
    EXPECT_EQ(choices.selectedLocMenuItem(), 2);
    EXPECT_EQ(choices.selectedRoomRow(), m_kitchen);
    EXPECT_EQ(choices.selectedCollectionRow(), m_stamps);
    EXPECT_EQ(choices.selectedTagRow(), m_red);
    EXPECT_EQ(choices.selectedTagMenuItem(), 1);
    EXPECT_EQ(choices.tagImageName(), QStringLiteral("redBtnS"));
    // The panel only reads the stored filters.
    EXPECT_EQ(UserDefaults::standard().stringForKey(QStringLiteral("filterTagID")), m_red->ID);
}

TEST_F(ItemFilterChoicesTest, SeveralStoredTagsOrAStaleIdentifierChooseNothing)
{
    // Two IDs joined by a comma do not name a single tag, so the panel falls back to "All Tags"
    // rather than taking the first.
    storeFilter("filterTagID", m_red->ID + QLatin1Char(',') + m_blue->ID);
    storeFilter("filterLocationID", QStringLiteral("no-such-location"));
    const ItemFilterChoices choices = loaded();
    EXPECT_EQ(choices.selectedTagRow(), nullptr);
    EXPECT_EQ(choices.selectedTagMenuItem(), 0);
    EXPECT_EQ(choices.tagImageName(), QStringLiteral("whiteBtnN"));
    EXPECT_EQ(choices.selectedLocationRow(), nullptr);
    EXPECT_EQ(choices.selectedLocMenuItem(), 0);
    // The stored text is kept as it was read, even though no record matches it.
    EXPECT_EQ(choices.filterLocationID, QStringLiteral("no-such-location"));
}

TEST_F(ItemFilterChoicesTest, TagColourImagesMatchUpperCaseNamesExactly)
{
    // The eight upper-case names have an image each. Everything else falls back to the image for
    // no tag, including lower or mixed case, an unlisted colour, an empty name and a name with a
    // leading space.
    const struct
    {
        const char *color;
        const char *image;
    } cases[] = {
        {"BLUE", "blueBtnS"},   {"ORANGE", "orangeBtnS"}, {"RED", "redBtnS"},
        {"GRAY", "grayBtnS"},   {"GREEN", "greenBtnS"},   {"PINK", "pinkBtnS"},
        {"WHITE", "whiteBtnS"}, {"YELLOW", "yellowBtnS"}, {"red", "whiteBtnN"},
        {"Blue", "whiteBtnN"},  {"PURPLE", "whiteBtnN"},  {"", "whiteBtnN"},
        {" RED", "whiteBtnN"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ItemFilterChoices::tagColorImageName(QLatin1String(c.color)),
                  QLatin1String(c.image))
            << c.color;
    }
}

TEST_F(ItemFilterChoicesTest, EveryChoicePostsTheChangeAndTheFirstEntryChoosesNothing)
{
    ItemFilterChoices choices = loaded();
    // Choosing takes a menu row, not a record index: row 1 is the first record.
    choices.chooseRoom(1);
    EXPECT_EQ(choices.selectedRoomRow(), m_kitchen);
    choices.chooseRoom(0);
    EXPECT_EQ(choices.selectedRoomRow(), nullptr);
    choices.chooseLocation(1);
    EXPECT_EQ(choices.selectedLocationRow(), m_attic);
    choices.chooseCollection(1);
    EXPECT_EQ(choices.selectedCollectionRow(), m_stamps);
    choices.chooseTag(2);
    EXPECT_EQ(choices.selectedTagRow(), m_blue);
    EXPECT_EQ(choices.tagImageName(), QStringLiteral("blueBtnS"));
    // All tags keeps the colour last shown.
    choices.chooseTag(0);
    EXPECT_EQ(choices.selectedTagRow(), nullptr);
    EXPECT_EQ(choices.tagImageName(), QStringLiteral("blueBtnS"));
    // An entry past the end chooses nothing rather than a stale record.
    choices.chooseLocation(7);
    EXPECT_EQ(choices.selectedLocationRow(), nullptr);
    // One post for each of the seven calls: two for rooms, two for locations, one for the
    // collection and two for tags. Choosing "All" or a row past the end counts as well.
    EXPECT_EQ(m_changes, 7);
    EXPECT_TRUE(m_objectWasNone);
}

TEST_F(ItemFilterChoicesTest, ClearDropsEveryChoiceAndPostsOnce)
{
    storeFilter("filterLocationID", m_attic->ID);
    storeFilter("filterTagID", m_red->ID);
    ItemFilterChoices choices = loaded();
    choices.chooseRoom(1);
    choices.chooseCollection(1);
    // The two choices above have posted already; from zero, only the post from clear() is counted.
    m_changes = 0;
    choices.clear();
    EXPECT_EQ(choices.selectedLocationRow(), nullptr);
    EXPECT_EQ(choices.selectedRoomRow(), nullptr);
    EXPECT_EQ(choices.selectedCollectionRow(), nullptr);
    EXPECT_EQ(choices.selectedTagRow(), nullptr);
    // Unlike chooseTag(0), which keeps the last colour, clear() also resets the image.
    EXPECT_EQ(choices.tagImageName(), QStringLiteral("whiteBtnN"));
    EXPECT_EQ(m_changes, 1);
    // Only the choices in memory are dropped. The stored filter is still there and would be chosen
    // again by the next load().
    EXPECT_EQ(UserDefaults::standard().stringForKey(QStringLiteral("filterLocationID")),
              m_attic->ID);
}

} // namespace
