/*
 * Opens the item editor in a popover and works it as a user would, by typing and clicking, then
 * compares its controls, the store's records, the posted notifications and the popover's state
 * with what is expected. Input that cannot be stored is refused within the click itself, and
 * isSaving() stays false. An accepted Save changes the model at once but ends only after the data
 * file has been written, so results are read after QTRY_VERIFY has run the event loop until
 * isSaving() drops. A successful Save leaves the popover open for its opener to close, whereas
 * Cancel closes it by itself once its own changes are written.
 */
#include "EditorWindowFixture.h"
#include "support/TypedAmountCases.h"

#include "items/ItemDocumentsPane.h"
#include "items/ItemValueControls.h"
#include "platform/NotificationNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

using ItemEditorTest = EditorWindowFixture;

namespace {

// Turns tag IDs into names in the order of the list, and an unset list into an empty one. The tag
// found is dereferenced directly, so every ID passed in must belong to a stored tag.
QStringList tagNames(const IdentifierList &IDs)
{
    QStringList names;
    for (const QString &ID : IDs.value_or(QStringList()))
        names.append(Store::shared().getTagFromID(ID)->name);
    return names;
}

} // namespace

TEST_F(ItemEditorTest, ANewItemOpensOnAnEmptyForm)
{
    store().insertNewLocation("Home", QString(), QString());
    addTag("Garage");
    ItemEditor *editor = open(nullptr);
    ItemEditorForm *form = editor->form();
    ItemValueControls *values = form->valueControls();
    EXPECT_TRUE(m_popover->isShown());
    EXPECT_EQ(form->titleLabel()->text(), "Add a new Inventory Item");
    EXPECT_TRUE(form->categoryNameCtl()->text().isEmpty());
    EXPECT_TRUE(form->categoryDescCtl()->text().isEmpty());
    EXPECT_TRUE(form->categoryNameCtl()->hasFocus());
    EXPECT_TRUE(form->errorLabel()->isHidden());
    EXPECT_EQ(form->locNamesPopup()->currentText(), " - location undefined -");
    // The undefined entry comes first and the one stored location, "Home", second.
    EXPECT_EQ(form->locNamesPopup()->count(), 2);
    EXPECT_EQ(form->roomNamesPopup()->currentText(), " - room undefined -");
    EXPECT_EQ(form->heirNamesPopup()->currentText(), " - heir undefined -");
    EXPECT_EQ(form->collectionNamesPopup()->currentText(), " - collection undefined -");
    EXPECT_TRUE(form->tokenField()->objectValue().isEmpty());
    // Unlike the four popups above, this one has no undefined entry, so the first stored tag is
    // already current.
    EXPECT_EQ(form->tokenNamesPopup()->currentText(), "Garage");
    EXPECT_TRUE(form->conditionCombo()->currentText().isEmpty());
    EXPECT_EQ(form->conditionCombo()->count(), 5);
    EXPECT_EQ(form->weightUnitLabel()->text(), "lb");
    EXPECT_TRUE(values->depLabel()->isHidden());
    EXPECT_TRUE(values->percentCtl()->isHidden());
    // A new item takes both dates from the fixture's clock, which stands at 5 March 2024; the
    // pinned en_US locale prints the month first.
    EXPECT_EQ(values->purchaseDateCtl()->text(), "3/5/24");
    EXPECT_EQ(values->createDateCtl()->text(), "3/5/24");
    EXPECT_FALSE(values->foreignCurrencyCheck()->isHidden());
    EXPECT_FALSE(values->foreignCurrencyCheck()->isChecked());
    // The currency list is filled in any case, but it cannot be used while the foreign currency
    // box is off.
    EXPECT_FALSE(values->currencyCombo()->isEnabled());
    EXPECT_EQ(values->currencyCombo()->count(), 31);
    EXPECT_FALSE(editor->assetRecord());
}

