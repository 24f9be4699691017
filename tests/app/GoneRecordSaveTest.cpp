// An editor whose record was taken out of the data, or replaced by another record with its
// identifier, while it was open never saves into nothing: Save says so, writes nothing and
// leaves the editor changed. Every editor, each with every value its Save writes changed.
#include "app/EditorCases.h"
#include "dashboard/MonthlyValuesEditor.h"
#include "media/DocumentDialog.h"
#include "model/RootLists.h"
#include "platform/SecretStore.h"
#include "support/CancelledFileDialogs.h"
#include "support/StoreFixture.h"
#include "widgets/GoneRecordRefusal.h"

#include <QLabel>
#include <QMessageBox>

namespace {

using namespace EditorCases;

enum class Gone { Replaced, Removed };

// Takes `record` out of whichever list of the data holds it, or puts a copy in its place.
bool takeAway(StoreRoot &root, const Record &record, Gone how)
{
    bool found = false;
    forEachRootList(root, [&](auto &list) {
        if (!list)
            return;
        for (qsizetype i = 0; i < list->size() && !found; ++i) {
            if (list->at(i).get() != &record)
                continue;
            found = true;
            if (how == Gone::Removed) {
                list->removeAt(i);
            } else {
                using Held = typename std::decay_t<decltype(list->at(i))>::element_type;
                (*list)[i] = std::static_pointer_cast<Held>(record.clone());
            }
        }
    });
    return found;
}

// Whether the editor shows `text`, in a label of its form or in an alert over it.
bool shows(const QWidget *editor, const QString &text)
{
    for (const QLabel *label : editor->findChildren<QLabel *>()) {
        if (label->text() == text)
            return true;
    }
    for (const QMessageBox *alert : editor->findChildren<QMessageBox *>()) {
        if (alert->informativeText() == text)
            return true;
    }
    return false;
}

// The table's editors, and those that open on a record in a form of their own.
std::vector<EditorCase> everyEditor()
{
    std::vector<EditorCase> cases = editorCases();
    cases.push_back({"monthly values",
                     [] {
                         auto editor = std::make_unique<MonthlyValuesEditor>();
                         const auto log = Store::shared().insertNewMonthlyValues();
                         editor->setValuesForKSLog(log, 0, 0);
                         return Opened{std::move(editor), log};
                     },
                     {},
                     {}});
    cases.push_back({"document dialog",
                     [] {
                         Store &store = Store::shared();
                         auto dialog = std::make_unique<DocumentDialog>();
                         const auto document = store.insertNewInventoryDocument(
                             "Manual", QString(), QString(), QString(), QDateTime());
                         dialog->documentRecord = document;
                         dialog->inventoryItemID = store.appData->items->first()->ID;
                         dialog->setValues();
                         return Opened{std::move(dialog), document};
                     },
                     {},
                     {}});
    return cases;
}

class GoneRecordSaveTest : public EditorTableFixture
{
};

} // namespace

TEST_F(GoneRecordSaveTest, SaveSaysTheRecordIsGoneAndWritesNothing)
{
    // The document dialog's file button is one of its controls.
    const CancelledFileDialogs panel;
    for (const Gone how : {Gone::Replaced, Gone::Removed}) {
        for (const EditorCase &c : everyEditor()) {
            SCOPED_TRACE(std::string(c.name) + (how == Gone::Removed ? " removed" : " replaced"));
            Opened opened = c.open();
            // The data itself is replaced only by commands that settle every editor first.
            if (opened.record == store().appData)
                continue;
            auto *editor = dynamic_cast<OpenEditor *>(opened.editor.get());
            ASSERT_NE(editor, nullptr);
            std::vector<Change> changes = everyChange(c, opened.editor.get());
            for (const Change &change : changes)
                change.make();
            ASSERT_TRUE(editor->hasUnsavedChanges());
            store().finishSaves();
            const QByteArray before = readFile(Store::dataFilePath());
            const QByteArray recordBefore = RecordMapper::toJson(*opened.record);
            ASSERT_TRUE(takeAway(model(), *opened.record, how));
            const std::optional<QString> refusal = GoneRecordRefusal::forSave(opened.record.get());
            ASSERT_TRUE(refusal);
            // Without an identifier a record put in another's place is one more taken out.
            const bool identified = opened.record->recordClass().indexOf("ID") >= 0;
            EXPECT_TRUE(refusal->contains(how == Gone::Replaced && identified
                                              ? QStringLiteral("replaced")
                                              : QStringLiteral("deleted")));

            bool ended = false;
            bool saved = true;
            editor->saveChanges([&](bool written) {
                ended = true;
                saved = written;
            });
            EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 30000));
            EXPECT_FALSE(saved);
            EXPECT_TRUE(shows(opened.editor.get(), *refusal));
            EXPECT_TRUE(editor->hasUnsavedChanges());
            store().finishSaves();
            EXPECT_EQ(readFile(Store::dataFilePath()), before);
            EXPECT_EQ(RecordMapper::toJson(*opened.record), recordBefore);
        }
    }
}
