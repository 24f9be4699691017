#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class AlbumViewController;
class BigPieChartViewController;
class CollectionsVC;
class ContactsVC;
class DashboardController2;
class ExchangeRateFeed;
class InventoryViewController;
class LineChartViewController;
class LocationsViewController;
class MainWindow;
class Notification;
class PackingViewController;
class ProgressOverlay;
class QMessageBox;
class QTimer;
class ReportsViewController;
class RoomsVC;
class SecretStore;
class TagsViewController;
class TitleBarButton;
class ZPWPopover;

// The spine of the application: starts and stops it, builds the main window and switches its
// screens, and moves repeating events forward every hour.
class AppDelegate : public QObject
{
    Q_OBJECT
public:
    using Action = void (AppDelegate::*)(QObject *sender);

    // Keyring accounts of the lock.
    static QString userAccountKey() { return QStringLiteral("UserAccount"); }
    static QString passwordHintKey() { return QStringLiteral("PasswordHint"); }

    // Makes the main window, its content hidden until launching decides between lock and
    // window.
    explicit AppDelegate(QObject *parent = nullptr);
    ~AppDelegate() override;

    // The delegate of the running application, or null.
    static AppDelegate *instance();

    // --- life cycle (AppDelegate.cpp) ---
    void awakeFromNib();
    void applicationWillFinishLaunching();
    void applicationDidFinishLaunching();
    void initAfterPwdCompleted();
    void applicationWillBecomeActive();
    void applicationWillTerminate();
    void closingThisWindow(QObject *sender = nullptr);
    // Deletes the report files a previous run left in the reports folder.
    void cleanupOldReportFiles();
    void setupLogging() {}

    // The keyring the lock reads: the one a test installed, else the user's.
    static SecretStore &secretStore();
    // The stored password; nothing when none is stored or the keyring failed.
    static std::optional<QString> getThePassword();
    // Covers the window until the password is entered.
    void showPwdWindow(QObject *sender = nullptr);

    // --- main window and screens (AppDelegateMainWindow.cpp) ---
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

    // Toolbar actions; the lock, settings, about, share and help work is added with them.
    void lockButtonHandler(QObject *sender) { Q_UNUSED(sender) }
    void showPreferences(QObject *sender) { Q_UNUSED(sender) }
    void infoABoutButtonHandler(QObject *sender) { Q_UNUSED(sender) }
    void shareButtonHandler(QObject *sender) { Q_UNUSED(sender) }
    void helpButtonHandler(QObject *sender) { Q_UNUSED(sender) }
    void exportButtonHandler(QObject *sender);

    // --- hourly event timer (AppDelegateEventTimer.cpp) ---
    void startApplicationTimer();
    void stopApplicationTimer();
    // Moves the next date of every repeating event; acts only for the timer it started.
    void timerHandler(QTimer *timer);
    QTimer *repeatingTimer() const { return m_repeatingTimer.get(); }

    // --- observers registered at launch ---
    void ksPrintPopupClosed(const Notification &) {}
    void ksDeleteAllData(const Notification &) {}
    void ksRestoreAllData(const Notification &) {}
    void ksImportNewData(const Notification &) {}
    void exchangeRateFetchAGainHandler(const Notification &) {}
    void csvImporterClose(const Notification &notification);
    void csvImporterImport(const Notification &notification);
    void bulkImporterClose(const Notification &notification);
    void bulkImporterImport(const Notification &notification);
    void printNotificationHandler(const Notification &) {}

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
    ZPWPopover *deleteAllPopover() const;
    void setDeleteAllPopover(ZPWPopover *popover);
    ZPWPopover *importNewPopover() const;
    void setImportNewPopover(ZPWPopover *popover);
    ZPWPopover *importCSVPopover() const;
    void setImportCSVPopover(ZPWPopover *popover);
    ZPWPopover *bulkImportPopover() const;
    void setBulkImportPopover(ZPWPopover *popover);

    TitleBarButton *lockButton() const;
    TitleBarButton *settingsButton() const;
    TitleBarButton *infoABoutButton() const;
    TitleBarButton *shareButton() const;
    TitleBarButton *exportButton() const;
    TitleBarButton *helpButton() const;
    TitleBarButton *sideBarBtn(int number) const;

    QWidget *currentView() const;
    QList<QWidget *> mainViews() const;

    DashboardController2 *dashboardController() const;
    InventoryViewController *inventoryController() const;
    RoomsVC *roomsVC() const;
    TagsViewController *tagsController() const;
    CollectionsVC *collectionsVC() const;
    LocationsViewController *locationsController() const;
    AlbumViewController *docsViewController() const;
    LineChartViewController *lineChartController() const;
    BigPieChartViewController *bigPieChartViewController() const;
    PackingViewController *packingListVC() const;
    ContactsVC *contactsVC() const;
    ReportsViewController *reportsViewController() const;

    // The message that told the user about an unreadable data file, while it is open.
    QMessageBox *dataFileMessage() const;

private:
    void registerObservers();
    void buildUnlockedWindow();
    void tellAboutUnreadableDataFile();
    void closeImporterPopover(QPointer<ZPWPopover> &popover);
    void keepPopover(QPointer<ZPWPopover> &slot, ZPWPopover *popover);
    template <typename K, typename AfterCreation, typename BeforeFrame, typename Extra>
    void showScreen(QPointer<K> &controller, AfterCreation afterCreation, BeforeFrame beforeFrame,
                    Extra extra);
    template <typename K> void showScreen(QPointer<K> &controller);
    void putScreenInPlace(QWidget *view);
    void showFromSidebar(QObject *sender, void (AppDelegate::*show)());

    std::unique_ptr<MainWindow> m_window;
    bool m_usePasswords = false;
    bool m_dbInitialized = false;
    bool m_pwdWinDisplayed = false;
    bool m_initializedAfterPwd = false;
    bool m_doneHidingTheWindow = false;
    bool m_titleImageSet = false;
    bool m_toldAboutDataFile = false;

    QPointer<QWidget> m_overlayWindow;
    QPointer<ProgressOverlay> m_HUD;
    QPointer<ZPWPopover> m_deleteAllPopover;
    QPointer<ZPWPopover> m_importNewPopover;
    QPointer<ZPWPopover> m_importCSVPopover;
    QPointer<ZPWPopover> m_bulkImportPopover;
    QPointer<QWidget> m_pwdCover;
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
    QPointer<DashboardController2> m_dashboardController;
    QPointer<InventoryViewController> m_inventoryController;
    QPointer<RoomsVC> m_roomsVC;
    QPointer<TagsViewController> m_tagsController;
    QPointer<CollectionsVC> m_collectionsVC;
    QPointer<LocationsViewController> m_locationsController;
    QPointer<AlbumViewController> m_docsViewController;
    QPointer<LineChartViewController> m_lineChartController;
    QPointer<BigPieChartViewController> m_bigPieChartViewController;
    QPointer<PackingViewController> m_packingListVC;
    QPointer<ContactsVC> m_contactsVC;
    QPointer<ReportsViewController> m_reportsViewController;

    std::unique_ptr<QTimer> m_repeatingTimer;
};
