/*
 * Drives a popover in real, exposed windows and checks what calling code or a user can observe:
 * where it lands, what closes it, where the focus goes and who owns the content. Both fixtures
 * build a window with an anchor button and destroy the popover before that window. Counters filled
 * by the show and close blocks tell a proper close from a window that was merely hidden. The
 * fixtures turn animation off so that showing and closing finish within the call; tests that turn
 * it on wait on the event loop.
 */
#include "widgets/Popover.h"
#include "widgets/OpenEditor.h"
#include "widgets/PopoverBackgroundView.h"
#include "widgets/PopoverShadow.h"
#include "widgets/PopoverWindow.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <functional>
#include <memory>

namespace {

// A window with a button to anchor at and a popover holding a small form.
class PopoverFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        button = new QPushButton(QStringLiteral("Edit"), window.get());
        button->setGeometry(300, 300, 80, 24);
        other = new QLineEdit(window.get());
        other->setGeometry(20, 20, 120, 24);
        window->show();
        // A failure here ends SetUp early with the popover still null; the test body is then
        // skipped, and TearDown copes because resetting an empty pointer does nothing.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

        // Created without a parent because the popover takes ownership of it; the fixture keeps
        // plain pointers to the content and its field.
        content = new QWidget;
        field = new QLineEdit(content);
        auto *layout = new QVBoxLayout(content);
        layout->addWidget(field);
        // The fixed size makes the frame predictable: 202 x 119 above or below the button, 219 x
        // 102 beside it.
        content->setFixedSize(200, 100);
        popover = std::make_unique<Popover>(content);
        popover->setAnimates(false);
        popover->setWillShowBlock([this](Popover *) { ++willShow; });
        popover->setDidShowBlock([this](Popover *) { ++didShow; });
        popover->setWillCloseBlock([this](Popover *) { ++willClose; });
        popover->setDidCloseBlock([this](Popover *) { ++didClose; });
    }

    void TearDown() override
    {
        // The popover goes first: its frame is a child of the window and holds the content, so
        // deleting the window first would destroy both while the popover still exists.
        popover.reset();
        window.reset();
    }

    void show(RectEdge edge = TopEdge)
    {
        // The rectangle is in the button's own coordinates, so moving the button moves the anchor
        // at the next call.
        popover->showRelativeToRect(button->rect(), button, edge);
    }

    std::unique_ptr<QWidget> window;
    QPushButton *button = nullptr;
    QLineEdit *other = nullptr;
    QWidget *content = nullptr;
    QLineEdit *field = nullptr;
    std::unique_ptr<Popover> popover;
    int willShow = 0;
    int didShow = 0;
    int willClose = 0;
    int didClose = 0;
};

// Counts its paint events.
class PaintCounter : public QWidget
{
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

} // namespace

TEST_F(PopoverFixture, ShowsAsAnOverlayOfTheAnchorWindowOnThePreferredEdge)
{
    show(TopEdge);
    ASSERT_TRUE(popover->isShown());
    PopoverWindow *frame = popover->popoverWindow();
    EXPECT_EQ(frame->parentWidget(), window.get());
    EXPECT_FALSE(frame->isWindow());
    // Above the button: the window's bottom touches the button's top, centred on it.
    EXPECT_EQ(frame->geometry(), QRect(340 - 101, 300 - 119, 202, 119));
    EXPECT_EQ(content->parentWidget(), popover->backgroundView());
    EXPECT_EQ(content->geometry(), QRect(1, 1, 200, 100));
    EXPECT_EQ(popover->backgroundView()->popoverEdge(), unsigned(TopEdge));
    EXPECT_EQ(willShow, 1);
    EXPECT_EQ(didShow, 1);
}

TEST_F(PopoverFixture, ZeroRectangleAnchorsToTheWholeView)
{
    // A null rectangle stands for the view's whole rectangle. Both showings must land at the same
    // place, directly below the button at 300 + 24 = 324.
    popover->showRelativeToRect(QRect(), button, BottomEdge);
    const QRect withZero = popover->popoverWindow()->geometry();
    popover->close();
    popover->showRelativeToRect(button->rect(), button, BottomEdge);
    EXPECT_EQ(withZero, popover->popoverWindow()->geometry());
    EXPECT_EQ(withZero.top(), 324);
}

