/*
 * Takes the editor's state through its cycle: an item is loaded into form values, the values are
 * validated and written back, and the outcome of the save is reported or the edit is cancelled.
 * Without a call to setAssetRecord the state edits a new item, which writeItem creates. Writing
 * changes the records in memory at once, so a failed save leaves them changed until a retry or a
 * cancel. The result of saveFinished is a list of notices, whose names and order depend on whether
 * the item was new.
 */
#include "items/ItemEditorState.h"

#include "ItemEditorTestSupport.h"
#include "model/RecordMapper.h"

namespace {

QStringList noticeNames(const QList<ItemEditorState::Notice> &notices)
{
    QStringList names;
    // The suffix records whether a notice carries the item, so one string comparison covers both
    // the name and that flag.
    for (const auto &notice : notices)
        names.append(notice.name + (notice.withItem ? "+item" : ""));
    return names;
}

// A name alone is enough for values to pass validation, so each test adds only the field it is
// about.
ItemFormValues namedValues(const QString &name)
{
    ItemFormValues values;
    values.name = name;
    return values;
}

// Cancel as the editor gives up, without the save that writes what it took back.
QList<ItemEditorState::Notice> cancel(ItemEditorState &state)
{
    // The writes are put back first, and whether there were any is handed to givenUp(), which
    // answers with the notices to post.
    return state.givenUp(state.writesToGiveUp().putBack().any);
}

} // namespace

using ItemEditorStateTest = ItemEditorFixture;

TEST_F(ItemEditorStateTest, ANewItemStartsEmptyWithBothDatesNow)
{
    // Gives the store one document, which a new item must list as available and not as assigned.
    addDocument("Manual");
    ItemEditorState state;
    const ItemFormValues values = state.setValues();
    EXPECT_TRUE(state.isNewItemRecord());
    EXPECT_TRUE(values.name.isEmpty());
    EXPECT_TRUE(values.desc.isEmpty());
    EXPECT_TRUE(values.tags.isEmpty());
    // Exact equality is possible because the state takes its time from the fixture's clock.
    EXPECT_EQ(state.purchaseTSB(), m_clock.now());
    EXPECT_EQ(state.createTSB(), m_clock.now());
    EXPECT_FALSE(state.isDepreciable());
    EXPECT_FALSE(state.newLocRow());
    EXPECT_EQ(state.documents().availableDocuments().size(), 1);
    EXPECT_TRUE(state.documents().assignedDocuments().isEmpty());
}

