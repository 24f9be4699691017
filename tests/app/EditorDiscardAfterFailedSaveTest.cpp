// An edit given up after its save failed leaves nothing behind: the save had already written
// into the records in memory, and Cancel, Escape or the quit question's Discard put them back
// as they were, take a record the save inserted out again and leave the other records as
// they were, so that the next save that reaches the disk writes the values from before. The
// editor closes at once, also when the save of what it put back fails: that failure is told
// over the window, and the store then holds changes no save reached.
#include "app/EditorCases.h"
#include "dashboard/MonthlyValuesEditor.h"
#include "items/BulkAssignDialog.h"
#include "media/DocumentDialog.h"
#include "model/RecordFieldCopy.h"
#include "model/RecordMapper.h"
#include "model/RootLists.h"
#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/SecretStore.h"
#include "support/StoreFixture.h"
#include "support/UnsavedChangesAnswerer.h"
#include "widgets/BoxedTextField.h"
#include "widgets/TokenField.h"
#include "widgets/UnsavedChangesQuestion.h"

#include <QMessageBox>

namespace {

using namespace EditorCases;

// How the user gives the edit up.
enum class GivenUp { CancelButton, Escape, QuitQuestion };

class EditorDiscardAfterFailedSaveTest : public EditorTableFixture
{
protected:
    // Saves with a folder where the data file should be, so that the write fails.
    static void saveFailing(OpenEditor &editor)
    {
        QFile::remove(Store::dataFilePath());
        ASSERT_TRUE(QDir().mkpath(Store::dataFilePath()));
        EXPECT_FALSE(saveAndWait(editor));
        EXPECT_TRUE(editor.hasUnsavedChanges());
    }

    // Answers false when the editor has no such way (the settings have no Cancel button).
    // What it takes back is written, the disk writable again, before this returns; with
    // `putBackFails`, that save fails: the editor closes all the same, the failure is told
    // over the window, and the store holds changes no save reached.
    static bool giveUp(QWidget *editor, GivenUp how, bool putBackFails = false)
    {
        if (!putBackFails && QFileInfo(Store::dataFilePath()).isDir()) {
            EXPECT_TRUE(QDir(Store::dataFilePath()).removeRecursively());
        }
        const bool given = giveUpAndWait(editor, how, putBackFails);
        if (given) {
            EXPECT_FALSE(OpenEditor::isOpen(editor));
            EXPECT_EQ(store().hasUnsavedChanges(), putBackFails);
            // A quit's question settled it already.
            if (putBackFails && how != GivenUp::QuitQuestion) {
                EXPECT_EQ(closeWarnings(), 1);
            }
        }
        closeWarnings();
        return given;
    }
    // Closes the warnings shown; answers how many there were.
    static int closeWarnings()
    {
        int closed = 0;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("warningBox") && widget->isVisible()) {
                widget->close();
                ++closed;
            }
        }
        return closed;
    }
    static bool giveUpAndWait(QWidget *editor, GivenUp how, bool putBackFails)
    {
        const bool given = askedToGiveUp(editor, how, putBackFails);
        EXPECT_TRUE(QTest::qWaitFor([] { return !store().isSaving(); }, 30000));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return given;
    }
    static bool askedToGiveUp(QWidget *editor, GivenUp how, bool putBackFails)
    {
        UnsavedChangesAnswerer answerer("discardChangesButton");
        switch (how) {
        case GivenUp::CancelButton: {
            const auto buttons = editor->findChildren<QAbstractButton *>();
            const auto cancel = std::find_if(buttons.begin(), buttons.end(), [](auto *button) {
                return button->text() == QLatin1String("Cancel");
            });
            if (cancel == buttons.end())
                return false;
            (*cancel)->click();
            EXPECT_EQ(answerer.asked, 0);
            return true;
        }
        case GivenUp::Escape:
            QTest::keyClick(editor, Qt::Key_Escape);
            break;
        case GivenUp::QuitQuestion:
            // The editor's question, then, when what it gave up was not written, the one about
            // the changes no save reached: Discard ends the program either way.
            EXPECT_TRUE(UnsavedChangesQuestion::settleBeforeEnd());
            EXPECT_EQ(answerer.asked, putBackFails ? 2 : 1);
            return true;
        }
        EXPECT_EQ(answerer.asked, 1);
        return true;
    }

    static OpenEditor *editorOf(const Opened &opened)
    {
        return dynamic_cast<OpenEditor *>(opened.editor.get());
    }

    // The editor of `c` opened and shown, every value its Save writes changed, with the
    // records as they were before the changes.
    struct Changed
    {
        Opened opened;
        QString storeBefore;
        QByteArray recordBefore;
    };
    static Changed openChanged(const EditorCase &c)
    {
        Opened opened = c.open();
        opened.editor->show();
        Changed changed{{}, storeJson(), RecordMapper::toJson(*opened.record)};
        std::vector<Change> changes = everyChange(c, opened.editor.get());
        for (const Change &change : changes)
            change.make();
        changed.opened = std::move(opened);
        return changed;
    }

    // The names of the notifications posted while `run` runs.
    static QSet<QString> postedWhile(const std::function<void()> &run)
    {
        QSet<QString> names;
        QObject observer;
        NotificationCenter::defaultCenter().addObserver(
            &observer, NotificationName(),
            [&names](const Notification &notification) { names.insert(notification.name()); });
        run();
        return names;
    }

    // The data file, written by a save of the store once its path can be written again.
    static QByteArray savedData()
    {
        store().finishSaves();
        EXPECT_TRUE(QDir(Store::dataFilePath()).removeRecursively());
        EXPECT_EQ(store().saveData(), std::nullopt);
        return readFile(Store::dataFilePath());
    }

    // Whether the person was told that a record the edit added stays; closes what told it.
    static bool toldARecordStays()
    {
        bool told = false;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(window);
                box && box->text().contains(QLatin1String("stays"))) {
                told = true;
                box->close();
            }
        }
        return told;
    }

    // The records as JSON, an empty list written as a missing one: a record taken out leaves
    // its list present, as a delete does.
    static QString storeJson()
    {
        return QString::fromUtf8(RecordMapper::toJson(model()).replace("[]", "null"));
    }
};