TEST_F(PopoverFixture, PicksAnotherEdgeWhenThePreferredOneDoesNotFitTheWindow)
{
    // At y 10 the frame would need to start at 10 - 119 = -109, so the opposite edge is taken and
    // the frame starts at the button's bottom, 10 + 24 = 34.
    button->move(300, 10);
    show(TopEdge);
    EXPECT_EQ(popover->backgroundView()->popoverEdge(), unsigned(BottomEdge));
    EXPECT_EQ(popover->popoverWindow()->y(), 34);
    // The content lies under the arrow strip.
    EXPECT_EQ(content->geometry(), QRect(1, 18, 200, 100));
}

TEST_F(PopoverFixture, ContentSizeZeroUsesTheContentsOwnSizeAndOneZeroDimensionIsKept)
{
    // The form's layout asks for its size; a content without a layout keeps its own.
    show(BottomEdge);
    EXPECT_EQ(content->size(), QSize(200, 100));
    popover->close();

    auto *plain = new QWidget;
    plain->resize(230, 90);
    // Local popovers like this one are destroyed when the test body ends, which is before TearDown
    // deletes the window they are shown in.
    Popover bare(plain);
    bare.setAnimates(false);
    bare.showRelativeToRect(QRect(), button, BottomEdge);
    EXPECT_EQ(plain->geometry(), QRect(1, 18, 230, 90));
    bare.close();

    // Only a size that is zero in both dimensions means "use the content's own". Here the height
    // of 0 is taken literally, so the frame is 260 + 2 wide and 0 + 2 + 17 = 19 high.
    bare.setContentSize(QSize(260, 0));
    bare.showRelativeToRect(QRect(), button, BottomEdge);
    EXPECT_EQ(plain->size(), QSize(260, 0));
    EXPECT_EQ(bare.popoverWindow()->size(), QSize(262, 19));
    bare.close();
    // The size imposed for the showing does not outlast it: the content is back at the size it had
    // before.
    EXPECT_EQ(plain->size(), QSize(230, 90));
}

TEST_F(PopoverFixture, AShownPopoverGrowsWithTextItsContentReceivesLater)
{
    // A note that arrives after the showing (an answer from another process) takes its own
    // lines; the fields keep theirs rather than being squeezed.
    auto *form = new QWidget;
    auto *note = new QLabel(form);
    note->setWordWrap(true);
    // A hidden widget takes no room in its layout, so the height measured at the first showing
    // covers the entry alone.
    note->hide();
    auto *entry = new QLineEdit(form);
    auto *layout = new QVBoxLayout(form);
    layout->addWidget(note);
    layout->addWidget(entry);
    form->setMinimumWidth(220);
    Popover growing(form);
    growing.setAnimates(false);
    growing.showRelativeToRect(QRect(), button, BottomEdge);
    const int heightBefore = form->height();

    note->setText(QStringLiteral("Nothing answers on this system; start it and open this form "
                                 "again, then try once more."));
    note->show();
    // Layouts react to a shown child through posted events, so the growth arrives only once the
    // event loop has run.
    QTRY_VERIFY(form->height() > heightBefore);
    EXPECT_GE(entry->height(), entry->minimumSizeHint().height());
    // A wrapped label needs more height the narrower it is, so its height is compared with what it
    // needs at the width it was actually given.
    EXPECT_GE(note->height(), note->heightForWidth(note->width()));
    EXPECT_EQ(growing.backgroundView()->popoverEdge(), BottomEdge);
    growing.close();
}

TEST_F(PopoverFixture, ContentSizeIsRestoredOnClose)
{
    // SetUp pinned both the minimum and the maximum to 200 x 100. Widening them leaves the content
    // free to take 300 x 150 and then to return.
    content->setMinimumSize(150, 80);
    content->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    content->resize(200, 100);
    popover->setContentSize(QSize(300, 150));
    show();
    EXPECT_EQ(content->size(), QSize(300, 150));
    popover->close();
    EXPECT_EQ(content->size(), QSize(200, 100));
}