TEST_F(ItemEditorStateTest, AnItemWithEveryFieldSetFillsTheForm)
{
    // Besides returning the item, this sets the fixture's records such as receipt, location and
    // heir, which are compared further down.
    const auto item = fullItem();
    ItemEditorState state;
    state.setAssetRecord(item);
    const ItemFormValues v = state.setValues();
    EXPECT_FALSE(state.isNewItemRecord());
    EXPECT_EQ(v.name, "Grandfather clock");
    EXPECT_EQ(v.desc, "Oak case");
    EXPECT_EQ(v.serialNumber, "SN-42");
    EXPECT_EQ(v.notes, "Wind weekly");
    EXPECT_EQ(v.quantity, "2");
    EXPECT_EQ(v.weight, "1.2");
    EXPECT_EQ(v.condition, "Very good");
    EXPECT_EQ(v.model, "Regulator");
    EXPECT_EQ(v.make, "Howard");
    EXPECT_EQ(v.yearMade, "1898");
    EXPECT_EQ(v.propertyAddress, "1 Elm Street");
    EXPECT_EQ(v.zillowID, "Z-9");
    EXPECT_EQ(v.zillowURL, "https://example.org/z9");
    EXPECT_EQ(v.propertyManager, "Bob");
    EXPECT_EQ(v.floorArea, "120 m2");
    EXPECT_EQ(v.lotArea, "400 m2");
    EXPECT_EQ(v.customA, "3.5");
    // Custom numbers are shown without digit grouping, unlike the money fields below.
    EXPECT_EQ(v.customB, "1000000");
    EXPECT_EQ(v.customC, "Brass");
    EXPECT_EQ(v.customD, "Pendulum");
    EXPECT_EQ(v.warrantyIssuer, "Clockworks");
    EXPECT_EQ(v.warrantyContract, "W-1");
    EXPECT_EQ(v.warrantyTerm, "24");
    EXPECT_EQ(v.purchasedFrom, "Auction");
    EXPECT_EQ(v.purchasePrice, "$1,234.50");
    // A negative amount is shown in parentheses instead of with a minus sign.
    EXPECT_EQ(v.replacementCost, "($12.00)");
    EXPECT_TRUE(v.trackValues);
    EXPECT_TRUE(v.archived);
    // Identifiers that name no record are not shown.
    EXPECT_EQ(v.tags, QStringList({"Antiques", "Kitchen"}));
    ASSERT_EQ(state.documents().assignedDocuments().size(), 2);
    // Comparing the pointers requires the very record from the store, not a copy with equal
    // contents.
    EXPECT_EQ(state.documents().assignedDocuments()[0], receipt);
    EXPECT_EQ(state.documents().assignedDocuments()[1], manual);
    EXPECT_EQ(state.documents().availableDocuments().size(), 1);

    EXPECT_TRUE(state.isDepreciable());
    // The item stores the rate as a fraction, so 0.075 appears in the form as 7.5.
    EXPECT_EQ(v.depreciationPercent, "7.5");
    EXPECT_EQ(state.newLocRow(), location);
    EXPECT_EQ(state.newRoomRow(), room);
    EXPECT_EQ(state.newHeirRow(), heir);
    EXPECT_EQ(state.newCollectionRow(), collection);
    // Despite its name, this gives back the name the item was loaded with.
    EXPECT_EQ(state.originalCategoryName(), "Grandfather clock");
    EXPECT_EQ(state.purchaseTSB(), item->purchaseTS);
    EXPECT_EQ(state.createTSB(), item->createTS);
}

TEST_F(ItemEditorStateTest, SavingUnchangedWritesBackWhatWasShownAndDropsDanglingReferences)
{
    const auto item = fullItem();
    // writeItem changes the loaded item in place, so a copy is needed to compare with afterwards.
    const auto before = std::static_pointer_cast<InventoryItem>(item->clone());
    ItemEditorState state;
    state.setAssetRecord(item);
    const ItemFormValues values = state.setValues();
    ASSERT_EQ(state.validate(values), std::nullopt);
    EXPECT_EQ(state.writeItem(values), item);

    // Only identifiers that name a record are written back. Those without one were not shown and
    // so disappear with the save.
    EXPECT_EQ(item->tags, IdentifierList(QStringList{antiques->ID, kitchen->ID}));
    EXPECT_EQ(item->documentList, IdentifierList(QStringList{receipt->ID, manual->ID}));
    EXPECT_EQ(item->updateTS, m_clock.now());
    EXPECT_EQ(state.editedItemInventoryItemID(), item->ID);
    // Everything else is as it was.
    item->tags = before->tags;
    item->documentList = before->documentList;
    item->updateTS = before->updateTS;
    // The three fields a save may change were just reset to the copy's values, so a difference
    // found here is in a field that should have been left alone.
    EXPECT_TRUE(item->isEqual(*before));
}

TEST_F(ItemEditorStateTest, ABlankNameIsRefusedAndChangesNothing)
{
    addItem("Lamp");
    ItemEditorState state;
    state.setValues();
    // Covers a null name, spaces only, and a mix with tabs and line breaks, so the check has to
    // trim before it tests for emptiness.
    for (const QString &name : {QString(), QStringLiteral("   "), QStringLiteral(" \t\n ")}) {
        EXPECT_EQ(state.validate(namedValues(name)),
                  std::optional<QString>("ERROR: Inventory item's name cannot be empty!"));
    }
    // The lamp is still the only item and the state holds no record, so refusing a name creates
    // nothing.
    EXPECT_EQ(listOrEmpty(model().items).size(), 1);
    EXPECT_FALSE(state.assetRecord());
}

