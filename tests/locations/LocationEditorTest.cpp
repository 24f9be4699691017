// The location editor: its checks, what it writes and the screen's selection after a save.
#include "groups/GroupScreenFixture.h"

#include "locations/LocationEditor.h"
#include "locations/LocationsScreen.h"
#include "model/Location.h"
#include "support/TypeText.h"
#include "support/TypedAmountCases.h"
#include "widgets/Popover.h"
#include "widgets/TitleBarButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {

// Runs a LocationEditor against the base fixture's store and checks what reaches the Location
// record. A test loads a record through edit(), changes the fields, then calls save(), which
// presses the button and waits for the outcome; after a refusal error() gives the text shown.
// Records are held by shared pointer, so a test reads the stored result straight from the object
// it inserted. The last test leaves this editor alone and works with the one that LocationsScreen
// opens in its popover.
class LocationEditorTest : public GroupScreenTest
{
protected:
    void SetUp() override
    {
        // The editor is built after the base fixture and destroyed before it, so it exists only
        // while what the base set up is in place.
        GroupScreenTest::SetUp();
        editor = std::make_unique<LocationEditor>();
    }
    void TearDown() override
    {
        editor.reset();
        GroupScreenTest::TearDown();
    }
    void edit(const std::shared_ptr<Location> &location)
    {
        // The record has to be set first, because setValues fills the fields from it. Null means a
        // new location. Calling this again on the same editor replaces text left by an earlier
        // step.
        editor->setLocationRecord(location);
        editor->setValues();
    }
    // Saves and waits for the outcome: true when "LocRecordSave" came.
    bool save()
    {
        // Notifications from earlier steps are dropped, so a "LocRecordSave" found below belongs
        // to this save.
        m_posted.clear();
        editor->saveButtonClick();
        // A refused save has not started by the time the click returns, so there is nothing to
        // wait for. An accepted one finishes later through the event loop; a timeout or an end
        // without the notification also gives false.
        if (!editor->isSaving())
            return false;
        return QTest::qWaitFor([this] { return !editor->isSaving(); }) &&
               m_posted.contains("LocRecordSave");
    }
    QString error() const
    {
        // isHidden is used rather than isVisible because most tests do not show the editor, and a
        // child of an unshown window is not visible even when its own hidden flag is clear.
        return editor->errorLabel()->isHidden() ? QString() : editor->errorLabel()->text();
    }

    std::unique_ptr<LocationEditor> editor;
};

TEST_F(LocationEditorTest, NameChecks)
{
    const auto home = store().insertNewLocation("Home", "", "");
    store().insertNewLocation("Shed", "", "");
    edit(nullptr);
    EXPECT_EQ(editor->titleLabel()->text(), "Add a new property location/partition");
    // Blanks alone count as an empty name.
    editor->categoryNameCtl()->setText("   ");
    EXPECT_FALSE(save());
    EXPECT_EQ(error(), "A location/partition name cannot be empty!");
    editor->categoryNameCtl()->setText("Shed");
    EXPECT_FALSE(save());
    EXPECT_EQ(error(), "A location/partition with the same name already exists!");

    edit(home);
    EXPECT_EQ(editor->titleLabel()->text(), "Edit property location/partition");
    EXPECT_EQ(editor->editedLocationItemID(), home->ID);
    // The name is still "Home" here, so the duplicate check has to leave out the record being
    // edited; otherwise no location could be saved without renaming it.
    EXPECT_TRUE(save());
    editor->categoryNameCtl()->setText("Shed");
    EXPECT_FALSE(save());
    EXPECT_EQ(home->name, "Home");
    // Names are compared with case, so "shed" is accepted beside the existing "Shed".
    editor->categoryNameCtl()->setText("shed");
    EXPECT_TRUE(save());
    EXPECT_EQ(home->name, "shed");
    // The leading space makes this a different name from "Shed", and it is stored as typed,
    // without trimming.
    editor->categoryNameCtl()->setText(" Shed");
    EXPECT_TRUE(save());
    EXPECT_EQ(home->name, " Shed");
}