// The settings form writes the captions as they are typed and gives them back itself; every
// other editor gives up what it wrote through the record of its unsaved writes.
bool givesUpWhatItWrote(const EditorCase &c)
{
    return c.name != std::string_view("settings");
}

constexpr GivenUp allWays[] = {GivenUp::CancelButton, GivenUp::Escape, GivenUp::QuitQuestion};

// The editors whose Save writes into the records. The image editor's writes the picture's own
// file first, which is then saved whatever the data file's save does; its record keeps its
// values.
std::vector<EditorCase> recordEditorCases()
{
    std::vector<EditorCase> cases = editorCases();
    std::erase_if(cases,
                  [](const EditorCase &c) { return c.name == std::string_view("image editor"); });
    return cases;
}

TEST_F(EditorDiscardAfterFailedSaveTest, EveryValueAFailedSaveWroteGoesBack)
{
    for (const bool putBackFailsFirst : {false, true}) {
        for (const GivenUp how : allWays) {
            for (const EditorCase &c : recordEditorCases()) {
                SCOPED_TRACE(std::string(c.name) + " given up by way " + std::to_string(int(how)) +
                             (putBackFailsFirst ? ", its save failing first" : ""));
                auto [opened, before, recordBefore] = openChanged(c);
                saveFailing(*editorOf(opened));
                const QByteArray failed = RecordMapper::toJson(*opened.record);
                ASSERT_NE(failed, recordBefore);

                if (putBackFailsFirst) {
                    if (!givesUpWhatItWrote(c) || !giveUp(opened.editor.get(), how, true))
                        continue;
                    // Back in memory: the next save that reaches the disk writes it.
                    ASSERT_TRUE(QDir(Store::dataFilePath()).removeRecursively());
                    ASSERT_EQ(store().saveData(), std::nullopt);
                    EXPECT_FALSE(store().hasUnsavedChanges());
                } else if (!giveUp(opened.editor.get(), how)) {
                    continue;
                }
                EXPECT_FALSE(OpenEditor::isOpen(opened.editor.get()));
                EXPECT_EQ(storeJson().toStdString(), before.toStdString());
                // As the give-up wrote it.
                const QByteArray onDisk = readFile(Store::dataFilePath());
                EXPECT_TRUE(onDisk.contains(recordBefore));
                EXPECT_FALSE(onDisk.contains(failed));
            }
        }
    }
}

