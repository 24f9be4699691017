/*
 * Drives the whole application through locking and unlocking, with test stores in place of the
 * keyring. The password is read at launch or when the lock button is pressed; the panel on the
 * modal overlay then covers the window, counts wrong entries, and on the right one spins before
 * the window comes back. When a test stores the password matters: before launch() the application
 * starts locked with its window unbuilt, after it the window is already built and the button locks
 * it. Unlocking takes time, so the tests wait for it before they look at the window.
 */
#include "ShellFixture.h"
#include "support/HeldSecretStore.h"

#include "app/GradientButton.h"
#include "app/ModalOverlay.h"
#include "app/PasswordPanel.h"
#include "app/RotatingImageView.h"
#include "app/SettingsPanel.h"
#include "dashboard/DashboardScreen.h"
#include "widgets/AlertPopover.h"
#include "widgets/PasswordField.h"
#include "widgets/Popover.h"
#include "widgets/PopoverWindow.h"
#include "widgets/TitleBarButton.h"

#include <QLabel>
#include <QSequentialAnimationGroup>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

namespace {

// Except for storePassword(), the helpers reach the application through m_delegate, so the tests
// call launch() before using them.
class PasswordLockTest : public ShellFixture
{
protected:
    // Writes both entries straight into the store, past the checks of the settings form, so a test
    // can also store an empty hint.
    void storePassword(const QString &password, const QString &hint)
    {
        m_secrets.setSecret(Application::userAccountKey(), password);
        m_secrets.setSecret(Application::passwordHintKey(), hint);
    }

    PasswordPanel *lock() const { return m_delegate->passwordPanel(); }

    // Types into the lock's field and presses Return.
    void enter(const QString &password)
    {
        // The field keeps a wrong entry, and typed keys are added to what is there: without
        // clear(), "wrong" after "secret" would be entered as "secretwrong".
        PasswordField *field = lock()->pwdEditCtl();
        field->clear();
        QTest::keyClicks(field, password);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // The lock stays up until the spin has ended, so this keeps events running for up to 3
    // seconds. It returns false if the application is still locked then.
    bool waitUntilUnlocked()
    {
        return QTest::qWaitFor([this] { return !m_delegate->pwdWinDisplayed(); }, 3000);
    }

    // Asks the delegate anew on each call. During a locked launch the buttons do not exist yet, so
    // the list is of use only once the window is built.
    QList<TitleBarButton *> toolbar() const
    {
        return {m_delegate->lockButton(),      m_delegate->settingsButton(),
                m_delegate->infoABoutButton(), m_delegate->shareButton(),
                m_delegate->exportButton(),    m_delegate->helpButton()};
    }
};

} // namespace

TEST_F(PasswordLockTest, LockedLaunchBuildsTheWindowOnlyAfterTheRightPassword)
{
    storePassword(QStringLiteral("Secret"), QStringLiteral("the usual one"));
    Application &delegate = launch();
    MainWindow *window = delegate.window();

    // Locked, with the data already loaded and nothing of the window built.
    EXPECT_TRUE(delegate.pwdWinDisplayed());
    EXPECT_FALSE(delegate.initializedAfterPwd());
    // Posted once while still locked. The first unlock after a locked launch adds a second post;
    // unlocking a window that was already built adds none, as the next test checks.
    EXPECT_EQ(postedCount("dataReFetched"), 1);
    EXPECT_EQ(delegate.lockButton(), nullptr);
    EXPECT_EQ(delegate.dashboardScreen(), nullptr);
    ASSERT_NE(delegate.modalOverlay(), nullptr);
    EXPECT_TRUE(delegate.modalOverlay()->isShown());
    EXPECT_EQ(window->coverView(), delegate.modalOverlay());
    ASSERT_NE(lock(), nullptr);
    EXPECT_EQ(lock()->password(), QStringLiteral("Secret"));
    EXPECT_TRUE(lock()->pwdEditCtl()->text().isEmpty());
    // isVisibleTo() asks whether the label would show if the panel did, so the answer does not
    // depend on the window or the overlay being visible.
    EXPECT_FALSE(lock()->hintLabel()->isVisibleTo(lock()));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);

