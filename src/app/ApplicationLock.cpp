// The password lock: the keyring entries, the lock overlay and unlocking.
#include "app/Application.h"

#include "app/KeyringLockView.h"
#include "app/MainWindow.h"
#include "app/ModalOverlay.h"
#include "app/PasswordKeychain.h"
#include "app/PasswordPanel.h"
#include "widgets/AlertPopover.h"
#include "widgets/ImageCatalog.h"
#include "widgets/Popover.h"
#include "widgets/TitleBarButton.h"

#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QSvgRenderer>
#include <QWindow>

namespace {

// The lock's background: the pattern tile repeated, or a plain grey without it.
QBrush patternBrush(const QString &name, qreal pixelRatio)
{
    QSvgRenderer renderer(ImageCatalog::path(name));
    if (!renderer.isValid())
        return QBrush(QColor(0x8a, 0x8d, 0x93));
    const QSize size = renderer.defaultSize();
    // The tile holds device pixels while the painting below counts in logical ones: a 40 by 40
    // image at a ratio of 2 gets an 80 by 80 pixmap, still painted as 40 by 40.
    QPixmap tile(size * pixelRatio);
    tile.setDevicePixelRatio(pixelRatio);
    // A new pixmap's content is undefined, and the image need not cover all of it.
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    renderer.render(&painter, QRectF(QPointF(), size));
    painter.end();
    return QBrush(tile);
}

} // namespace

QString Application::userAccountKey()
{
    return PasswordKeychain::userAccountKey();
}

QString Application::passwordHintKey()
{
    return PasswordKeychain::passwordHintKey();
}

SecretStore &Application::secretStore()
{
    return PasswordKeychain::secretStore();
}

// The answer comes through the completion, so what a caller does next belongs in there and not
// after the call.
void Application::getThePassword(std::function<void(const LockEntries &)> completion)
{
    PasswordKeychain::readLock(this, std::move(completion));
}

Popover *Application::simpleAlert()
{
    if (!m_simpleAlert) {
        m_simpleAlert = new Popover(new AlertPopover, this);
        m_simpleAlert->setCanBecomeKey(true);
        m_simpleAlert->setFillColor(QColor());
    }
    return m_simpleAlert;
}

void Application::lockButtonHandler(QObject *)
{
    // A second click while the keyring is still asked would answer twice.
    if (m_askingKeyring)
        return;
    // Set before the request, so that it ends up cleared even if the completion runs before
    // getThePassword() returns.
    m_askingKeyring = true;
    getThePassword([this](const LockEntries &entries) {
        m_askingKeyring = false;
        if (entries.password) {
            showLock(entries);
            return;
        }
        // The button may be gone by the time the answer comes, and the alert needs it as its
        // anchor.
        if (!m_lockButton)
            return;
        Popover *alert = simpleAlert();
        // The alert toggles: a click while it is still open closes it instead of showing it again.
        if (alert->isShown()) {
            alert->close();
            return;
        }
        alert->setBehavior(ClosesOnOutsideClick);
        alert->showRelativeToRect(m_lockButton->rect(), m_lockButton, BottomEdge);
        // A keyring that failed says so: a password may well be stored in it.
        const QString text = entries.errorText.isNull()
                                 ? tr("You haven't set your password yet ('Settings' form)! ")
                                 : tr("The keyring did not answer: %1").arg(entries.errorText);
        if (auto *content = qobject_cast<AlertPopover *>(alert->contentWidget()))
            content->alertCtl()->setText(text);
    });
}

void Application::showPwdWindow(QObject *)
{
    getThePassword([this](const LockEntries &entries) { showLock(entries); });
}

void Application::showLock(const LockEntries &entries)
{
    // Without a stored password there is nothing to check a typed one against, so no lock goes up.
    if (!entries.password)
        return;
    const QString &password = *entries.password;
    const QString hint = entries.hint.value_or(QString());
    setToolbarButtonsVisible(false);
    if (!m_pwdWinDisplayed)
        setWindowButtonsEnabled(false);
    // Until finishUnlock() clears this, bringEditorIntoView() refuses to switch screens.
    m_pwdWinDisplayed = true;
    // Closing the window while locked quits, as it always does: nothing is left unsaved.
    coverWithLock();
    // This makes the panel at the first lock, so it has to run before the completion is set on
    // that panel.
    showPasswordViewWithPassword(password, hint);

    // The panel holds the completion, and the guarded pointer makes it do nothing once the
    // application object is gone.
    const QPointer<Application> self(this);
    m_passwordPanel->setCompletion([self](bool unlocked) {
        if (!self)
            return;
        // A failed try only shakes the overlay; nothing of the lock is undone.
        if (!unlocked) {
            if (self->m_modalOverlay)
                self->m_modalOverlay->shake();
            return;
        }
        self->finishUnlock();
    });
}

void Application::showKeyringLock(const QString &reason)
{
    setToolbarButtonsVisible(false);
    setWindowButtonsEnabled(false);
    coverWithLock();
    // View and overlay are made once and kept. A later call only renews the reason, ends the
    // asking state and shows the overlay if it is closed.
    if (!m_keyringOverlay) {
        auto *view = new KeyringLockView;
        m_keyringLockView = view;
        m_keyringOverlay = new ModalOverlay(m_window.get());
        m_keyringOverlay->setContentWidget(view, view);
        m_keyringOverlay->setBackgroundBrush(
            patternBrush(QStringLiteral("PasscodeBgImage3"), m_window->devicePixelRatioF()));
        connect(view, &KeyringLockView::tryAgainClicked, this, &Application::askKeyringAgain);
        // Closing the window quits, as it does under the password lock.
        connect(view, &KeyringLockView::quitClicked, m_window.get(), &QWidget::close);
        placeTitleImage();
    }
    m_keyringLockView->setReason(reason);
    m_keyringLockView->setAsking(false);
    if (!m_keyringOverlay->isShown())
        m_keyringOverlay->showInWindow(m_window.get());
}

