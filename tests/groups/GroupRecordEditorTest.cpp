// The room and collection editors.
#include "groups/EditCollection.h"
#include "groups/RoomEditor.h"
#include "model/Collection.h"
#include "model/Room.h"
#include "platform/NotificationCenter.h"
#include "support/StoreFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Drives the editors through their widgets and records the name of each posted notification in
// m_posted, so a test can compare what a save posted, in order, with an exact list.
class GroupRecordEditorTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so that what it may post stays out of m_posted.
        StoreFixture::SetUp();
        // Registered with a default-constructed name: this one observer is expected to see
        // notifications of different names, such as "dataReFetched" and "RoomsSave".
        NotificationCenter::defaultCenter().addObserver(
            &m_observer, NotificationName(),
            [this](const Notification &n) { m_posted.append(n.name()); });
    }
    // Removes the folder that the failed-save test puts in the data file's place. A plain file
    // there is not a directory, so QDir leaves it alone.
    void TearDown() override { QDir(store().dataFilePath()).removeRecursively(); }

    // The record is set before setValues(), which fills the fields from it. A null record opens
    // the editor for adding a new one.
    template <typename Editor> std::unique_ptr<Editor> editorFor(const GroupRecordPtr &record)
    {
        auto editor = std::make_unique<Editor>();
        editor->setObjectRecord(record);
        editor->setValues();
        editor->show();
        return editor;
    }
    // Types the two fields as a user would and presses Save; waits for the save to end.
    void save(GroupRecordEditor &editor, const QString &name, const QString &desc = QString())
    {
        // keyClicks() inserts into the text already there, so an editor filled from a record has
        // to be emptied before typing.
        editor.categoryNameCtl()->clear();
        QTest::keyClicks(editor.categoryNameCtl(), name);
        editor.categoryDescCtl()->clear();
        QTest::keyClicks(editor.categoryDescCtl(), desc);
        // Cleared after the typing and just before the click, so that m_posted afterwards holds
        // what this save posted and nothing earlier.
        m_posted.clear();
        QTest::mouseClick(editor.saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!editor.isSaving());
    }
    // A hidden label counts as no error, whatever text it still holds. In Qt a null QString equals
    // an empty one, so callers can compare with either.
    static QString shownError(const GroupRecordEditor &editor)
    {
        return editor.errorLabel()->isHidden() ? QString() : editor.errorLabel()->text();
    }

    QObject m_observer;
    QStringList m_posted;
};

TEST_F(GroupRecordEditorTest, TextsOfTheTwoEditors)
{
    const auto room = store().insertNewRoom("Kitchen", "");
    const auto collection = store().insertNewCollection("Coins", "");
    // The second room and the second collection supply names that the edited records must not
    // take.
    store().insertNewRoom("Attic", "");
    store().insertNewCollection("Stamps", "");
    struct Case
    {
        std::unique_ptr<GroupRecordEditor> add, edit;
        QString addTitle, editTitle, empty, duplicate, other;
    };
    Case cases[] = {
        {editorFor<RoomEditor>(nullptr), editorFor<RoomEditor>(room), "Add a new room", "Edit room",
         "A room cannot be empty!", "A room with the same name already exists!", "Attic"},
        {editorFor<EditCollection>(nullptr), editorFor<EditCollection>(collection),
         "Add a new collection", "Edit collection", "A collection name cannot be empty!",
         "A collection with the same name already exists!", "Stamps"},
    };
    for (Case &c : cases) {
        EXPECT_EQ(c.add->titleLabel()->text(), c.addTitle);
        EXPECT_TRUE(c.add->categoryNameCtl()->text().isEmpty());
        // Null rather than just empty: an editor without a record has no original name to compare
        // with.
        EXPECT_TRUE(c.add->originalCategoryName().isNull());
        EXPECT_EQ(c.edit->titleLabel()->text(), c.editTitle);
        EXPECT_TRUE(c.edit->errorLabel()->isHidden());
        // Three spaces are refused like an empty name, although the duplicate check compares names
        // with their spaces.
        save(*c.add, "   ");
        EXPECT_EQ(shownError(*c.add), c.empty);
        save(*c.edit, c.other);
        EXPECT_EQ(shownError(*c.edit), c.duplicate);
        // save() clears m_posted on entry, so this looks at the refused edit just above.
        EXPECT_TRUE(m_posted.isEmpty());
    }
    // Neither the refused additions nor the refused edits changed the number of records.
    EXPECT_EQ(model().rooms->size(), 2);
    EXPECT_EQ(model().collections->size(), 2);
}

