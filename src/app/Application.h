#pragma once

#include "model/Store.h"
#include "widgets/PopoverGeometry.h"

#include "app/LockCurtain.h"
#include "app/PasswordKeychain.h"
#include "items/ItemTextFolds.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AlbumScreen;
class ArchiveExchange;
class QAction;
class QDate;
class PieChartScreen;
class CollectionsScreen;
class ContactsScreen;
class DashboardScreen;
class DBusNotifier;
class ExchangeRateFeed;
class InventoryScreen;
class KeyringLockView;
class MonthlyValues;
struct LoadedData;
class LineChartScreen;
class LocationsScreen;
class MainWindow;
class ModalOverlay;
class Notification;
class PackingScreen;
class PasswordPanel;
class ProgressOverlay;
class QMessageBox;
class QTimer;
class ReportsScreen;
class RoomsScreen;
class TagsScreen;
class TitleBarButton;
class Popover;
class FileListMessage;

// The spine of the application: starts and stops it, builds the main window and switches its
// screens, locks the window behind a password, runs the toolbar's panels and moves repeating
// events forward every hour.
class Application : public QObject
{
    Q_OBJECT
public:
    using Action = void (Application::*)(QObject *sender);

    // Keyring accounts of the lock.
    static QString userAccountKey();
    static QString passwordHintKey();

    // The application's names, on which the data folder depends: set before the folder is
    // locked.
    static void setApplicationNames();

    // Makes the main window, its content hidden until launching decides between lock and
    // window.
    explicit Application(QObject *parent = nullptr);
    ~Application() override;

    // The delegate of the running application, or null.
    static Application *instance();

    // --- life cycle (Application.cpp) ---
    void awakeFromNib();
    void applicationWillFinishLaunching();
    void applicationDidFinishLaunching();
    void initAfterPwdCompleted();
    void applicationWillBecomeActive();
    void applicationWillTerminate();
    // A second start on the same data folder handed over its arguments: the window comes to
    // the front.
    void activateFromAnotherStart(const QStringList &arguments);
    void closingThisWindow(QObject *sender = nullptr);
    // Before the program ends: an editor holding changes asks whether to save them, discard
    // them or go back, and then, once the saves under way have ended, so do changes no save
    // reached. False keeps the program running.
    bool mayEnd();
    // The system ends the program without waiting for anyone: nothing asks any more.
    void endWithoutAsking() { m_endingWithoutAsking = true; }
    void setupLogging() {}

    // --- password lock (ApplicationLock.cpp) ---
    // The keyring the lock reads: the one a test installed, else the user's.
    static SecretStore &secretStore();
    // Asks the keyring for the password and its hint; the completion runs with the answer
    // while this delegate lives. An empty password or a keyring that failed count as none.
    void getThePassword(std::function<void(const LockEntries &)> completion);
    // How long launching waits for the keyring before a household with a password shows why
    // it stays locked.
    void setKeyringPatience(std::chrono::milliseconds patience) { m_keyringPatience = patience; }
    // Whether launching has heard from the keyring (or stopped waiting for it).
    bool lockDecided() const { return m_lockDecided; }

    // Locks the window when a password is stored; otherwise says that none is set.
    void lockButtonHandler(QObject *sender = nullptr);
    // Covers the window until the password is entered; does nothing without a password.
    void showPwdWindow(QObject *sender = nullptr);
    void showPasswordViewWithPassword(const QString &password, const QString &passwordHint);
    void endLoginSheet(QObject *sender = nullptr);
    ModalOverlay *modalOverlay() const;
    PasswordPanel *passwordPanel() const;
    // The message popover of the lock button, made on first use; the data menu shows its
    // messages in it too.
    Popover *simpleAlert();

    // --- main window and screens (ApplicationMainWindow.cpp) ---
    void setupMainWindow();
    void seToolbarButton(TitleBarButton *button, const QString &active, const QString &rollover,
                         const QString &pressed, const QString &inactive, const QString &hotKey,
                         Action action, const QString &tooltip, Qt::KeyboardModifiers keyMask,
                         int buttonType);
    void setupSidebar();
    void clearAllSidebarButtons();
    void replaceSubview(QWidget *container, QWidget *oldView, QWidget *newView);

    void dashboardBtnHandler(QObject *sender);
    void categoryBtnHandler(QObject *sender);
    void liabilityCategoryBtnHandler(QObject *sender);
    void categoryTagsBtnHandler(QObject *sender);
    void collectionBtnHandler(QObject *sender);
    void locationBtnHandler(QObject *sender);
    void photosBtnHandler(QObject *sender);
    void lieBtnHandler(QObject *sender);
    void pieBtnHandler(QObject *sender);
    void packingListBtnHandler(QObject *sender);
    void contactBtnHandler(QObject *sender);
    void reportBtnHandler(QObject *sender);