TEST_F(ItemEditorStateTest, NumbersThatDoNotReadAreRefusedBeforeAnythingIsWritten)
{
    struct Case
    {
        QString price, cost, year;
        bool accepted;
    };
    // Money is accepted with or without the currency sign and with digit grouping, and empty
    // fields pass. Each refused row has exactly one field that does not read.
    const Case cases[] = {
        {"$12.50", "", "1998", true}, {"12.50", "1,200", "", true},  {"twelve", "", "", false},
        {"", "lots", "", false},      {"", "", "about 1900", false},
    };
    for (const Case &c : cases) {
        ItemFormValues values = namedValues("Lamp");
        values.purchasePrice = c.price;
        values.replacementCost = c.cost;
        values.yearMade = c.year;
        ItemEditorState state;
        const auto error = state.validate(values);
        EXPECT_EQ(!error.has_value(), c.accepted) << c.price.toStdString();
        if (error) {
            // Only the start is compared here, because the wording differs from field to field.
            EXPECT_TRUE(error->startsWith("ERROR: ")) << error->toStdString();
        }
    }
}

TEST_F(ItemEditorStateTest, NumberFieldsThatDoNotReadAreRefusedNotStoredAsZero)
{
    struct Case
    {
        // A pointer to the member lets each row fill a different field of values that are
        // otherwise valid, so the error can only come from that field.
        QString ItemFormValues::*field;
        QString text;
        QString error; // empty when accepted
    };
    // The messages quote the text trimmed, so " - " appears as "-". An exponent as in "1e3" is
    // refused, a fraction is fine for a weight but not for a quantity, and the year starts at 1,
    // which rules out "0".
    const Case cases[] = {
        {&ItemFormValues::quantity, "3x",
         "ERROR: The quantity \"3x\" is not a whole number from 0 to 2,147,483,647."},
        {&ItemFormValues::weight, "1e3",
         "ERROR: The weight \"1e3\" is not a number. Type a number such as 12.5."},
        {&ItemFormValues::warrantyTerm, " - ",
         "ERROR: The warranty term \"-\" is not a whole number from 0 to 2,147,483,647."},
        {&ItemFormValues::customB, "abc",
         "ERROR: The custom number \"abc\" is not a number. Type a number such as 12.5."},
        {&ItemFormValues::quantity, "2.5",
         "ERROR: The quantity \"2.5\" is not a whole number from 0 to 2,147,483,647."},
        {&ItemFormValues::yearMade, "0",
         "ERROR: The year made \"0\" is not a whole number from 1 to 9,999."},
        {&ItemFormValues::quantity, "", ""},
        {&ItemFormValues::weight, "2.5", ""},
        {&ItemFormValues::customA, "1,234.5", ""},
    };
    for (const Case &c : cases) {
        ItemFormValues values = namedValues("Lamp");
        values.*c.field = c.text;
        ItemEditorState state;
        // Validation gives no value on success. Turning that into an empty string lets one
        // comparison serve accepted and refused rows.
        EXPECT_EQ(state.validate(values).value_or(QString()), c.error) << c.text.toStdString();
    }
}

// The form shows money rounded to cents; saving must not write the rounded text back over
// amounts the user left alone.
TEST_F(ItemEditorStateTest, AmountsLeftAsShownKeepTheirDecimals)
{
    const auto item = addItem("Lamp");
    // Both amounts have more decimals than the form shows: 1234.567 appears as $1,234.57, and
    // -0.004 is less than a cent.
    item->purchasePrice = 1234.567;
    item->replacementCost = -0.004;
    ItemEditorState state;
    state.setAssetRecord(item);
    ItemFormValues values = state.setValues();
    EXPECT_EQ(values.purchasePrice, "$1,234.57");
    // Changes another field, so the save is a real edit while both amounts stay as shown.
    values.notes = "changed";
    ASSERT_EQ(state.validate(values), std::nullopt);
    state.writeItem(values);
    EXPECT_EQ(item->purchasePrice, Number(1234.567));
    EXPECT_EQ(item->replacementCost, Number(-0.004));

    values = state.setValues();
    // The same amount as shown but without the sign and the comma, so it counts as typed. It
    // replaces the stored 1234.567 with 1234.57.
    values.purchasePrice = "1234.57";
    state.writeItem(values);
    EXPECT_EQ(item->purchasePrice, Number(1234.57));
}

