// Quitting, closing the window and Escape never drop what was typed into an open editor: the
// user is asked whether to save it, discard it or go back to the editor.
#include "ShellFixture.h"
#include "support/CancelledFileDialogs.h"
#include "support/TypeText.h"
#include "support/UnsavedChangesAnswerer.h"

#include "app/PasswordPanel.h"
#include "app/SettingsPanel.h"
#include "groups/GroupRecordEditor.h"
#include "groups/RoomsScreen.h"
#include "items/InventoryScreen.h"
#include "items/ItemEditor.h"
#include "items/ItemEditorForm.h"
#include "widgets/BoxedTextField.h"
#include "widgets/PasswordField.h"
#include "widgets/Popover.h"
#include "widgets/TableView.h"
#include "widgets/TitleBarButton.h"
#include "widgets/TokenField.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

namespace {

using Answerer = UnsavedChangesAnswerer;

// Gives the tests a way to open an editor and to look afterwards at what the window shows and what
// the model holds. An editor counts as shown only while it is visible, so one put away with its
// screen still exists but is not found.
class EditorQuitQuestionTest : public ShellFixture
{
protected:
    // Call this only while no item editor is shown: with one open, the same command asks about it
    // and may close it. The helper returns a value, so it cannot use ASSERT; callers assert on the
    // pointer themselves before they use it.
    ItemEditor *openNewItemEditor(Application &delegate)
    {
        delegate.newItemCommand();
        ItemEditor *editor = shownItemEditor(delegate);
        EXPECT_NE(editor, nullptr);
        return editor;
    }

    // Runs the pending events first, so that a show or hide still queued has taken effect before
    // visibility is read. Returns nullptr when every item editor is hidden or there is none.
    static ItemEditor *shownItemEditor(Application &delegate)
    {
        QApplication::processEvents();
        const auto editors = delegate.window()->findChildren<ItemEditor *>();
        for (ItemEditor *editor : editors) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }

    // Looks at the records in memory, not at the data file; tests that care about the disk read
    // the file instead. Needs a launched application whose model has an item list.
    static bool stored(const QString &name)
    {
        for (const auto &item : *model().items) {
            if (item->Name.toString() == name)
                return true;
        }
        return false;
    }
};

// One row of the quit test: what is typed, which button answers the question, and what must hold
// after the window was told to close.
struct QuitCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char *label;
    // An empty string leaves the editor untouched.
    const char *typed;
    const char *answer;
    // Both a setup switch and an expectation: it blocks the data file, and it says whether the
    // editor must show an error if the window stays open.
    bool saveFails;
    bool asked;
    bool windowCloses;
    // In the data file.
    bool itemStored;
};

class QuitWithEditorOpen : public EditorQuitQuestionTest,
                           public ::testing::WithParamInterface<QuitCase>
{
};

} // namespace

TEST_P(QuitWithEditorOpen, AsksAndDoesWhatWasAnswered)
{
    // The rows share this one path: open, type, perhaps block the file, close, compare. The block
    // has to be in place before close(), because the save chosen in the question happens inside
    // that call.
    const QuitCase &c = GetParam();
    Application &delegate = launch();
    ItemEditor *editor = openNewItemEditor(delegate);
    ASSERT_NE(editor, nullptr);
    typeText(editor->form()->categoryNameCtl(), QLatin1String(c.typed));
    if (c.saveFails)
        // A folder where the data file should be: the write fails.
        QDir().mkpath(store().dataFilePath());

    // Has to exist before close(), which returns only after the question was answered; its result
    // already depends on the answer.
    Answerer answerer(c.answer);
    // Quit closes the window the same way.
    const bool closed = delegate.window()->close();

    // Checks whether a question came, not how many, so the row with the failing save is not tied
    // to a count.
    EXPECT_EQ(answerer.asked > 0, c.asked);
    EXPECT_EQ(closed, c.windowCloses);
    // In the SaveFails row the path is a folder, so there is no saved text to find and false is
    // expected.
    EXPECT_EQ(readFile(store().dataFilePath()).contains("Lamp"), c.itemStored);
    if (!c.windowCloses) {
        // Still open, with what was typed and, after a failed save, why it failed.
        ASSERT_EQ(shownItemEditor(delegate), editor);
        EXPECT_EQ(editor->form()->categoryNameCtl()->text(), QLatin1String(c.typed));
        // Tells the two rows that stay open apart: going back shows no error, a failed save does.
        EXPECT_EQ(editor->form()->errorLabel()->isVisible(), c.saveFails);
    }
}