TEST_F(LocationEditorTest, FillsAmountsAndStoresEmptiedFieldsAsZero)
{
    const auto home = store().insertNewLocation("Home", "", "");
    home->estimatedValue = 1200;
    edit(home);
    // The stored 1200 is shown as money, and a price that was never set is shown as $0.00. A
    // missing coordinate, in contrast, leaves its field empty.
    EXPECT_EQ(editor->fldEstimatedValue()->text(), "$1,200.00");
    EXPECT_EQ(editor->fldPurchasePrice()->text(), "$0.00");
    EXPECT_TRUE(editor->longitude()->text().isEmpty());
    // The record does not use a geographic position, so its coordinate fields start disabled.
    EXPECT_FALSE(editor->longitude()->isEnabled());
    editor->fldEstimatedValue()->clear();
    editor->fldInterestRate()->clear();
    // The dollar sign and the thousands comma are accepted on input: "$90,000.50" is stored as
    // 90000.5.
    editor->fldMortgageAmount()->setText("$90,000.50");
    ASSERT_TRUE(save());
    EXPECT_EQ(home->estimatedValue, 0.0);
    // A rate the location never had, left empty, stays missing.
    EXPECT_EQ(home->interestRate, Number());
    EXPECT_EQ(home->mortgageAmount, 90000.5);

    // Unreadable money text is refused and nothing is written.
    editor->fldPurchasePrice()->setText("lots");
    // This field is valid on its own. It must stay unwritten as well, which shows that one bad
    // amount stops the whole save and not just its own field.
    editor->fldBankInfo()->setText("Savings bank");
    EXPECT_FALSE(save());
    EXPECT_FALSE(error().isEmpty());
    EXPECT_TRUE(home->bankInfo.isEmpty());
}

TEST_F(LocationEditorTest, Coordinates)
{
    const auto home = store().insertNewLocation("Home", "", "");
    home->latitude = 10.0;
    home->longitude = 20.0;
    edit(home);
    // Choosing the geographic position enables the coordinate fields and disables the address.
    editor->geoRadio()->click();
    EXPECT_TRUE(editor->latitude()->isEnabled());
    EXPECT_FALSE(editor->tagAddressCtl()->isEnabled());
    // The radio alone changes nothing until the save.
    EXPECT_FALSE(home->useGeoLocation);

    // Emptied coordinates do not block the save and do not erase the stored place: latitude stays
    // 10.0. Emptied amounts behave differently and become 0.
    editor->latitude()->clear();
    editor->longitude()->clear();
    ASSERT_TRUE(save());
    EXPECT_TRUE(home->useGeoLocation);
    EXPECT_EQ(home->latitude, 10.0);

    editor->latitude()->setText("x45");
    editor->longitude()->setText("-122.6");
    // The lot area is a valid change made along with the bad latitude, so its absence from the
    // record shows that the refusal wrote nothing.
    editor->fldLotArea()->setText("2 acres");
    EXPECT_FALSE(save());
    EXPECT_EQ(error(), "The latitude \"x45\" is not a number from -90 to 90. Type it with a "
                       "point, such as 45.5.");
    EXPECT_TRUE(home->lotArea.isEmpty());

    // The live check says so as the place is typed; Save refuses it too.
    editor->latitude()->setText(" 95");
    // Real key events are needed because QLineEdit emits textEdited for typing but not for
    // setText. The field ends up as " 95 ", and the message quotes the trimmed 95.
    QTest::keyClick(editor->latitude(), Qt::Key_End);
    QTest::keyClicks(editor->latitude(), " ");
    EXPECT_TRUE(error().startsWith("The latitude \"95\" is not a number from -90 to 90."))
        << error().toStdString();
    EXPECT_FALSE(save());
    EXPECT_EQ(home->latitude, 10.0);
    // Only the latitude is corrected. The longitude field still holds "-122.6" from the refused
    // attempts, so this save stores both.
    editor->latitude()->setText("45.5");
    ASSERT_TRUE(save()) << error().toStdString();
    EXPECT_EQ(home->latitude, 45.5);
    EXPECT_EQ(home->longitude, -122.6);

    // Longitude comes first, latitude second. The limits themselves are valid, so (-180, 90)
    // passes, while 180.5 is beyond the longitude range and NaN is refused.
    EXPECT_TRUE(LocationEditor::isLocationValid(-180, 90));
    EXPECT_FALSE(LocationEditor::isLocationValid(180.5, 0));
    EXPECT_FALSE(LocationEditor::isLocationValid(0, std::nan("")));
}