TEST_F(ItemEditorTest, AnItemWithEveryFieldSetFillsEveryControl)
{
    // This customA is the model's caption for the first custom field, read back through
    // fieldName(0) below. The item has a customA of its own, the value 3.5. Both model settings
    // are made before open() so that the form finds them when it fills its controls.
    model().customA = "Appraised";
    model().weightUnit = "kg";
    const auto item = fullItem();
    ItemEditor *editor = open(item);
    ItemEditorForm *form = editor->form();
    ItemValueControls *values = form->valueControls();
    EXPECT_EQ(form->titleLabel()->text(), "Edit Inventory Item");
    // Archived: the title and the name caption are red.
    EXPECT_EQ(form->titleLabel()->palette().color(QPalette::WindowText),
              QColor::fromRgbF(1.0, 0.23, 0.19));
    EXPECT_EQ(form->nameLabel()->palette().color(QPalette::WindowText),
              QColor::fromRgbF(1.0, 0.23, 0.19));
    EXPECT_EQ(form->categoryNameCtl()->text(), "Grandfather clock");
    EXPECT_EQ(form->categoryDescCtl()->text(), "Oak case");
    EXPECT_EQ(form->serialNumber()->text(), "SN-42");
    EXPECT_EQ(form->notes()->text(), "Wind weekly");
    EXPECT_EQ(form->quantity()->text(), "2");
    EXPECT_EQ(form->weight()->text(), "1.2");
    EXPECT_EQ(form->weightUnitLabel()->text(), "kg");
    EXPECT_EQ(form->conditionCombo()->currentText(), "Very good");
    EXPECT_EQ(form->model()->text(), "Regulator");
    EXPECT_EQ(form->make()->text(), "Howard");
    EXPECT_EQ(form->yearMade()->text(), "1898");
    EXPECT_EQ(form->propAddress()->text(), "1 Elm Street");
    EXPECT_EQ(form->zillowID()->text(), "Z-9");
    EXPECT_EQ(form->zillowURL()->text(), "https://example.org/z9");
    EXPECT_EQ(form->propertyManager()->text(), "Bob");
    EXPECT_EQ(form->floorArea()->text(), "120 m2");
    EXPECT_EQ(form->lotArea()->text(), "400 m2");
    EXPECT_EQ(form->fieldName(0)->text(), "Appraised");
    EXPECT_EQ(form->customField(0)->text(), "3.5");
    // Stored as 1000000.0: the custom number fields show neither digit grouping, nor a decimal
    // tail, nor an exponent.
    EXPECT_EQ(form->customField(1)->text(), "1000000");
    EXPECT_EQ(form->customField(2)->text(), "Brass");
    EXPECT_EQ(form->customField(3)->text(), "Pendulum");
    EXPECT_EQ(form->warrantyIssuer()->text(), "Clockworks");
    EXPECT_EQ(form->warrantyContract()->text(), "W-1");
    EXPECT_EQ(form->warrantyTerm()->text(), "24");
    EXPECT_EQ(values->purchasedFrom()->text(), "Auction");
    // Prices are shown as currency text, so 1234.5 gains its grouping comma and second decimal. A
    // negative amount such as -12.0 goes in parentheses instead of taking a minus sign.
    EXPECT_EQ(values->purchasePriceCtl()->text(), "$1,234.50");
    EXPECT_EQ(values->purchaseCostCtl()->text(), "($12.00)");
    EXPECT_EQ(values->purchaseDateCtl()->text(), "2/3/01");
    EXPECT_EQ(values->createDateCtl()->text(), "4/5/02");
    EXPECT_TRUE(values->trackValues()->isChecked());
    EXPECT_TRUE(values->depreciableCtl()->isChecked());
    EXPECT_FALSE(values->depreciableCtl()->isHidden());
    EXPECT_FALSE(values->depLabel()->isHidden());
    EXPECT_FALSE(values->percentCtl()->isHidden());
    // The rate is stored as a fraction and shown as a percentage: 0.075 * 100 = 7.5.
    EXPECT_EQ(values->percentCtl()->text(), "7.5");
    EXPECT_FALSE(values->currencyCombo()->isEnabled());
    EXPECT_FALSE(values->foreignCurrencyCheck()->isChecked());
    EXPECT_TRUE(form->archivedCtl()->isChecked());
    EXPECT_EQ(form->locNamesPopup()->currentText(), "Home");
    EXPECT_EQ(form->roomNamesPopup()->currentText(), "Study");
    EXPECT_EQ(form->heirNamesPopup()->currentText(), "Ada");
    EXPECT_EQ(form->collectionNamesPopup()->currentText(), "Clocks");
    // The item lists three tag IDs, the middle one unknown to the store. The unknown one is
    // skipped and the other two keep the item's order, which is the reverse of the order in which
    // they were added to the store.
    EXPECT_EQ(form->tokenField()->objectValue(), QStringList({"Antiques", "Kitchen"}));
    EXPECT_EQ(form->tokenField()->categoryTags().size(), 2);
    const QAbstractItemModel *assigned = form->documentsPane()->assetDocsTable()->model();
    // Again three IDs with an unknown one in the middle, so two rows. The assertion ends the test
    // here if the rows are missing, because the cells below are read by index.
    ASSERT_EQ(assigned->rowCount(), 2);
    EXPECT_EQ(assigned->index(0, 0).data().toString(), "Receipt");
    EXPECT_EQ(assigned->index(1, 0).data().toString(), "Manual");
    // Documents already assigned are left out of this table: three are stored, two belong to the
    // item, and "Photo" remains.
    EXPECT_EQ(form->documentsPane()->availableDocsTable()->model()->rowCount(), 1);
}