TEST_F(PopoverFixture, BehaviourZeroIgnoresOutsideClicksAndEscape)
{
    popover->setBehavior(ClosesWhenTold);
    show();
    // With this behaviour no event monitor is installed, which is why the clicks and keys below go
    // unnoticed.
    EXPECT_FALSE(popover->hasEventMonitor());
    // The frame covers x 239 to 440 and y 181 to 299, so both click points lie outside it.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(600, 500));
    QTest::mouseClick(window.get(), Qt::RightButton, {}, QPoint(100, 400));
    QTest::keyClick(field, Qt::Key_Escape);
    QTest::keyClick(other, Qt::Key_Escape);
    EXPECT_TRUE(popover->isShown());
    EXPECT_EQ(willClose, 0);
}

TEST_F(PopoverFixture, BehaviourOneClosesOnAnOutsideClickOrEscapeButNotOnAClickInside)
{
    const struct
    {
        const char *name;
        std::function<void()> act;
    } closers[] = {
        {"left click outside",
         [this] { QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(600, 500)); }},
        {"right click outside",
         [this] { QTest::mouseClick(window.get(), Qt::RightButton, {}, QPoint(100, 400)); }},
        {"escape in the content", [this] { QTest::keyClick(field, Qt::Key_Escape); }},
        {"escape elsewhere", [this] { QTest::keyClick(other, Qt::Key_Escape); }},
    };
    // The popover is reused and its counters are never reset, so after the n-th closer both close
    // counts must be exactly n. A block run twice, or skipped, fails in the round where it
    // happened.
    int round = 0;
    for (const auto &closer : closers) {
        ++round;
        popover->setBehavior(ClosesOnOutsideClick);
        show();
        ASSERT_TRUE(popover->hasEventMonitor());
        // Clicks on the content and on the frame, and an ordinary key, must leave it open. The
        // typed letter does not hold the popover open later, since this content is a plain widget
        // and no OpenEditor.
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::mouseClick(popover->popoverWindow(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(field, Qt::Key_A);
        EXPECT_TRUE(popover->isShown()) << closer.name;
        closer.act();
        EXPECT_FALSE(popover->isShown()) << closer.name;
        EXPECT_FALSE(popover->hasEventMonitor()) << closer.name;
        EXPECT_EQ(willClose, round) << closer.name;
        EXPECT_EQ(didClose, round) << closer.name;
    }
}

TEST_F(PopoverFixture, EscapeDoesNothingWhenCloseOnEscapeIsOff)
{
    popover->setBehavior(ClosesOnOutsideClick);
    // The outside-click behaviour stays on, so this switch takes away Escape alone.
    popover->setCloseOnESCKey(false);
    show();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(popover->isShown());
}

TEST_F(PopoverFixture, CloseRunsItsBlocksOnceAndNotAtAllWhenNotShown)
{
    // Nothing has been shown yet, so neither close block may run.
    popover->close();
    EXPECT_EQ(willClose + didClose, 0);

    popover->setAnimates(true);
    popover->setFadeDuration(0.05);
    popover->setBehavior(ClosesOnOutsideClick);
    show();
    // Waits for the fade-in to end, so that the close below starts from a fully shown popover.
    ASSERT_TRUE(QTest::qWaitFor([this] { return didShow == 1; }, 2000));
    popover->close();
    // Still fading out: further requests to close change nothing.
    EXPECT_TRUE(popover->isShown());
    popover->close();
    popover->performClose();
    QTest::keyClick(field, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !popover->isShown(); }, 2000));
    // Twice the fade of 0.05 s, which gives a second close block time to turn up before the counts
    // are compared.
    QTest::qWait(100);
    EXPECT_EQ(willClose, 1);
    EXPECT_EQ(didClose, 1);
}