    void showDashboardView();
    void showCategoryView();
    void showCategoryViewWithSelection(const QString &itemID);
    void showRoomsView();
    void showTagsView();
    void showCollectionsView();
    void showLocationsView();
    void showDocsView();
    void showChartView();
    void showPieChartView();
    void showPackingListView();
    void showContactsView();
    void showReportView();

    // Asks the item screen for one item; other screens call this rather than post by hand.
    static void postJumpToItem(const QString &itemID);
    void jumpHandler(const Notification &notification);
    void addNewKSRecord(QObject *sender = nullptr);

    void exportButtonHandler(QObject *sender);

    // --- menu bar (ApplicationMenuBar.cpp) ---
    void setupMenuBar();
    // Does what sidebar button `number` does.
    void showScreenByNumber(int number);
    // A new item in the item screen's editor.
    void newItemCommand();
    // Puts the keyboard in the item screen's filter.
    void findCommand();

    // --- data menu (ApplicationDataMenu.cpp) ---
    // The backup's proposed file name for `day`, such as stowBookBackup_9_3_2024.zip.
    static QString backupFileName(const QDate &day);
    void backupClick(QObject *sender = nullptr);
    // Restore, merge and delete all ask first; a second click closes the question. Asked from
    // anywhere but their own menu item, the question opens at the lock button's right edge.
    void restoreClick(QObject *sender = nullptr);
    void importClick(QObject *sender = nullptr);
    void deleteAllDataClick(QObject *sender = nullptr);
    void exportToJSON(QObject *sender = nullptr);
    void exportToCSV(QObject *sender = nullptr);
    // Opens the CSV import panel, or closes it when it is showing.
    void importFromCSV(QObject *sender = nullptr);
    void bulkImageImport(QObject *sender = nullptr);
    // Shows the result of a data command at the data button, cut to one line; a message that
    // arrives while one is shown closes it instead. A message naming `files` is shown whole
    // in a box of its own, the names in a list the user can copy.
    void exportImportErrorMessage(const QString &message, const QStringList &files = {});
    FileListMessage *fileListMessage() const;
    QAction *restoreFromFileMenuItem() const;
    QAction *importFromFileFileMenuItem() const;
    QAction *importCSVMenuItem() const;
    QAction *deleteAllMenuItem() const;

    // --- toolbar panels (ApplicationToolbar.cpp) ---
    // Each panel opens in a popover at the button that asked for it; asking again while it
    // is shown closes it.
    void infoABoutButtonHandler(QObject *sender = nullptr);
    void closeAboutSheet(QObject *sender = nullptr);
    // The image scaling bench, in a popover at the sender (else the title bar). No control of
    // the program sends it.
    void showTestView(QObject *sender = nullptr);
    Popover *testViewPopover() const;
    void shareButtonHandler(QObject *sender = nullptr);
    void performSharingService(int service);
    void reportAnIssue(QObject *sender = nullptr);
    // Hands the issue report, with this machine's diagnostics, to the mail program.
    void reportingAnIssue();
    void helpButtonHandler(QObject *sender = nullptr);
    void helpClick(QObject *sender = nullptr);
    // From the settings button, or from anywhere else (anchored at the lock button's right
    // edge). Ignored while the lock is shown.
    void showPreferences(QObject *sender = nullptr);
    void closePreferencesWindow() {}
    void showSyncPreferences(QObject *sender = nullptr) { Q_UNUSED(sender) }
    void showExchangeRates(QObject *sender = nullptr);
    void displayBackupLog(QObject *sender = nullptr);
    void closeCommLogSheet(QObject *sender = nullptr);
    void clearCommLogSheet(QObject *sender = nullptr);
    void printTheSelectedReport(int month) { Q_UNUSED(month) }
    void printReportForMonth(int month, int year)
    {
        Q_UNUSED(month)
        Q_UNUSED(year)
    }
    // The monthly record `distance` places after `record` in the store's list, or null.
    static std::shared_ptr<MonthlyValues>
    getPreviousLog(const std::shared_ptr<MonthlyValues> &record, int distance);

    Popover *aboutPopover() const;
    Popover *sharePopover() const;
    Popover *getManualPopover() const;
    Popover *settingsPopover() const;
    Popover *exchangeRatePopover() const;
    Popover *commLogPopover() const;
    Popover *printPopover() const;
    void setPrintPopover(Popover *popover);