// SaveFails, traced: "Lamp" is typed, the question is answered with save, the folder stops the
// write, so close() returns false and the editor stays with its error. In the Untouched row the
// answer is never used, since no question may come.
INSTANTIATE_TEST_SUITE_P(
    Answers, QuitWithEditorOpen,
    ::testing::Values(QuitCase{"Untouched", "", "saveChangesButton", false, false, true, false},
                      QuitCase{"Save", "Lamp", "saveChangesButton", false, true, true, true},
                      QuitCase{"SaveFails", "Lamp", "saveChangesButton", true, true, false, false},
                      QuitCase{"Discard", "Lamp", "discardChangesButton", false, true, true, false},
                      QuitCase{"GoBack", "Lamp", "goBackButton", false, true, false, false}),
    [](const auto &info) { return std::string(info.param.label); });

// Unlike the item editor, this form changes the model while the user types, so discarding has to
// restore the earlier caption and not merely drop the form.
TEST_F(EditorQuitQuestionTest, SettingsFormIsAskedAboutAndDiscardGivesTheCaptionBack)
{
    Application &delegate = launch();
    // Set before the panel is shown, so that "Colour" is the value it opens with and discarding
    // returns to.
    model().customA = QStringLiteral("Colour");
    delegate.showPreferences(nullptr);
    QApplication::processEvents();
    auto *settings = delegate.window()->findChild<SettingsPanel *>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->isVisible());
    EXPECT_FALSE(settings->hasUnsavedChanges());
    // Selected so that the typed text replaces the caption instead of being added to it.
    settings->cAName()->selectAll();
    typeText(settings->cAName(), QStringLiteral("Shade"));
    // The model holds the new caption before any save; without this the last check could pass with
    // nothing to undo.
    ASSERT_EQ(model().customA.toString(), QStringLiteral("Shade"));

    {
        // The block ends this answerer before the next one is made, so each has its own answer and
        // counts from zero.
        Answerer answerer("goBackButton");
        EXPECT_FALSE(delegate.window()->close());
        EXPECT_EQ(answerer.asked, 1);
    }
    Answerer answerer("discardChangesButton");
    EXPECT_TRUE(delegate.window()->close());
    EXPECT_EQ(answerer.asked, 1);
    EXPECT_EQ(model().customA.toString(), QStringLiteral("Colour"));
}

// Three rounds: go back keeps the editor and its text, discard closes it and stores nothing, and
// an untouched editor closes without a question.
TEST_F(EditorQuitQuestionTest, EscapeRunsCancelAndAsksFirstWhenChanged)
{
    Application &delegate = launch();
    ItemEditor *editor = openNewItemEditor(delegate);
    ASSERT_NE(editor, nullptr);
    QLineEdit *name = editor->form()->categoryNameCtl();
    typeText(name, QStringLiteral("Lamp"));
    {
        Answerer answerer("goBackButton");
        // Sent to the field that has the text, as a user would press it, so the key must get from
        // there to the editor's cancel.
        QTest::keyClick(name, Qt::Key_Escape);
        EXPECT_EQ(answerer.asked, 1);
        EXPECT_EQ(shownItemEditor(delegate), editor);
        EXPECT_EQ(name->text(), QStringLiteral("Lamp"));
    }
    {
        Answerer answerer("discardChangesButton");
        QTest::keyClick(name, Qt::Key_Escape);
        EXPECT_EQ(answerer.asked, 1);
        EXPECT_EQ(shownItemEditor(delegate), nullptr);
        EXPECT_FALSE(stored(QStringLiteral("Lamp")));
    }
    // Untouched, Escape closes at once.
    editor = openNewItemEditor(delegate);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->hasUnsavedChanges());
    // Answering with go back makes a wrongly asked question visible twice: the count would be 1
    // and the editor would still be shown.
    Answerer answerer("goBackButton");
    QTest::keyClick(editor->form()->categoryNameCtl(), Qt::Key_Escape);
    EXPECT_EQ(answerer.asked, 0);
    EXPECT_EQ(shownItemEditor(delegate), nullptr);
}