TEST_F(PopoverFixture, FadesInAndOutOverTheFadeDuration)
{
    popover->setAnimates(true);
    EXPECT_DOUBLE_EQ(popover->fadeDuration(), 0.3);
    show();
    ASSERT_TRUE(popover->isShown());
    // The animation is looked up as a child of the popover's window. The duration is set in
    // seconds and arrives there in milliseconds: 0.3 becomes 300.
    const auto *fade = popover->popoverWindow()->findChild<QVariantAnimation *>();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->duration(), 300);
    EXPECT_LT(popover->windowAlpha(), 1.0);
    EXPECT_EQ(didShow, 0); // runs when the fade-in ends
    ASSERT_TRUE(QTest::qWaitFor([this] { return didShow == 1; }, 3000));
    EXPECT_DOUBLE_EQ(popover->windowAlpha(), 1.0);

    popover->close();
    // The first close block runs within the call, the second only after the fade-out; until then
    // the popover still counts as shown.
    EXPECT_EQ(willClose, 1);
    EXPECT_EQ(didClose, 0);
    EXPECT_TRUE(popover->isShown());
    ASSERT_TRUE(QTest::qWaitFor([this] { return didClose == 1; }, 3000));
    EXPECT_FALSE(popover->isShown());
}

TEST_F(PopoverFixture, ClosingDuringTheFadeInStillPairsTheShowAndCloseBlocks)
{
    popover->setAnimates(true);
    show();
    popover->close();
    // No event loop has run since show(), so the fade-in cannot have ended by itself: close() has
    // to run the pending block. Code that sets something up in the did-show block can rely on it
    // having run before did-close.
    EXPECT_EQ(didShow, 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return didClose == 1; }, 3000));
    EXPECT_EQ(willClose, 1);
}

TEST_F(PopoverFixture, ShowingAgainOnTheSameEdgeOnlyMovesTheWindow)
{
    show(TopEdge);
    PopoverWindow *first = popover->popoverWindow();
    button->move(320, 310);
    show(TopEdge);
    EXPECT_EQ(popover->popoverWindow(), first);
    // QRect::bottom() is top + height - 1, hence the + 1 to compare with the button's top at 310.
    EXPECT_EQ(first->geometry().bottom() + 1, 310);
    EXPECT_EQ(willShow, 1);
    EXPECT_EQ(didShow, 1);

    // A different edge builds a new window and runs the show blocks again.
    button->move(320, 20);
    show(TopEdge);
    EXPECT_NE(popover->popoverWindow(), first);
    EXPECT_EQ(popover->backgroundView()->popoverEdge(), unsigned(BottomEdge));
    EXPECT_EQ(willShow, 2);
    // Replacing the window is not a close, so the close blocks stay silent while the content moves
    // into the new background view.
    EXPECT_EQ(willClose, 0);
    EXPECT_EQ(content->parentWidget(), popover->backgroundView());
}

TEST_F(PopoverFixture, AWindowClosedDirectlyLeavesNoMonitorForABehaviourZeroShow)
{
    popover->setBehavior(ClosesOnOutsideClick);
    show();
    popover->popoverWindow()->hide(); // as a content's Cancel button does
    EXPECT_FALSE(popover->isShown());
    // The window is already hidden, so this call finds nothing to close and runs no blocks.
    popover->close();
    EXPECT_EQ(willClose, 0);

    popover->setBehavior(ClosesWhenTold);
    show();
    // A monitor left over from the first showing would react to this key and close a popover that
    // is meant to stay.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(popover->isShown());
}

TEST_F(PopoverFixture, APopoverThatMayBecomeKeyTakesTheFocusAndGivesItBack)
{
    // A widget has the keyboard focus only in an active window; without this step the focus checks
    // would fail whatever the popover does.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    other->setFocus();
    popover->setCanBecomeKey(true);
    show();
    EXPECT_TRUE(popover->popoverWindow()->canBecomeKeyWindow());
    EXPECT_TRUE(field->hasFocus());
    popover->close();
    EXPECT_TRUE(other->hasFocus());
}

// With nothing to give the focus back to (nothing had it when the popover showed), closing
// must not leave it in the hidden popover, where Tab would go round controls no one sees.
TEST_F(PopoverFixture, ClosedWithNothingToGiveTheFocusBackToTabStillMovesIt)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    popover->setCanBecomeKey(true);
    show();
    ASSERT_TRUE(field->hasFocus());
    popover->close();
    // With no widget named, QTest delivers the key where the application's focus is, so a focus
    // stuck in the hidden popover would show up here.
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Tab);
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->isVisible());
    EXPECT_FALSE(popover->popoverWindow()->isAncestorOf(focus));
}