    // --- hourly event timer (ApplicationEventTimer.cpp) ---
    void startApplicationTimer();
    void stopApplicationTimer();
    // Moves the next date of every repeating event; acts only for the timer it started.
    void timerHandler(QTimer *timer);
    QTimer *repeatingTimer() const { return m_repeatingTimer.get(); }
    // Shows reminders through the desktop's notification service, unless a notifier is in
    // place already (tests install their own). Installed once the data file is read, and
    // sending only from startNotifier() on, after the orphans were swept.
    void installNotifier();
    void startNotifier();
    // Drops the reminders of events no longer in the store; only once the data file is read.
    void removeOrphanReminders();

    // --- observers registered at launch ---
    void ksPrintPopupClosed(const Notification &notification);
    void ksDeleteAllData(const Notification &notification);
    void ksRestoreAllData(const Notification &notification);
    void ksImportNewData(const Notification &notification);
    void exchangeRateFetchAGainHandler(const Notification &) {}
    void csvImporterClose(const Notification &notification);
    void csvImporterImport(const Notification &notification);
    void bulkImporterClose(const Notification &notification);
    void bulkImporterImport(const Notification &notification);
    void printNotificationHandler(const Notification &notification);

    void hudWasHidden(ProgressOverlay *overlay);
    void retrieveExchangeRates();

    // --- state ---
    MainWindow *window() const { return m_window.get(); }
    bool usePasswords() const { return m_usePasswords; }
    bool dbInitialized() const { return m_dbInitialized; }
    void setDbInitialized(bool initialized) { m_dbInitialized = initialized; }
    bool pwdWinDisplayed() const { return m_pwdWinDisplayed; }
    void setPwdWinDisplayed(bool displayed) { m_pwdWinDisplayed = displayed; }
    bool initializedAfterPwd() const { return m_initializedAfterPwd; }
    void setInitializedAfterPwd(bool initialized) { m_initializedAfterPwd = initialized; }
    bool titleImageSet() const { return m_titleImageSet; }
    void setTitleImageSet(bool set) { m_titleImageSet = set; }

    // The window in which long work of other screens hosts its progress overlay; set and
    // read on the main thread only.
    QWidget *overlayWindow() const;
    void setOverlayWindow(QWidget *window);
    ProgressOverlay *HUD() const;
    void setHUD(ProgressOverlay *overlay);

    // The data menu's popovers; the delegate owns the popover it is given.
    Popover *deleteAllPopover() const;
    void setDeleteAllPopover(Popover *popover);
    Popover *importNewPopover() const;
    void setImportNewPopover(Popover *popover);
    Popover *importCSVPopover() const;
    void setImportCSVPopover(Popover *popover);
    Popover *bulkImportPopover() const;
    void setBulkImportPopover(Popover *popover);

    TitleBarButton *lockButton() const;
    TitleBarButton *settingsButton() const;
    TitleBarButton *infoABoutButton() const;
    TitleBarButton *shareButton() const;
    TitleBarButton *exportButton() const;
    TitleBarButton *helpButton() const;
    TitleBarButton *sideBarBtn(int number) const;

    QWidget *currentView() const;
    QList<QWidget *> mainViews() const;

    DashboardScreen *dashboardScreen() const;
    InventoryScreen *inventoryScreen() const;
    RoomsScreen *roomsScreen() const;
    TagsScreen *tagsScreen() const;
    CollectionsScreen *collectionsScreen() const;
    LocationsScreen *locationsScreen() const;
    AlbumScreen *albumScreen() const;
    LineChartScreen *lineChartScreen() const;
    PieChartScreen *pieChartScreen() const;
    PackingScreen *packingScreen() const;
    ContactsScreen *contactsScreen() const;
    ReportsScreen *reportsScreen() const;

    // What the start left in the documents folder and where, told once the data shows.
    void setStartNotices(const QStringList &notices) { m_startNotices = notices; }
    // The message that told the user what the start left, while it is open.
    QMessageBox *startNoticeMessage() const;
    // The message that told the user about an unreadable data file, while it is open.
    QMessageBox *dataFileMessage() const;
    // What covers the window while the keyring that holds the password cannot be asked.
    KeyringLockView *keyringLockView() const;
    // The message that the data file is read-only, while it is open.
    QMessageBox *readOnlyMessage() const;