TEST_F(ItemEditorTest, ADepreciableItemThatTracksNoValuesHidesTheDepreciation)
{
    const auto item = addItem("Lamp");
    // The flag stays set on the item; it is trackValues that decides whether the depreciation
    // controls are seen at all.
    item->isDepreciable = true;
    item->trackValues = false;
    ItemValueControls *values = open(item)->form()->valueControls();
    EXPECT_TRUE(values->depreciableCtl()->isHidden());
    EXPECT_TRUE(values->depLabel()->isHidden());
    EXPECT_TRUE(values->percentCtl()->isHidden());
}

TEST_F(ItemEditorTest, ABlankNameShowsTheErrorAndChangesNothing)
{
    ItemEditor *editor = open(nullptr);
    // Spaces alone count as an empty name. Only the check ignores them: a name with other
    // characters in it is stored with its outer spaces, as the next test shows.
    typeInto(editor->form()->categoryNameCtl(), "   ");
    QTest::mouseClick(editor->form()->saveButton(), Qt::LeftButton);
    // Read straight after the click, without running the event loop, because a refusal never
    // starts a write.
    EXPECT_FALSE(editor->isSaving());
    EXPECT_FALSE(editor->form()->errorLabel()->isHidden());
    EXPECT_EQ(editor->form()->errorLabel()->text(),
              "ERROR: Inventory item's name cannot be empty!");
    EXPECT_TRUE(listOrEmpty(model().items).isEmpty());
    // The data file appears with the first write, so its absence shows that nothing reached the
    // disk.
    EXPECT_FALSE(QFile::exists(store().dataFilePath()));
    EXPECT_TRUE(m_posted.isEmpty());
    EXPECT_TRUE(m_popover->isShown());
}