void Application::askKeyringAgain()
{
    if (m_keyringLockView)
        m_keyringLockView->setAsking(true);
    getThePassword([this](const LockEntries &entries) { keyringAnswered(entries); });
}

void Application::keyringAnswered(const LockEntries &entries)
{
    // An answer that comes after the overlay closed is dropped: of two requests under way, the
    // first may have unlocked already, and the second must not lock again.
    if (!m_keyringOverlay || !m_keyringOverlay->isShown())
        return;
    // A null error text means that the keyring answered; a text that is empty but not null still
    // counts as a failure.
    if (!entries.errorText.isNull()) {
        m_keyringLockView->setReason(entries.errorText);
        m_keyringLockView->setAsking(false);
        return;
    }
    // Only the overlay goes here. The curtain stays down until finishUnlock(), so the window's
    // content stays hidden while the password lock takes over.
    m_keyringOverlay->closeOverlay();
    if (entries.password) {
        showLock(entries);
        return;
    }
    // The keyring answers and holds no password: the household has none now.
    m_usePasswords = false;
    finishUnlock();
}

void Application::finishUnlock()
{
    m_pwdWinDisplayed = false;
    setWindowButtonsEnabled(true);
    // After a keyring lock alone, the password overlay may never have been made.
    if (m_modalOverlay)
        m_modalOverlay->closeOverlay();
    m_window->menuBar()->setEnabled(true);
    setToolbarButtonsVisible(true);
    m_lockCurtain.lift();
    // The unlock of a locked launch still has the first set-up to do; a lock put up after that
    // finds it done and only uncovers the window.
    if (!m_initializedAfterPwd)
        initAfterPwdCompleted();
}

void Application::coverWithLock()
{
    // Nothing behind the lock may take keys, shortcuts included, nor be read out: it is
    // hidden, not only covered.
    m_window->menuBar()->setEnabled(false);
    // Either overlay may still be null here, since each is made after the cover that first needs
    // it.
    m_lockCurtain.lower(m_window.get(), {m_modalOverlay, m_keyringOverlay});
}

void Application::showPasswordViewWithPassword(const QString &password, const QString &passwordHint)
{
    // Panel and overlay are made together, so this one test stands for both.
    if (!m_passwordPanel) {
        auto *controller = new PasswordPanel;
        m_passwordPanel = controller;
        m_modalOverlay = new ModalOverlay(m_window.get());
        m_modalOverlay->setContentWidget(controller, controller->lockView());
        m_modalOverlay->setAnimates(true);
        m_modalOverlay->setAnimationDirection(ModalOverlay::PushFromLeft);
        m_modalOverlay->setBackgroundBrush(
            patternBrush(QStringLiteral("PasscodeBgImage3"), m_window->devicePixelRatioF()));
        // A locked launch shows the title image before the toolbar exists.
        placeTitleImage();
    }
    // Set at each lock, since the panel is kept and the stored password may have changed in
    // between.
    m_passwordPanel->setPassword(password);
    m_passwordPanel->setPasswordHint(passwordHint);
    m_modalOverlay->showInWindow(m_window.get());
    m_passwordPanel->setFocusOnPasswordField();
}

void Application::endLoginSheet(QObject *)
{
    m_window->setVisible(true);
}

void Application::setToolbarButtonsVisible(bool visible)
{
    // At a locked launch the toolbar does not exist yet, so these pointers may be null.
    for (TitleBarButton *button :
         {m_lockButton.data(), m_infoABoutButton.data(), m_settingsButton.data(),
          m_shareButton.data(), m_helpButton.data(), m_exportButton.data()}) {
        if (button)
            button->setVisible(visible);
    }
}

void Application::setWindowButtonsEnabled(bool enabled)
{
    Qt::WindowFlags flags;
    if (enabled) {
        // No remembered flags means that no lock has taken the buttons away, and the window is
        // left as it is.
        if (!m_unlockedWindowFlags)
            return;
        flags = m_unlockedWindowFlags;
    } else {
        m_unlockedWindowFlags = m_window->windowFlags();
        // Only the close button stays.
        flags = (m_unlockedWindowFlags &
                 ~(Qt::WindowMinMaxButtonsHint | Qt::WindowFullscreenButtonHint)) |
                Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                Qt::WindowCloseButtonHint;
    }
    if (m_window->windowFlags() == flags)
        return;
    // Told to the window as it is: setWindowFlags() would re-create and hide it.
    m_window->overrideWindowFlags(flags);
    // The override above changes only the widget's own record, so a native window that exists
    // already has to be told as well.
    if (QWindow *handle = m_window->windowHandle())
        handle->setFlags(flags);
}

ModalOverlay *Application::modalOverlay() const
{
    return m_modalOverlay;
}

PasswordPanel *Application::passwordPanel() const
{
    return m_passwordPanel;
}

KeyringLockView *Application::keyringLockView() const
{
    return m_keyringLockView;
}

QMessageBox *Application::readOnlyMessage() const
{
    return m_readOnlyMessage;
}
