// The item filter panel, driven through its controls.
#include "items/ItemFilter.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "support/StoreFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// Gives each test a store with two tags, a location, a room and a collection, and counts the
// change notifications the panel posts. Stored filters live in the shared UserDefaults and outlast
// a test, so they are cleared both before and after it. A test that wants stored filters must
// write them before it calls openPanel().
class ItemFilterTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        // Must come first, since the records below are inserted into the store the base fixture
        // provides.
        StoreFixture::SetUp();
        clearStoredFilters();
        NotificationCenter::defaultCenter().addObserver(
            &m_observer, Notifications::ItemFilterChangeEvent,
            [this](const Notification &) { ++m_changes; });
        m_red = store().insertNewTag(QStringLiteral("Fragile"), QString(), QStringLiteral("RED"));
        m_green =
            store().insertNewTag(QStringLiteral("Garden"), QString(), QStringLiteral("GREEN"));
        m_attic = store().insertNewLocation(QStringLiteral("Attic"), QString(), QString());
        m_kitchen = store().insertNewRoom(QStringLiteral("Kitchen"), QString());
        m_stamps = store().insertNewCollection(QStringLiteral("Stamps"), QString());
    }

    void TearDown() override
    {
        // Destroys the window, and the panel inside it, before the defaults are cleared, so no
        // panel is alive while they change.
        m_window.reset();
        clearStoredFilters();
    }

    static void clearStoredFilters()
    {
        for (const char *key :
             {"filterLocationID", "filterRoomID", "filterCollectionID", "filterTagID"})
            UserDefaults::standard().removeObjectForKey(QLatin1String(key));
    }

    // The panel in a window of its own, as it is shown.
    ItemFilter *openPanel()
    {
        // Replacing the window destroys the previous one with its panel, so a pointer from an
        // earlier openPanel() call is no longer valid.
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        auto *panel = new ItemFilter(m_window.get());
        layout->addWidget(panel);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return panel;
    }

    static void choose(QComboBox *popup, const QString &title)
    {
        const int index = popup->findText(title);
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_GE(index, 0) << title.toStdString();
        popup->setCurrentIndex(index);
        // Setting the index from code does not make QComboBox emit activated, which is reserved
        // for a user's choice, so the signal is sent by hand.
        emit popup->activated(index);
    }

    static QString shownImage(const ItemFilter *panel)
    {
        // A pixmap does not tell which image it came from, so the name is read from a property on
        // the label.
        return panel->tagImage()->property("imageName").toString();
    }

    QObject m_observer;
    int m_changes = 0;
    std::unique_ptr<QWidget> m_window;
    std::shared_ptr<Tag> m_red;
    std::shared_ptr<Tag> m_green;
    std::shared_ptr<Location> m_attic;
    std::shared_ptr<Room> m_kitchen;
    std::shared_ptr<Collection> m_stamps;
};

TEST_F(ItemFilterTest, OpensOnTheStoredFiltersWithTheTagColourShown)
{
    UserDefaults::standard().setObject(QStringLiteral("filterTagID"), m_red->ID);
    UserDefaults::standard().setObject(QStringLiteral("filterRoomID"), m_kitchen->ID);
    ItemFilter *panel = openPanel();
    EXPECT_EQ(panel->tagNamesPopup()->currentText(), QStringLiteral("Fragile"));
    EXPECT_EQ(panel->roomNamesPopup()->currentText(), QStringLiteral("Kitchen"));
    EXPECT_EQ(panel->locNamesPopup()->currentText(), QStringLiteral(" - All Locations -"));
    // Compares pointers, so the panel has to return the very record the store handed out, not an
    // equal copy.
    EXPECT_EQ(panel->selectedTagRow(), m_red);
    EXPECT_EQ(panel->selectedRoomRow(), m_kitchen);
    EXPECT_EQ(shownImage(panel), QStringLiteral("redBtnS"));
    EXPECT_FALSE(panel->tagImage()->pixmap().isNull());
    // Taking over stored filters is not a change and must not notify observers.
    EXPECT_EQ(m_changes, 0);
}

TEST_F(ItemFilterTest, PopupsChooseRecordsAndAllEntriesChooseNothing)
{
    ItemFilter *panel = openPanel();
    choose(panel->roomNamesPopup(), QStringLiteral("Kitchen"));
    EXPECT_EQ(panel->selectedRoomRow(), m_kitchen);
    choose(panel->roomNamesPopup(), QStringLiteral(" - All Rooms -"));
    EXPECT_EQ(panel->selectedRoomRow(), nullptr);
    choose(panel->locNamesPopup(), QStringLiteral("Attic"));
    choose(panel->collectionNamesPopup(), QStringLiteral("Stamps"));
    choose(panel->tagNamesPopup(), QStringLiteral("Garden"));
    EXPECT_EQ(panel->selectedLocationRow(), m_attic);
    EXPECT_EQ(panel->selectedCollectionRow(), m_stamps);
    EXPECT_EQ(panel->selectedTagRow(), m_green);
    EXPECT_EQ(shownImage(panel), QStringLiteral("greenBtnS"));
    choose(panel->tagNamesPopup(), QStringLiteral(" - All Tags -"));
    EXPECT_EQ(panel->selectedTagRow(), nullptr);
    // Going back to all tags drops the selection but leaves the last colour showing; the clear
    // button, in contrast, resets it.
    EXPECT_EQ(shownImage(panel), QStringLiteral("greenBtnS"));
    // One notification for each of the six choices above, including the two that return to an
    // "All" entry.
    EXPECT_EQ(m_changes, 6);
    // Choosing never writes the stored filters.
    EXPECT_FALSE(UserDefaults::standard().hasObjectForKey(QStringLiteral("filterRoomID")));
}

TEST_F(ItemFilterTest, ClearButtonResetsEveryPopupAndTheColour)
{
    UserDefaults::standard().setObject(QStringLiteral("filterTagID"), m_red->ID);
    ItemFilter *panel = openPanel();
    choose(panel->locNamesPopup(), QStringLiteral("Attic"));
    // Choosing the location has already been counted, so the count restarts to measure the click
    // alone.
    m_changes = 0;
    QTest::mouseClick(panel->clearButton(), Qt::LeftButton);
    for (QComboBox *popup : {panel->locNamesPopup(), panel->roomNamesPopup(),
                             panel->collectionNamesPopup(), panel->tagNamesPopup()})
        EXPECT_EQ(popup->currentIndex(), 0) << popup->objectName().toStdString();
    EXPECT_EQ(panel->selectedLocationRow(), nullptr);
    EXPECT_EQ(panel->selectedTagRow(), nullptr);
    EXPECT_EQ(shownImage(panel), QStringLiteral("whiteBtnN"));
    // Four popups are reset, yet observers hear of it once.
    EXPECT_EQ(m_changes, 1);
}

TEST_F(ItemFilterTest, OkAndCancelCloseTheWindowAndKeepTheChoices)
{
    // Each round opens a fresh window, because the click closes the one before.
    for (const bool ok : {true, false}) {
        ItemFilter *panel = openPanel();
        choose(panel->roomNamesPopup(), QStringLiteral("Kitchen"));
        m_changes = 0;
        QTest::mouseClick(ok ? panel->okButton() : panel->cancelButton(), Qt::LeftButton);
        EXPECT_FALSE(m_window->isVisible()) << ok;
        // Closing hides the window but m_window still owns it, so the panel can be read
        // afterwards.
        EXPECT_EQ(panel->selectedRoomRow(), m_kitchen) << ok;
        EXPECT_EQ(m_changes, 0) << ok;
    }
}

} // namespace
