// What is typed or picked in an open editor counts as a change until a save of it has
// succeeded: each value the editor's Save writes makes it changed, putting the value back makes
// it unchanged, a save that fails leaves it changed, and the save that follows once the data
// file can be written puts the record on disk. The values are every control of the real form,
// found by walking it, so that a control added later is tried by itself, and the lists an
// editor keeps beside its controls.
#include "app/EditorCases.h"
#include "model/RecordMapper.h"
#include "model/Store.h"
#include "platform/SecretStore.h"
#include "support/StoreFixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

namespace {

using namespace EditorCases;

class EditorChangedUntilSavedTest : public EditorTableFixture
{
protected:
    static bool save(OpenEditor &editor) { return saveAndWait(editor); }
};

TEST_F(EditorChangedUntilSavedTest, EveryValueCountsUntilASaveOfItSucceeds)
{
    for (const EditorCase &c : editorCases()) {
        SCOPED_TRACE(c.name);
        Opened opened = c.open();
        auto *editor = dynamic_cast<OpenEditor *>(opened.editor.get());
        ASSERT_NE(editor, nullptr);
        EXPECT_FALSE(editor->hasUnsavedChanges());
        std::vector<Change> changes = everyChange(c, opened.editor.get());
        EXPECT_GE(changes.size(), 2u);
        for (const Change &change : changes) {
            change.make();
            EXPECT_TRUE(editor->hasUnsavedChanges()) << change.what.toStdString();
            change.undo();
            EXPECT_FALSE(editor->hasUnsavedChanges()) << change.what.toStdString();
        }

        const QByteArray before = RecordMapper::toJson(*opened.record);
        for (const Change &change : changes)
            change.make();
        // A folder where the data file should be: the write fails.
        QFile::remove(Store::dataFilePath());
        ASSERT_TRUE(QDir().mkpath(Store::dataFilePath()));
        EXPECT_FALSE(save(*editor));
        EXPECT_TRUE(editor->hasUnsavedChanges());
        const QJsonObject failed =
            QJsonDocument::fromJson(RecordMapper::toJson(*opened.record)).object();
        // The record holds what the failed save wrote, the disk does not: put back, each value
        // is still a change, and the next save writes it back.
        for (const Change &change : changes) {
            change.undo();
            EXPECT_TRUE(editor->hasUnsavedChanges()) << change.what.toStdString();
        }
        ASSERT_TRUE(QDir(Store::dataFilePath()).removeRecursively());
        const auto *error = opened.editor->findChild<QLabel *>(QStringLiteral("errorLabel"));
        const auto saveAndExpectOnDisk = [&] {
            EXPECT_TRUE(save(*editor)) << (error ? error->text().toStdString() : std::string());
            EXPECT_FALSE(editor->hasUnsavedChanges());
            EXPECT_TRUE(
                readFile(Store::dataFilePath()).contains(RecordMapper::toJson(*opened.record)));
        };
        saveAndExpectOnDisk();
        // Nothing the failed save wrote is left: each value put back was written again (in the
        // form the editor writes it, an empty text for none).
        const QJsonObject wasBefore = QJsonDocument::fromJson(before).object();
        const QJsonObject after =
            QJsonDocument::fromJson(RecordMapper::toJson(*opened.record)).object();
        // The event's series follows its day, and text typed in the tag field became a tag
        // token that putting the text back leaves in place.
        const QStringList following = {"repeat_def_id", "repeat_zone", "num_repeats", "tags"};
        for (auto it = failed.begin(); it != failed.end(); ++it) {
            if (it.value() != wasBefore.value(it.key()) && !following.contains(it.key())) {
                EXPECT_NE(after.value(it.key()), it.value()) << it.key().toStdString();
            }
        }

        for (const Change &change : changes)
            change.make();
        saveAndExpectOnDisk();
        EXPECT_NE(RecordMapper::toJson(*opened.record), before);
    }
}

} // namespace

TEST_F(EditorChangedUntilSavedTest, AnItemReplacedUnderItsEditorIsNotSavedIntoNothing)
{
    const auto item = store().insertNewItem("Lamp", QString());
    ItemEditor editor;
    editor.setAssetRecord(item);
    editor.setValues();
    editor.form()->categoryNameCtl()->setText(QStringLiteral("Desk lamp"));
    // Other data took the item's place, under the same identifier.
    const auto replacement = std::static_pointer_cast<InventoryItem>(item->clone());
    (*model().items)[model().items->indexOf(item)] = replacement;

    EXPECT_FALSE(save(editor));
    EXPECT_TRUE(editor.form()->errorLabel()->text().contains(QStringLiteral("replaced")));
    EXPECT_TRUE(editor.hasUnsavedChanges());
    EXPECT_EQ(replacement->Name.toString(), QStringLiteral("Lamp"));
    EXPECT_EQ(item->Name.toString(), QStringLiteral("Lamp"));
}