TEST_F(ItemEditorTest, ANewItemComesFirstAndPostsOnlyItsOwnNotification)
{
    // The items start at 0, 1 and 2. The new one has to take 0, which pushes these to 1, 2 and 3.
    const auto a = addItem("A", 0);
    const auto b = addItem("B", 1);
    const auto c = addItem("C", 2);
    ItemEditor *editor = open(nullptr);
    typeInto(editor->form()->categoryNameCtl(), "  Lamp  ");
    QTest::mouseClick(editor->form()->saveButton(), Qt::LeftButton);
    // The write is still pending when the click returns. Checking the results here, before the
    // wait below, would be too early.
    EXPECT_TRUE(editor->isSaving());
    QTRY_VERIFY(!editor->isSaving());

    ASSERT_EQ(model().items->size(), 4);
    // The new item is appended to the list, so it is last in storage. It comes first for the user
    // only through its sort order of 0.
    const auto item = model().items->last();
    EXPECT_EQ(item->Name, "  Lamp  ");
    EXPECT_EQ(item->sortOrder, 0);
    EXPECT_EQ(QList<int>({a->sortOrder, b->sortOrder, c->sortOrder}), QList<int>({1, 2, 3}));
    EXPECT_EQ(postedNames(), QStringList({"NewInventoryRecordSave"}));
    EXPECT_EQ(m_posted[0].object, item.get());
    // From here on the opener can ask the editor which item was created; assetRecord() was null
    // while the form was still new.
    EXPECT_EQ(editor->editedItemInventoryItemID(), item->ID);
    EXPECT_EQ(editor->assetRecord(), item);
    EXPECT_TRUE(readFile(store().dataFilePath()).contains("  Lamp  "));
    // The editor waits for its opener to close it.
    EXPECT_TRUE(m_popover->isShown());
    EXPECT_TRUE(editor->form()->errorLabel()->isHidden());
}

TEST_F(ItemEditorTest, AnEditPostsAReloadAndThenTheItem)
{
    const auto item = fullItem();
    ItemEditor *editor = open(item);
    typeInto(editor->form()->categoryDescCtl(), "Walnut case");
    QTest::mouseClick(editor->form()->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!editor->isSaving());
    // The order matters: the general reload goes out first and names no object, and the second
    // notification carries the edited item.
    EXPECT_EQ(postedNames(), QStringList({"dataReFetched", "AssetCategorySave"}));
    EXPECT_EQ(m_posted[0].object, nullptr);
    EXPECT_EQ(m_posted[1].object, item.get());
    EXPECT_EQ(item->desc, "Walnut case");
    // The fake clock does not move by itself, so the time stamp can be compared for equality.
    EXPECT_EQ(item->updateTS, m_clock.now());
    EXPECT_TRUE(m_popover->isShown());
}

TEST_F(ItemEditorTest, ASecondaryEditPostsOnlyTheItem)
{
    const auto item = addItem("Lamp");
    // The second argument opens the editor as a secondary edit, which drops the general reload and
    // leaves the item's own notification.
    ItemEditor *editor = open(item, true);
    EXPECT_TRUE(editor->secondaryEdit());
    // No field was touched: Save still goes through and posts when nothing has been edited.
    QTest::mouseClick(editor->form()->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!editor->isSaving());
    EXPECT_EQ(postedNames(), QStringList({"AssetCategorySave"}));
    EXPECT_EQ(m_posted[0].object, item.get());
}

TEST_F(ItemEditorTest, TheOpenerClosesTheEditorAndReadsTheSavedItem)
{
    ItemEditor *editor = open(nullptr);
    QString selectedID;
    // The ID is fetched inside the block, through the popover's content widget, as an opener would
    // do it when the popover closes.
    m_popover->setDidCloseBlock([&selectedID](Popover *popover) {
        selectedID =
            static_cast<ItemEditor *>(popover->contentWidget())->editedItemInventoryItemID();
    });
    // Plays the part of the window that opened the editor. It closes the popover when it hears of
    // the new item, since the editor does not do so after a Save.
    QObject opener;
    NotificationCenter::defaultCenter().addObserver(&opener, Notifications::NewInventoryRecordSave,
                                                    [this](const Notification &) {
                                                        if (m_popover->isShown())
                                                            m_popover->close();
                                                    });
    typeInto(editor->form()->categoryNameCtl(), "Lamp");
    QTest::mouseClick(editor->form()->saveButton(), Qt::LeftButton);
    // Waiting for the popover covers the whole chain: the write ends, the notification is posted,
    // the observer closes the popover and the block fills selectedID.
    QTRY_VERIFY(!m_popover->isShown());
    ASSERT_EQ(model().items->size(), 1);
    EXPECT_EQ(selectedID, model().items->first()->ID);
}

