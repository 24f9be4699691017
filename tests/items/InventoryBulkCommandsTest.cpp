// The item screen's selection, detail pane, delete, duplicate and bulk commands.
#include "InventoryScreenFixture.h"

#include "items/BulkAssignDialog.h"
#include "items/ItemBulkCommands.h"
#include "items/ItemDetailPane.h"
#include "items/ItemEditor.h"
#include "items/ItemEditorForm.h"
#include "platform/NotificationNames.h"
#include "support/FileSizeLimit.h"
#include "support/UnsavedChangesAnswerer.h"
#include "widgets/AlertPopover.h"
#include "widgets/DataSaver.h"
#include "widgets/DeleteItemsDialog.h"
#include "widgets/DuplicateItemDialog.h"
#include "widgets/ItemCalendarPopover.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TitleBarButton.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>


namespace {

// Runs the commands through the screen's own buttons, popovers and handlers, and logs the
// notifications they post. Saves end later than the click that starts them, so tests wait on the
// length of m_posted to know that a save has succeeded. Delete and duplicate post two names,
// dataReFetched and DashboardEventChange, while an assignment posts dataReFetched alone; a failed
// save leaves the log empty.
class InventoryBulkTest : public InventoryScreenTest
{
protected:
    void SetUp() override
    {
        InventoryScreenTest::SetUp();
        // One registration per name, both under m_observer and both writing to the same list, so
        // the order between the two names can be checked as well.
        for (const NotificationName name :
             {Notifications::dataReFetched, Notifications::DashboardEventChange}) {
            NotificationCenter::defaultCenter().addObserver(
                &m_observer, name, [this](const Notification &n) { m_posted.append(n.name()); });
        }
    }

    void TearDown() override
    {
        // Taken off before the base teardown, so that nothing posted while the screen goes away
        // reaches the handler, which holds this.
        NotificationCenter::defaultCenter().removeObserver(&m_observer);
        InventoryScreenTest::TearDown();
    }

    // Looks a label up by its field name in the pane of the current screen; the pane has to be
    // open and filled by a selection first.
    QString text(const char *field) const { return screen->detailPane()->field(field)->text(); }

    // Reads the store's list in its own order, not the rows shown, so a result of 0, 1, 2 proves
    // both the numbering and the order of the records.
    static QList<int> sortOrders()
    {
        QList<int> orders;
        for (const auto &item : listOrEmpty(model().items))
            orders.append(item->sortOrder);
        return orders;
    }

    // Fills the plain fields with values that show their formats: 1234.75 needs a thousands
    // separator and cents, -20 needs the negative form. customB is left unset on purpose of
    // comparison with customA and customC. Linked IDs and the archived flag are left to the
    // caller.
    static void setUpEveryField(InventoryItem &i)
    {
        i.desc = "Oak, hand made";
        i.quantity = 2;
        i.serialNumber = "SN-1";
        i.yearBuilt = 1998;
        i.condition = "Good";
        i.purchaseTS = QDateTime(QDate(2024, 3, 5), QTime(12, 0), Qt::UTC);
        i.make = "Acme";
        i.model = "T-1";
        i.purchasedFrom = "Shop";
        i.purchasePrice = 1234.75;
        i.replacementCost = -20;
        i.warrantyIssuer = "Acme Care";
        i.warrantyTerm = 12;
        i.warrantyContract = "C-7";
        i.propertyAddress = "1 Main St";
        i.zillowID = "Z1";
        i.zillowURL = "example.com/home";
        i.notes = "Front room";
        i.managerInfo = "Bob";
        i.floorArea = "120";
        i.lotArea = "400";
        i.trackValues = true;
        i.customA = 3.5;
        i.customC = "blue";
    }