TEST_F(ItemEditorStateTest, ANewItemHeadsTheOrderAndKeepsItsNameAsTyped)
{
    const auto a = addItem("A", 0);
    const auto b = addItem("B", 1);
    const auto c = addItem("C", 2);
    ItemEditorState state;
    state.setValues();
    ItemFormValues values = namedValues("  Lamp  ");
    values.desc = "Brass";
    const auto item = state.writeItem(values);
    ASSERT_TRUE(item);
    // Trimming serves only the check for a blank name. The spaces around the typed name are
    // stored.
    EXPECT_EQ(item->Name, "  Lamp  ");
    EXPECT_EQ(item->desc, "Brass");
    // The new item takes place 0, and A, B and C move from 0, 1, 2 to 1, 2, 3.
    EXPECT_EQ(item->sortOrder, 0);
    EXPECT_EQ(item->zoomLevel, Number(1.0));
    EXPECT_EQ(a->sortOrder, 1);
    EXPECT_EQ(b->sortOrder, 2);
    EXPECT_EQ(c->sortOrder, 3);
    // The item is appended to the list although it comes first in the sort order, so the position
    // in the list does not tell the order shown.
    EXPECT_EQ(model().items->last(), item);
    // Writing alone does not end the item's time as new. That lasts until saveFinished, which
    // still has to choose the notice for a new record.
    EXPECT_TRUE(state.isNewItemRecord());
    EXPECT_EQ(state.assetRecord(), item);
    EXPECT_EQ(noticeNames(state.saveFinished(std::nullopt)),
              QStringList({"NewInventoryRecordSave+item"}));
}

TEST_F(ItemEditorStateTest, AnEditPostsAReloadFirstUnlessItIsASecondaryEdit)
{
    // The first argument says whether the item was new, the second whether this is a secondary
    // edit. A new item gets its own single notice even when the second is true.
    EXPECT_EQ(noticeNames(ItemEditorState::noticesAfterSave(false, false)),
              QStringList({"dataReFetched", "AssetCategorySave+item"}));
    EXPECT_EQ(noticeNames(ItemEditorState::noticesAfterSave(false, true)),
              QStringList({"AssetCategorySave+item"}));
    EXPECT_EQ(noticeNames(ItemEditorState::noticesAfterSave(true, true)),
              QStringList({"NewInventoryRecordSave+item"}));

    ItemEditorState state;
    state.setAssetRecord(addItem("Lamp"));
    state.setValues();
    state.writeItem(state.setValues());
    // After a failed save nothing is announced, since listeners would take the change as stored.
    EXPECT_TRUE(noticeNames(state.saveFinished(QStringLiteral("disk full"))).isEmpty());
}

TEST_F(ItemEditorStateTest, FieldsLeftEmptyOrUndefinedClearWhatTheItemHad)
{
    const auto item = fullItem();
    ItemEditorState state;
    state.setAssetRecord(item);
    ItemFormValues values = state.setValues();
    values.tags.clear();
    values.purchasePrice.clear();
    // Blanks alone count as an empty field.
    values.replacementCost = "  ";
    values.yearMade.clear();
    state.setNewLocRow(nullptr);
    state.setNewRoomRow(nullptr);
    // The full item has two assigned documents, so rows 0 and 1 remove them all.
    state.documents().removeDocuments({0, 1});
    state.writeItem(values);
    EXPECT_EQ(item->tags, IdentifierList());
    EXPECT_EQ(item->documentList, IdentifierList());
    // A cleared amount is stored as 0, whereas a cleared year becomes undefined.
    EXPECT_EQ(item->purchasePrice, Number(0.0));
    EXPECT_EQ(item->replacementCost, Number(0.0));
    EXPECT_EQ(item->yearBuilt, Number());
    EXPECT_TRUE(item->locationID.isNull());
    EXPECT_TRUE(item->roomID.isNull());
    // The heir was not touched in the form, so clearing the location and the room must leave it.
    EXPECT_EQ(item->heirID, heir->ID);

    // An item that never had tags or documents keeps the empty lists it had.
    const auto plain = addItem("Plain");
    plain->tags = QStringList();
    ItemEditorState other;
    other.setAssetRecord(plain);
    other.writeItem(other.setValues());
    // Tags had an empty list and documents none at all, and saving must not turn one into the
    // other. In the full item above, emptied lists became undefined because they had held
    // something.
    EXPECT_EQ(plain->tags, IdentifierList(QStringList()));
    EXPECT_EQ(plain->documentList, IdentifierList());
}