TEST_F(ItemEditorTest, AnUnknownTypedTagIsCreatedWhiteAndCancelRemovesIt)
{
    addTag("Garage", "GREEN");
    ItemEditor *editor = open(nullptr);
    TokenField *field = editor->form()->tokenField();
    // The comma completes the token. A name the store does not know becomes a stored tag at that
    // moment, long before Save, which is why Cancel has something to undo.
    QTest::keyClicks(field->fieldEditor(), "Shed,");
    const auto shed = store().getTagFromName("Shed");
    ASSERT_TRUE(shed);
    EXPECT_EQ(shed->hexColorString, "WHITE");
    EXPECT_EQ(field->objectValue(), QStringList({"Shed"}));
    EXPECT_EQ(field->categoryTags(), QList<std::shared_ptr<Tag>>({shed}));

    QTest::mouseClick(editor->form()->cancelButton(), Qt::LeftButton);
    // Already gone when the click returns. Only the tag made in this editor is taken back;
    // "Garage" was there before and stays.
    EXPECT_FALSE(store().haveTagWithName("Shed"));
    EXPECT_TRUE(store().haveTagWithName("Garage"));
    // Closed once the tag's removal is written.
    QTRY_VERIFY(!m_popover->isShown());
    EXPECT_TRUE(listOrEmpty(model().items).isEmpty());
    EXPECT_TRUE(m_posted.isEmpty());
}

TEST_F(ItemEditorTest, TypedTagsKeepTheStoredNameAndSaveWithTheItem)
{
    addTag("Garage", "GREEN");
    ItemEditor *editor = open(nullptr);
    TokenField *field = editor->form()->tokenField();
    typeInto(editor->form()->categoryNameCtl(), "Lamp");
    // Matching ignores case, so "garage" finds the stored "Garage" and the token takes the stored
    // spelling instead of making a second tag. Return completes a token just as the comma does.
    QTest::keyClicks(field->fieldEditor(), "garage");
    QTest::keyClick(field->fieldEditor(), Qt::Key_Return);
    // Typed then deleted again: the new tag stays in the store after Save.
    QTest::keyClicks(field->fieldEditor(), "Shed,");
    // With no text being typed, Backspace removes the last token, here "Shed". The tag record
    // itself is not removed with it.
    QTest::keyClick(field->fieldEditor(), Qt::Key_Backspace);
    // Still being typed when Save is pressed.
    QTest::keyClicks(field->fieldEditor(), "Loft");
    // "Loft" is still loose text in the field, so it does not count as a token yet.
    EXPECT_EQ(field->objectValue(), QStringList({"Garage"}));

    QTest::mouseClick(editor->form()->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!editor->isSaving());
    const auto item = model().items->first();
    // Save completes the pending text first, so "Loft" becomes a tag and is stored with the item
    // although no comma or Return followed it.
    EXPECT_EQ(tagNames(item->tags), QStringList({"Garage", "Loft"}));
    EXPECT_EQ(field->objectValue(), QStringList({"Garage", "Loft"}));
    EXPECT_TRUE(store().haveTagWithName("Shed"));
    // "Garage" from the set-up, "Shed" without an item, and "Loft" created by Save.
    EXPECT_EQ(listOrEmpty(model().tags).size(), 3);
}

TEST_F(ItemEditorTest, CompletionOffersTagsByPrefixMinusThoseShown)
{
    addTag("Kitchen");
    addTag("kitchenware");
    addTag("Garage");
    ItemEditor *editor = open(nullptr);
    TokenField *field = editor->form()->tokenField();
    int selected = -1;
    // The prefix is compared without regard to case: "KI" fits both kitchen names and leaves out
    // "Garage".
    EXPECT_EQ(editor->completionsForSubstring(field, "KI", 0, &selected),
              QStringList({"Kitchen", "kitchenware"}));
    // Once "Kitchen" is a token it is no longer offered, although it still fits the prefix.
    QTest::keyClicks(field->fieldEditor(), "Kitchen,");
    EXPECT_EQ(editor->completionsForSubstring(field, "ki", 1, &selected),
              QStringList({"kitchenware"}));
    // The same filter has to reach the field's own completer, and a single typed letter is enough
    // for it.
    QTest::keyClicks(field->fieldEditor(), "k");
    const auto *completions = field->completer()->completionModel();
    ASSERT_EQ(completions->rowCount(), 1);
    EXPECT_EQ(completions->index(0, 0).data().toString(), "kitchenware");
}