// Coordinates are a fixed format with a point, whatever the session's locale and the C
// library's numeric locale that follows it.
TEST_F(LocationEditorTest, CoordinatesAreReadWithAPointInEverySession)
{
    using namespace TypedAmounts;
    const auto home = store().insertNewLocation("Home", "", "");
    for (int s = 0; s < sessionCount; ++s) {
        // Each pass runs under another locale setup. A C library locale with a decimal comma would
        // make strtod stop at the point and read "45.5" as 45, which is the kind of error looked
        // for here.
        const ScopedSession session(sessions[s]);
        ASSERT_TRUE(session.applied()) << sessions[s].cLibraryLocale;
        // Without the reset, values stored by the previous session would already match the
        // expected ones and could hide a save that wrote nothing.
        home->latitude.reset();
        home->longitude.reset();
        edit(home);
        editor->geoRadio()->click();
        editor->latitude()->setText("45.5");
        editor->longitude()->setText("-122.6");
        ASSERT_TRUE(save()) << sessions[s].name << " " << error().toStdString();
        EXPECT_EQ(home->latitude, 45.5) << sessions[s].name;
        EXPECT_EQ(home->longitude, -122.6) << sessions[s].name;
    }
}

TEST_F(LocationEditorTest, ACoordinateIsStoredWholeOrRefused)
{
    struct Case
    {
        const char *latitude;
        const char *longitude;
        std::optional<double> storedLatitude; // nothing: refused, the stored place kept
        std::optional<double> storedLongitude;
    };
    // Accepted are plain decimals with optional sign and outer spaces, including ".5", "180." and
    // the limits themselves. Refused are trailing text, hexadecimal, exponents, a decimal comma,
    // inf, nan, digits outside ASCII and values out of range, even by as little as 90.000001.
    const Case cases[] = {
        {"45.5", "-122.6", 45.5, -122.6},
        {"  -45.5  ", "+7.25", -45.5, 7.25},
        {"90", "-180", 90.0, -180.0},
        {"-90.0", "180.", -90.0, 180.0},
        {".5", "0", 0.5, 0.0},
        {"-0", "-0.0", 0.0, 0.0},
        {"12.345678901234567", "1", 12.345678901234567, 1.0},
        {"45°30'", "1", std::nullopt, std::nullopt},
        {"12abc", "1", std::nullopt, std::nullopt},
        {"12 north", "1", std::nullopt, std::nullopt},
        {"0x10", "1", std::nullopt, std::nullopt},
        {"1e1", "1", std::nullopt, std::nullopt},
        {"45,5", "1", std::nullopt, std::nullopt},
        {"1.2.3", "1", std::nullopt, std::nullopt},
        {"inf", "1", std::nullopt, std::nullopt},
        {"nan", "1", std::nullopt, std::nullopt},
        {"\u0664\u0665", "1", std::nullopt, std::nullopt},
        {"90.000001", "1", std::nullopt, std::nullopt},
        {"95", "1", std::nullopt, std::nullopt},
        {"1000", "1", std::nullopt, std::nullopt},
        {"1", "180.5", std::nullopt, std::nullopt},
        {"1", "-181", std::nullopt, std::nullopt},
        {"1", "x", std::nullopt, std::nullopt},
    };
    const auto home = store().insertNewLocation("Home", "", "");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.latitude) + " " + c.longitude);
        // Every case starts again from 10 and 20, values that no accepted case stores, so a
        // refusal is recognised by finding them unchanged.
        home->latitude = 10.0;
        home->longitude = 20.0;
        home->useGeoLocation = true;
        edit(home);
        editor->latitude()->setText(QString::fromUtf8(c.latitude));
        editor->longitude()->setText(QString::fromUtf8(c.longitude));
        const bool saved = save();
        EXPECT_EQ(saved, c.storedLatitude.has_value()) << error().toStdString();
        // A case without a stored value falls back to the starting one: for "95" the save is
        // refused and latitude must still be 10.0.
        EXPECT_EQ(home->latitude, c.storedLatitude.value_or(10.0));
        EXPECT_EQ(home->longitude, c.storedLongitude.value_or(20.0));
        // -0.0 and 0.0 compare equal, so the comparison above cannot tell them apart; the sign bit
        // can.
        if (home->latitude == 0.0) {
            EXPECT_FALSE(std::signbit(*home->latitude)) << "-0 is stored as 0";
        }
        if (!saved) {
            // The message must name the coordinate at fault. Refused cases with a bad longitude
            // use "1" as latitude, so "1" with "180.5" expects "longitude", and "95" with "1"
            // expects "latitude".
            EXPECT_TRUE(error().contains(c.storedLatitude || QString::fromUtf8(c.latitude) == "1"
                                             ? "longitude"
                                             : "latitude"))
                << error().toStdString();
        }
    }
    // An untouched coordinate keeps every digit it has, whatever the field shows.
    home->latitude = 0.1 + 0.2;
    // This is the negative double closest to zero, and 0.1 + 0.2 is 0.30000000000000004. Any
    // rounding on the way through the fields would change them.
    home->longitude = -4.9406564584124654e-324;
    edit(home);
    EXPECT_TRUE(save()) << error().toStdString();
    EXPECT_EQ(home->latitude, 0.1 + 0.2);
    EXPECT_EQ(home->longitude, -4.9406564584124654e-324);
    // The text made from a coordinate has enough digits to read back as the identical double.
    EXPECT_EQ(LocationEditor::readCoordinate(LocationEditor::coordinateText(0.1 + 0.2)), 0.1 + 0.2);
}

