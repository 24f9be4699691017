#include "app/Application.h"

#include "StowbookVersion.h"
#include "app/AppearancePalette.h"
#include "app/ExchangeRateFeed.h"
#include "app/MainWindow.h"
#include "app/PasswordKeychain.h"
#include "app/RectString.h"
#include "dashboard/DashboardScreen.h"
#include "exchange/BulkImportPanel.h"
#include "exchange/CSVImportPanel.h"
#include "model/Store.h"
#include "platform/DataFolder.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/Notifier.h"
#include "platform/UserDefaults.h"
#include "platform/gui/DBusNotifier.h"
#include "platform/gui/ProgressOverlay.h"
#include "widgets/DialogFocusReturn.h"
#include "widgets/KeyboardContextMenu.h"
#include "widgets/Popover.h"
#include "widgets/UnsavedChangesQuestion.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

namespace {

Application *runningDelegate = nullptr;

const QString frameKey = QStringLiteral("mcmain");
const QString appearanceKey = QStringLiteral("SelectedAppearance");

} // namespace

void Application::setApplicationNames()
{
    QApplication::setApplicationName(QStringLiteral("Stowbook"));
    QApplication::setApplicationDisplayName(QStringLiteral("Stowbook"));
    QApplication::setOrganizationName(QStringLiteral("Stowbook"));
    QApplication::setApplicationVersion(QStringLiteral(STOWBOOK_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("stowbook"));
}

Application::Application(QObject *parent)
    : QObject(parent), m_window(std::make_unique<MainWindow>()),
      m_exchangeRateFeed(new ExchangeRateFeed(this))
{
    setApplicationNames();
    m_window->setWindowTitle(QApplication::applicationDisplayName());
    runningDelegate = this;
    setupDataMenu();
    awakeFromNib();
    m_window->setCloseQuestion([this] { return mayEnd(); });
    UnsavedChangesQuestion::setBringIntoView(
        [this](QWidget *editor) { return bringEditorIntoView(editor); });
    new KeyboardContextMenu(this);
    new DialogFocusReturn(this);
    // A settings file that cannot be written is told once a run; the settings hold for it.
    UserDefaults::standard().setFailureListener([this](const QString &error) {
        QMetaObject::invokeMethod(
            this,
            [this, error] {
                auto *box =
                    new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(),
                                    error, QMessageBox::Ok, m_window.get());
                box->setAttribute(Qt::WA_DeleteOnClose);
                box->open();
            },
            Qt::QueuedConnection);
    });
}

Application::~Application()
{
    // The worker reading the data file reports to this object.
    m_reading.waitForFinished();
    UserDefaults::standard().setFailureListener(nullptr);
    if (m_notifier && &Notifier::current() == m_notifier.get())
        Notifier::setCurrent(nullptr);
    if (runningDelegate == this) {
        runningDelegate = nullptr;
        UnsavedChangesQuestion::setBringIntoView({});
    }
}

Application *Application::instance()
{
    return runningDelegate;
}

void Application::awakeFromNib()
{
    if (m_doneHidingTheWindow)
        return;
    // Nothing of the window shows before launching has chosen between lock and window.
    m_window->windowContentView()->hide();
    m_doneHidingTheWindow = true;
}

