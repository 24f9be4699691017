// The pie chart's filter popover on its own and opened from the chart.
#include "ChartFixture.h"

#include "dashboard/PieChartFilterPopover.h"
#include "dashboard/PieChartScreen.h"
#include "model/Location.h"
#include "model/Room.h"
#include "model/Tag.h"
#include "widgets/Popover.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

// Covers the filter popover from stored choice to redrawn chart. On construction the popover reads
// four identifiers from UserDefaults and selects the matching entries. A choice or Clear posts
// PieChartItemFilterChangeEvent, which the fixture counts; an open PieChartScreen responds by
// storing the identifiers and filtering its data again. Keys must therefore be set before a
// popover is built.
class PieChartFilterPopoverTest : public ChartFixture
{
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        // UserDefaults outlives a single test, so choices left by an earlier one would otherwise
        // be preselected here.
        for (const char *key : {"filterLocationID_PieChart", "filterRoomID_PieChart",
                                "filterCollectionID_PieChart", "filterTagID_PieChart"})
            UserDefaults::standard().removeObjectForKey(QString::fromLatin1(key));
        NotificationCenter::defaultCenter().addObserver(
            &m_listener, Notifications::PieChartItemFilterChangeEvent,
            [this](const Notification &n) { ++m_posted[n.name()]; });
        home = store().insertNewLocation("Home", "", "");
        // The second location has the same name on purpose, to show that choices are tied to
        // records and not to names.
        store().insertNewLocation("Home", "", "");
        den = store().insertNewRoom("Den", "");
        blue = store().insertNewTag("Blue", "", "BLUE");
        pink = store().insertNewTag("Pink", "", "PINK");
    }
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the helper emits it
    // itself. The index is set first because the receiver reads the current selection.
    static void choose(QComboBox *popup, int index)
    {
        popup->setCurrentIndex(index);
        emit popup->activated(index);
    }
    int changes() const { return posted("PieChartItemFilterChangeEvent"); }

    std::shared_ptr<Location> home;
    std::shared_ptr<Room> den;
    std::shared_ptr<Tag> blue, pink;
};

TEST_F(PieChartFilterPopoverTest, StartsFromTheStoredChoice)
{
    {
        PieChartFilterPopover filter;
        // Three entries are the one for all locations plus both locations called Home.
        EXPECT_EQ(filter.locNamesPopup()->count(), 3);
        EXPECT_EQ(filter.locNamesPopup()->itemText(0), " - All Locations -");
        EXPECT_EQ(filter.locNamesPopup()->itemText(2), "Home");
        EXPECT_EQ(filter.tagNamesPopup()->itemText(0), " - All Tags -");
        EXPECT_EQ(filter.tagNamesPopup()->currentIndex(), 0);
        EXPECT_EQ(filter.tagImageName(), "whiteBtnN");
        EXPECT_EQ(filter.selectedTagRow(), nullptr);
    }
    setDefault("filterTagID_PieChart", pink->ID);
    // A stored identifier may belong to a deleted record, so an unknown one has to fall back to
    // the first entry.
    setDefault("filterRoomID_PieChart", "GONE");
    PieChartFilterPopover filter;
    EXPECT_EQ(filter.tagNamesPopup()->currentText(), "Pink");
    EXPECT_EQ(filter.selectedTagRow(), pink);
    EXPECT_EQ(filter.tagImageName(), "pinkBtnS");
    // An identifier of no record selects nothing.
    EXPECT_EQ(filter.roomNamesPopup()->currentIndex(), 0);
    EXPECT_EQ(filter.selectedRoomRow(), nullptr);
}