// The command that opens the editor also closes it when it is already open, and that way out has
// to ask like the others.
TEST_F(EditorQuitQuestionTest, PressingTheOpenerAgainAsksBeforeTheEditorCloses)
{
    Application &delegate = launch();
    ItemEditor *editor = openNewItemEditor(delegate);
    ASSERT_NE(editor, nullptr);
    QLineEdit *name = editor->form()->categoryNameCtl();
    typeText(name, QStringLiteral("Lamp"));
    {
        Answerer answerer("goBackButton");
        delegate.newItemCommand();
        EXPECT_EQ(answerer.asked, 1);
        EXPECT_EQ(shownItemEditor(delegate), editor);
        EXPECT_EQ(name->text(), QStringLiteral("Lamp"));
    }
    Answerer answerer("discardChangesButton");
    // Discarding only closes the editor; the command does not go on to open a fresh one.
    delegate.newItemCommand();
    EXPECT_EQ(answerer.asked, 1);
    EXPECT_EQ(shownItemEditor(delegate), nullptr);
    EXPECT_FALSE(stored(QStringLiteral("Lamp")));
}

TEST_F(EditorQuitQuestionTest, EnterInASingleLineFieldSavesButNotInTheTagField)
{
    Application &delegate = launch();
    ItemEditor *editor = openNewItemEditor(delegate);
    ASSERT_NE(editor, nullptr);
    typeText(editor->form()->categoryNameCtl(), QStringLiteral("Lamp"));
    // Typed text in the tag field becomes a tag on Enter; the editor stays.
    QLineEdit *tagLine = editor->form()->tokenField()->fieldEditor();
    tagLine->setFocus();
    typeText(tagLine, QStringLiteral("Brass"));
    QTest::keyClick(tagLine, Qt::Key_Return);
    // Checked right after the key, before waiting for anything: Enter here must not even have
    // started a save.
    EXPECT_FALSE(editor->isSaving());
    EXPECT_EQ(editor->form()->tokenField()->objectValue(), QStringList{QStringLiteral("Brass")});
    EXPECT_FALSE(stored(QStringLiteral("Lamp")));

    // The same key in the name field does save. The save ends later, so the item, the closing of
    // the editor and the focus are each waited for with a limit.
    QTest::keyClick(editor->form()->categoryNameCtl(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([] { return stored(QStringLiteral("Lamp")); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownItemEditor(delegate) == nullptr; }, 5000));
    // The keyboard goes on at the new item's row.
    TableView *list = delegate.inventoryScreen()->tableViewA();
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }, 3000));
    // An invalid current index has row -1 too, so the assertion on the selected item is what keeps
    // the row comparison from matching with nothing selected.
    qint64 row = -1;
    const auto selected = delegate.inventoryScreen()->getSelectedInventoryItem(&row);
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->Name.toString(), QStringLiteral("Lamp"));
    EXPECT_EQ(list->currentIndex().row(), row);
}

// Changing screens hides the editor without asking, because nothing is lost: the question comes
// only when the window is to close.
TEST_F(EditorQuitQuestionTest, AnotherScreenTakesTheEditorAwayAndQuittingStillAsksAboutIt)
{
    Application &delegate = launch();
    ItemEditor *editor = openNewItemEditor(delegate);
    ASSERT_NE(editor, nullptr);
    typeText(editor->form()->categoryNameCtl(), QStringLiteral("Lamp"));
    delegate.showRoomsView();
    QApplication::processEvents();
    // Not left over the rooms.
    EXPECT_EQ(shownItemEditor(delegate), nullptr);
    {
        Answerer answerer("goBackButton");
        EXPECT_FALSE(delegate.window()->close());
        EXPECT_EQ(answerer.asked, 1);
    }
    delegate.showCategoryView();
    QApplication::processEvents();
    // The same object comes back, not a new editor filled with the old text.
    EXPECT_EQ(shownItemEditor(delegate), editor);
    EXPECT_EQ(editor->form()->categoryNameCtl()->text(), QStringLiteral("Lamp"));

    delegate.showDashboardView();
    Answerer answerer("saveChangesButton");
    EXPECT_TRUE(delegate.window()->close());
    EXPECT_TRUE(stored(QStringLiteral("Lamp")));
}