void Application::applicationWillFinishLaunching()
{
    m_titleImageSet = false;
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(QStringLiteral("NSInitialToolTipDelay"), 700);
    if (const auto frame = RectString::toRect(defaults.stringForKey(frameKey))) {
        // A frame on a screen that is gone keeps only its size.
        if (QGuiApplication::screenAt(frame->center()))
            m_window->setGeometry(*frame);
        else
            m_window->resize(frame->size());
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void Application::applicationDidFinishLaunching()
{
    m_dbInitialized = false;
    m_usePasswords = true;
    m_pwdWinDisplayed = false;
    setupLogging();

    askKeyringAtLaunch();

    // The data is read in both cases, so it is in memory before the password is entered. The
    // window paints first; the screens, the observers and the hourly timer follow once the
    // data is in the store (finishLoading).
    startLoading();
}

void Application::askKeyringAtLaunch()
{
    m_lockDecided = false;
    getThePassword([this](const LockEntries &entries) {
        if (!m_lockDecided)
            decideLock(entries);
        else
            keyringAnswered(entries);
    });
    if (m_lockDecided)
        return;
    // A keyring may wait for its own unlocking, or never answer; the window meanwhile shows
    // that it is loading. A household with a password stays locked when the keyring takes
    // too long; its answer, when it comes, is taken then.
    showLoadingOverlay();
    QTimer::singleShot(m_keyringPatience, this, [this] {
        if (!m_lockDecided)
            decideLock({std::nullopt, std::nullopt, tr("The keyring did not answer in time.")});
    });
}

void Application::decideLock(const LockEntries &entries)
{
    m_lockDecided = true;
    m_initializedAfterPwd = false;
    // A password was set and cannot be checked: the household stays locked until the keyring
    // answers. The lock guards the window, and a keyring that fails is no key to it.
    if (!entries.errorText.isNull() && PasswordKeychain::lockWasSet()) {
        m_usePasswords = true;
        if (m_loadingOverlay)
            m_loadingOverlay->end();
        showKeyringLock(entries.errorText);
        return;
    }
    if (entries.password) {
        m_usePasswords = true;
        // Nothing of the data shows, not even its loading progress.
        if (m_loadingOverlay)
            m_loadingOverlay->end();
        showLock(entries);
        return;
    }
    m_usePasswords = false;
    initAfterPwdCompleted();
}

void Application::buildUnlockedWindow()
{
    m_unlocked = true;
    setupMainWindow();
    buildScreens();
}

void Application::buildScreens()
{
    // Made while the file was read, the first screen is there already.
    if (!m_dashboardScreen) {
        m_mainViews = {m_window->contentView()};
        m_currentView = m_window->contentView();
        showDashboardView();
    }
    m_initializedAfterPwd = true;
}

void Application::initAfterPwdCompleted()
{
    if (m_initializedAfterPwd)
        return;
    if (!m_dataLoaded) {
        // Unlocked while the file is still read: the shell and the first screen show now,
        // under the loading overlay; the screen fills itself once the data is there, and
        // the others are made when first asked for.
        if (!m_unlocked) {
            m_unlocked = true;
            setupMainWindow();
            m_mainViews = {m_window->contentView()};
            m_currentView = m_window->contentView();
            showDashboardView();
            m_window->windowContentView()->show();
            showLoadingOverlay();
            // The first paint shows the shell laid out: the polishing and the layouts that
            // making it left for the event loop are done now, not after a first paint that
            // the window would then paint again while the file is read.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        return;
    }
    buildUnlockedWindow();
    // The screens made now read the data that the launch already loaded.
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    m_window->windowContentView()->show();
    tellAboutUnreadableDataFile();
}

void Application::tellAboutUnreadableDataFile()
{
    tellAboutStartNotices();
    // Told once the data shows, as the unreadable file is.
    if (!m_toldReadOnly && Store::dataFileIsReadOnly()) {
        m_toldReadOnly = true;
        tellAboutReadOnlyDataFile();
    }
    if (!m_launchNotice || m_toldAboutDataFile)
        return;
    m_toldAboutDataFile = true;
    auto *box = new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(),
                                tr("Stowbook could not read all of its data file."),
                                QMessageBox::Ok, m_window.get());
    box->setInformativeText(
        tr("%1\n\nYour records may still be in that file. Keep it, and restore your data from "
           "a backup. This notice stays above the item list until you dismiss it there.")
            .arg(m_launchNotice->message));
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_dataFileMessage = box;
    box->open();
}

void Application::tellAboutStartNotices()
{
    if (m_startNotices.isEmpty())
        return;
    const QString notices = std::exchange(m_startNotices, {}).join(QStringLiteral("\n\n"));
    qInfo().noquote() << "Told the user:" << notices;
    auto *box = new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(),
                                tr("Stowbook found the following in the documents folder as "
                                   "it started."),
                                QMessageBox::Ok, m_window.get());
    // Whole, with the folders named, and selectable so that they can be copied.
    box->setInformativeText(notices);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_startNoticeMessage = box;
    box->open();
}

QMessageBox *Application::startNoticeMessage() const
{
    return m_startNoticeMessage;
}

void Application::tellAboutReadOnlyDataFile()
{
    auto *box = new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(),
                                tr("Changes cannot be saved: the data file is read-only."),
                                QMessageBox::Ok, m_window.get());
    box->setInformativeText(
        tr("%1 is read-only. Stowbook shows your data but does not write over the file; each "
           "save will say so. Make the file writable to save again.")
            .arg(QDir::toNativeSeparators(Store::dataFilePath())));
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_readOnlyMessage = box;
    box->open();
}

void Application::applicationWillBecomeActive()
{
    const UserDefaults &defaults = UserDefaults::standard();
    if (!defaults.hasObjectForKey(appearanceKey))
        return;
    switch (defaults.integerForKey(appearanceKey)) {
    case 1:
        AppearancePalette::apply(AppearancePalette::Look::Light);
        break;
    case 2:
        AppearancePalette::apply(AppearancePalette::Look::Dark);
        break;
    default:
        break;
    }
}