TEST_F(LocationEditorTest, TypedAmountsAreStoredExactlyOrRefusedInEverySession)
{
    using namespace TypedAmounts;
    const auto home = store().insertNewLocation("Home", "", "");
    // The field takes keyboard focus below, which only works in a shown window.
    editor->show();
    for (int s = 0; s < sessionCount; ++s) {
        const ScopedSession session(sessions[s]);
        ASSERT_TRUE(session.applied()) << sessions[s].cLibraryLocale;
        for (const Case &c : cases) {
            // The price is put back to 7 before each case, so a refused amount can be told from a
            // stored one.
            home->purchasePrice = 7.0;
            edit(home);
            QLineEdit *field = editor->fldPurchasePrice();
            field->setFocus();
            // The field is emptied and filled with key presses, as a user would do it, so whatever
            // reacts to typing takes part too.
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            typeText(field, typedText(c));
            // If the field altered or dropped characters, the case would be testing some other
            // text, so the test stops here.
            ASSERT_EQ(field->text(), typedText(c));
            // The result depends on the session as well as the text, since the same characters can
            // be read differently under another locale. No value means that the save must be
            // refused.
            const std::optional<double> expected = storedValue(c, s);
            if (!expected) {
                EXPECT_FALSE(save()) << describe(c, s);
                EXPECT_TRUE(error().startsWith("An amount or the interest rate is not a valid "
                                               "number!"))
                    << describe(c, s);
                EXPECT_EQ(home->purchasePrice, 7.0) << describe(c, s);
                continue;
            }
            EXPECT_TRUE(save()) << describe(c, s) << " " << error().toStdString();
            EXPECT_EQ(home->purchasePrice, *expected) << describe(c, s);
        }
    }
}