    // Serves as the key under which both registrations are made and removed.
    QObject m_observer;
    // Grows over a whole test; a test that counts posts per step either clears it first or expects
    // the running total.
    QStringList m_posted;
};

TEST_F(InventoryBulkTest, CommandStatesFollowNoneOneAndSeveralSelectedItems)
{
    addItem("A");
    addItem("B");
    addItem("C");
    openScreen();
    // Made after the screen opens, so it records changes caused by the selections below and not
    // those of the opening.
    QSignalSpy addButtons(screen.get(), &InventoryScreen::recordAddButtonsEnabledChanged);
    struct Case
    {
        QList<int> rows;
        bool edit;
        bool remove;
        bool add;
        QString name;
    };
    // The order matters: none, one, two, then one again, so the buttons must come back on after a
    // multiple selection has turned Edit and the add buttons off. Delete stays on for two rows.
    // Names follow the rows, so row 1 is B and row 2 is C.
    const Case cases[] = {
        {{}, false, false, false, QString()},
        {{1}, true, true, true, "B"},
        {{0, 2}, false, true, false, QString()},
        {{2}, true, true, true, "C"},
    };
    for (const Case &c : cases) {
        selectRows(c.rows);
        EXPECT_EQ(screen->editButtonA()->isEnabled(), c.edit) << c.rows.size();
        EXPECT_EQ(screen->deleteButtonA()->isEnabled(), c.remove) << c.rows.size();
        EXPECT_EQ(screen->recordAddButtonsEnabled(), c.add) << c.rows.size();
        EXPECT_EQ(screen->hasSelectedRecordA(), c.rows.size() == 1);
        // With two rows selected the pane shows an empty name, not that of the first row.
        EXPECT_EQ(screen->detailPane()->nameCtl()->text(), c.name);
        EXPECT_TRUE(screen->addButtonA()->isEnabled());
    }
    EXPECT_FALSE(addButtons.isEmpty());
}

TEST_F(InventoryBulkTest, DetailPaneShowsEveryFieldInItsFormat)
{
    model().customA = "Width";
    model().customC = "Colour";
    const auto location = store().insertNewLocation("Home", "", "");
    const auto room = store().insertNewRoom("Attic", "");
    const auto collection = store().insertNewCollection("Stamps", "");
    const auto heir = store().insertNewContact("Ann", "");
    // The linked records are made beforehand because the item stores their IDs; the pane has to
    // turn these back into names such as Home and Attic.
    const auto table = addItem("Table", [&](InventoryItem &i) {
        setUpEveryField(i);
        i.locationID = location->ID;
        i.roomID = room->ID;
        i.collectionID = collection->ID;
        i.heirID = heir->ID;
        i.archived = true;
    });
    // Has a price but no month entry, for the first fallback of the current value; Box below has
    // neither.
    addItem("Chair", [](InventoryItem &i) { i.purchasePrice = 80; });
    addItem("Box");
    // The newest month values the table below its purchase price; an older month does not
    // count.
    const auto older = store().insertNewMonthlyValues();
    older->year = 2023;
    older->month = 1;
    older->TS = store().dayNumberOfMonth(2023, 1);
    auto olderEntry = std::make_shared<ItemMonthValue>();
    // The entry is tied to the item through categoryID, which holds the item's ID here.
    olderEntry->categoryID = table->ID;
    olderEntry->value = 5000;
    older->assetLogs = QList<std::shared_ptr<ItemMonthValue>>{olderEntry};
    const auto newest = store().insertNewMonthlyValues();
    newest->year = 2024;
    newest->month = 6;
    newest->TS = store().dayNumberOfMonth(2024, 6);
    auto entry = std::make_shared<ItemMonthValue>();
    entry->categoryID = table->ID;
    entry->value = 900;
    newest->assetLogs = QList<std::shared_ptr<ItemMonthValue>>{entry};
    // Both months were inserted before their year, month and TS were set, so the list is put in
    // order only now; the pane's choice of the newest month depends on it.
    store().reorderMonthlyValues();
    // Set before the screen opens, since Table is archived and has to appear as row 2.
    defaults().setObject("showArchived", true);
    openScreen();
    ASSERT_EQ(rowNames(), (QStringList{"Box", "Chair", "Table"}));

    selectRows({2});
    ItemDetailPane *pane = screen->detailPane();
    EXPECT_EQ(pane->nameCtl()->text(), "Table");
    // The archived item has its name and the label beside it in red; Chair, which is not archived,
    // is checked further down to be without it.
    EXPECT_EQ(pane->nameCtl()->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(pane->nameLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Pairs of field name and shown text. Prices keep two decimals, so 1234.75 gives $1,234.75 and
    // -20 gives ($20.00), but the current value of 900 has none and gives $900. The number 3.5 in
    // the first custom field becomes 3.50 without a currency sign, and the unset second one stays
    // empty.
    const std::pair<const char *, QString> expected[] = {
        {"descriptionCtl", "Oak, hand made"},
        {"quantityCtl", "2"},
        {"serialCtl", "SN-1"},
        {"yearmadeCtl", "1998"},
        {"conditionCtl", "Good"},
        {"purchaseDateCtl", "Mar 5, 2024"},
        {"makeCtl", "Acme"},
        {"modelCtl", "T-1"},
        {"purchasedFromCtl", "Shop"},
        {"purchasepriceCtl", "$1,234.75"},
        {"replacementCostCtl", "($20.00)"},
        {"currentValueGenTab", "$900"},
        {"warrantyIssuerCtl", "Acme Care"},
        {"warrantyTermCtl", "12 month(s)"},
        {"warrantyContractCtl", "C-7"},
        {"propertyAddressCtl", "1 Main St"},
        {"zillowIDCtl", "Z1"},
        {"zillowURLCtl", "example.com/home"},
        {"noteCtl", "Front room"},
        {"propertyManager", "Bob"},
        {"floorArea", "120"},
        {"lotArea", "400"},
        {"heirLabel", "Ann"},
        {"roomCtl", "Attic"},
        {"collectionCtl", "Stamps"},
        {"locationCtl", "Home"},
        {"customAValue", "3.50"},
        {"customBValue", ""},
        {"customCValue", "blue"},
    };
    for (const auto &[field, value] : expected)
        EXPECT_EQ(text(field), value) << field;
    EXPECT_EQ(pane->field("descriptionCtl")->toolTip(), "Oak, hand made");
    // A custom label is the store's name for the field plus a colon; a field without a name gets
    // an empty label, not a lone colon.
    EXPECT_EQ(pane->customLabel(0)->text(), "Width:");
    EXPECT_EQ(pane->customLabel(1)->text(), "");
    EXPECT_EQ(pane->customLabel(2)->text(), "Colour:");
    EXPECT_TRUE(pane->trackValue()->isChecked());
    EXPECT_FALSE(pane->openInSafariBtn()->isHidden());

    // Without an entry in the newest month the purchase price counts; without either, nothing.
    selectRows({1});
    // The same pane is filled again, so the red of the row before must be taken back.
    EXPECT_NE(pane->nameCtl()->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(text("currentValueGenTab"), "$80");
    EXPECT_EQ(text("warrantyTermCtl"), "");
    // Chair has no address to open, so the button that was visible for Table is hidden again.
    EXPECT_TRUE(pane->openInSafariBtn()->isHidden());
    selectRows({0});
    // Box has no price and no entry, and both fields stay empty instead of showing $0.
    EXPECT_EQ(text("currentValueGenTab"), "");
    EXPECT_EQ(text("purchasepriceCtl"), "");
    EXPECT_FALSE(pane->trackValue()->isChecked());

    // An entry without a value falls back to the purchase price.
    entry->value.reset();
    // Row 0 was selected before, so this is a real change of selection and the pane reads the
    // altered entry. The price 1234.75 is rounded to whole dollars, hence $1,235, while 5000 from
    // the older month is still ignored.
    selectRows({2});
    EXPECT_EQ(text("currentValueGenTab"), "$1,235");

    // Settings changed: the labels follow the store's names.
    model().customA = StoredText();
    // The model was changed directly, so the notification is posted by hand. The label goes empty
    // but the item's value stays, as the name and the value are stored apart.
    NotificationCenter::defaultCenter().post(Notifications::ApPSettingsChanged);
    EXPECT_EQ(pane->customLabel(0)->text(), "");
    EXPECT_EQ(text("customAValue"), "3.50");
}

TEST_F(InventoryBulkTest, DeletingThreeItemsAsksCascadesRenumbersSavesAndNotifiesOnce)
{
    QList<std::shared_ptr<InventoryItem>> items;
    for (const char *name : {"A", "B", "C", "D", "E"})
        items.append(addItem(name));
    // Belongs to C, one of the items deleted below, and must go with it.
    store().insertNewEvent("Service", "", QDateTime::currentDateTimeUtc(), items[2]->ID);
    openScreen();
    // Rows are in name order, so 1, 2 and 3 are B, C and D.
    selectRows({1, 2, 3});
    QTest::mouseClick(screen->deleteButtonA(), Qt::LeftButton);
    Popover *ask = screen->askDeletePopover();
    ASSERT_TRUE(ask->isShown());
    auto *dialog = qobject_cast<DeleteItemsDialog *>(ask->contentWidget());
    EXPECT_EQ(dialog->itemNameCtl()->text(), "Multiple (3) items");

    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    QTRY_VERIFY(!ask->isShown());
    // Waits, because the records may leave the store later than the popover closes.
    QTRY_COMPARE(storeNames(), (QStringList{"A", "E"}));
    // A and E hold 0 and 1: no gap remains where the three items were.
    EXPECT_EQ(sortOrders(), (QList<int>{0, 1}));
    EXPECT_TRUE(listOrEmpty(model().events).isEmpty());
    // Indexes 1 to 3 of items are the deleted records, which the screen must not keep as its
    // selection.
    for (int i = 1; i <= 3; ++i)
        EXPECT_NE(screen->selectedInventoryItem(), items[i]);
    // Two posts for three items: one of each name for the whole command, not one per item.
    QTRY_COMPARE(m_posted.size(), 2);
    EXPECT_EQ(m_posted, (QStringList{"dataReFetched", "DashboardEventChange"}));
    EXPECT_EQ(rowNames(), (QStringList{"A", "E"}));
    // The quotes make this match a whole string value; a bare B could also turn up inside an ID.
    EXPECT_FALSE(readFile(store().dataFilePath()).contains("\"B\""));
}

TEST_F(InventoryBulkTest, DeleteKeyAsksForTheOneItemAndAFailedSaveIsShown)
{
    addItem("Lamp");
    addItem("Desk");
    openScreen();
    // Lamp was added first but the list is in name order, so Desk is row 0 and Lamp row 1.
    selectRows({1});
    screen->tableViewA()->setFocus();
    QTest::keyClick(screen->tableViewA(), Qt::Key_Delete);
    Popover *ask = screen->askDeletePopover();
    ASSERT_TRUE(ask->isShown());
    auto *dialog = qobject_cast<DeleteItemsDialog *>(ask->contentWidget());
    EXPECT_EQ(dialog->itemNameCtl()->text(), "Lamp");

    // A folder where the data file should be: the write fails.
    QDir().mkpath(store().dataFilePath());
    // Created after the selection, so its first entry comes from the delete itself; that entry's
    // first argument is the new enabled state.
    QSignalSpy addButtons(screen.get(), &InventoryScreen::recordAddButtonsEnabledChanged);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    // At once, before the list is rebuilt: no record can be added to the deleted item.
    ASSERT_FALSE(addButtons.isEmpty());
    EXPECT_FALSE(addButtons.first().first().toBool());
    // The item leaves the store in memory although the write fails, and the selection moves on to
    // the remaining Desk.
    QTRY_COMPARE(storeNames(), (QStringList{"Desk"}));
    EXPECT_NE(screen->selectedInventoryItem(), nullptr);
    EXPECT_EQ(screen->selectedInventoryItem()->Name, "Desk");
    Popover *alert = screen->simpleAlert();
    QTRY_VERIFY(alert->isShown());
    auto *content = qobject_cast<AlertPopover *>(alert->contentWidget());
    EXPECT_TRUE(content->alertCtl()->text().startsWith("The data could not be saved"));
    // Listeners hear nothing of a delete that did not reach the disk.
    EXPECT_TRUE(m_posted.isEmpty());
    // Clears the folder away so that the data file's path is free again.
    QDir(store().dataFilePath()).removeRecursively();
}

TEST_F(InventoryBulkTest, DeleteWhoseSaveFailsKeepsTheRecordOnDiskAndItsFiles)
{
    const auto lamp = addItem("Lamp");
    addItem("Desk");
    // A real file, because the test has to see whether the delete touches it.
    const QString photoPath = QDir(DataFolder::documentsPath()).filePath("lamp.jpg");
    writeFile(photoPath, "jpeg");
    auto photo = store().insertNewInventoryDocument("photo", "", photoPath, "", QDateTime());
    // Ties the document to Lamp, which makes its file one that a successful delete could take
    // along.
    photo->itemID = lamp->ID;
    // A good save first: the data file must already hold Lamp for the failed one to leave
    // something behind.
    ASSERT_EQ(store().saveData(), std::nullopt);
    openScreen();
    selectRows({1});
    QTest::mouseClick(screen->deleteButtonA(), Qt::LeftButton);
    auto *dialog = qobject_cast<DeleteItemsDialog *>(screen->askDeletePopover()->contentWidget());
    ASSERT_EQ(dialog->itemNameCtl()->text(), "Lamp");

    Popover *alert = screen->simpleAlert();
    {
        // The limit lasts for this block. The wait for the alert is inside it, so the whole save
        // runs under the limit, and the checks after the block run without it.
        const FileSizeLimit limit(16); // the disk takes no more than 16 bytes of a new file
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        QTRY_VERIFY(alert->isShown());
    }
    auto *content = qobject_cast<AlertPopover *>(alert->contentWidget());
    EXPECT_TRUE(content->alertCtl()->text().startsWith("The data could not be saved"))
        << content->alertCtl()->text().toStdString();
    // The earlier file is still complete enough to hold Lamp's ID, so the failed write did not
    // replace it. Its photo must exist too, or the record on disk would point to a missing file.
    EXPECT_TRUE(readFile(store().dataFilePath()).contains(lamp->ID.toUtf8()));
    EXPECT_TRUE(QFile::exists(photoPath));
    EXPECT_TRUE(m_posted.isEmpty());
}

TEST_F(InventoryBulkTest, DeleteKeyWithTheEditorOpenEditsTextAndKeepsTheItem)
{
    const auto lamp = addItem("Lamp");
    openScreen();
    selectRows({0});
    screen->tableViewA()->setFocus();
    screen->inventoryItemEditHandler(screen->editButtonA(), false, false);
    Popover *editorPopover = screen->editCategoryPopover();
    QTRY_VERIFY(editorPopover && editorPopover->isShown());
    auto *editor = qobject_cast<ItemEditor *>(editorPopover->contentWidget());
    QLineEdit *name = editor->form()->categoryNameCtl();
    name->setFocus();
    // At position 0 the Delete key removes the L, which is why the text is expected to become amp
    // further down.
    name->setCursorPosition(0);

    // Wherever the keyboard is, Delete edits the name; even sent to the list, it deletes
    // nothing while the editor is open.
    QWidget *focused = QApplication::focusWidget();
    // The focus widget can be null, for instance when the window is not active; the key then goes
    // to the list, where it must do nothing either.
    QTest::keyClick(focused ? focused : screen->tableViewA(), Qt::Key_Delete);
    QTest::keyClick(screen->tableViewA(), Qt::Key_Delete);
    EXPECT_FALSE(screen->askDeletePopover()->isShown());
    EXPECT_EQ(storeNames(), (QStringList{"Lamp"}));
    // The text can be checked only if the name field really had the focus, as otherwise the key
    // went elsewhere.
    if (focused == name) {
        EXPECT_EQ(name->text(), "amp");
    }

    // Deleted meanwhile (from another screen): the save says so and the form stays open.
    ItemBulkCommands::deleteItems(store(), {lamp});
    // The form still holds its text while the record is already gone from the store; lamp keeps
    // the object alive for the check of its name at the end.
    name->setText("Lamp 2");
    QTest::mouseClick(editor->form()->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(editor->form()->errorLabel()->text().contains("was deleted while you were editing"))
        << editor->form()->errorLabel()->text().toStdString();
    EXPECT_TRUE(editorPopover->isShown());
    // Saving must neither bring the deleted item back nor write the new name into the detached
    // record, whose name stays Lamp.
    EXPECT_TRUE(storeNames().isEmpty());
    EXPECT_EQ(lamp->Name, "Lamp");
}

TEST_F(InventoryBulkTest, CancelledDeleteForgetsTheItem)
{
    addItem("Lamp");
    openScreen();
    selectRows({0});
    QTest::mouseClick(screen->deleteButtonA(), Qt::LeftButton);
    auto *dialog = qobject_cast<DeleteItemsDialog *>(screen->askDeletePopover()->contentWidget());
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    // Lets the queued part of the closing run before the late confirmation is posted.
    QCoreApplication::processEvents();
    // A confirmation that arrives later changes nothing.
    NotificationCenter::defaultCenter().post(Notifications::CategoryDelete,
                                             static_cast<QWidget *>(dialog));
    // Cancelling dropped the item that was waiting to be deleted, so the confirmation finds
    // nothing to act on.
    EXPECT_EQ(storeNames(), (QStringList{"Lamp"}));
}

TEST_F(InventoryBulkTest, DuplicateWithAndWithoutDocumentsAndNotWithTwoRows)
{
    const auto lamp = addItem("Lamp");
    addItem("Desk");
    const QString path = QDir(DataFolder::documentsPath()).filePath("manual.txt");
    const QString thumbnail = QDir(DataFolder::documentsPath()).filePath("manual_t.jpg");
    writeFile(path, "manual");
    writeFile(thumbnail, "thumb");
    // Sets the owner on the returned document at once; the duplicate finds an item's documents
    // through itemID.
    store()
        .insertNewInventoryDocument("Manual", "", path, thumbnail, QDateTime::currentDateTimeUtc())
        ->itemID = lamp->ID;
    openScreen();
    ASSERT_EQ(rowNames(), (QStringList{"Desk", "Lamp"}));

    selectRows({0, 1});
    // Called directly with two rows selected: it returns without asking and leaves the two items
    // as they are.
    screen->duplicateInventoryItemHandler(nullptr);
    EXPECT_FALSE(screen->askDuplicatePopover()->isShown());
    EXPECT_EQ(storeNames().size(), 2);

    // First without documents, then with them. Row 1 is Lamp in both passes, since the copy made
    // in the first sorts behind it as Lamp (copy).
    for (const bool withDocuments : {false, true}) {
        m_posted.clear();
        selectRows({1});
        screen->duplicateInventoryItemHandler(nullptr);
        Popover *ask = screen->askDuplicatePopover();
        ASSERT_TRUE(ask->isShown());
        auto *dialog = qobject_cast<DuplicateItemDialog *>(ask->contentWidget());
        EXPECT_EQ(dialog->itemNameCtl()->text(), "Lamp");
        dialog->duplicateCheckBox()->setChecked(withDocuments);
        // Counted before the click, 2 in the first pass and 3 in the second, so the wait below
        // expects exactly one more.
        const qsizetype items = listOrEmpty(model().items).size();
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        QTRY_VERIFY(!ask->isShown());
        // The files are copied on a worker; the copy goes into the store after them.
        QTRY_COMPARE(listOrEmpty(model().items).size(), items + 1);
        // A copy is appended to the store's list, so the last record is the new one, whatever row
        // it has on the screen.
        const auto copy = listOrEmpty(model().items).last();
        EXPECT_EQ(copy->Name, "Lamp (copy)");
        QList<std::shared_ptr<ItemDocument>> documents;
        for (const auto &document : listOrEmpty(model().documents)) {
            if (document->itemID == copy->ID)
                documents.append(document);
        }
        // The log was cleared at the start of the pass, so two posts mean that this pass's save
        // has ended; the copied files are read after that.
        QTRY_COMPARE(m_posted.size(), 2);
        ASSERT_EQ(documents.size(), withDocuments ? 1 : 0);
        if (withDocuments) {
            // Files of its own, there once it is saved.
            const QString copyPath = documents.first()->path.toString();
            const QString copyThumbnail = documents.first()->thumbnail.toString();
            // Different paths with equal contents show real copies and not two records sharing one
            // file; the original is read as well, to show that it was copied and not moved.
            EXPECT_NE(copyPath, path);
            EXPECT_NE(copyThumbnail, thumbnail);
            EXPECT_EQ(readFile(copyPath), "manual");
            EXPECT_EQ(readFile(copyThumbnail), "thumb");
            EXPECT_EQ(readFile(path), "manual");
        }
    }
    // Two items and two copies, numbered 0 to 3 without a gap.
    EXPECT_EQ(sortOrders(), (QList<int>{0, 1, 2, 3}));
}

// The save waits for the question's close to end, and comes however the question is used
// meanwhile.
TEST_F(InventoryBulkTest, ADuplicateIsSavedAlsoWhenItsQuestionIsAskedAgainAtOnce)
{
    addItem("Lamp");
    openScreen();
    // The store holds asked items before the click and asked + 1 after it: 2 after the first pass,
    // 3 after the second. Row 0 remains the original Lamp.
    for (int asked = 1; asked <= 2; ++asked) {
        selectRows({0});
        screen->duplicateInventoryItemHandler(nullptr);
        Popover *ask = screen->askDuplicatePopover();
        ASSERT_TRUE(ask->isShown());
        auto *dialog = qobject_cast<DuplicateItemDialog *>(ask->contentWidget());
        dialog->duplicateCheckBox()->setChecked(false);
        // Emptied just before the click, so the two posts awaited below belong to this duplicate.
        m_posted.clear();
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        QTRY_COMPARE(listOrEmpty(model().items).size(), asked + 1);
        // Asked again while the first question may still be fading out.
        selectRows({0});
        // Reuses the question while the save still waits for its close; asking again must not
        // swallow that save.
        screen->duplicateInventoryItemHandler(nullptr);
        QTRY_COMPARE(m_posted.size(), 2);
        // The second question may or may not be open by now, so it is closed if needed and the
        // next pass starts from a closed popover.
        if (ask->isShown())
            ask->close();
        QTRY_VERIFY(!ask->isShown());
    }
}

TEST_F(InventoryBulkTest, AssignmentPopoverSetsEverySelectedItemAfterAChoice)
{
    const auto home = store().insertNewLocation("Home", "", "");
    const auto trip = store().insertNewPackingList("Trip", "");
    const auto a = addItem("A");
    const auto b = addItem("B");
    const auto c = addItem("C");
    openScreen();
    selectRows({0, 2});
    screen->assignLocationToItemHandler(nullptr);
    // A guarded pointer, because the popover is destroyed after it closes and the test waits for
    // it to become null.
    QPointer<Popover> popover = screen->assignToItemPopover();
    ASSERT_TRUE(popover->isShown());
    auto *assign = qobject_cast<BulkAssignDialog *>(popover->contentWidget());
    EXPECT_EQ(assign->titleLabel()->text(), "Assign a location to selected item(s)");
    // The first entry stands for no choice; saving with it still selected gives the error below
    // and leaves the dialog open.
    EXPECT_EQ(assign->comboPopup()->itemText(0), " - location undefined -");

    QTest::mouseClick(assign->saveButton(), Qt::LeftButton);
    EXPECT_FALSE(assign->errorStrLabel()->isHidden());
    EXPECT_EQ(assign->errorStrLabel()->text(),
              "Please select an item from the drop down list first!");
    choose(assign->comboPopup(), "Home");
    // Making a choice takes the error away at once, before any new attempt to save.
    EXPECT_TRUE(assign->errorStrLabel()->isHidden());
    QTest::mouseClick(assign->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!popover->isShown());
    EXPECT_EQ(a->locationID, home->ID);
    // Row 1 was not selected, so B keeps its empty location while A and C on either side get the
    // new one.
    EXPECT_TRUE(b->locationID.isEmpty());
    EXPECT_EQ(c->locationID, home->ID);
    // One post for the two items, and no DashboardEventChange, unlike a delete.
    EXPECT_EQ(m_posted, (QStringList{"dataReFetched"}));

    // Closed, it is not kept; the next opening, however much later, gets a new one, set up
    // for a packing list; a failed save shows the store's text.
    QTRY_VERIFY(popover.isNull());
    // The file has to go first, since mkpath cannot make a folder where a file of that name
    // exists.
    QFile::remove(store().dataFilePath());
    QDir().mkpath(store().dataFilePath());
    selectRows({0, 1});
    screen->assignToPacketList(nullptr);
    popover = screen->assignToItemPopover();
    ASSERT_TRUE(popover && popover->isShown());
    // Fetched anew: the former dialog belonged to the popover that is gone.
    assign = qobject_cast<BulkAssignDialog *>(popover->contentWidget());
    EXPECT_EQ(assign->titleLabel()->text(), "Select a packing list");
    choose(assign->comboPopup(), "Trip");
    QTest::mouseClick(assign->saveButton(), Qt::LeftButton);
    // The popover stays open after a failure, so the end of the save is read from the dialog's own
    // flag.
    QTRY_VERIFY(!assign->isSaving());
    // The packing list keeps the IDs of A and B, in row order, although the write failed; the
    // change in memory is not rolled back.
    EXPECT_EQ(trip->itemList, (QStringList{a->ID, b->ID}));
    EXPECT_TRUE(assign->errorStrLabel()->text().startsWith("The data could not be saved"));
    EXPECT_TRUE(popover->isShown());
    QDir(store().dataFilePath()).removeRecursively();
}

TEST_F(InventoryBulkTest, AChoiceNotYetAssignedIsAskedAboutAndNotLostToAStrayClick)
{
    const auto home = store().insertNewLocation("Home", "", "");
    const auto a = addItem("A");
    openScreen();
    selectRows({0});
    screen->assignLocationToItemHandler(nullptr);
    Popover *popover = screen->assignToItemPopover();
    ASSERT_TRUE(popover->isShown());
    auto *assign = qobject_cast<BulkAssignDialog *>(popover->contentWidget());
    // Opening the dialog is not a change in itself; a choice in the list makes it one.
    EXPECT_FALSE(assign->hasUnsavedChanges());
    choose(assign->comboPopup(), "Home");
    EXPECT_TRUE(assign->hasUnsavedChanges());

    // A click elsewhere in the window leaves it open with the choice.
    QTest::mouseClick(screen->window(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(popover->isShown());
    {
        // The opener pressed again asks; Go Back keeps it.
        UnsavedChangesAnswerer answerer("goBackButton");
        screen->assignLocationToItemHandler(nullptr);
        EXPECT_EQ(answerer.asked, 1);
        EXPECT_TRUE(popover->isShown());
    }
    {
        UnsavedChangesAnswerer answerer("discardChangesButton");
        // Escape takes the same path through the question, but here the change is discarded and
        // the popover may close.
        QTest::keyClick(assign->comboPopup(), Qt::Key_Escape);
        EXPECT_EQ(answerer.asked, 1);
        QTRY_VERIFY(!popover->isShown());
    }
    // A discarded choice reaches neither the item nor the dialog's unsaved state.
    EXPECT_TRUE(a->locationID.isEmpty());
    EXPECT_FALSE(assign->hasUnsavedChanges());
    Q_UNUSED(home)
}

TEST_F(InventoryBulkTest, AssignmentWhoseSaveFailsShowsTheReasonAndAcceptsSaveAgain)
{
    store().insertNewLocation("Home", "", "");
    const auto a = addItem("A");
    openScreen();
    selectRows({0});
    screen->assignLocationToItemHandler(nullptr);
    Popover *popover = screen->assignToItemPopover();
    auto *assign = qobject_cast<BulkAssignDialog *>(popover->contentWidget());
    choose(assign->comboPopup(), "Home");
    {
        // Ends with the block, after the save has finished, so that the second click on Save can
        // write the file.
        const FileSizeLimit limit;
        QTest::mouseClick(assign->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!assign->isSaving());
    }
    EXPECT_TRUE(assign->errorStrLabel()->text().startsWith("The data could not be saved"))
        << assign->errorStrLabel()->text().toStdString();
    EXPECT_TRUE(popover->isShown());

    // Neither button refuses any more: Save goes through and closes the dialog.
    QTest::mouseClick(assign->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!popover->isShown());
    // The ID in the data file proves that the retry really wrote, and did not just close the
    // dialog.
    EXPECT_TRUE(readFile(store().dataFilePath()).contains(a->ID.toUtf8()));
}

TEST_F(InventoryBulkTest, TagsChosenInTheListAreAddedWithoutDuplicates)
{
    const auto red = store().insertNewTag("Red", "", "RED");
    const auto odd = store().insertNewTag("Odd", "", "purple");
    // A starts with Red, so adding Red and Odd must leave it with two tags and not three.
    const auto a = addItem("A", [&](InventoryItem &i) { i.tags = QStringList{red->ID}; });
    const auto b = addItem("B");
    openScreen();
    selectRows({0, 1});
    screen->assignTagsToItemHandler(nullptr);
    Popover *popover = screen->selectionPopover();
    ASSERT_TRUE(popover && popover->isShown());
    auto *list = qobject_cast<RecordSelectionPopover *>(popover->contentWidget());
    tick(list, "Red");
    tick(list, "Odd");
    list->selectAndClose();
    QTRY_COMPARE(m_posted.size(), 1);
    // A tag already present keeps its place and the new one follows, so A and B end up with the
    // same list by different ways.
    EXPECT_EQ(a->tags, (QStringList{red->ID, odd->ID}));
    EXPECT_EQ(b->tags, (QStringList{red->ID, odd->ID}));
    // The screen lets go of the selection popover once it has closed.
    EXPECT_EQ(screen->selectionPopover(), nullptr);

    selectRows({0, 1});
    // Clearing asks nothing and saves straight away; the count of 2 below is the one post of the
    // assignment plus one for this.
    screen->clearTagsToItemHandler(nullptr);
    QTRY_COMPARE(m_posted.size(), 2);
    EXPECT_TRUE(a->tags->isEmpty());
    EXPECT_TRUE(b->tags->isEmpty());
}

// Each command judges and orders the list as it changes the records, before its save: the
// save's end then finds the rows again without judging them.
TEST_F(InventoryBulkTest, CommandsShowTheirChangeInAFilteredListBeforeTheSaveEnds)
{
    store().insertNewTag("Red", "", "RED");
    store().insertNewLocation("Home", "", "");
    // Noon in UTC falls on the same calendar day for offsets from -12 up to just under +12 hours,
    // so the local time zone hardly affects the dates.
    const auto date = [](int day) { return QDateTime(QDate(2024, 1, day), QTime(12, 0), Qt::UTC); };
    addItem("A", [&](InventoryItem &i) { i.purchaseTS = date(1); });
    addItem("B", [&](InventoryItem &i) { i.purchaseTS = date(2); });
    addItem("C", [&](InventoryItem &i) { i.purchaseTS = date(3); });
    // Both settings are stored before the screen opens, which then lists the items by purchase
    // date, the earliest first.
    defaults().setObject("sortInventoryBy", int(ItemListFilter::SortByPurchaseDate));
    defaults().setObject("InventoryViewController_itemsSortOrderKey", true);
    openScreen();
    ASSERT_EQ(rowNames(), (QStringList{"A", "B", "C"}));
    QTest::mouseClick(box()->onlyShowMissing(), Qt::LeftButton);
    SegmentedControl *missing = box()->listMissingSeg();
    // Clicks the middle of the segment as a user would, so the filter changes through the
    // control's own signal path.
    const auto showMissing = [&](int segment) {
        QTest::mouseClick(missing, Qt::LeftButton, {}, missing->segmentRect(segment).center());
    };

    // Only the items without tags: the two tagged leave the list at once.
    showMissing(ItemListFilter::MissingTags);
    ASSERT_EQ(rowNames(), (QStringList{"A", "B", "C"}));
    selectRows({0, 1});
    screen->assignTagsToItemHandler(nullptr);
    auto *list =
        qobject_cast<RecordSelectionPopover *>(screen->selectionPopover()->contentWidget());
    tick(list, "Red");
    list->selectAndClose();
    // Checked without a wait, before the event loop can finish the save: the list must already be
    // right. The same check after the post shows that the end of the save leaves it unchanged.
    EXPECT_EQ(rowNames(), QStringList{"C"});
    QTRY_COMPARE(m_posted.size(), 1);
    EXPECT_EQ(rowNames(), QStringList{"C"});

    // Only the items without a location.
    showMissing(ItemListFilter::MissingLocation);
    // Tags no longer count under this filter, so A and B are back, and none of the three has a
    // location yet.
    ASSERT_EQ(rowNames(), (QStringList{"A", "B", "C"}));
    selectRows({0, 2});
    screen->assignLocationToItemHandler(nullptr);
    auto *assign = qobject_cast<BulkAssignDialog *>(screen->assignToItemPopover()->contentWidget());
    choose(assign->comboPopup(), "Home");
    QTest::mouseClick(assign->saveButton(), Qt::LeftButton);
    // Rows 0 and 2 got a location and left, so B remains, again before the save has ended.
    EXPECT_EQ(rowNames(), QStringList{"B"});
    QTRY_COMPARE(m_posted.size(), 2);
    EXPECT_EQ(rowNames(), QStringList{"B"});

    // Sorted by the purchase date that a command sets.
    QTest::mouseClick(box()->onlyShowMissing(), Qt::LeftButton);
    // The second click on the check box turns the filter off and brings the full list back.
    ASSERT_EQ(rowNames(), (QStringList{"A", "B", "C"}));
    selectRows({0});
    screen->assignPurchaseDateToItemHandler(nullptr);
    ItemCalendarPopover *calendar = screen->calendarPopover();
    // The signal is emitted directly in place of a click on a day. A moves from January 1 to
    // January 5, past B on the 2nd and C on the 3rd, which gives B, C, A.
    emit calendar->dateSelected(QDate(2024, 1, 5), calendar->calendarView());
    EXPECT_EQ(rowNames(), (QStringList{"B", "C", "A"}));
    QTRY_COMPARE(m_posted.size(), 3);
    EXPECT_EQ(rowNames(), (QStringList{"B", "C", "A"}));
    // The new order is in the store's list too, not just in the rows shown.
    EXPECT_EQ(storeNames(), rowNames());

    // What a screen made afresh shows.
    const QStringList shown = rowNames();
    // A new screen has to reach the same order from the stored settings and the data alone.
    openScreen();
    EXPECT_EQ(rowNames(), shown);
}

TEST_F(InventoryBulkTest, StaleLocationFallsBackToAllWhileAValidCollectionIsKept)
{
    const auto stamps = store().insertNewCollection("Stamps", "");
    store().insertNewCollection("Coins", "");
    store().insertNewLocation("Home", "", "");
    addItem("A", [&](InventoryItem &i) { i.collectionID = stamps->ID; });
    // An ID that no location has, next to a collection ID that exists, so the two filters must be
    // judged separately.
    defaults().setObject("filterLocationID", "GONE");
    defaults().setObject("filterCollectionID", stamps->ID);
    openScreen();
    EXPECT_EQ(box()->locNamesPopup()->currentText(), " - All Locations -");
    // The entry for all locations and Home; the unknown ID adds no row of its own.
    EXPECT_EQ(box()->locNamesPopup()->count(), 2);
    EXPECT_TRUE(screen->filter().filterLocationID.isNull());
    EXPECT_EQ(screen->filterLocationRow(), nullptr);
    EXPECT_EQ(box()->collectionNamesPopup()->currentText(), "Stamps");
    EXPECT_EQ(screen->filterCollectionRow(), stamps);
    // The box still counts as on, because the collection filter remains in force after the
    // location fell back.
    EXPECT_TRUE(screen->isFilterBoxOn());
    // The stale value stays stored until the filters are stored again.
    EXPECT_EQ(defaults().stringForKey("filterLocationID"), "GONE");
}

} // namespace