TEST_F(EditorQuitQuestionTest, QuitWhileLockedAsksAndTheEditorComesBackAfterUnlocking)
{
    // Stored before launch(), so the program has a password to ask for when it starts.
    m_secrets.setSecret(Application::userAccountKey(), QStringLiteral("Secret"));
    Application &delegate = launch();
    PasswordPanel *lock = delegate.passwordPanel();
    // Clears the field first, because it is used for both unlocks and must not add to text left in
    // it.
    const auto enter = [lock](const QString &password) {
        lock->pwdEditCtl()->clear();
        QTest::keyClicks(lock->pwdEditCtl(), password);
        QTest::keyClick(lock->pwdEditCtl(), Qt::Key_Return);
    };
    enter(QStringLiteral("Secret"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !delegate.pwdWinDisplayed(); }, 3000));
    ItemEditor *editor = openNewItemEditor(delegate);
    ASSERT_NE(editor, nullptr);
    typeText(editor->form()->categoryNameCtl(), QStringLiteral("Lamp"));
    delegate.lockButtonHandler(delegate.lockButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.pwdWinDisplayed(); }, 3000));

    {
        Answerer answerer("goBackButton");
        EXPECT_FALSE(delegate.window()->close());
        EXPECT_EQ(answerer.asked, 1);
        // Going back to the editor must not get the user past the lock; the password is still
        // needed to see it again.
        EXPECT_TRUE(delegate.pwdWinDisplayed());
    }
    enter(QStringLiteral("Secret"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !delegate.pwdWinDisplayed(); }, 3000));
    EXPECT_EQ(shownItemEditor(delegate), editor);
    EXPECT_EQ(editor->form()->categoryNameCtl()->text(), QStringLiteral("Lamp"));

    // Saved from behind the lock, the changes are written before the program ends.
    delegate.lockButtonHandler(delegate.lockButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.pwdWinDisplayed(); }, 3000));
    Answerer answerer("saveChangesButton");
    EXPECT_TRUE(delegate.window()->close());
    EXPECT_TRUE(stored(QStringLiteral("Lamp")));
}

// A save that failed must not count as saved: the editor keeps its unsaved state and the next
// close asks once more.
TEST_F(EditorQuitQuestionTest, AFailedSaveLeavesTheEditorChangedSoQuitAsks)
{
    Application &delegate = launch();
    ItemEditor *editor = openNewItemEditor(delegate);
    ASSERT_NE(editor, nullptr);
    typeText(editor->form()->categoryNameCtl(), QStringLiteral("Lamp"));
    // A folder where the data file should be: the write fails.
    ASSERT_TRUE(QDir().mkpath(store().dataFilePath()));
    editor->saveButtonClick();
    // The save ends later; the error label is the sign that it has failed, so the state is read
    // only after it shows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->form()->errorLabel()->isVisible(); }, 30000));
    EXPECT_TRUE(editor->hasUnsavedChanges());
    // Frees the path, so that the save chosen in the question can write the file this time.
    ASSERT_TRUE(QDir(store().dataFilePath()).removeRecursively());

    Answerer answerer("saveChangesButton");
    EXPECT_TRUE(delegate.window()->close());
    EXPECT_EQ(answerer.asked, 1);
    EXPECT_TRUE(readFile(store().dataFilePath()).contains("Lamp"));
}