    // --- loading the data file (ApplicationLoading.cpp) ---
    // Whether the data file has been read and put in the store.
    bool isDataLoaded() const { return m_dataLoaded; }
    // The "Loading ..." overlay, while the data file is read in an unlocked window.
    ProgressOverlay *loadingOverlay() const;

signals:
    // The data file's read has begun on a worker.
    void dataLoadStarted();
    // The data is in the store; the screens, the observers and the hourly timer are set up.
    void dataLoaded();

private:
    // The window paints first; then the file is read on a worker and finishLoading runs.
    void startLoading();
    void beginRead();
    // Makes the next image of m_warmUpImages, one per turn of the event loop.
    void warmUpWhileReading();
    void finishLoading(LoadedData loaded);
    void showLoadingOverlay();
    void buildScreens();
    void registerObservers();
    void buildUnlockedWindow();
    void tellAboutUnreadableDataFile();
    void tellAboutReadOnlyDataFile();
    void tellAboutStartNotices();
    void showKeyringLock(const QString &reason);
    // Takes the window's content, its popovers and the other windows away under the lock.
    void coverWithLock();
    void askKeyringAgain();
    // The keyring's answer after the keyring lock was shown: the password lock when it holds
    // one, the window when it holds none, the reason again when it still fails.
    void keyringAnswered(const LockEntries &entries);
    // Starts asking the keyring whether the window opens locked.
    void askKeyringAtLaunch();
    // Opens the window locked or unlocked once the keyring answered (or did not in time).
    void decideLock(const LockEntries &entries);
    void showLock(const LockEntries &entries);
    void closeImporterPopover(QPointer<Popover> &popover);
    void keepPopover(QPointer<Popover> &slot, Popover *popover);
    // Deletes a popover once it has faded out.
    void placeTitleImage();
    void setToolbarButtonsVisible(bool visible);
    void setWindowButtonsEnabled(bool enabled);
    void finishUnlock();
    // Closes and forgets the popover when it is shown and answers null; otherwise makes a new
    // one with new content at `anchor`, shows and answers it.
    Popover *togglePopover(QPointer<Popover> &slot, QWidget *anchor, const QRect &rect,
                           RectEdge edge, QWidget *(Application::*makeContent)(),
                           const std::function<void(Popover *)> &willShow = {});
    QWidget *makeAboutContent();
    QWidget *makeTestViewContent();
    QWidget *makeShareContent();
    QWidget *makeManualContent();
    QWidget *makeSettingsContent();
    // The settings form closes for one of its lists; false while it stays with its changes.
    bool leaveSettings();
    QWidget *makeExchangeRateContent();
    QWidget *makeLogContent();
    void closePopover(QPointer<Popover> &slot);
    // The one-point strip along the lock button's right edge where commands asked from
    // elsewhere than their own control open; null when there is no lock button.
    QWidget *lockButtonEdgeAnchor(QRect &rect) const;
    void setupDataMenu();
    void toggleDataConfirmation(QPointer<Popover> &slot, QObject *sender, QAction *ownItem,
                                QWidget *(Application::*makeContent)(), bool restore);
    QWidget *makeAskDeleteAllDataContent();
    QWidget *makeAskImportNewDataContent();
    QWidget *makeCSVImportContent();
    QWidget *makeBulkImportContent();
    // Where a data command opens: its own menu item's data button, else the lock button's edge.
    QWidget *dataCommandAnchor(QObject *sender, QAction *ownItem, QRect &rect) const;
    using ArchiveOperation = void (ArchiveExchange::*)(
        QWidget *, const QString &, const QString &,
        std::function<void(const std::optional<QString> &, const QString &, const QStringList &)>);
    // Restore or merge: asks for the archive, runs `operation` behind the overlay, shows
    // `failure` (with the reason) or `success`, then reloads every screen.
    void takeInArchive(const QString &panelTitle, const QString &overlayText,
                       ArchiveOperation operation, const QString &failure, const QString &success);
    // Marks the window as covered by a data command's overlay.
    void beginOverlayWork();
    // After a data command: the window comes back to the front; `reload` then has every
    // screen read the store again.
    void tearDownOverlayWork(bool reload);
    // After a long command: the keyboard goes to the list of the screen shown, so that it
    // works without a click.
    void keyboardToCurrentScreen();
    // A message in the lock button's message popover, shown at `anchor`.
    void tellUser(QWidget *anchor, const QString &message);
    template <typename K, typename AfterCreation, typename BeforeFrame, typename Extra>
    void showScreen(QPointer<K> &controller, AfterCreation afterCreation, BeforeFrame beforeFrame,
                    Extra extra);
    template <typename K> void showScreen(QPointer<K> &controller);
    void putScreenInPlace(QWidget *view);
    void showFromSidebar(QObject *sender, void (Application::*show)());
    // Shows the screen an editor held out of view belongs to; false behind the lock, where
    // nothing of the data shows.
    bool bringEditorIntoView(QWidget *editor);