// After the failed save, another route writes into the same record and saves: a field the edit
// wrote too, and one it did not. Giving the edit up leaves both as that route wrote them; the
// edit's other fields go back. The fields come from the record's own table.
TEST_F(EditorDiscardAfterFailedSaveTest, WhatAnotherRouteWroteSinceStays)
{
    int run = 0;
    for (const GivenUp how : allWays) {
        for (const EditorCase &c : recordEditorCases()) {
            if (!givesUpWhatItWrote(c))
                continue;
            // Texts of this run alone: the records of the earlier runs stay in the store.
            ++run;
            const QString routeWrote = QStringLiteral("Route wrote %1").arg(run);
            const QString routeOnly = QStringLiteral("Route only %1").arg(run);
            SCOPED_TRACE(std::string(c.name) + " given up by way " + std::to_string(int(how)));
            Opened opened = c.open();
            opened.editor->show();
            const std::shared_ptr<Record> before = opened.record->clone();
            for (const Change &change : everyChange(c, opened.editor.get()))
                change.make();
            saveFailing(*editorOf(opened));
            std::vector<const FieldInfo *> written;
            std::vector<const FieldInfo *> untouched;
            for (const FieldInfo &field : opened.record->recordClass().fields) {
                if (field.kind == FieldKind::Text)
                    (storedFieldEqual(field, *before, *opened.record) ? untouched : written)
                        .push_back(&field);
            }
            ASSERT_FALSE(written.empty());
            const std::shared_ptr<Record> failed = opened.record->clone();

            ASSERT_TRUE(QDir(Store::dataFilePath()).removeRecursively());
            written.front()->valueIn<StoredText>(*opened.record) = routeWrote;
            if (!untouched.empty())
                untouched.front()->valueIn<StoredText>(*opened.record) = routeOnly;
            ASSERT_EQ(store().saveData(), std::nullopt);

            if (!giveUp(opened.editor.get(), how))
                continue;
            const QByteArray onDisk = readFile(Store::dataFilePath());
            EXPECT_TRUE(onDisk.contains(routeWrote.toUtf8()));
            EXPECT_EQ(onDisk.contains(routeOnly.toUtf8()), !untouched.empty());
            for (std::size_t i = 1; i < written.size(); ++i) {
                const FieldInfo &field = *written[i];
                EXPECT_TRUE(storedFieldEqual(field, *before, *opened.record))
                    << std::string(field.key);
                const QString given = field.valueIn<StoredText>(*failed).toString();
                if (given.size() > 3) {
                    EXPECT_FALSE(onDisk.contains(given.toUtf8())) << std::string(field.key);
                }
            }
        }
    }
}

TEST_F(EditorDiscardAfterFailedSaveTest, WhatAnotherSaveWroteMeanwhileIsPutBackOnDisk)
{
    for (const EditorCase &c : recordEditorCases()) {
        SCOPED_TRACE(c.name);
        auto [opened, before, recordBefore] = openChanged(c);
        saveFailing(*editorOf(opened));
        const QByteArray failed = RecordMapper::toJson(*opened.record);
        // Something else is saved once the path can be written again: the failed values with it.
        ASSERT_TRUE(QDir(Store::dataFilePath()).removeRecursively());
        ASSERT_EQ(store().saveData(), std::nullopt);
        ASSERT_TRUE(readFile(Store::dataFilePath()).contains(failed));

        if (!giveUp(opened.editor.get(), GivenUp::QuitQuestion))
            continue;
        store().finishSaves();
        const QByteArray onDisk = readFile(Store::dataFilePath());
        EXPECT_TRUE(onDisk.contains(recordBefore));
        EXPECT_FALSE(onDisk.contains(failed));
    }
}