    // First wrong attempt: the panel shakes, no hint.
    enter(QStringLiteral("secret"));
    EXPECT_EQ(delegate.modalOverlay()->shakeAnimation()->state(), QAbstractAnimation::Running);
    EXPECT_FALSE(lock()->hintLabel()->isVisibleTo(lock()));
    EXPECT_TRUE(delegate.pwdWinDisplayed());
    // The second shows the hint; the field keeps what was typed.
    enter(QStringLiteral("wrong"));
    EXPECT_TRUE(lock()->hintLabel()->isVisibleTo(lock()));
    EXPECT_EQ(lock()->hintLabel()->text(), QStringLiteral("Password hint: the usual one"));
    EXPECT_EQ(lock()->pwdEditCtl()->text(), QStringLiteral("wrong"));
    EXPECT_EQ(lock()->passwordErrorCount(), 2);
    // The shake ends by itself; a loaded machine may take longer than its 300 ms to show it.
    QAbstractAnimation *shake = delegate.modalOverlay()->shakeAnimation();
    // A shake that has already stopped has sent its finished signal, and a spy made now would wait
    // for it in vain.
    if (shake->state() != QAbstractAnimation::Stopped) {
        QSignalSpy ended(shake, &QAbstractAnimation::finished);
        EXPECT_TRUE(ended.wait(10000));
    }
    EXPECT_EQ(shake->state(), QAbstractAnimation::Stopped);

    enter(QStringLiteral("Secret"));
    EXPECT_TRUE(lock()->isSpinning());
    // Nothing is built before the spin has ended.
    EXPECT_EQ(delegate.lockButton(), nullptr);
    ASSERT_TRUE(waitUntilUnlocked());
    EXPECT_TRUE(delegate.initializedAfterPwd());
    EXPECT_EQ(postedCount("dataReFetched"), 2);
    EXPECT_FALSE(delegate.modalOverlay()->isShown());
    EXPECT_TRUE(window->windowContentView()->isVisible());
    EXPECT_TRUE(window->windowContentView()->isEnabled());
    EXPECT_EQ(delegate.currentView(), delegate.dashboardScreen());
    for (TitleBarButton *button : toolbar()) {
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
    }
    // A MainWindow made on the spot supplies the flags of a window that was never locked, which
    // shows that the lock gave back the buttons it took away.
    EXPECT_EQ(window->windowFlags(), MainWindow().windowFlags());
    // The two wrong entries above are forgotten once the right one is accepted.
    EXPECT_EQ(lock()->passwordErrorCount(), 0);
}