TEST_F(ItemEditorStateTest, AGroupRecordThatNoLongerExistsIsDroppedOnSave)
{
    const auto item = addItem("Lamp");
    // An identifier that names no location, as if the record had been deleted after the item was
    // saved.
    item->locationID = "GONE";
    ItemEditorState state;
    state.setAssetRecord(item);
    state.writeItem(state.setValues());
    // The lookup found nothing, so the state holds no location and the save writes a null
    // identifier over the dangling one.
    EXPECT_FALSE(state.newLocRow());
    EXPECT_TRUE(item->locationID.isNull());
}

TEST_F(ItemEditorStateTest, SwitchingTrackingOffKeepsADepreciableItemDepreciable)
{
    const auto item = fullItem();
    ItemEditorState state;
    state.setAssetRecord(item);
    ItemFormValues values = state.setValues();
    values.trackValues = false;
    state.writeItem(values);
    EXPECT_FALSE(item->trackValues);
    // Tracking and depreciation are separate: only the flag changed in the form is written, and
    // the rate stays at 0.075.
    EXPECT_TRUE(item->isDepreciable);
    EXPECT_EQ(item->depreciationRate, Number(0.075));
}

TEST_F(ItemEditorStateTest, CancelAfterAFailedSaveOfANewItemRemovesIt)
{
    const auto a = addItem("A", 0);
    const auto b = addItem("B", 1);
    ItemEditorState state;
    state.setValues();
    ItemFormValues values = namedValues("Lamp");
    values.tags = {"Shed"};
    // Creates the tag in the store at once, before any save, so cancelling has to remove the tag
    // as well as the item.
    state.tags().shouldAddObjects({"Shed"}, {});
    state.writeItem(values);
    ASSERT_EQ(model().items->size(), 3);
    // A failed save leaves the written item in the model. It is the cancel that takes it out.
    state.saveFinished(QStringLiteral("disk full"));

    cancel(state);
    EXPECT_EQ(model().items->size(), 2);
    // Inserting the lamp had moved A and B to 1 and 2, so cancelling must restore their order too.
    EXPECT_EQ(a->sortOrder, 0);
    EXPECT_EQ(b->sortOrder, 1);
    EXPECT_FALSE(store().haveTagWithName("Shed"));
    EXPECT_FALSE(state.assetRecord());
}

TEST_F(ItemEditorStateTest, CancelAfterASuccessfulSaveKeepsTheItemAndItsNewTags)
{
    ItemEditorState state;
    state.setValues();
    ItemFormValues values = namedValues("Lamp");
    values.tags = {"Shed"};
    state.tags().shouldAddObjects({"Shed"}, {});
    const auto item = state.writeItem(values);
    // Success makes the writes final, so the cancel that follows finds nothing to take back.
    state.saveFinished(std::nullopt);
    cancel(state);
    EXPECT_EQ(model().items->size(), 1);
    EXPECT_TRUE(store().haveTagWithName("Shed"));
    EXPECT_EQ(item->tags->size(), 1);
}

TEST_F(ItemEditorStateTest, ARetryAfterAFailedSaveSavesTheSameItem)
{
    ItemEditorState state;
    state.setValues();
    const auto first = state.writeItem(namedValues("Lamp"));
    state.saveFinished(QStringLiteral("disk full"));
    const auto second = state.writeItem(namedValues("Lamp 2"));
    // The state remembers the item it made, so a second write updates it. Otherwise each retry
    // would add another lamp.
    EXPECT_EQ(first, second);
    EXPECT_EQ(model().items->size(), 1);
    EXPECT_EQ(second->Name, "Lamp 2");
    // The item stopped counting as new when the first save finished, although that save failed, so
    // the retry is announced like an edit.
    EXPECT_EQ(noticeNames(state.saveFinished(std::nullopt)),
              QStringList({"dataReFetched", "AssetCategorySave+item"}));
}