TEST_F(EditorDiscardAfterFailedSaveTest, GivingUpTellsTheListsAsASaveDoes)
{
    for (const EditorCase &c : recordEditorCases()) {
        SCOPED_TRACE(c.name);
        const Opened givenUp = openChanged(c).opened;
        saveFailing(*editorOf(givenUp));
        const QSet<QString> posted =
            postedWhile([&] { giveUp(givenUp.editor.get(), GivenUp::QuitQuestion); });
        ASSERT_TRUE(QDir(Store::dataFilePath()).removeRecursively());

        const Opened saved = openChanged(c).opened;
        const QSet<QString> savePosts =
            postedWhile([&] { EXPECT_TRUE(saveAndWait(*editorOf(saved))); });
        EXPECT_FALSE(savePosts.isEmpty());
        EXPECT_TRUE(posted.contains(savePosts))
            << QStringList(posted.values()).join(u' ').toStdString();
    }
}

// Saved once or twice, failing each time, then given up: nothing of it is left.
TEST_F(EditorDiscardAfterFailedSaveTest, ANewRecordGivenUpIsNotStored)
{
    for (const int saves : {1, 2}) {
        for (const GivenUp how : allWays) {
            for (const EditorCase &c : editorCases()) {
                if (!c.openNew)
                    continue;
                SCOPED_TRACE(std::string(c.name) + " given up by way " + std::to_string(int(how)) +
                             " after saves: " + std::to_string(saves));
                const QString before = storeJson();
                Opened opened = c.openNew();
                auto *editor = dynamic_cast<OpenEditor *>(opened.editor.get());
                ASSERT_NE(editor, nullptr);
                opened.editor->show();
                fillEmptyLines(opened.editor.get(), c.notValues);
                for (int save = 0; save < saves; ++save)
                    saveFailing(*editor);
                // The save put the record in, with whatever else it changed.
                ASSERT_NE(storeJson(), before);

                if (!giveUp(opened.editor.get(), how))
                    continue;
                EXPECT_EQ(storeJson().toStdString(), before.toStdString());
                EXPECT_FALSE(savedData().contains("\"7\""));
            }
        }
    }
}

// A new record whose save failed, changed since by another route that saved it, then (or not)
// saved again by its editor and failing again: given up by any way, its editor leaves it with
// what the other route saved, on disk as in memory, and says so; a new item keeps its place at
// the head of the order.
TEST_F(EditorDiscardAfterFailedSaveTest, ANewRecordChangedElsewhereSinceStays)
{
    for (const bool savedAgain : {false, true}) {
        for (const GivenUp how : allWays) {
            for (const EditorCase &c : editorCases()) {
                if (!c.openNew)
                    continue;
                SCOPED_TRACE(std::string(c.name) + " given up by way " + std::to_string(int(how)) +
                             (savedAgain ? ", saved again" : ""));
                QSet<const Record *> before;
                forEachRootList(model(), [&](const auto &list) {
                    for (const auto &record : listOrEmpty(list))
                        before.insert(record.get());
                });
                Opened opened = c.openNew();
                auto *editor = dynamic_cast<OpenEditor *>(opened.editor.get());
                ASSERT_NE(editor, nullptr);
                opened.editor->show();
                fillEmptyLines(opened.editor.get(), c.notValues);
                saveFailing(*editor);

                // The record the save put in; another route writes one of its texts, and saves.
                std::shared_ptr<Record> inserted;
                forEachRootList(model(), [&](const auto &list) {
                    for (const auto &record : listOrEmpty(list)) {
                        if (!before.contains(record.get()) && !inserted)
                            inserted = record;
                    }
                });
                // An editor whose failed save inserts nothing yet has nothing to leave.
                if (!inserted)
                    continue;
                const auto &fields = inserted->recordClass().fields;
                const auto text =
                    std::find_if(fields.begin(), fields.end(),
                                 [](const FieldInfo &f) { return f.kind == FieldKind::Text; });
                ASSERT_NE(text, fields.end());
                text->valueIn<StoredText>(*inserted) = QStringLiteral("Changed elsewhere 9");
                ASSERT_TRUE(QDir(Store::dataFilePath()).removeRecursively());
                ASSERT_EQ(store().saveData(), std::nullopt);
                if (savedAgain)
                    saveFailing(*editor);

                if (!giveUp(opened.editor.get(), how))
                    continue;
                EXPECT_TRUE(toldARecordStays());
                bool held = false;
                forEachRootList(model(), [&](const auto &list) {
                    for (const auto &record : listOrEmpty(list))
                        held = held || record == inserted;
                });
                EXPECT_TRUE(held);
                EXPECT_TRUE(savedData().contains("Changed elsewhere 9"));
                if (const auto item = std::dynamic_pointer_cast<InventoryItem>(inserted)) {
                    EXPECT_EQ(item->sortOrder, 0);
                    for (const auto &other : listOrEmpty(model().items))
                        EXPECT_TRUE(other == item || other->sortOrder != 0)
                            << other->Name.toString().toStdString();
                }
            }
        }
    }
}