TEST_F(GroupRecordEditorTest, NamesAreComparedExactlyAndStoredAsTyped)
{
    const auto kitchen = store().insertNewRoom("Kitchen", "Old");
    store().insertNewRoom("Attic", "");

    // Its own name, unchanged, and with other surrounding spaces.
    auto edit = editorFor<RoomEditor>(kitchen);
    // The record's own name is not a duplicate of itself, so a change of description alone can be
    // saved.
    save(*edit, "Kitchen", "New");
    EXPECT_EQ(shownError(*edit), QString());
    EXPECT_EQ(m_posted, (QStringList{"dataReFetched", "RoomsSave"}));
    // The editor writes into the record it was given, so the test's own pointer shows the new
    // values.
    EXPECT_EQ(kitchen->desc, "New");
    save(*edit, " Kitchen ", "New");
    EXPECT_EQ(shownError(*edit), QString());
    EXPECT_EQ(kitchen->name, " Kitchen ");

    auto add = editorFor<RoomEditor>(nullptr);
    save(*add, "Attic");
    EXPECT_EQ(shownError(*add), "A room with the same name already exists!");
    EXPECT_EQ(model().rooms->size(), 2);
    // Differs from "Attic" in case alone, which is enough to be accepted as a new name.
    save(*add, "attic");
    EXPECT_EQ(shownError(*add), QString());
    ASSERT_EQ(model().rooms->size(), 3);
    EXPECT_EQ(model().rooms->last()->name, "attic");
    // After a successful add the editor holds the very record now in the model, not a copy.
    EXPECT_EQ(add->objectRecord(), model().rooms->last());

    auto another = editorFor<RoomEditor>(nullptr);
    save(*another, " Attic", "x");
    EXPECT_EQ(shownError(*another), QString());
    EXPECT_EQ(model().rooms->last()->name, " Attic");
    // Reordering was not turned on for this editor, so the record keeps position 0.
    EXPECT_EQ(model().rooms->last()->sortOrder, 0);
}

TEST_F(GroupRecordEditorTest, ANewRecordHeadsTheManualOrderWhenReordering)
{
    store().insertNewCollection("A", "")->sortOrder = 0;
    store().insertNewCollection("B", "")->sortOrder = 1;
    auto add = std::make_unique<EditCollection>();
    // No record is set, so this editor adds. With reordering on, the save has to make room at the
    // head of the manual order.
    add->setCanReorder(true);
    add->setValues();
    save(*add, "C");
    QList<int> positions;
    for (const auto &collection : *model().collections)
        positions.append(collection->sortOrder);
    // Read in list order, where the new record is last: A moves from 0 to 1, B from 1 to 2, and C
    // takes 0.
    EXPECT_EQ(positions, (QList<int>{1, 2, 0}));
    EXPECT_EQ(m_posted, (QStringList{"dataReFetched", "CollectionsSave"}));
}

TEST_F(GroupRecordEditorTest, AFailedSaveShowsWhyAndASecondSaveGoesThrough)
{
    // With a folder in the file's place the data cannot be written. The file goes first, as
    // mkpath() cannot create a folder over it.
    QFile::remove(store().dataFilePath());
    QDir().mkpath(store().dataFilePath());
    auto add = editorFor<RoomEditor>(nullptr);
    save(*add, "Cellar", "Dark");
    // Just the start of the message is compared, as the reason that follows it can vary.
    EXPECT_TRUE(shownError(*add).startsWith("The data could not be saved"))
        << shownError(*add).toStdString();
    EXPECT_TRUE(m_posted.isEmpty());
    // The new room stays listed in memory with the typed values.
    ASSERT_EQ(model().rooms->size(), 1);
    EXPECT_EQ(model().rooms->first()->name, "Cellar");

    QDir(store().dataFilePath()).removeRecursively();
    // Clicked directly instead of through save(), which would retype the fields: the retry must
    // work with what the editor still holds.
    QTest::mouseClick(add->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!add->isSaving());
    EXPECT_EQ(shownError(*add), QString());
    // Still one room: the second save writes the record listed by the first attempt and does not
    // insert another.
    EXPECT_EQ(model().rooms->size(), 1);
    EXPECT_EQ(m_posted, (QStringList{"dataReFetched", "RoomsSave"}));
    EXPECT_TRUE(readFile(store().dataFilePath()).contains("Cellar"));
}

} // namespace

namespace {

// A popover keeps the size its editor asked for when it opened: the error shown later must
// fit into that size without squeezing the fields.
TEST_F(GroupRecordEditorTest, AnErrorSqueezesNoFieldOfTheOpenedEditor)
{
    auto add = std::make_unique<RoomEditor>();
    add->setObjectRecord(nullptr);
    add->setValues();
    // Measured before any error is shown, then fixed, so the layout cannot grow when the label
    // appears.
    const QSize opened = add->sizeHint();
    add->setFixedSize(opened);
    add->show();
    save(*add, QString());
    ASSERT_EQ(shownError(*add), "A room cannot be empty!");
    // Lets the pending layout work run before the heights are read.
    QApplication::processEvents();
    for (const QWidget *field :
         std::initializer_list<const QWidget *>{add->categoryNameCtl(), add->categoryDescCtl()})
        EXPECT_GE(field->height(), field->sizeHint().height()) << qPrintable(field->objectName());
    EXPECT_TRUE(add->rect().contains(add->errorLabel()->geometry()));
}

} // namespace
