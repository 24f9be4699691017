// Ending the program while the lock shows settles every changed editor, also one that is a
// window of its own and that the lock hides: the question comes, names nothing of the data, and
// the hidden editor stays hidden while it is answered.
#include "EditorCases.h"
#include "ShellFixture.h"
#include "support/UnsavedChangesAnswerer.h"

#include "app/PasswordPanel.h"
#include "model/RecordMapper.h"
#include "widgets/OpenEditor.h"
#include "widgets/PasswordField.h"
#include "widgets/TitleBarButton.h"

#include <QPointer>

namespace {

using namespace EditorCases;

// What a test still needs once an editor has been handed to its owner. The QPointer turns null
// when the widget is destroyed, so it can be asked about after the windows close, and the shared
// record outlives its editor for the comparison with the data file.
struct HeldEditor
{
    QPointer<QWidget> widget;
    std::shared_ptr<Record> record;
    QString kind;
    QString name;
};

class LockedQuitTest : public ShellFixture
{
protected:
    Application &launchUnlocked()
    {
        // Set before the launch, so that the program starts behind the lock and the password typed
        // below has something to open.
        m_secrets.setSecret(Application::userAccountKey(), QStringLiteral("Secret"));
        Application &delegate = launch();
        PasswordPanel *lock = delegate.passwordPanel();
        QTest::keyClicks(lock->pwdEditCtl(), QStringLiteral("Secret"));
        QTest::keyClick(lock->pwdEditCtl(), Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !delegate.pwdWinDisplayed(); }, 3000));
        EditorCases::addRecordsTheEditorsNeed(store());
        return delegate;
    }

    // Every editor as a window of its own, in turn a window by itself and a tool window of the
    // main window, with every value its Save writes changed.
    std::vector<HeldEditor> openEveryEditorInAWindow(Application &delegate)
    {
        std::vector<HeldEditor> held;
        bool tool = false;
        for (const EditorCase &c : editorCases()) {
            Opened opened = c.open();
            QWidget *widget = opened.editor.get();
            // The flag flips on each round: the first editor becomes a tool window of the main
            // window, the second a window by itself, the third a tool window again.
            if ((tool = !tool)) {
                // With a parent the main window deletes the editor, so the unique_ptr has to let
                // go of it or it would be deleted twice.
                widget->setParent(delegate.window(), Qt::Tool);
                (void)opened.editor.release();
            } else {
                widget->setWindowFlag(Qt::Window);
                m_ownWindows.push_back(std::move(opened.editor));
            }
            widget->show();
            std::vector<Change> changes = everyChange(c, widget);
            for (const Change &change : changes)
                change.make();
            const auto *editor = dynamic_cast<OpenEditor *>(widget);
            // An editor without unsaved changes would not be asked about, and the tests count on
            // one question for each entry returned here.
            EXPECT_TRUE(editor->hasUnsavedChanges()) << c.name;
            held.push_back({widget, opened.record, editor->editorKind().simplified(),
                            editor->recordName().simplified()});
        }
        return held;
    }

    void TearDown() override
    {
        // Left to the member's destructor, these windows would outlive the base fixture's
        // teardown.
        m_ownWindows.clear();
        ShellFixture::TearDown();
    }

    std::vector<std::unique_ptr<QWidget>> m_ownWindows;
};

} // namespace

TEST_F(LockedQuitTest, EveryChangedEditorInAWindowOfItsOwnIsAskedAboutNamelessly)
{
    Application &delegate = launchUnlocked();
    const std::vector<HeldEditor> held = openEveryEditorInAWindow(delegate);
    delegate.lockButtonHandler(delegate.lockButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.pwdWinDisplayed(); }, 3000));
    for (const HeldEditor &editor : held)
        ASSERT_FALSE(editor.widget->isVisible()) << editor.kind.toStdString();

    // Every string contains the empty string, so an empty kind or name is skipped; it would fail
    // each text otherwise.
    const auto expectNameless = [&held](const QStringList &texts) {
        for (const QString &text : texts) {
            for (const HeldEditor &editor : held) {
                for (const QString &said : {editor.kind, editor.name}) {
                    if (!said.isEmpty()) {
                        EXPECT_FALSE(text.contains(said)) << said.toStdString();
                    }
                }
            }
        }
    };
    const auto anyShown = [&held] {
        return std::any_of(held.begin(), held.end(), [](const HeldEditor &editor) {
            return editor.widget && editor.widget->isVisible();
        });
    };
    {
        // Going back at the first question ends the quit, hence one question however many editors
        // are open. The block also ends this answerer before the next one is made.
        UnsavedChangesAnswerer answerer("goBackButton");
        bool shownWhenAsked = false;
        answerer.onAsk = [&] { shownWhenAsked = anyShown(); };
        EXPECT_FALSE(delegate.window()->close());
        EXPECT_EQ(answerer.asked, 1);
        expectNameless(answerer.texts);
        EXPECT_FALSE(shownWhenAsked);
        EXPECT_TRUE(delegate.pwdWinDisplayed());
    }
    UnsavedChangesAnswerer answerer("saveChangesButton");
    bool shownWhenAsked = false;
    // Several questions come this time, so the result is gathered with "or"; a plain assignment
    // would keep only what the last one saw.
    answerer.onAsk = [&] { shownWhenAsked = shownWhenAsked || anyShown(); };
    EXPECT_TRUE(delegate.window()->close());
    EXPECT_EQ(answerer.asked, int(held.size()));
    expectNameless(answerer.texts);
    EXPECT_FALSE(shownWhenAsked);
    const QByteArray stored = readFile(Store::dataFilePath());
    // The records are turned to JSON after the save and looked for byte for byte in the file.
    for (const HeldEditor &editor : held)
        EXPECT_TRUE(stored.contains(RecordMapper::toJson(*editor.record)))
            << editor.kind.toStdString();
}

TEST_F(LockedQuitTest, DiscardBehindTheLockGivesUpEveryEditorsChanges)
{
    Application &delegate = launchUnlocked();
    const std::vector<HeldEditor> held = openEveryEditorInAWindow(delegate);
    // Read with the changes already made but not saved, so equal bytes at the end prove that the
    // quit wrote none of them.
    const QByteArray before = readFile(Store::dataFilePath());
    delegate.lockButtonHandler(delegate.lockButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.pwdWinDisplayed(); }, 3000));

    UnsavedChangesAnswerer answerer("discardChangesButton");
    EXPECT_TRUE(delegate.window()->close());
    EXPECT_EQ(answerer.asked, int(held.size()));
    EXPECT_EQ(readFile(Store::dataFilePath()), before);
}