TEST_F(ItemEditorTest, TheTagPopupAddsAChosenTagOnce)
{
    addTag("Kitchen");
    addTag("Garage");
    ItemEditor *editor = open(nullptr);
    // Entries follow the order in which the tags were added, counted from 0, so index 1 is
    // "Garage".
    editor->form()->tokenNamesPopup()->setCurrentIndex(1);
    QTest::mouseClick(editor->form()->addTokenButton(), Qt::LeftButton);
    // The second click finds the tag already shown and adds nothing, neither to the field nor to
    // the editor's state.
    QTest::mouseClick(editor->form()->addTokenButton(), Qt::LeftButton);
    EXPECT_EQ(editor->form()->tokenField()->objectValue(), QStringList({"Garage"}));
    EXPECT_EQ(editor->state().tags().tokenObjectArray().size(), 1);
}

TEST_F(ItemEditorTest, APriceThatDoesNotReadIsRefusedBeforeAnythingChanges)
{
    const auto item = addItem("Lamp");
    item->purchasePrice = 25.0;
    ItemEditor *editor = open(item);
    typeInto(editor->form()->valueControls()->purchasePriceCtl(), "twenty");
    // A valid change next to the unreadable price. It must not be stored either, which shows that
    // the price is checked before any field is written to the item.
    typeInto(editor->form()->categoryDescCtl(), "Brass");
    QTest::mouseClick(editor->form()->saveButton(), Qt::LeftButton);
    EXPECT_FALSE(editor->isSaving());
    EXPECT_TRUE(editor->form()->errorLabel()->text().contains("twenty"));
    EXPECT_EQ(item->purchasePrice, Number(25.0));
    EXPECT_TRUE(item->desc.isEmpty());
    EXPECT_TRUE(m_posted.isEmpty());

    // Plain numbers read as well as currency text; an empty field stores 0.
    typeInto(editor->form()->valueControls()->purchasePriceCtl(), "1250.5");
    editor->form()->valueControls()->purchaseCostCtl()->clear();
    QTest::mouseClick(editor->form()->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!editor->isSaving());
    EXPECT_EQ(item->purchasePrice, Number(1250.5));
    EXPECT_EQ(item->replacementCost, Number(0.0));
    // The message from the refused attempt is taken away once a Save succeeds.
    EXPECT_TRUE(editor->form()->errorLabel()->isHidden());
}

TEST_F(ItemEditorTest, AFailedSaveShowsTheErrorAndCancelRemovesTheNewItem)
{
    const auto a = addItem("A", 0);
    // A folder where the data file should be: the write fails.
    QDir().mkpath(store().dataFilePath());
    ItemEditor *editor = open(nullptr);
    typeInto(editor->form()->categoryNameCtl(), "Lamp");
    QTest::mouseClick(editor->form()->saveButton(), Qt::LeftButton);
    // A failed write also ends the saving state, so this wait works for both outcomes.
    QTRY_VERIFY(!editor->isSaving());
    EXPECT_FALSE(editor->form()->errorLabel()->isHidden());
    EXPECT_TRUE(editor->form()->errorLabel()->text().startsWith("The data could not be saved"));
    EXPECT_TRUE(m_posted.isEmpty());
    // The failure does not roll back the model: the new item is still in the list and "A" keeps
    // its shifted order of 1. Cancel is what undoes both.
    EXPECT_EQ(model().items->size(), 2);
    EXPECT_EQ(a->sortOrder, 1);
    EXPECT_TRUE(m_popover->isShown());

    // The disk can be written again: the give-up is written, and the editor closes then.
    QDir(store().dataFilePath()).removeRecursively();
    QTest::mouseClick(editor->form()->cancelButton(), Qt::LeftButton);
    // Checked without waiting, because Cancel removes the item and restores the order in memory
    // during the click. Only the closing of the popover waits for the write.
    ASSERT_EQ(model().items->size(), 1);
    EXPECT_EQ(model().items->first(), a);
    EXPECT_EQ(a->sortOrder, 0);
    QTRY_VERIFY(!m_popover->isShown());
}