TEST_F(PopoverFixture, OwnsItsContent)
{
    // QPointer turns null when its object is destroyed, which makes the deletion visible without
    // touching freed memory.
    const QPointer<QWidget> watched = content;
    show();
    popover->close();
    popover.reset();
    EXPECT_TRUE(watched.isNull());

    // Also when it was never shown.
    auto *lone = new QWidget;
    const QPointer<QWidget> loneWatched = lone;
    {
        Popover unshown(lone);
    }
    EXPECT_TRUE(loneWatched.isNull());
}

TEST_F(PopoverFixture, CloseAndDeleteLaterLetsTheFadeAndTheCloseBlocksFinishFirst)
{
    const struct
    {
        const char *name;
        bool shown;
        bool animates;
    } cases[] = {
        {"fading out", true, true},
        {"closing at once", true, false},
        {"never shown", false, true},
    };
    for (const auto &c : cases) {
        int didCloseBlocks = 0;
        // Allocated on the heap because the popover deletes itself; the pointer tells when that
        // has happened.
        QPointer<Popover> retired = new Popover(new QLabel(QStringLiteral("Gone")));
        retired->setAnimates(c.animates);
        retired->setFadeDuration(0.05);
        retired->setDidCloseBlock([&didCloseBlocks](Popover *) { ++didCloseBlocks; });
        if (c.shown) {
            retired->showRelativeToRect(button->rect(), button, TopEdge);
            // Lets a fade-in finish, so that the first case covers a fade-out from full opacity.
            QTRY_VERIFY(retired->windowAlpha() == 1.0);
        }
        retired->closeAndDeleteLater();
        if (c.animates && c.shown) {
            EXPECT_TRUE(retired) << c.name; // still fading
        }
        // Waiting for the deletion also keeps the counter alive for as long as the block that
        // refers to it.
        QTRY_VERIFY2(retired.isNull(), c.name);
        EXPECT_EQ(didCloseBlocks, c.shown ? 1 : 0) << c.name;
    }
}

TEST_F(PopoverFixture, CloseWindowContainingHidesThePopoverWindowWithoutTheCloseBlocks)
{
    // This route hides the window directly, as a button inside the content would, and so bypasses
    // close() and its blocks.
    show();
    Popover::closeWindowContaining(field);
    EXPECT_FALSE(popover->isShown());
    EXPECT_EQ(willClose, 0);
    EXPECT_EQ(didClose, 0);

    // Content shown as a window of its own closes that window.
    QWidget standalone;
    standalone.show();
    Popover::closeWindowContaining(&standalone);
    EXPECT_FALSE(standalone.isVisible());
    Popover::closeWindowContaining(nullptr);
}

namespace {

// An editor whose one field holds a change while anything is typed into it.
class TypedEditor : public QWidget, public OpenEditor
{
public:
    TypedEditor() : field(new QLineEdit(this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(field);
        setFixedSize(200, 100);
    }
    // The state is derived from the text, so clearing the field makes the editor unchanged again.
    bool hasUnsavedChanges() const override { return !field->text().isEmpty(); }
    void discardChanges() override
    {
        // Cleared before the window is closed, so the editor no longer reports unsaved changes by
        // the time it is hidden.
        field->clear();
        Popover::closeWindowContaining(this);
    }

    QLineEdit *field;

protected:
    void pressSave() override {}
    bool isSaveRunning() const override { return false; }
};

// An editor opened from a button on one screen of a window that shows one screen at a time.
class ScreenPopoverFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        screen = new QWidget(window.get());
        screen->setGeometry(0, 0, 800, 600);
        // The button sits on the screen, so hiding the screen takes the anchor out of view while
        // the window itself stays visible.
        button = new QPushButton(QStringLiteral("Edit"), screen);
        button->setGeometry(300, 300, 80, 24);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        editor = new TypedEditor;
        popover = std::make_unique<Popover>(editor);
        popover->setAnimates(false);
        popover->setCanBecomeKey(true);
        popover->showRelativeToRect(button->rect(), button, TopEdge);
        ASSERT_TRUE(popover->isShown());
    }
    void TearDown() override
    {
        popover.reset();
        window.reset();
    }

    std::unique_ptr<QWidget> window;
    QWidget *screen = nullptr;
    QPushButton *button = nullptr;
    TypedEditor *editor = nullptr;
    std::unique_ptr<Popover> popover;
};

} // namespace