TEST_F(PieChartFilterPopoverTest, ChangesReportAtOnceAndClearResetsAll)
{
    PieChartFilterPopover filter;
    choose(filter.locNamesPopup(), 2);
    EXPECT_EQ(changes(), 1);
    // Two locations of one name are two items, each with its own record.
    EXPECT_NE(filter.selectedLocationRow(), home);
    choose(filter.locNamesPopup(), 1);
    EXPECT_EQ(filter.selectedLocationRow(), home);
    choose(filter.roomNamesPopup(), 1);
    EXPECT_EQ(filter.selectedRoomRow(), den);
    choose(filter.roomNamesPopup(), 0);
    EXPECT_EQ(filter.selectedRoomRow(), nullptr);
    // Resetting the room to its first entry leaves the location choice alone.
    EXPECT_EQ(filter.selectedLocationRow(), home);

    choose(filter.tagNamesPopup(), 1);
    EXPECT_EQ(filter.tagImageName(), "blueBtnS");
    choose(filter.tagNamesPopup(), 0);
    EXPECT_EQ(filter.selectedTagRow(), nullptr);
    // Going back to all tags keeps the last image; it returns to whiteBtnN with Clear.
    EXPECT_EQ(filter.tagImageName(), "blueBtnS");
    // Two choices each of location, room and tag make six notifications.
    EXPECT_EQ(changes(), 6);

    filter.clearButton()->click();
    // Clear resets all four popups but posts once, so the chart is not filtered four times.
    EXPECT_EQ(changes(), 7);
    EXPECT_EQ(filter.tagImageName(), "whiteBtnN");
    EXPECT_EQ(filter.selectedLocationRow(), nullptr);
    EXPECT_EQ(filter.locNamesPopup()->currentIndex(), 0);
}

TEST_F(PieChartFilterPopoverTest, TheChartStoresEachChangeAndCancelKeepsIt)
{
    const auto lamp = addItem("Lamp", [&](InventoryItem &i) { i.roomID = den->ID; });
    const auto sofa = addItem("Sofa");
    addRecord(2024, 1, {{lamp, 10}, {sofa, 20}});
    PieChartScreen chart;
    chart.resize(900, 700);
    chart.show();
    // The popover opens from the chart's button, so the window has to be on screen before the
    // click.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    chart.filterButton()->click();
    Popover *popover = chart.filterPopover();
    // ASSERT ends the test here, since the lines below would dereference a null pointer.
    ASSERT_NE(popover, nullptr);
    ASSERT_TRUE(popover->isShown());
    auto *filter = qobject_cast<PieChartFilterPopover *>(popover->contentWidget());
    ASSERT_NE(filter, nullptr);

    choose(filter->roomNamesPopup(), 1);
    EXPECT_EQ(defaultFor("filterRoomID_PieChart").toString(), den->ID);
    // A filter that is not set leaves no key behind, not even one with an empty text.
    EXPECT_FALSE(UserDefaults::standard().hasObjectForKey("filterTagID_PieChart"));
    EXPECT_EQ(chart.data().slices().size(), 1);
    EXPECT_TRUE(chart.filterButton()->font().bold());

    filter->cancelButton()->click();
    // Closing may need further events, so this keeps the event loop running until the popover is
    // hidden or the wait times out.
    QTRY_VERIFY(!popover->isShown());
    EXPECT_EQ(defaultFor("filterRoomID_PieChart").toString(), den->ID);
    EXPECT_EQ(chart.data().slices().size(), 1);

    // A new opening reads the stored choice; Clear removes it with one notification.
    chart.filterButton()->click();
    // The content is fetched again for the second opening, because the earlier pointer belongs to
    // the first.
    filter = qobject_cast<PieChartFilterPopover *>(chart.filterPopover()->contentWidget());
    EXPECT_EQ(filter->selectedRoomRow(), den);
    // The earlier room choice has already been counted, so the check compares against the number
    // at this point.
    const int before = changes();
    filter->clearButton()->click();
    EXPECT_EQ(changes(), before + 1);
    EXPECT_FALSE(UserDefaults::standard().hasObjectForKey("filterRoomID_PieChart"));
    EXPECT_EQ(chart.data().slices().size(), 2);
    EXPECT_FALSE(chart.filterButton()->font().bold());
}

} // namespace