TEST_F(EditorQuitQuestionTest, TheQuestionNamesTheEditorAndShowsItFirst)
{
    Application &delegate = launch();
    ItemEditor *editor = openNewItemEditor(delegate);
    ASSERT_NE(editor, nullptr);
    typeText(editor->form()->categoryNameCtl(), QStringLiteral("Lamp"));
    // Read while the editor is in view, to be looked for in the question's text later.
    const QString kind = editor->form()->titleLabel()->text();
    delegate.showScreenByNumber(3);
    QApplication::processEvents();
    ASSERT_EQ(shownItemEditor(delegate), nullptr);

    Answerer answerer("goBackButton");
    // Starts as false, so the test also fails if the hook never runs. The hook looks during the
    // question; checking after close() alone could not tell whether the editor was shown before
    // the user had to answer.
    bool shownWhenAsked = false;
    answerer.onAsk = [&] { shownWhenAsked = editor->isVisible(); };
    EXPECT_FALSE(delegate.window()->close());
    ASSERT_EQ(answerer.texts.size(), 1);
    EXPECT_TRUE(answerer.texts.first().contains(QStringLiteral("Lamp")));
    EXPECT_TRUE(answerer.texts.first().contains(kind));
    EXPECT_TRUE(shownWhenAsked);
    EXPECT_EQ(shownItemEditor(delegate), editor);
}

// Commands that replace or remove every record settle the open editors first.
struct ReplacingCase
{
    const char *label;
    NotificationName command;
    const char *answer;
    // The command ran: the editor is closed.
    bool ran;
    // "Lamp" reached the data file before the command.
    bool saved;
};

// Runs each row with a fresh fixture, so a record or file left by one command cannot reach the
// next.
class ReplacingWithEditorOpen : public EditorQuitQuestionTest,
                                public ::testing::WithParamInterface<ReplacingCase>
{
};

TEST_P(ReplacingWithEditorOpen, AsksAndDoesWhatWasAnswered)
{
    const ReplacingCase &c = GetParam();
    // The restore's file panel is cancelled: only the settling is seen.
    const CancelledFileDialogs panel;
    Application &delegate = launch();
    ItemEditor *editor = openNewItemEditor(delegate);
    ASSERT_NE(editor, nullptr);
    typeText(editor->form()->categoryNameCtl(), QStringLiteral("Lamp"));
    // Filled inside the block but compared after it, so that the reading is taken right after the
    // command and before more events run.
    bool savedBefore = false;
    {
        Answerer answerer(c.answer);
        NotificationCenter::defaultCenter().post(c.command);
        QApplication::processEvents();
        // Settling must ask exactly once, also when the answer lets the command go on.
        EXPECT_EQ(answerer.asked, 1);
        ASSERT_EQ(answerer.texts.size(), 1);
        EXPECT_TRUE(answerer.texts.first().contains(QStringLiteral("Lamp")));
        // Reads the model in memory. With the restore's file panel cancelled no records are
        // replaced, so a saved "Lamp" is still there to be seen.
        savedBefore = stored(QStringLiteral("Lamp"));
    }
    EXPECT_EQ(savedBefore, c.saved);
    QApplication::processEvents();
    if (c.ran) {
        EXPECT_EQ(shownItemEditor(delegate), nullptr);
    } else {
        ASSERT_EQ(shownItemEditor(delegate), editor);
        EXPECT_EQ(editor->form()->categoryNameCtl()->text(), QStringLiteral("Lamp"));
    }
    // Lets writes still under way end before the fixture is taken down.
    store().finishSaves();
}

// RestoreSave, traced: the question is answered with save, "Lamp" is in the model, and the editor
// is gone. Both GoBack rows expect the editor with its text and no stored item.
INSTANTIATE_TEST_SUITE_P(
    Commands, ReplacingWithEditorOpen,
    ::testing::Values(ReplacingCase{"RestoreGoBack", Notifications::RestoreAllROVEDData,
                                    "goBackButton", false, false},
                      ReplacingCase{"RestoreSave", Notifications::RestoreAllROVEDData,
                                    "saveChangesButton", true, true},
                      ReplacingCase{"RestoreDiscard", Notifications::RestoreAllROVEDData,
                                    "discardChangesButton", true, false},
                      ReplacingCase{"DeleteAllGoBack", Notifications::DeleteAllROVEDData,
                                    "goBackButton", false, false},
                      ReplacingCase{"DeleteAllDiscard", Notifications::DeleteAllROVEDData,
                                    "discardChangesButton", true, false}),
    [](const auto &info) { return std::string(info.param.label); });