// A tag the item editor created for a name typed into its tag field is the edit's record as
// much as the item: after a failed save (or two), another route renames it and saves, or another
// item comes to use it and is saved, or nothing touches it. Given up by any way, the renamed or
// used tag stays as saved, on disk as in memory, and the person is told; the untouched one goes
// with the new item.
TEST_F(EditorDiscardAfterFailedSaveTest, ATagTheItemEditorAddedStaysWhenChangedOrUsedElsewhere)
{
    enum class Since { Renamed, UsedByAnotherItem, Nothing };
    const std::vector<EditorCase> cases = editorCases();
    const auto item = std::find_if(cases.begin(), cases.end(), [](const EditorCase &c) {
        return c.name == std::string_view("item");
    });
    ASSERT_NE(item, cases.end());
    int run = 0;
    // The other route's change: before the edit's first save, after it, or between two.
    enum class When { BeforeTheSave, AfterIt, BetweenTwoSaves };
    for (const When when : {When::BeforeTheSave, When::AfterIt, When::BetweenTwoSaves}) {
        for (const GivenUp how : allWays) {
            for (const Since since : {Since::Renamed, Since::UsedByAnotherItem, Since::Nothing}) {
                SCOPED_TRACE("given up by way " + std::to_string(int(how)) + ", since: " +
                             std::to_string(int(since)) + ", when: " + std::to_string(int(when)));
                // Names of this run alone: the records of the earlier runs stay in the store.
                ++run;
                const QString typed = QStringLiteral("Garage %1").arg(run);
                const QString renamed = QStringLiteral("Workshop %1").arg(run);
                const QString name = QStringLiteral("Lamp %1").arg(run);
                Opened opened = item->openNew();
                auto *editor = static_cast<ItemEditor *>(opened.editor.get());
                editor->show();
                QTest::keyClicks(editor->form()->categoryNameCtl(), name);
                QTest::keyClicks(editor->form()->tokenField()->fieldEditor(), typed + u',');
                const std::shared_ptr<Tag> tag = store().getTagFromName(typed);
                ASSERT_TRUE(tag);
                if (when != When::BeforeTheSave) {
                    saveFailing(*editor);
                    ASSERT_TRUE(QDir(Store::dataFilePath()).removeRecursively());
                }
                if (since == Since::Renamed) {
                    tag->name = renamed;
                    ASSERT_EQ(store().saveData(), std::nullopt);
                } else if (since == Since::UsedByAnotherItem) {
                    store().insertNewItem("Shelf", QString())->tags = QStringList{tag->ID};
                    ASSERT_EQ(store().saveData(), std::nullopt);
                }
                if (when != When::AfterIt)
                    saveFailing(*editor);

                ASSERT_TRUE(giveUp(editor, how));
                const bool stays = since != Since::Nothing;
                EXPECT_EQ(toldARecordStays(), stays);
                EXPECT_EQ(listOrEmpty(model().tags).contains(tag), stays);
                EXPECT_EQ(store().getTagFromID(tag->ID) == tag, stays);
                const QByteArray onDisk = savedData();
                EXPECT_EQ(onDisk.contains(tag->ID.toUtf8()), stays);
                EXPECT_EQ(onDisk.contains(renamed.toUtf8()), since == Since::Renamed);
                EXPECT_FALSE(onDisk.contains(name.toUtf8()));
            }
        }
    }
}

// The editors outside the table: each opened on a record of its own or on a new one, and the
// change its Save writes.
struct OtherCase
{
    const char *name;
    std::function<Opened()> open;
    std::function<void(QWidget *)> change;
};