TEST_F(PasswordLockTest, LockButtonCoversTheBuiltWindowAndUnlockBuildsNothingNew)
{
    Application &delegate = launch();
    MainWindow *window = delegate.window();
    // Taken before the first lock, since locking changes the flags. The button and dashboard
    // pointers below are kept for the same reason: after the unlock they must still be the
    // delegate's objects.
    const Qt::WindowFlags unlockedFlags = window->windowFlags();
    storePassword(QStringLiteral("pw"), QStringLiteral("hint"));
    TitleBarButton *lockButton = delegate.lockButton();
    QWidget *dashboard = delegate.dashboardScreen();

    QTest::mouseClick(lockButton, Qt::LeftButton);
    ASSERT_TRUE(delegate.pwdWinDisplayed());
    EXPECT_TRUE(delegate.modalOverlay()->isShown());
    for (TitleBarButton *button : toolbar())
        EXPECT_FALSE(button->isVisible()) << button->objectName().toStdString();
    // Nothing behind the lock takes input, keyboard shortcuts included, nor is read out.
    EXPECT_FALSE(window->windowContentView()->isVisible());
    // The mask holds the minimize and maximize bits together, so the check fails if either is
    // left. The close button stays, so a locked window can still be closed.
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);

    // A press on the unlock button counts like Return.
    lock()->pwdEditCtl()->setText(QStringLiteral("nope"));
    QTest::mousePress(lock()->customUnlockButton(), Qt::LeftButton);
    // Read before the button is released, so it is the press itself that made the attempt.
    EXPECT_EQ(lock()->passwordErrorCount(), 1);
    QTest::mouseRelease(lock()->customUnlockButton(), Qt::LeftButton);
    enter(QStringLiteral("pw"));
    ASSERT_TRUE(waitUntilUnlocked());
    EXPECT_EQ(delegate.lockButton(), lockButton);
    EXPECT_EQ(delegate.dashboardScreen(), dashboard);
    EXPECT_EQ(postedCount("dataReFetched"), 1);
    EXPECT_TRUE(window->windowContentView()->isVisible());
    EXPECT_EQ(window->windowFlags(), unlockedFlags);
    for (TitleBarButton *button : toolbar())
        EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();

    // Every lock starts with an empty field, no hint, and counts wrong attempts afresh.
    delegate.lockButtonHandler(lockButton);
    EXPECT_TRUE(lock()->pwdEditCtl()->text().isEmpty());
    // Were "nope" from the lock before still counted, "x" would be the second wrong entry and
    // would bring up the hint. It has to take "y" to do that.
    enter(QStringLiteral("x"));
    EXPECT_FALSE(lock()->hintLabel()->isVisibleTo(lock()));
    enter(QStringLiteral("y"));
    EXPECT_TRUE(lock()->hintLabel()->isVisibleTo(lock()));
    enter(QStringLiteral("pw"));
    ASSERT_TRUE(waitUntilUnlocked());
    // The last lock ended with its hint showing, so this one has to hide it again.
    delegate.lockButtonHandler(lockButton);
    EXPECT_FALSE(lock()->hintLabel()->isVisibleTo(lock()));
    // The image is back at 0, whatever angle the unlock before left it at.
    EXPECT_EQ(lock()->safeLockImage()->rotation(), 0);
}

TEST_F(PasswordLockTest, ANewPasswordReplacesTheOldOneAtTheNextLock)
{
    storePassword(QStringLiteral("old"), QStringLiteral("h"));
    Application &delegate = launch();
    enter(QStringLiteral("old"));
    ASSERT_TRUE(waitUntilUnlocked());
    // Changes the store while the application runs. The password read at launch was "old", so the
    // next lock has to read the store again to accept "new".
    m_secrets.setSecret(Application::userAccountKey(), QStringLiteral("new"));

    delegate.lockButtonHandler(delegate.lockButton());
    enter(QStringLiteral("old"));
    EXPECT_TRUE(delegate.pwdWinDisplayed());
    // The lock stays up during the spin of an accepted password too, so pwdWinDisplayed() alone
    // would not prove that "old" was refused.
    EXPECT_FALSE(lock()->isSpinning());
    enter(QStringLiteral("new"));
    EXPECT_TRUE(waitUntilUnlocked());
}

TEST_F(PasswordLockTest, LockButtonWithoutPasswordTogglesAMessage)
{
    Application &delegate = launch();
    TitleBarButton *lockButton = delegate.lockButton();
    QTest::mouseClick(lockButton, Qt::LeftButton);
    EXPECT_FALSE(delegate.pwdWinDisplayed());
    Popover *alert = delegate.simpleAlert();
    ASSERT_TRUE(alert->isShown());
    auto *content = qobject_cast<AlertPopover *>(alert->contentWidget());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->alertCtl()->text(),
              QStringLiteral("You haven't set your password yet ('Settings' form)! "));
    // The popover may take a moment to close, hence the wait.
    QTest::mouseClick(lockButton, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([alert] { return !alert->isShown(); }, 2000));
    // Still the same popover: the second click closed it and did not put up another.
    EXPECT_EQ(delegate.simpleAlert(), alert);
}

