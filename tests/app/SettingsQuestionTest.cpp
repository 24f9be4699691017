// A caption typed into the settings form is settled by the answer to the question: Save puts
// it on disk and closes the form, Discard gives the data its caption back and closes the form,
// Go Back leaves the form open with what was typed; shown in the Settings command's popover or
// as a window of its own.
#include "ShellFixture.h"
#include "support/TypeText.h"
#include "support/UnsavedChangesAnswerer.h"

#include "app/SettingsPanel.h"
#include "widgets/BoxedTextField.h"
#include "widgets/OpenEditor.h"
#include "widgets/Popover.h"

#include <QPointer>
#include <QPushButton>

namespace {

enum class Shown { OwnWindow, CommandPopover };

struct SettingsCase
{
    const char *label;
    Shown shown;
    const char *answer;
    bool formCloses;
    bool onDisk;
};

class SettingsQuestion : public ShellFixture, public ::testing::WithParamInterface<SettingsCase>
{
};

} // namespace

TEST_P(SettingsQuestion, TheAnswerLeavesTheFormAsItSays)
{
    const SettingsCase &c = GetParam();
    Application &delegate = launch();
    model().customA = QStringLiteral("Colour");
    std::unique_ptr<SettingsPanel> ownWindow;
    QPointer<SettingsPanel> settings;
    if (c.shown == Shown::OwnWindow) {
        ownWindow = std::make_unique<SettingsPanel>();
        settings = ownWindow.get();
        settings->show();
    } else {
        delegate.showPreferences(nullptr);
        QApplication::processEvents();
        settings = delegate.window()->findChild<SettingsPanel *>();
    }
    ASSERT_TRUE(settings);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings->keyringAnswered(); }, 5000));
    ASSERT_TRUE(settings->isVisible());
    settings->cAName()->setFocus();
    settings->cAName()->selectAll();
    typeText(settings->cAName(), QStringLiteral("Shade"));
    ASSERT_TRUE(settings->hasUnsavedChanges());

    UnsavedChangesAnswerer answerer(c.answer);
    if (c.shown == Shown::OwnWindow) {
        EXPECT_EQ(delegate.window()->close(), c.formCloses);
    } else {
        // The command pressed again.
        delegate.showPreferences(nullptr);
    }
    EXPECT_EQ(answerer.asked, 1);
    const auto closed = [&] { return !OpenEditor::isOpen(settings); };
    if (c.formCloses) {
        EXPECT_TRUE(QTest::qWaitFor(closed, 5000));
    } else {
        QApplication::processEvents();
        EXPECT_FALSE(closed());
    }
    store().finishSaves();
    EXPECT_EQ(readFile(Store::dataFilePath()).contains("Shade"), c.onDisk);
    EXPECT_EQ(model().customA.toString(),
              c.formCloses && !c.onDisk ? QStringLiteral("Colour") : QStringLiteral("Shade"));
    if (!c.formCloses) {
        EXPECT_EQ(settings->cAName()->text(), QStringLiteral("Shade"));
        EXPECT_TRUE(settings->hasUnsavedChanges());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SettingsQuestion,
    ::testing::Values(
        SettingsCase{"WindowSave", Shown::OwnWindow, "saveChangesButton", true, true},
        SettingsCase{"WindowDiscard", Shown::OwnWindow, "discardChangesButton", true, false},
        SettingsCase{"WindowGoBack", Shown::OwnWindow, "goBackButton", false, false},
        SettingsCase{"CommandSave", Shown::CommandPopover, "saveChangesButton", true, true},
        SettingsCase{"CommandDiscard", Shown::CommandPopover, "discardChangesButton", true, false},
        SettingsCase{"CommandGoBack", Shown::CommandPopover, "goBackButton", false, false}),
    [](const auto &info) { return std::string(info.param.label); });

namespace {

class SettingsListButton : public ShellFixture, public ::testing::WithParamInterface<bool>
{
};

} // namespace

// The form's own buttons for the exchange rates and the log leave it: with a caption typed,
// the question comes first, and Go Back keeps the one form open with its text and opens
// nothing else; Discard closes it and opens the list in its place.
TEST_P(SettingsListButton, AsksBeforeLeavingTypedChanges)
{
    const bool log = GetParam();
    Application &delegate = launch();
    model().customA = QStringLiteral("Colour");
    delegate.showPreferences(nullptr);
    QApplication::processEvents();
    QPointer<SettingsPanel> settings = delegate.window()->findChild<SettingsPanel *>();
    ASSERT_TRUE(settings);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings->keyringAnswered(); }, 5000));
    settings->cAName()->setFocus();
    settings->cAName()->selectAll();
    typeText(settings->cAName(), QStringLiteral("Shade"));
    QPushButton *button = log ? settings->logButton() : settings->exchangeRatesButton();
    const auto shownPopovers = [&] {
        int shown = 0;
        for (const Popover *popover : delegate.findChildren<Popover *>())
            shown += popover->isShown() ? 1 : 0;
        return shown;
    };
    {
        UnsavedChangesAnswerer answerer("goBackButton");
        button->click();
        QApplication::processEvents();
        EXPECT_EQ(answerer.asked, 1);
    }
    EXPECT_TRUE(OpenEditor::isOpen(settings));
    EXPECT_EQ(settings->cAName()->text(), QStringLiteral("Shade"));
    EXPECT_EQ(shownPopovers(), 1);
    {
        // The command pressed again asks about the same form; no second form opens.
        UnsavedChangesAnswerer answerer("goBackButton");
        delegate.showPreferences(nullptr);
        QApplication::processEvents();
        EXPECT_EQ(answerer.asked, 1);
        EXPECT_EQ(delegate.window()->findChildren<SettingsPanel *>().size(), 1);
    }
    {
        UnsavedChangesAnswerer answerer("discardChangesButton");
        button->click();
        EXPECT_EQ(answerer.asked, 1);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !OpenEditor::isOpen(settings); }, 5000));
    EXPECT_EQ(model().customA.toString(), QStringLiteral("Colour"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownPopovers() == 1; }, 5000));
    EXPECT_FALSE(settings && settings->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Lists, SettingsListButton, ::testing::Values(false, true),
                         [](const auto &info) {
                             return std::string(info.param ? "Log" : "ExchangeRates");
                         });