    std::unique_ptr<MainWindow> m_window;
    bool m_usePasswords = false;
    bool m_dbInitialized = false;
    bool m_pwdWinDisplayed = false;
    bool m_initializedAfterPwd = false;
    bool m_doneHidingTheWindow = false;
    bool m_titleImageSet = false;
    bool m_toldAboutDataFile = false;
    bool m_toldReadOnly = false;
    // The store's notice about the data file when this start made it.
    std::optional<DataFileNotice> m_launchNotice;
    bool m_lockDecided = false;
    // The lock button's question to the keyring is out.
    bool m_askingKeyring = false;
    bool m_endingWithoutAsking = false;
    std::chrono::milliseconds m_keyringPatience{15000};
    QPointer<QMessageBox> m_readOnlyMessage;
    QStringList m_startNotices;
    QPointer<QMessageBox> m_startNoticeMessage;
    QPointer<ModalOverlay> m_keyringOverlay;
    LockCurtain m_lockCurtain;
    QPointer<KeyringLockView> m_keyringLockView;
    // Unlocked: the window's shell (toolbar, sidebar) exists and the screens are wanted.
    bool m_unlocked = false;
    bool m_readStarted = false;
    bool m_dataLoaded = false;
    QFuture<void> m_reading;
    // The images still to be made while the file is read.
    QStringList m_warmUpImages;
    QPointer<ProgressOverlay> m_loadingOverlay;
    qint64 m_bytesRead = 0;
    qint64 m_fileSize = 0;
    // The items' texts, folded in the background once loaded, until the item screen takes them.
    ItemTextFolds m_itemTextFolds;

    QPointer<QWidget> m_overlayWindow;
    QPointer<ProgressOverlay> m_HUD;
    QPointer<Popover> m_deleteAllPopover;
    QPointer<Popover> m_importNewPopover;
    QPointer<Popover> m_importCSVPopover;
    QPointer<Popover> m_bulkImportPopover;
    QPointer<QAction> m_restoreFromFileMenuItem;
    QPointer<QAction> m_importFromFileFileMenuItem;
    QPointer<QAction> m_importCSVMenuItem;
    QPointer<QAction> m_bulkImportMenuItem;
    QPointer<QAction> m_deleteAllMenuItem;
    QPointer<ModalOverlay> m_modalOverlay;
    QPointer<PasswordPanel> m_passwordPanel;
    QPointer<Popover> m_simpleAlert;
    QPointer<FileListMessage> m_fileListMessage;
    QPointer<Popover> m_aboutPopover;
    QPointer<Popover> m_testViewPopover;
    QPointer<Popover> m_sharePopover;
    QPointer<Popover> m_getManualPopover;
    QPointer<Popover> m_settingsPopover;
    QPointer<Popover> m_exchangeRatePopover;
    QPointer<Popover> m_commLogPopover;
    QPointer<Popover> m_printPopover;
    Qt::WindowFlags m_unlockedWindowFlags;
    QPointer<QMessageBox> m_dataFileMessage;
    ExchangeRateFeed *m_exchangeRateFeed;

    QPointer<TitleBarButton> m_lockButton;
    QPointer<TitleBarButton> m_settingsButton;
    QPointer<TitleBarButton> m_infoABoutButton;
    QPointer<TitleBarButton> m_shareButton;
    QPointer<TitleBarButton> m_exportButton;
    QPointer<TitleBarButton> m_helpButton;

    QPointer<QWidget> m_currentView;
    QList<QPointer<QWidget>> m_mainViews;
    QPointer<DashboardScreen> m_dashboardScreen;
    QPointer<InventoryScreen> m_inventoryScreen;
    QPointer<RoomsScreen> m_roomsScreen;
    QPointer<TagsScreen> m_tagsScreen;
    QPointer<CollectionsScreen> m_collectionsScreen;
    QPointer<LocationsScreen> m_locationsScreen;
    QPointer<AlbumScreen> m_albumScreen;
    QPointer<LineChartScreen> m_lineChartScreen;
    QPointer<PieChartScreen> m_pieChartScreen;
    QPointer<PackingScreen> m_packingScreen;
    QPointer<ContactsScreen> m_contactsScreen;
    QPointer<ReportsScreen> m_reportsScreen;

    std::unique_ptr<QTimer> m_repeatingTimer;
    std::unique_ptr<DBusNotifier> m_notifier;
    // The data file was read without a notice: the store holds every event it has.
    bool m_dataReadWhole = false;
};