TEST_F(ItemEditorStateTest, WithoutDataNoItemIsMadeAndTheNewItemNoticeCarriesNone)
{
    // Takes away the data, so there is no list into which a new item could go.
    store().appData.reset();
    ItemEditorState state;
    state.setValues();
    EXPECT_FALSE(state.writeItem(namedValues("Lamp")));
    EXPECT_TRUE(state.isNewItemRecord());
    const auto notices = state.saveFinished(std::nullopt);
    // The notice is posted even though no item was made, so its receivers must cope with one that
    // carries no item.
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].name, "NewInventoryRecordSave");
    // Giving up must also work with no data and no written item.
    cancel(state);
}

TEST_F(ItemEditorStateTest, TrimWhitespaceRemovesSpacesAndLineBreaksAtBothEnds)
{
    // Only the ends are trimmed. The two spaces inside the name stay.
    EXPECT_EQ(ItemEditorState::trimWhitespace(" \n Lamp  shade \t\r\n"), "Lamp  shade");
    EXPECT_EQ(ItemEditorState::trimWhitespace("\n\n"), "");
}

// A typed percentage is kept as typed: its fraction is the double of the typed digits with the
// point moved, the field shows it again as typed, and a save that changes nothing leaves the
// stored rate, and so the data file's depr_rate, as it was.
TEST_F(ItemEditorStateTest, ATypedPercentageComesBackAsTyped)
{
    const struct
    {
        // The fraction is kept as text and converted in the test, which gives the double nearest
        // to those digits. A result that is merely close fails the comparison.
        const char *locale;
        const char *typed;
        const char *fraction;
        const char *shown;
    } cases[] = {
        {"en_US", "7", "0.07", "7"},
        {"en_US", "0.07", "0.0007", "0.07"},
        {"en_US", "12.5", "0.125", "12.5"},
        {"en_US", "1234567.89", "12345.6789", "1234567.89"},
        {"en_US", "8.000000000000001", "0.08000000000000001", "8"},
        {"de_DE", "0,07", "0.0007", "0,07"},
        {"de_DE", "1.234,5", "12.345", "1234,5"},
    };
    for (const auto &c : cases) {
        const std::string where = std::string(c.locale) + " " + c.typed;
        // Set before the state is used, since the locale governs both reading and showing. In
        // German "1.234,5" reads as 1234.5, is stored as 12.345 and comes back as "1234,5",
        // without the grouping.
        m_locale.setLocale(QLocale(QLatin1String(c.locale)));
        const auto item = fullItem();
        ItemEditorState first;
        first.setAssetRecord(item);
        ItemFormValues values = first.setValues();
        values.depreciationPercent = QString::fromUtf8(c.typed);
        ASSERT_EQ(first.validate(values), std::nullopt) << where;
        first.writeItem(values);
        EXPECT_EQ(item->depreciationRate, Number(QString::fromLatin1(c.fraction).toDouble()))
            << where;
        // Taken after the first save, as the reference for what the second one must reproduce.
        const QByteArray saved = RecordMapper::toJson(model());

        ItemEditorState reopened;
        reopened.setAssetRecord(item);
        const ItemFormValues shown = reopened.setValues();
        EXPECT_EQ(shown.depreciationPercent, QString::fromUtf8(c.shown)) << where;
        // The row with 8.000000000000001 shows why unchanged text must not be read again: the
        // field shows "8", which would store 0.08 in place of 0.08000000000000001.
        reopened.writeItem(shown);
        EXPECT_EQ(item->depreciationRate, Number(QString::fromLatin1(c.fraction).toDouble()))
            << where;
        // Comparing the whole output also catches changes that a save makes outside the rate.
        EXPECT_EQ(RecordMapper::toJson(model()), saved) << where;
    }
}