TEST_F(ScreenPopoverFixture, AnOutsideClickClosesAnEditorOnlyWhileNothingIsTyped)
{
    // SetUp has already shown the popover, so it is closed, given its behaviour and shown again to
    // get its event monitor.
    popover->close();
    popover->setBehavior(ClosesOnOutsideClick);
    popover->showRelativeToRect(button->rect(), button, TopEdge);
    ASSERT_TRUE(popover->hasEventMonitor());
    QTest::keyClicks(editor->field, QStringLiteral("Lamp"));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(600, 500));
    EXPECT_TRUE(popover->isShown());
    EXPECT_EQ(editor->field->text(), QStringLiteral("Lamp"));

    // With the field empty the editor has nothing to lose, and the same click that was ignored
    // above now closes it.
    editor->field->clear();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(600, 500));
    EXPECT_FALSE(popover->isShown());
}

TEST_F(ScreenPopoverFixture, AnEditorGoesAndComesBackWithItsScreenAndStaysFoundMeanwhile)
{
    QTest::keyClicks(editor->field, QStringLiteral("Lamp"));
    screen->hide();
    EXPECT_FALSE(popover->popoverWindow()->isVisible());
    // Out of view the popover does not count as shown, yet its editor must still be listed while
    // it holds text; otherwise typed changes would be lost without a question.
    EXPECT_FALSE(popover->isShown());
    // Quitting meanwhile still finds it and asks about it.
    EXPECT_EQ(OpenEditor::changedEditors(), QList<OpenEditor *>{editor});

    screen->show();
    EXPECT_TRUE(popover->isShown());
    EXPECT_EQ(editor->field->text(), QStringLiteral("Lamp"));
    // The window was not explicitly activated, so having no focus widget at all is accepted too.
    EXPECT_TRUE(editor->field->hasFocus() || !QApplication::focusWidget());

    // Closed while its screen is away, it stays closed.
    screen->hide();
    // Discarding clears the text and closes the editor's window, which must cancel the return that
    // hiding the screen had prepared.
    editor->discardChanges();
    screen->show();
    EXPECT_FALSE(popover->isShown());
    EXPECT_TRUE(OpenEditor::changedEditors().isEmpty());
}

TEST_F(ScreenPopoverFixture, APopoverThatHoldsNoEditorClosesWithItsScreen)
{
    auto *label = new QLabel(QStringLiteral("Saved"));
    // A second popover on the same button, below it while the editor's is above, so both live
    // through the same hiding and showing of the screen.
    Popover plain(label);
    plain.setAnimates(false);
    plain.showRelativeToRect(button->rect(), button, BottomEdge);
    ASSERT_TRUE(plain.isShown());
    screen->hide();
    screen->show();
    EXPECT_FALSE(plain.isShown());
    EXPECT_TRUE(popover->isShown());
    // Its button turned off by itself leaves the editor where it is.
    button->hide();
    EXPECT_TRUE(popover->isShown());
}