// Three ways out are each answered with go back, so the same typed caption has to survive all of
// them before the last close saves it.
TEST_F(EditorQuitQuestionTest, ATypedCaptionIsAskedAboutByEscapeQuitAndTheSettingsCommand)
{
    Application &delegate = launch();
    delegate.showPreferences(nullptr);
    QApplication::processEvents();
    auto *settings = delegate.window()->findChild<SettingsPanel *>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->isVisible());
    settings->cAName()->setFocus();
    typeText(settings->cAName(), QStringLiteral("Colour"));
    EXPECT_TRUE(settings->hasUnsavedChanges());
    {
        Answerer answerer("goBackButton");
        QTest::keyClick(settings->cAName(), Qt::Key_Escape);
        EXPECT_EQ(answerer.asked, 1);
    }
    {
        Answerer answerer("goBackButton");
        // With the panel already open, the command that shows it is a request to close it, and so
        // it asks.
        delegate.showPreferences(nullptr);
        EXPECT_EQ(answerer.asked, 1);
    }
    {
        Answerer answerer("goBackButton");
        // Found by object name and triggered, so the quit command itself is tested and not only
        // the window's close().
        auto *quit = delegate.window()->findChild<QAction *>(QStringLiteral("quitAction"));
        ASSERT_NE(quit, nullptr);
        quit->trigger();
        EXPECT_EQ(answerer.asked, 1);
        ASSERT_FALSE(answerer.texts.isEmpty());
        EXPECT_TRUE(answerer.texts.first().contains(settings->editorKind()));
    }
    ASSERT_TRUE(settings->isVisible());
    EXPECT_EQ(settings->cAName()->text(), QStringLiteral("Colour"));
    Answerer answerer("saveChangesButton");
    EXPECT_TRUE(delegate.window()->close());
    EXPECT_TRUE(readFile(store().dataFilePath()).contains("Colour"));
}

TEST_F(EditorQuitQuestionTest, WithTwoChangedEditorsEachQuestionNamesTheOneItShows)
{
    Application &delegate = launch();
    ItemEditor *item = openNewItemEditor(delegate);
    ASSERT_NE(item, nullptr);
    typeText(item->form()->categoryNameCtl(), QStringLiteral("Lamp"));
    delegate.showScreenByNumber(3);
    QApplication::processEvents();
    RoomsScreen *rooms = delegate.roomsScreen();
    ASSERT_NE(rooms, nullptr);
    rooms->addButton()->click();
    QApplication::processEvents();
    ASSERT_TRUE(rooms->editObjectPopover());
    // The cast gives nullptr if the popover holds some other widget, which the next assertion
    // catches.
    auto *room = qobject_cast<GroupRecordEditor *>(rooms->editObjectPopover()->contentWidget());
    ASSERT_NE(room, nullptr);
    typeText(room->categoryNameCtl(), QStringLiteral("Attic"));

    // Each editor is in view while its question is asked, and the question names it.
    Answerer answerer("discardChangesButton");
    QList<bool> shown;
    // Unequal visibility means that exactly one of the two editors is in view; both shown or both
    // hidden would append false.
    answerer.onAsk = [&] { shown.append(item->isVisible() != room->isVisible()); };
    EXPECT_TRUE(delegate.window()->close());
    ASSERT_EQ(answerer.texts.size(), 2);
    EXPECT_EQ(shown, (QList<bool>{true, true}));
    const QString first = answerer.texts.at(0);
    const QString second = answerer.texts.at(1);
    // Which editor comes first is left open: "Lamp" must be in one text and not in the other, and
    // the same goes for "Attic".
    EXPECT_NE(first.contains(QStringLiteral("Lamp")), second.contains(QStringLiteral("Lamp")));
    EXPECT_NE(first.contains(QStringLiteral("Attic")), second.contains(QStringLiteral("Attic")));
}