TEST_F(ItemEditorTest, GroupPopupsOnUndefinedClearTheItemsReferences)
{
    const auto item = fullItem();
    ItemEditor *editor = open(item);
    // Index 0 is the undefined entry of the popup, and saving it clears the item's ID.
    editor->form()->locNamesPopup()->setCurrentIndex(0);
    editor->form()->roomNamesPopup()->setCurrentIndex(0);
    // Choosing the collection the item already has must keep its ID. The heir popup is not touched
    // at all, and that reference has to survive as well.
    editor->form()->collectionNamesPopup()->setCurrentIndex(
        editor->form()->collectionNamesPopup()->findText("Clocks"));
    QTest::mouseClick(editor->form()->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!editor->isSaving());
    EXPECT_TRUE(item->locationID.isNull());
    EXPECT_TRUE(item->roomID.isNull());
    EXPECT_EQ(item->collectionID, collection->ID);
    EXPECT_EQ(item->heirID, heir->ID);
}

// The decimal fields let every key through that the reader may accept, in every locale; what
// does not read is refused on Save with the field's message.
TEST_F(ItemEditorTest, TypedDecimalsAreStoredExactlyOrRefusedInEverySession)
{
    using namespace TypedAmounts;
    // Picks the cases of the shared table that are run here; its other texts are passed over. The
    // list includes both separators as well as texts with letters in them.
    const QStringList plainNumbers{"12.50", "12,50", "1.5", "1.234", "12,345", "12abc", "1e3"};
    const auto item = addItem("Lamp");
    for (int s = 0; s < sessionCount; ++s) {
        // Lives for one pass of the loop, so a session is gone before the next one is applied.
        const ScopedSession session(sessions[s]);
        ASSERT_TRUE(session.applied()) << sessions[s].cLibraryLocale;
        for (const Case &c : cases) {
            if (!plainNumbers.contains(typedText(c)))
                continue;
            // The same item serves every case, so both fields are reset first. The two values
            // differ from each other, and after a refusal they must still be there.
            item->weight = 7.0;
            item->customA = 8.0;
            ItemEditor *editor = open(item);
            ItemEditorForm *form = editor->form();
            typeInto(form->weight(), typedText(c));
            typeInto(form->customField(0), typedText(c));
            // If the field swallowed a key, Save would be tested on another text than the case
            // names, so the typed text is confirmed first.
            ASSERT_EQ(form->weight()->text(), typedText(c)) << describe(c, s);
            ASSERT_EQ(form->customField(0)->text(), typedText(c)) << describe(c, s);
            QTest::mouseClick(form->saveButton(), Qt::LeftButton);
            // A refused text never sets isSaving(), so the wait ends at once in that case.
            QTRY_VERIFY(!editor->isSaving());
            // The expected result depends on the session as well as on the text. No value means
            // that Save has to refuse it and quote the text in its message.
            const std::optional<double> expected = storedValue(c, s);
            if (!expected) {
                EXPECT_TRUE(form->errorLabel()->text().contains(typedText(c))) << describe(c, s);
                EXPECT_EQ(item->weight, Number(7.0)) << describe(c, s);
                EXPECT_EQ(item->customA, Number(8.0)) << describe(c, s);
                continue;
            }
            EXPECT_TRUE(form->errorLabel()->isHidden())
                << describe(c, s) << " " << form->errorLabel()->text().toStdString();
            // Compared as an exact number, not within a tolerance.
            EXPECT_EQ(item->weight, Number(*expected)) << describe(c, s);
            EXPECT_EQ(item->customA, Number(*expected)) << describe(c, s);
        }
    }
}