TEST_F(PasswordLockTest, LockButtonWaitsForTheKeyringAndAsksItOnce)
{
    Application &delegate = launch();
    // Put in place after launch(), so that the reads held back are those of the lock button and
    // not those of the launch.
    HeldSecretStore keyring;
    const ScopedSecretStore scoped(keyring);
    keyring.store.setSecret(Application::userAccountKey(), QStringLiteral("pw"));
    keyring.store.setSecret(Application::passwordHintKey(), QStringLiteral("h"));
    QTest::mouseClick(delegate.lockButton(), Qt::LeftButton);
    QTest::mouseClick(delegate.lockButton(), Qt::LeftButton);
    // The second click came while the first read was still open and added no request of its own.
    EXPECT_EQ(keyring.heldCount(), 1);
    EXPECT_FALSE(delegate.pwdWinDisplayed());
    // The password and the hint are read one after the other, so the lock needs two answers before
    // it can show.
    keyring.answer();
    keyring.answer();
    EXPECT_TRUE(delegate.pwdWinDisplayed());
    EXPECT_EQ(lock()->passwordHint(), QStringLiteral("h"));
    enter(QStringLiteral("pw"));
    ASSERT_TRUE(waitUntilUnlocked());

    // A keyring that fails is named, not taken for "no password".
    keyring.store.setFailure(QStringLiteral("The keyring is locked."));
    QTest::mouseClick(delegate.lockButton(), Qt::LeftButton);
    // One answer is enough here: a failure on the first read ends the reading, and the message is
    // up at once.
    keyring.answer();
    EXPECT_FALSE(delegate.pwdWinDisplayed());
    Popover *alert = delegate.simpleAlert();
    ASSERT_TRUE(alert->isShown());
    auto *content = qobject_cast<AlertPopover *>(alert->contentWidget());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->alertCtl()->text(),
              QStringLiteral("The keyring did not answer: The keyring is locked."));
    alert->close();
}

TEST_F(PasswordLockTest, OpenPopoversStayUnderTheLockAndPanelsStayShut)
{
    Application &delegate = launch();
    delegate.window()->resize(1200, 800);
    QTest::mouseClick(delegate.settingsButton(), Qt::LeftButton);
    Popover *settings = delegate.settingsPopover();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->isShown());
    storePassword(QStringLiteral("pw"), QString());
    delegate.lockButtonHandler(delegate.lockButton());

    // Whatever lies where the popover is shown belongs to the lock now.
    QWidget *popoverWindow = settings->popoverWindow();
    // childAt() takes the window's coordinates and geometry() gives the parent's, so the point is
    // right as long as the popover's window is a direct child of the main window.
    const QPoint inside = popoverWindow->geometry().center();
    QWidget *top = delegate.window()->childAt(inside);
    ASSERT_NE(top, nullptr);
    // childAt() finds the innermost widget, which may be part of the panel, so anything inside the
    // overlay counts as the lock.
    EXPECT_TRUE(top == delegate.modalOverlay() || delegate.modalOverlay()->isAncestorOf(top));

    // The settings and the exchange rates do not open while locked.
    settings->close();
    EXPECT_TRUE(QTest::qWaitFor([settings] { return !settings->isShown(); }, 2000));
    delegate.showPreferences(delegate.settingsButton());
    // The popover object may be gone or may be kept hidden after closing; both pass.
    EXPECT_FALSE(delegate.settingsPopover() && delegate.settingsPopover()->isShown());
    delegate.showExchangeRates(delegate.settingsButton());
    // The rates were not opened earlier in this test, so a null pointer shows that the call did
    // not even create the popover.
    EXPECT_EQ(delegate.exchangeRatePopover(), nullptr);
}

TEST_F(PasswordLockTest, AWrongPasswordIsSaidInWords)
{
    storePassword(QStringLiteral("Secret"), QStringLiteral("h"));
    launch();
    enter(QStringLiteral("secret"));
    QLabel *message = lock()->wrongPasswordLabel();
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), QStringLiteral("The password is not correct. Type it again."));
    // What a screen reader reads: the message itself, and with the field.
    EXPECT_EQ(message->accessibleName(), message->text());
    EXPECT_EQ(lock()->pwdEditCtl()->accessibleDescription(), message->text());
    // Typing again takes the message away.
    QTest::keyClick(lock()->pwdEditCtl(), Qt::Key_S);
    // One key is enough; no new attempt has to be made.
    EXPECT_FALSE(message->isVisible());
}
