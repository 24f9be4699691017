// An editor held open after its save failed, while another route of the program saves the same
// record: giving the edit up then takes back only what the edit wrote. The routes are the
// program's own: the Rooms screen's item editor, a room assignment, the dashboard's Acknowledge.
#include "ShellFixture.h"
#include "support/FailingSaves.h"
#include "support/TypeText.h"

#include "dashboard/DashboardListPane.h"
#include "dashboard/DashboardScreen.h"
#include "groups/RoomsScreen.h"
#include "items/InventoryScreen.h"
#include "items/ItemAssignment.h"
#include "items/ItemEditor.h"
#include "items/ItemEditorForm.h"
#include "records/EventEditor.h"
#include "widgets/DataSaver.h"
#include "widgets/HoverTableView.h"
#include "widgets/OpenEditor.h"
#include "widgets/Popover.h"
#include "widgets/TableView.h"
#include "widgets/TextFields.h"
#include "widgets/TitleBarButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {

class EditorGiveUpRoutesTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        Store &s = store();
        studyID = s.insertNewRoom(QStringLiteral("Study"), QString())->ID;
        garageID = s.insertNewRoom(QStringLiteral("Garage"), QString())->ID;
        const auto lamp = s.insertNewItem(QStringLiteral("Lamp"), QString());
        lamp->roomID = studyID;
        lampID = lamp->ID;
        eventID = s.insertNewEvent(QStringLiteral("Service"), QString(),
                                   QDateTime::currentDateTime().addDays(-1), lampID)
                      ->ID;
        ASSERT_EQ(s.saveData(), std::nullopt);
    }

    // The live records, read from the data file as the program started.
    std::shared_ptr<InventoryItem> lamp() const { return store().getInventoryFromID(lampID); }
    std::shared_ptr<ItemEvent> event() const
    {
        return store().recordWithID(model().events, eventID);
    }

    // Presses Save with every save failing: the editor stays, changed, with the message.
    static void saveFailing(OpenEditor &editor)
    {
        FailingSaves failing;
        bool ended = false;
        editor.saveChanges([&](bool written) {
            ended = true;
            EXPECT_FALSE(written);
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 30000));
        EXPECT_TRUE(editor.hasUnsavedChanges());
    }

    // The item editor of the inventory screen, on the lamp.
    ItemEditor *openInventoryItemEditor(Application &app)
    {
        app.showScreenByNumber(2);
        InventoryScreen *inventory = app.inventoryScreen();
        QApplication::processEvents();
        inventory->tableViewA()->selectRow(0);
        inventory->inventoryItemEditHandler(inventory->editButtonA(), false, false);
        Popover *popover = inventory->editCategoryPopover();
        return popover ? qobject_cast<ItemEditor *>(popover->contentWidget()) : nullptr;
    }

    static QByteArray disk()
    {
        store().finishSaves();
        return readFile(store().dataFilePath());
    }

    QString studyID;
    QString garageID;
    QString lampID;
    QString eventID;
};

} // namespace