void Application::activateFromAnotherStart(const QStringList &arguments)
{
    qInfo().noquote() << QStringLiteral("Another start of Stowbook brought this window to the "
                                        "front (arguments: %1)")
                             .arg(arguments.join(QLatin1Char(' ')));
    if (!m_window)
        return;
    if (m_window->isMinimized())
        m_window->showNormal();
    else
        m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void Application::applicationWillTerminate()
{
    stopApplicationTimer();
    // Changes whose save still runs or waits are written before the program ends.
    Store::shared().finishSaves();
    QRect frame;
    if (m_window) {
        const bool enlarged = m_window->isMaximized() || m_window->isFullScreen();
        frame = enlarged ? m_window->normalGeometry() : m_window->geometry();
    }
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(frameKey, RectString::fromRect(frame));
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
}

bool Application::mayEnd()
{
    // Behind the lock the editors keep their changes and show them again once unlocked; at
    // Quit the question is the same, and names nothing of the data.
    return m_endingWithoutAsking || UnsavedChangesQuestion::settleBeforeEnd();
}

void Application::closingThisWindow(QObject *)
{
    QCoreApplication::quit();
}

void Application::registerObservers()
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    using Handler = void (Application::*)(const Notification &);
    const std::pair<NotificationName, Handler> observers[] = {
        {Notifications::ksPrintClose, &Application::ksPrintPopupClosed},
        {Notifications::DeleteAllROVEDData, &Application::ksDeleteAllData},
        {Notifications::RestoreAllROVEDData, &Application::ksRestoreAllData},
        {Notifications::ImportNewROVEDData, &Application::ksImportNewData},
        {Notifications::ExchangeRateFetchAgain, &Application::exchangeRateFetchAGainHandler},
        {Notifications::CSVImporterClose, &Application::csvImporterClose},
        {Notifications::CSVImporterImport, &Application::csvImporterImport},
        {Notifications::BULKImporterClose, &Application::bulkImporterClose},
        {Notifications::BULKImporterImport, &Application::bulkImporterImport},
        {Notifications::PrintNotification, &Application::printNotificationHandler},
        {Notifications::JumpToItem, &Application::jumpHandler},
    };
    // A restore or an import may have taken events away.
    center.addObserver(this, Notifications::dataReFetched,
                       [this](const Notification &) { removeOrphanReminders(); });
    for (const auto &[name, handler] : observers) {
        center.addObserver(this, name, [this, handler = handler](const Notification &notification) {
            (this->*handler)(notification);
        });
    }
}

void Application::closeImporterPopover(QPointer<Popover> &popover)
{
    if (!popover || !popover->isShown())
        return;
    popover->closeAndDeleteLater();
    popover = nullptr;
}

void Application::csvImporterClose(const Notification &)
{
    closeImporterPopover(m_importCSVPopover);
}

void Application::csvImporterImport(const Notification &notification)
{
    closeImporterPopover(m_importCSVPopover);
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    keyboardToCurrentScreen();
    const int skipped = notification.userInfo().value(CSVImportPanel::filesSkippedKey).toInt();
    if (skipped > 0)
        exportImportErrorMessage(
            tr("%n photo or receipt file(s) could not be copied and were left out.", nullptr,
               skipped));
}

void Application::bulkImporterClose(const Notification &)
{
    closeImporterPopover(m_bulkImportPopover);
}

void Application::bulkImporterImport(const Notification &notification)
{
    closeImporterPopover(m_bulkImportPopover);
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    keyboardToCurrentScreen();
    const QVariantMap info = notification.userInfo();
    const int skipped = info.value(BulkImportPanel::filesSkippedKey).toInt();
    if (skipped > 0) {
        const QStringList reasons = info.value(BulkImportPanel::skippedReasonsKey).toStringList();
        exportImportErrorMessage(
            tr("%n photo file(s) could not be copied and were left out: %1", nullptr, skipped)
                .arg(reasons.join(QStringLiteral("; "))),
            reasons);
    }
}

void Application::keepPopover(QPointer<Popover> &slot, Popover *popover)
{
    if (slot && slot != popover)
        slot->closeAndDeleteLater();
    slot = popover;
    if (popover)
        popover->setParent(this);
}

void Application::setDeleteAllPopover(Popover *popover)
{
    keepPopover(m_deleteAllPopover, popover);
}

void Application::setImportNewPopover(Popover *popover)
{
    keepPopover(m_importNewPopover, popover);
}

void Application::setImportCSVPopover(Popover *popover)
{
    keepPopover(m_importCSVPopover, popover);
}

void Application::setBulkImportPopover(Popover *popover)
{
    keepPopover(m_bulkImportPopover, popover);
}

Popover *Application::deleteAllPopover() const
{
    return m_deleteAllPopover;
}

Popover *Application::importNewPopover() const
{
    return m_importNewPopover;
}

Popover *Application::importCSVPopover() const
{
    return m_importCSVPopover;
}

Popover *Application::bulkImportPopover() const
{
    return m_bulkImportPopover;
}

void Application::hudWasHidden(ProgressOverlay *overlay)
{
    if (overlay && overlay == m_HUD) {
        m_HUD->deleteLater();
        m_HUD = nullptr;
    }
}

ProgressOverlay *Application::HUD() const
{
    return m_HUD;
}

void Application::setHUD(ProgressOverlay *overlay)
{
    m_HUD = overlay;
}

QWidget *Application::overlayWindow() const
{
    return m_overlayWindow;
}

void Application::setOverlayWindow(QWidget *window)
{
    m_overlayWindow = window;
}

QMessageBox *Application::dataFileMessage() const
{
    return m_dataFileMessage;
}

void Application::retrieveExchangeRates()
{
    m_exchangeRateFeed->retrieveExchangeRates();
}