// A popover built for one opening goes once it has closed, whatever closed it; one held out of
// view (as the lock holds it) stays, and so does a popover kept for its next opening.
TEST_F(ScreenPopoverFixture, APopoverForgottenWhenClosedGoesWhateverClosesIt)
{
    const std::pair<const char *, std::function<void(Popover *)>> routes[] = {
        {"Escape", [](Popover *p) { QTest::keyClick(p->popoverWindow(), Qt::Key_Escape); }},
        {"outside click",
         [this](Popover *) { QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(700, 50)); }},
        {"its screen switched away", [this](Popover *) { screen->hide(); }},
        {"its own Cancel", [](Popover *p) { Popover::closeWindowContaining(p->contentWidget()); }},
    };
    for (const auto &[name, close] : routes) {
        SCOPED_TRACE(name);
        // The route that switches the screen away leaves it hidden, and the next round needs its
        // button visible.
        screen->show();
        QPointer<Popover> once = new Popover(new QLabel(QStringLiteral("Lakeside cottage")));
        once->setForgottenWhenClosed(true);
        auto kept = std::make_unique<Popover>(new QLabel(QStringLiteral("Boathouse loft")));
        for (Popover *p : {once.data(), kept.get()}) {
            p->setAnimates(false);
            p->setBehavior(ClosesOnOutsideClick);
            p->showRelativeToRect(button->rect(), button, TopEdge);
            ASSERT_TRUE(p->isShown());
        }
        for (Popover *p : {once.data(), kept.get()}) {
            // One route can close both popovers at once, as hiding the screen does, so the second
            // may already be gone from view when its turn comes.
            if (p->isShown())
                close(p);
            // Reading the popover right after it closed relies on its deletion being deferred to
            // the event loop and not done inside the close.
            EXPECT_FALSE(p->isShown());
        }
        // Both were hidden at once: the kept one would have gone by now too.
        EXPECT_TRUE(QTest::qWaitFor([&once] { return once.isNull(); }, 2000));
        EXPECT_NE(kept->contentWidget(), nullptr);
    }

    screen->show();
    QPointer<Popover> held = new Popover(new QLabel(QStringLiteral("Lakeside cottage")));
    held->setForgottenWhenClosed(true);
    held->setAnimates(false);
    held->showRelativeToRect(button->rect(), button, TopEdge);
    // Set before hiding, because the mark has to be there when the hide is noticed; otherwise it
    // would count as a close and the popover would be deleted.
    held->popoverWindow()->setProperty(OpenEditor::heldOutOfViewProperty, true);
    held->popoverWindow()->hide();
    QTest::qWait(400);
    ASSERT_FALSE(held.isNull());
    // Nothing else owns this popover once it is held, so the test deletes it while the window
    // still exists.
    delete held.data();
}

// The shadow lies beneath the window, follows it and goes with it; a control repainting inside
// the popover repaints alone, not the whole popover as a graphics effect on the window would.
TEST_F(PopoverFixture, TheShadowFollowsTheWindowAndARepaintInsideStaysInside)
{
    auto *counter = new PaintCounter(content);
    show(TopEdge);
    PopoverWindow *frame = popover->popoverWindow();
    PopoverShadow *shadow = popover->shadow();
    ASSERT_NE(shadow, nullptr);
    // Used after the first showing and again after a move, since both must leave the shadow in
    // step with the window.
    const auto expectFollows = [&] {
        EXPECT_TRUE(shadow->isVisible());
        EXPECT_TRUE(shadow->geometry().contains(frame->geometry()));
        EXPECT_EQ(shadow->geometry().center().x(), frame->geometry().center().x());
        const QObjectList siblings = window->children();
        // Among siblings the child order is the stacking order, so being listed directly before
        // the frame means lying directly beneath it.
        EXPECT_EQ(siblings.indexOf(shadow) + 1, siblings.indexOf(frame));
    };
    expectFollows();
    EXPECT_EQ(frame->graphicsEffect(), nullptr);

    button->move(320, 310);
    show(TopEdge);
    ASSERT_EQ(popover->popoverWindow(), frame);
    expectFollows();

    // Beside the field, not beneath it.
    counter->setGeometry(0, field->geometry().bottom() + 4, 200, 4);
    ASSERT_FALSE(counter->geometry().intersects(field->geometry()));
    // Lets the paints caused by showing and moving run out, so that the count reset below covers
    // the field's repaint alone.
    QTest::qWait(50);
    counter->paints = 0;
    field->update();
    QTest::qWait(50);
    EXPECT_EQ(counter->paints, 0);

    popover->close();
    EXPECT_FALSE(shadow->isVisible());
    // Fading in, the window carries the fade alone; the shadow comes once it has ended.
    popover->setAnimates(true);
    show(TopEdge);
    // Fetched again, because the pointer taken from the earlier showing need not be the shadow of
    // this one.
    shadow = popover->shadow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_FALSE(shadow->isVisible());
    // The first showing counted once and the move on the same edge not at all, so the end of this
    // fade-in brings the count to 2.
    ASSERT_TRUE(QTest::qWaitFor([this] { return didShow == 2; }, 3000));
    EXPECT_TRUE(shadow->isVisible());
    // Hiding the window directly, without close(), has to take the shadow along as well; it is a
    // separate sibling widget and would otherwise stay behind.
    Popover::closeWindowContaining(content);
    EXPECT_FALSE(shadow->isVisible());
}