TEST_F(LocationEditorTest, AmountsLeftAsShownKeepTheirDecimals)
{
    const auto home = store().insertNewLocation("Home", "", "");
    home->purchasePrice = 250000.125;
    home->estimatedValue = 1234.567;
    // Rounded to two decimals this is zero, so storing what the field shows would lose the amount
    // entirely.
    home->mortgageAmount = -0.004;
    home->interestRate = 3.875;
    edit(home);
    // The field shows fewer decimals than the record holds. Reading it back would store 1234.57
    // instead of 1234.567, so a field left alone must not overwrite its number.
    EXPECT_EQ(editor->fldEstimatedValue()->text(), "$1,234.57");
    // A change to another field gives the save something to write while the amounts stay as shown.
    editor->fldBankInfo()->setText("Savings bank");
    ASSERT_TRUE(save()) << error().toStdString();
    EXPECT_EQ(home->bankInfo, "Savings bank");
    EXPECT_EQ(home->purchasePrice, 250000.125);
    EXPECT_EQ(home->estimatedValue, 1234.567);
    EXPECT_EQ(home->mortgageAmount, -0.004);
    EXPECT_EQ(home->interestRate, 3.875);
}

TEST_F(LocationEditorTest, ANewLocationIsSavedWithAnAddress)
{
    edit(nullptr);
    // For a new location the radio has no effect: the coordinates stay disabled and the record is
    // saved with its address.
    editor->geoRadio()->click();
    EXPECT_FALSE(editor->latitude()->isEnabled());
    editor->categoryNameCtl()->setText("Flat");
    editor->tagAddressCtl()->setText("1 Main St");
    ASSERT_TRUE(save());
    // The editor started without a record, so the one it holds after the save is the one it
    // created.
    const auto flat = editor->locationRecord();
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->address, "1 Main St");
    EXPECT_FALSE(flat->useGeoLocation);
    EXPECT_EQ(listOrEmpty(store().appData->locations).size(), 1);
}

TEST_F(LocationEditorTest, CancelKeepsTheRecord)
{
    const auto home = store().insertNewLocation("Home", "", "");
    // Qt distinguishes a null string from an empty one. Filling the fields and cancelling must not
    // turn the null description into an empty string.
    home->desc = QString();
    edit(home);
    editor->categoryNameCtl()->setText("Other");
    editor->geoRadio()->click();
    editor->cancelButtonClick();
    EXPECT_EQ(home->name, "Home");
    EXPECT_FALSE(home->useGeoLocation);
    EXPECT_TRUE(home->desc.isNull());
}

TEST_F(LocationEditorTest, TheScreenSelectsAndScrollsToTheSavedLocation)
{
    // The number is padded to two digits, B00 to B29, so that alphabetical order is also numerical
    // order and B00 is the first row.
    for (int i = 0; i < 30; ++i)
        store().insertNewLocation(QStringLiteral("B%1").arg(i, 2, 10, QLatin1Char('0')), "", "");
    open<LocationsScreen>();
    ASSERT_EQ(selectedName(), "B00");
    screen->objectEditHandler(screen->editButton(), false);
    Popover *popover = screen->editObjectPopover();
    ASSERT_TRUE(popover && popover->isShown());
    // The popover has its own editor; the fixture's one is not involved here.
    auto *shown = qobject_cast<LocationEditor *>(popover->contentWidget());
    ASSERT_TRUE(shown);
    shown->categoryNameCtl()->setText("Z last");
    m_posted.clear();
    shown->saveButtonClick();
    QTRY_VERIFY(m_posted.contains("LocRecordSave"));
    QTRY_VERIFY(!popover->isShown());
    EXPECT_EQ(selectedName(), "Z last");
    // Renaming B00 to "Z last" moves it from row 0 to row 29, the last of 30, and the selection
    // has to follow the record rather than stay on the row.
    EXPECT_EQ(screen->mainTableView()->currentIndex().row(), 29);
    // visualRect is relative to the viewport, so a row scrolled out of view would not intersect
    // the viewport's rectangle.
    const QRect rowRect = screen->mainTableView()->visualRect(screen->masterModel()->index(29, 0));
    EXPECT_TRUE(screen->mainTableView()->viewport()->rect().intersects(rowRect));

    // A second press of edit opens and a third closes.
    screen->objectEditHandler(screen->editButton(), false);
    EXPECT_TRUE(screen->editObjectPopover()->isShown());
    screen->objectEditHandler(screen->editButton(), false);
    // Once closed, the popover may be gone or merely hidden; both are accepted.
    const Popover *closed = screen->editObjectPopover();
    EXPECT_TRUE(!closed || !closed->isShown());
}

} // namespace