std::vector<OtherCase> otherCases()
{
    Store &store = Store::shared();
    const auto item = store.appData->items->first();
    const auto documentDialog = [item](std::shared_ptr<ItemDocument> document) {
        auto dialog = std::make_unique<DocumentDialog>();
        dialog->documentRecord = document;
        dialog->inventoryItemID = item->ID;
        dialog->inventoryItemName = item->Name.toString();
        dialog->setValues();
        return Opened{std::move(dialog), document};
    };
    // The name, and the document made the item's main one and its invoice.
    const auto changeDocument = [](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("tagNameCtl"))->setText("Manual 7");
        for (const char *box : {"mainDocument", "purchaseInvoice"})
            dialog->findChild<QCheckBox *>(QLatin1String(box))->setChecked(true);
    };
    const auto monthlyValues = [](std::shared_ptr<MonthlyValues> record) {
        auto editor = std::make_unique<MonthlyValuesEditor>();
        editor->setValuesForKSLog(record, 0, 0);
        return Opened{std::move(editor), record};
    };
    const auto changeNote = [](QWidget *w) {
        static_cast<MonthlyValuesEditor *>(w)->noteLabel()->setText(QStringLiteral("Note 7"));
    };
    return {
        {"document dialog",
         [&store, documentDialog] {
             auto document =
                 store.insertNewInventoryDocument("Manual", "", QString(), QString(), QDateTime());
             document->itemID = store.appData->items->first()->ID;
             return documentDialog(document);
         },
         changeDocument},
        {"document dialog adding", [documentDialog] { return documentDialog(nullptr); },
         changeDocument},
        {"monthly values",
         [&store, monthlyValues] {
             auto record = store.insertNewMonthlyValues();
             record->year = 2020.0;
             record->month = 3.0;
             store.reorderMonthlyValues();
             return monthlyValues(record);
         },
         changeNote},
        {"monthly values adding", [monthlyValues] { return monthlyValues(nullptr); }, changeNote},
        {"bulk assignment",
         [&store] {
             auto dialog = std::make_unique<BulkAssignDialog>();
             const auto location = store.insertNewLocation("Home", "", "");
             dialog->setParams(ItemAssignment::Location, listOrEmpty(store.appData->items));
             return Opened{std::move(dialog), location};
         },
         [](QWidget *w) {
             QComboBox *choices = static_cast<BulkAssignDialog *>(w)->comboPopup();
             choices->setCurrentIndex(choices->count() - 1);
             emit choices->activated(choices->currentIndex());
         }},
    };
}

TEST_F(EditorDiscardAfterFailedSaveTest, TheOtherEditorsPutBackWhatAFailedSaveWrote)
{
    for (const GivenUp how : allWays) {
        for (const OtherCase &c : otherCases()) {
            SCOPED_TRACE(std::string(c.name) + " given up by way " + std::to_string(int(how)));
            Opened opened = c.open();
            auto *editor = dynamic_cast<OpenEditor *>(opened.editor.get());
            ASSERT_NE(editor, nullptr);
            opened.editor->show();
            const QString before = storeJson();
            c.change(opened.editor.get());
            saveFailing(*editor);
            const QString failed = storeJson();
            ASSERT_NE(failed, before);

            ASSERT_TRUE(giveUp(opened.editor.get(), how));
            EXPECT_EQ(storeJson().toStdString(), before.toStdString());
            EXPECT_TRUE(QString::fromUtf8(savedData().replace("[]", "null")).contains(before));
        }
    }
}

} // namespace

namespace {

// Discarded at the quit question while its own save still runs, an editor does not hold the
// program up: that save decides what the disk holds.
TEST_F(EditorDiscardAfterFailedSaveTest, TheQuitQuestionsDiscardDuringASaveDoesNotWait)
{
    for (const EditorCase &c : recordEditorCases()) {
        if (!givesUpWhatItWrote(c))
            continue;
        SCOPED_TRACE(c.name);
        const Opened opened = openChanged(c).opened;
        bool saveEnded = false;
        editorOf(opened)->saveChanges([&](bool) { saveEnded = true; });
        if (saveEnded || !editorOf(opened)->hasUnsavedChanges())
            continue;
        UnsavedChangesAnswerer answerer("discardChangesButton");
        EXPECT_TRUE(UnsavedChangesQuestion::settleBeforeEnd());
        EXPECT_TRUE(QTest::qWaitFor([&] { return saveEnded; }, 30000));
        store().finishSaves();
    }
}

} // namespace