TEST_F(EditorGiveUpRoutesTest, ItemEditorGivenUpAfterARenameOnTheRoomsScreenAndARoomAssignment)
{
    Application &app = launch();
    ItemEditor *held = openInventoryItemEditor(app);
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(held->assetRecord(), lamp());
    QLineEdit *name = held->form()->categoryNameCtl();
    name->end(false);
    typeText(name, QStringLiteral(" given up"));
    held->form()->categoryDescCtl()->setPlainText(QStringLiteral("Desc given up"));
    saveFailing(*held);

    // The Rooms screen's own item editor renames the lamp, and saves.
    app.showScreenByNumber(3);
    RoomsScreen *rooms = app.roomsScreen();
    QApplication::processEvents();
    rooms->mainTableView()->selectRow(1);
    QApplication::processEvents();
    rooms->itemsTableView()->selectRow(0);
    rooms->editItemContextMenuHandler();
    Popover *roomsPopover = rooms->editItemPopover();
    ASSERT_TRUE(roomsPopover && roomsPopover->isShown());
    auto *renaming = qobject_cast<ItemEditor *>(roomsPopover->contentWidget());
    ASSERT_EQ(renaming->assetRecord(), lamp());
    renaming->form()->categoryNameCtl()->setText(QStringLiteral("Reading lamp"));
    renaming->form()->saveButton()->click();
    QTRY_VERIFY(!roomsPopover || !roomsPopover->isShown());

    // A room assignment moves the lamp to the garage, and saves.
    const ItemAssignment assignment(ItemAssignment::Room, {lamp()});
    ASSERT_EQ(assignment.apply(model(), garageID), std::nullopt);
    bool assigned = false;
    DataSaver::save([&](const std::optional<QString> &error) {
        EXPECT_EQ(error, std::nullopt);
        assigned = true;
    });
    QTRY_VERIFY(assigned);
    ASSERT_TRUE(disk().contains("Desc given up"));

    // Back on the inventory screen, the held editor is given up.
    app.showScreenByNumber(2);
    QApplication::processEvents();
    ASSERT_TRUE(held->isVisible());
    EXPECT_EQ(name->text(), QStringLiteral("Lamp given up"));
    // A closed editor goes with its popover: asked only while it exists.
    const QPointer<ItemEditor> watched(held);
    held->form()->cancelButton()->click();
    QTRY_VERIFY(!watched || !OpenEditor::isOpen(watched));

    EXPECT_EQ(lamp()->Name.toString(), QStringLiteral("Reading lamp"));
    EXPECT_EQ(lamp()->roomID, garageID);
    EXPECT_TRUE(lamp()->desc.isNull() || lamp()->desc.toString().isEmpty());
    const QByteArray onDisk = disk();
    EXPECT_TRUE(onDisk.contains("Reading lamp"));
    EXPECT_FALSE(onDisk.contains("given up"));
    EXPECT_TRUE(onDisk.contains(garageID.toUtf8()));
}

TEST_F(EditorGiveUpRoutesTest, EventEditorGivenUpAfterTheDashboardAcknowledgedTheEvent)
{
    Application &app = launch();
    ASSERT_FALSE(event()->acked);
    // The event's editor, held open beside the dashboard.
    EventEditor held;
    held.setObjectRecord(event());
    held.setInventoryItemID(lampID);
    held.setValues();
    held.show();
    held.categoryDescCtl()->setPlainText(QStringLiteral("Desc given up"));
    saveFailing(held);

    app.showScreenByNumber(1);
    DashboardScreen *dashboard = app.dashboardScreen();
    dashboard->reloadEvents();
    QTRY_VERIFY(dashboard->eventsPane()->table()->model()->rowCount() == 1);
    dashboard->dashboardAckButtonHandler(0);
    QTRY_VERIFY(!store().isSaving());
    ASSERT_TRUE(event()->acked);

    // Pressing the editor's Cancel (as Escape and the quit question's Discard do).
    held.cancelButton()->click();
    QTRY_VERIFY(!held.isVisible());
    EXPECT_FALSE(held.isVisible());
    EXPECT_TRUE(event()->acked);
    EXPECT_TRUE(event()->desc.isNull() || event()->desc.toString().isEmpty());
    const QByteArray onDisk = disk();
    EXPECT_TRUE(onDisk.contains("\"acked\":1"));
    EXPECT_FALSE(onDisk.contains("Desc given up"));
}

TEST_F(EditorGiveUpRoutesTest, AGiveUpWhoseSaveFailsClosesTheEditorAndIsToldOverTheWindow)
{
    Application &app = launch();
    ItemEditor *held = openInventoryItemEditor(app);
    ASSERT_NE(held, nullptr);
    held->form()->categoryDescCtl()->setPlainText(QStringLiteral("Desc given up"));
    saveFailing(*held);
    {
        FailingSaves failing;
        held->form()->cancelButton()->click();
        // Closed at once, the edit back in memory; its save's failure is told over the window.
        EXPECT_FALSE(OpenEditor::isOpen(held));
        QTRY_VERIFY(!store().isSaving());
        QApplication::processEvents();
        const auto boxes = app.window()->findChildren<QMessageBox *>(QStringLiteral("warningBox"));
        EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                                [](const QMessageBox *box) { return box->isVisible(); }));
        EXPECT_TRUE(store().hasUnsavedChanges());
    }
    // The next save that reaches the disk writes what was given up.
    ASSERT_EQ(store().saveData(), std::nullopt);
    EXPECT_FALSE(disk().contains("Desc given up"));
}
