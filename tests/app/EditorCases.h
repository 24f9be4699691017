/*
 * Supplies a table of editors and the means to change each value in them, save, and put the value
 * back. editorCases() builds the table; a case's open() inserts a record and hands back the editor
 * showing it, and everyChange() walks that editor and returns pairs of make and undo.
 * saveAndWait() then writes what was changed. The changes hold plain pointers into the widgets, so
 * the Opened that owns the editor has to live as long as they are used. A control's old value is
 * noted during the walk, so the editor must be fully filled before it.
 */
#pragma once

// Every editor of the program, each opened on a record of its own, and the values each one's
// Save writes: every control of the real form, found by walking it, so that a control added
// later is tried by itself, and the lists an editor keeps beside its controls. Needs a store
// holding at least one item and one listed document (addRecordsTheEditorsNeed).
#include "app/SettingsPanel.h"
#include "groups/EditCollection.h"
#include "groups/EditContact.h"
#include "groups/ItemSelectionPopover.h"
#include "groups/PackingListEditor.h"
#include "groups/RoomEditor.h"
#include "groups/TagEditor.h"
#include "items/ItemDocumentsPane.h"
#include "items/ItemEditor.h"
#include "items/ItemEditorForm.h"
#include "locations/LocationEditor.h"
#include "media/DocumentFileScheme.h"
#include "media/ImageCanvas.h"
#include "media/ImageEditor.h"
#include "model/RecordMapper.h"
#include "model/Store.h"
#include "platform/Clock.h"
#include "platform/SecretStore.h"
#include "records/ClaimEditor.h"
#include "records/DocumentEditor.h"
#include "records/EventEditor.h"
#include "records/JournalEntryEditor.h"
#include "records/LoanEditor.h"
#include "records/PolicyEditor.h"
#include "support/StoreFixture.h"
#include "widgets/HoverTableView.h"
#include "widgets/Popover.h"
#include "widgets/RecordSelectionPopover.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TableView.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTableView>
#include <QTest>

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace EditorCases {

// What the editors of the table need in the store: two items and a listed document.
inline void addRecordsTheEditorsNeed(Store &store)
{
    // The first item matters beyond being present: openRecordEditor gives its ID to the editors,
    // and the packing list case puts it on the list.
    store.insertNewItem("Clock", QString());
    store.insertNewItem("Radio", QString());
    auto document = std::make_shared<ListedDocument>();
    document->ID = Store::GetUUID();
    document->name = QStringLiteral("Receipt");
    ensureList(store.appData->listedDocuments).append(document);
}

// A store holding what the editors need, and a keyring for the settings.
class EditorTableFixture : public StoreFixture
{
protected:
    // Declared before the scoped store, which is built from it. Members are destroyed in reverse
    // order, so the scope ends while the secrets still exist.
    InMemorySecretStore m_secrets;
    ScopedSecretStore m_scopedSecrets{m_secrets};

    void SetUp() override
    {
        StoreFixture::SetUp();
        addRecordsTheEditorsNeed(store());
    }
};

// Presses the editor's Save and waits for its end; answers whether it was written.
inline bool saveAndWait(OpenEditor &editor)
{
    // Two flags, because a refused save ends as well. A refusal comes back as false with no
    // failure recorded here, while a save that never calls back fails the EXPECT after 30 seconds.
    bool ended = false;
    bool saved = false;
    editor.saveChanges([&](bool written) {
        ended = true;
        saved = written;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 30000));
    return saved;
}

// One value's change and its way back. Run undo only after make: for a lone check box both are a
// click, so an undo by itself would change the value.
struct Change
{
    QString what;
    std::function<void()> make;
    std::function<void()> undo;
};

// The class name stands in for a control without an object name, so two nameless controls of one
// class get the same label.
inline QString nameOf(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// A value changed as the user changes it, and put back.
inline std::vector<Change> controlChanges(QWidget *editor, const QStringList &notValues)
{
    std::vector<Change> changes;
    // The search goes through all levels of children, but finds only what exists at this moment.
    // Controls disabled now are left out even if a later change would enable them.
    for (QWidget *w : editor->findChildren<QWidget *>()) {
        if (!w->isEnabled() || notValues.contains(w->objectName()))
            continue;
        const QString what = nameOf(w);
        if (auto *line = qobject_cast<QLineEdit *>(w)) {
            // The text of a spin box or combo box is its owner's.
            if (line->isReadOnly() || qobject_cast<QAbstractSpinBox *>(line->parentWidget()) ||
                qobject_cast<QComboBox *>(line->parentWidget()))
                continue;
            const QString was = line->text();
            // QLineEdit::setText does not emit textEdited, which Qt keeps for typing. It is
            // emitted by hand so that handlers connected to that signal run too.
            const auto type = [line](const QString &text) {
                line->setText(text);
                emit line->textEdited(text);
            };
            // The last digit goes one up, so that a date, time or number still reads.
            QString changed = was + u'7';
            // Looks from the end for a digit and raises it without a carry: "12:59" becomes
            // "12:50", as (9 + 1) % 10 is 0, and "P-1" becomes "P-2". Text without a digit keeps
            // the 7 added above, so "Home" becomes "Home7" and an empty line "7". The result
            // differs from the old text in every case.
            for (qsizetype i = was.size() - 1; i >= 0; --i) {
                if (was.at(i).isDigit()) {
                    changed = was;
                    changed[i] = QChar(u'0' + (was.at(i).digitValue() + 1) % 10);
                    break;
                }
            }
            changes.push_back(
                {what, [type, changed] { type(changed); }, [type, was] { type(was); }});
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
            const QString was = plain->toPlainText();
            changes.push_back({what, [plain, was] { plain->setPlainText(was + u'7'); },
                               [plain, was] { plain->setPlainText(was); }});
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // With a single entry the next index would be the same one, and with none the
            // remainder by count() would divide by zero.
            if (combo->count() < 2)
                continue;
            const int was = combo->currentIndex();
            const QString wasText = combo->currentText();
            // setCurrentIndex does not emit activated, which Qt sends only for a choice by the
            // user, so it is emitted here. The next entry wraps round: of three entries, index 2
            // goes to (2 + 1) % 3 = 0, and a box with nothing chosen, at -1, goes to 0.
            const auto pick = [combo](int index) {
                combo->setCurrentIndex(index);
                emit combo->activated(index);
            };
            // What an editable box shows back is the text it had.
            changes.push_back({what, [pick, was, combo] { pick((was + 1) % combo->count()); },
                               [pick, was, wasText, combo] {
                                   // The index goes back first, because choosing an entry
                                   // overwrites the text of an editable box. The old text is set
                                   // after it and may match no entry at all.
                                   pick(was);
                                   if (combo->isEditable())
                                       combo->setEditText(wasText);
                               }});
        } else if (auto *segments = qobject_cast<SegmentedControl *>(w)) {
            const int was = segments->selectedSegment();
            changes.push_back({what,
                               [segments, was] {
                                   // Wraps round like the combo box: with two segments, 1 goes to
                                   // 0. The undo presses the segment that was selected during the
                                   // walk.
                                   segments->pressAccessiblePart((was + 1) %
                                                                 segments->segmentCount());
                               },
                               [segments, was] { segments->pressAccessiblePart(was); }});
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // A button that cannot be checked holds no value; clicking it would run an action
            // instead.
            if (!button->isCheckable())
                continue;
            // One of a group: going back is picking the one that was on; the one on is no
            // change to pick.
            QAbstractButton *wasOn = nullptr;
            // Buttons under one parent count as a group if this one is auto-exclusive, as radio
            // buttons are by default, or if a checkable sibling is a tool button.
            bool grouped = button->autoExclusive();
            for (auto *sibling : button->parentWidget()->findChildren<QAbstractButton *>(
                     Qt::FindDirectChildrenOnly)) {
                if (sibling == button || !sibling->isCheckable())
                    continue;
                // Noted for ungrouped check boxes too, which the undo allows for. With radio A on
                // and B off, clicking B turns A off, so the undo clicks A. With two independent
                // boxes, X on and Y changed, X is still on, so the undo clicks Y again.
                if (sibling->isChecked())
                    wasOn = sibling;
                grouped = grouped || qobject_cast<QToolButton *>(sibling);
            }
            if (grouped && button->isChecked())
                continue;
            changes.push_back({what, [button] { button->click(); },
                               [button, wasOn] {
                                   if (wasOn && !wasOn->isChecked())
                                       wasOn->click();
                                   else
                                       button->click();
                               }});
        }
    }
    return changes;
}

// Selects `row` of `table` as a click would.
inline void selectRow(QTableView *table, int row)
{
    // Replaces the earlier selection with the whole row. select() does not move the current index,
    // so code under test that reads the current row instead would not see this one.
    table->selectionModel()->select(table->model()->index(row, 0),
                                    QItemSelectionModel::ClearAndSelect |
                                        QItemSelectionModel::Rows);
}

// Owns the editor and shares the record, so that the saved values can be read from the record
// afterwards. The record is null when the editor was opened to add one.
struct Opened
{
    std::unique_ptr<QWidget> editor;
    std::shared_ptr<Record> record;
};

// The functions run when they are called, not when the table is built, so each open() gives a
// separate editor. An empty lists or openNew has to be tested before the call, since calling an
// empty std::function throws.
struct EditorCase
{
    const char *name;
    std::function<Opened()> open;
    // Controls that hold no value of the record: they only show or steer.
    QStringList notValues;
    // The lists the editor keeps beside its controls.
    std::function<std::vector<Change>(QWidget *)> lists;
    // The editor adding a new record, nothing typed yet; none for an editor that only edits.
    std::function<Opened()> openNew = {};
};

// R is deduced from the record, but nullptr gives nothing to deduce it from, so the adding cases
// name it themselves, as in openRecordEditor<ClaimEditor, Claim>(nullptr). The item list must not
// be empty, as its first ID is read here.
template <typename Editor, typename R> Opened openRecordEditor(std::shared_ptr<R> record)
{
    auto editor = std::make_unique<Editor>();
    editor->setInventoryItemID(Store::shared().appData->items->first()->ID);
    // Only the branch that fits is compiled for a given editor, so an editor needs just one of the
    // two setters.
    if constexpr (std::is_same_v<Editor, DocumentEditor>)
        editor->setDocumentRecord(record);
    else
        editor->setObjectRecord(record);
    // Called last, once the item and the record are both in place.
    editor->setValues();
    return {std::move(editor), record};
}

// The record's type is fixed here, so a nullptr converts by itself and the adding cases name only
// the editor.
template <typename Editor> Opened openGroupEditor(GroupRecordPtr record)
{
    auto editor = std::make_unique<Editor>();
    editor->setObjectRecord(record);
    // As the screens open it: a new record heads the manual order.
    editor->setCanReorder(true);
    editor->setValues();
    return {std::move(editor), record};
}

// Types "7" into every empty line a person can type into, so that a new record can be saved.
inline void fillEmptyLines(QWidget *editor, const QStringList &notValues)
{
    for (QLineEdit *line : editor->findChildren<QLineEdit *>()) {
        // Lines that already hold text keep it, so a value the editor proposes itself is not
        // replaced. The inner lines of spin boxes and combo boxes are passed over, as in
        // controlChanges.
        if (!line->isEnabled() || line->isReadOnly() || !line->text().isEmpty() ||
            notValues.contains(line->objectName()) ||
            qobject_cast<QAbstractSpinBox *>(line->parentWidget()) ||
            qobject_cast<QComboBox *>(line->parentWidget()))
            continue;
        // A 7 reads both as text and as a number, so one value serves a name and an amount alike.
        line->setText(QStringLiteral("7"));
        emit line->textEdited(line->text());
    }
}

// Every change an editor of `c` can be given: its controls, then its lists.
inline std::vector<Change> everyChange(const EditorCase &c, QWidget *editor)
{
    std::vector<Change> changes = controlChanges(editor, c.notValues);
    // Most cases keep no lists and leave this function empty.
    if (c.lists) {
        for (Change &change : c.lists(editor))
            changes.push_back(std::move(change));
    }
    return changes;
}

// Building the table inserts no records; that happens in each open(). The lambdas keep a reference
// to the shared store, so they may be called only while it exists.
inline std::vector<EditorCase> editorCases()
{
    Store &store = Store::shared();
    // Read once and copied into the lambdas, so the records of one table that take a date all get
    // the same moment, however late they are opened.
    const QDateTime now = Clock::current().now();
    // Makes a case with a blank name and empty lists. The name, and whatever else the case needs,
    // is filled in below, before it is copied into the table.
    const auto group = [](auto open) { return EditorCase{"", open, {}, {}}; };
    std::vector<EditorCase> cases = {
        {"item",
         [&store] {
             auto editor = std::make_unique<ItemEditor>();
             const auto item = store.insertNewItem("Lamp", QString());
             editor->setAssetRecord(item);
             editor->setValues();
             return Opened{std::move(editor), item};
         },
         // Searching and the currency the prices are typed in steer the form.
         {"foreignCurrencyCheck", "tagSearchField"},
         [](QWidget *w) {
             // The cast is unchecked. It holds because a case's lists function is given the widget
             // that the same case's open() made.
             auto *editor = static_cast<ItemEditor *>(w);
             ItemDocumentsPane *pane = editor->form()->documentsPane();
             return std::vector<Change>{{"assigned documents",
                                         [editor, pane] {
                                             selectRow(pane->availableDocsTable(), 0);
                                             editor->assignDocClick();
                                         },
                                         [editor, pane] {
                                             selectRow(pane->assetDocsTable(), 0);
                                             editor->removeDocClick();
                                         }}};
         }},
        {"event",
         [&store, now] {
             return openRecordEditor<EventEditor>(
                 store.insertNewEvent("Service", QString(), now, QString()));
         },
         {},
         {}},
        {"insurance policy",
         [&store] {
             auto policy = store.insertNewInsurance(QString());
             policy->company = QStringLiteral("Mutual");
             policy->policyNo = QStringLiteral("P-1");
             return openRecordEditor<PolicyEditor>(policy);
         },
         {},
         {}},
        {"claim",
         [&store] {
             auto claim = store.insertNewClaim(QString());
             claim->title = QStringLiteral("Flood");
             claim->policyNo = QStringLiteral("P-1");
             return openRecordEditor<ClaimEditor>(claim);
         },
         {},
         {}},
        {"loan",
         [&store, now] {
             auto loan = store.insertNewLoan("Ada", QString(), now, QString(), Number());
             loan->name = QStringLiteral("Ada");
             return openRecordEditor<LoanEditor>(loan);
         },
         {},
         {}},
        {"document",
         [&store, now] {
             return openRecordEditor<DocumentEditor>(
                 store.insertNewInventoryDocument("Manual", QString(), QString(), QString(), now));
         },
         {},
         {}},
        {"journal entry",
         [&store, now] {
             // Opened by hand, without the item ID that openRecordEditor would set. The adding
             // case further down does set it, as it has no record to give.
             auto editor = std::make_unique<JournalEntryEditor>();
             const auto entry =
                 store.insertNewJournalEntry("Repair", QString(), now, QString(), Number(5.0));
             editor->setObjectRecord(entry);
             editor->setValues();
             return Opened{std::move(editor), entry};
         },
         {},
         {}},
    };
    EditorCase contact =
        group([&store] { return openGroupEditor<EditContact>(store.insertNewContact("Ada", "")); });
    contact.name = "contact";
    contact.notValues = {"contactSearchField"};
    EditorCase location = group([&store] {
        return openGroupEditor<LocationEditor>(store.insertNewLocation("Home", "", ""));
    });
    location.name = "location";
    EditorCase room =
        group([&store] { return openGroupEditor<RoomEditor>(store.insertNewRoom("Study", "")); });
    room.name = "room";
    EditorCase tag = group(
        [&store] { return openGroupEditor<TagEditor>(store.insertNewTag("Old", "", "RED")); });
    tag.name = "tag";
    EditorCase collection = group([&store] {
        return openGroupEditor<EditCollection>(store.insertNewCollection("Clocks", ""));
    });
    collection.name = "collection";
    EditorCase packing = group([&store] {
        const auto list = store.insertNewPackingList("Trip", "");
        // The list starts with one item, so that the change has a row 0 to remove and the undo an
        // item to bring back.
        list->itemList = QStringList{store.appData->items->first()->ID};
        return openGroupEditor<PackingListEditor>(list);
    });
    packing.name = "packing list";
    packing.lists = [](QWidget *w) {
        auto *editor = static_cast<PackingListEditor *>(w);
        return std::vector<Change>{{"items on the list",
                                    [editor] {
                                        selectRow(editor->itemsTableView(), 0);
                                        editor->removetemsClick();
                                    },
                                    [editor] {
                                        editor->addItemsClick(nullptr);
                                        RecordSelectionPopover *list = editor->selection()->list();
                                        // A failed ASSERT returns from this undo only, before the
                                        // null list is used; the code that called it runs on.
                                        ASSERT_NE(list, nullptr);
                                        // The item is looked up by its ID, so its place in the
                                        // popover's list does not matter. The marks are set first,
                                        // and selectAndClose() then ends the selection.
                                        for (int row = 0; row < list->model()->rowCount(); ++row) {
                                            if (list->model()->recordAt(row)->ID ==
                                                Store::shared().appData->items->first()->ID)
                                                list->model()->setRecordSelected(row, true);
                                        }
                                        list->selectAndClose();
                                    }}};
    };
    // push_back copies, so a change made to one of these six variables after this loop would not
    // reach the table.
    for (EditorCase *c : {&contact, &location, &room, &tag, &collection, &packing})
        cases.push_back(*c);
    cases.push_back({"settings",
                     [&store] {
                         // Waited for before the panel is handed over, because controlChanges
                         // notes the values as it finds them, and an answer coming after that
                         // could still alter the panel. The record of this case is the store's
                         // appData itself.
                         auto settings = std::make_unique<SettingsPanel>();
                         // The keyring answers on the next turn of the event loop.
                         EXPECT_TRUE(
                             QTest::qWaitFor([&] { return settings->keyringAnswered(); }, 5000));
                         return Opened{std::move(settings), store.appData};
                     },
                     // The look and the language apply at once; a password is saved only typed
                     // twice, which the lock's own tests try.
                     {"appearanceSegment", "languageSegment", "pwdCheck"},
                     {}});
    cases.push_back(
        {"image editor",
         [&store, now] {
             const auto document =
                 store.insertNewInventoryDocument("Photo", QString(), QString(), QString(), now);
             document->path = DocumentFileScheme::copyPath(document->ID, "photo.png");
             // QImage::save does not create folders, so the one for this document is made first.
             // mkpath also succeeds when the folder is already there.
             QDir().mkpath(QFileInfo(document->path.toString()).path());
             QImage picture(120, 80, QImage::Format_RGB32);
             picture.fill(Qt::darkCyan);
             EXPECT_TRUE(picture.save(document->path.toString()));
             auto editor = std::make_unique<ImageEditor>();
             // The document is set before showImage(), which has to know what to show.
             editor->setDocument(document);
             editor->showImage();
             return Opened{std::move(editor), document};
         },
         // The tools: what they make is in the lists.
         {"cropButton", "rotateButton", "adjustButton"},
         [](QWidget *w) {
             auto *editor = static_cast<ImageEditor *>(w);
             ImageCanvas *canvas = editor->IKV();
             // A save closes the editor: the next change opens the picture again.
             const auto shown = [editor, canvas] {
                 // A null QImage has width 0, so a canvas without a picture passes this test and
                 // the document is shown again. One that still holds the 120 by 80 picture is left
                 // alone.
                 if (canvas->image().width() <= 1)
                     editor->showImage();
             };
             return std::vector<Change>{{"turned",
                                         [editor, shown] {
                                             shown();
                                             // The undo only sets the slider back and does not
                                             // leave the turning mode, so the next run may find it
                                             // still on. The button is clicked only when it is
                                             // off, so as not to switch it.
                                             if (!editor->isRotating())
                                                 editor->rotateBtn()->click();
                                             editor->sliderCtl()->setValue(30);
                                         },
                                         [editor] { editor->sliderCtl()->setValue(0); }},
                                        {"adjusted",
                                         [canvas, shown] {
                                             shown();
                                             // The undo passes an empty pair of braces, which
                                             // restores the default values of the adjustments,
                                             // whatever was set before.
                                             canvas->setAdjustments({0.2, 1.0, 1.0});
                                         },
                                         [canvas] { canvas->setAdjustments({}); }},
                                        {"cropped",
                                         [editor, canvas, shown] {
                                             shown();
                                             // The order counts: the tool is switched on, the
                                             // selection set, and then the crop confirmed.
                                             editor->cropButton()->click();
                                             // The selection is taken from the frame the picture
                                             // has on the canvas, a quarter in from each side. A
                                             // frame of 120 by 80 would lose 30 at the left and
                                             // right and 20 at the top and bottom, leaving 60 by
                                             // 40 in the middle.
                                             const QRectF frame = canvas->imageFrame();
                                             canvas->selection().setSelectedRect(frame.adjusted(
                                                 frame.width() / 4, frame.height() / 4,
                                                 -frame.width() / 4, -frame.height() / 4));
                                             editor->cropConfirmButton()->click();
                                         },
                                         [canvas] { canvas->undoManager()->undo(); }}};
         }});
    // The same editors adding a record. The loan takes its borrower from a list of contacts,
    // and the settings add nothing.
    const std::vector<std::pair<std::string_view, std::function<Opened()>>> adding = {
        {"item",
         [] {
             // Opened with neither a record nor an item, so the form starts with nothing to edit.
             auto editor = std::make_unique<ItemEditor>();
             editor->setValues();
             return Opened{std::move(editor), nullptr};
         }},
        {"event", [] { return openRecordEditor<EventEditor, ItemEvent>(nullptr); }},
        {"insurance policy",
         [] { return openRecordEditor<PolicyEditor, InsurancePolicy>(nullptr); }},
        {"claim", [] { return openRecordEditor<ClaimEditor, Claim>(nullptr); }},
        {"document", [] { return openRecordEditor<DocumentEditor, ItemDocument>(nullptr); }},
        {"journal entry",
         [&store] {
             auto editor = std::make_unique<JournalEntryEditor>();
             editor->setInventoryItemID(store.appData->items->first()->ID);
             editor->setValues();
             return Opened{std::move(editor), nullptr};
         }},
        {"contact", [] { return openGroupEditor<EditContact>(nullptr); }},
        {"location", [] { return openGroupEditor<LocationEditor>(nullptr); }},
        {"room", [] { return openGroupEditor<RoomEditor>(nullptr); }},
        {"tag", [] { return openGroupEditor<TagEditor>(nullptr); }},
        {"collection", [] { return openGroupEditor<EditCollection>(nullptr); }},
        {"packing list", [] { return openGroupEditor<PackingListEditor>(nullptr); }},
    };
    // The two tables are joined by the text of the name. A name here that matches no case is
    // passed over silently, so both spellings must agree. A case not listed above, such as the
    // loan, the settings or the image editor, keeps an empty openNew.
    for (const auto &[name, open] : adding) {
        for (EditorCase &c : cases) {
            if (name == c.name)
                c.openNew = open;
        }
    }
    return cases;
}

} // namespace EditorCases
