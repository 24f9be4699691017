// The main window's title bar, toolbar and sidebar, and the switching of its screens.
#include "app/AppDelegate.h"

#include "album/AlbumViewController.h"
#include "app/MainWindow.h"
#include "app/TitleBarView.h"
#include "dashboard/BigPieChartViewController.h"
#include "dashboard/DashboardController2.h"
#include "dashboard/LineChartViewController.h"
#include "groups/CollectionsVC.h"
#include "groups/ContactsVC.h"
#include "groups/PackingViewController.h"
#include "groups/RoomsVC.h"
#include "groups/TagsViewController.h"
#include "items/InventoryViewController.h"
#include "locations/LocationsViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "reports/ReportsViewController.h"
#include "widgets/ImageCatalog.h"
#include "widgets/OneOfGroup.h"
#include "widgets/TitleBarButton.h"

#include <QLabel>
#include <QLayout>
#include <QMenu>

#include <memory>
#include <utility>

namespace {

// One sidebar button's fixed data, from which setupSidebar() configures the button that the main
// window already holds.
struct SidebarEntry
{
    // The number that sideBarBtn() takes. It is independent of the row's place in the table: 7
    // comes right after 4.
    int number;
    // The stem of the image names: "Tags" gives TagsN, TagsH and TagsS.
    const char *prefix;
    // Kept untranslated, because a static table may be filled before any translator is installed.
    // The macro marks the text for translation, and tr() looks it up when the button is set up.
    const char *tooltip;
    AppDelegate::Action action;
};

// In the order the buttons are configured.
const SidebarEntry sidebarEntries[] = {
    {1, "Dashboard", QT_TRANSLATE_NOOP("AppDelegate", "Dashboard"),
     &AppDelegate::dashboardBtnHandler},
    {2, "Category", QT_TRANSLATE_NOOP("AppDelegate", "Inventory Items"),
     &AppDelegate::categoryBtnHandler},
    {3, "LCategory", QT_TRANSLATE_NOOP("AppDelegate", "Rooms"),
     &AppDelegate::liabilityCategoryBtnHandler},
    {4, "Tags", QT_TRANSLATE_NOOP("AppDelegate", "Inventory Tags"),
     &AppDelegate::categoryTagsBtnHandler},
    {7, "Photo", QT_TRANSLATE_NOOP("AppDelegate", "Photo & Document Album"),
     &AppDelegate::photosBtnHandler},
    {8, "LineChart", QT_TRANSLATE_NOOP("AppDelegate", "Inventory Charts"),
     &AppDelegate::lieBtnHandler},
    {9, "PieChart", QT_TRANSLATE_NOOP("AppDelegate", "Inventory Value Distribution"),
     &AppDelegate::pieBtnHandler},
    {6, "GPS", QT_TRANSLATE_NOOP("AppDelegate", "Property Locations"),
     &AppDelegate::locationBtnHandler},
    {12, "Report", QT_TRANSLATE_NOOP("AppDelegate", "Reports"), &AppDelegate::reportBtnHandler},
    {5, "Collection", QT_TRANSLATE_NOOP("AppDelegate", "Collections"),
     &AppDelegate::collectionBtnHandler},
    {11, "Contact", QT_TRANSLATE_NOOP("AppDelegate", "Contacts Manager"),
     &AppDelegate::contactBtnHandler},
    {10, "Packing", QT_TRANSLATE_NOOP("AppDelegate", "Packing List"),
     &AppDelegate::packingListBtnHandler},
};

// Fills the step parameters of showScreen() that a screen does not need. Taking a plain QWidget
// lets one function serve every screen type.
void noSteps(QWidget *) {}

} // namespace

// Fills the title bar and then the sidebar and menu bar. The toolbar is driven by a local table:
// each row is turned into a button, stored in its member, configured and placed.
void AppDelegate::setupMainWindow()
{
    TitleBarView *titleBar = m_window->titleBarView();
    // Read once for all rows. The lock button is placed from the left edge and the others from the
    // right: in a bar 1200 wide the settings button starts at 1150 and leaves 27 pixels after its
    // own 23.
    const int barWidth = titleBar->width();
    placeTitleImage();

    // Qt maps this modifier to the Command key on macOS and to Ctrl elsewhere.
    const Qt::KeyboardModifiers command = Qt::ControlModifier;
    const Qt::KeyboardModifiers commandShift = Qt::ControlModifier | Qt::ShiftModifier;
    const int momentaryChange = TitleBarButton::MomentaryChangeButton;
    struct ToolbarEntry
    {
        // Points at the delegate's member, so that the loop can store the button it makes for the
        // row.
        QPointer<TitleBarButton> *button;
        const char *name;
        // The button's left edge and its distance from the bottom of the bar, not from the top.
        QPoint position;
        // In the order seToolbarButton() takes them: active, rollover, pressed, inactive.
        const char *images[4];
        const char *key;
        Qt::KeyboardModifiers modifiers;
        Action action;
        QString tooltip;
    };
    // The share, data and help buttons would share Ctrl+Shift+S, which would leave the key
    // to none of them; the data and help buttons get keys of their own.
    // clang-format off
    const ToolbarEntry toolbar[] = {
        {&m_lockButton, "lockButton", {90, 10}, {"LockN", "LockR", "LockH", "LockN"}, "l",
         command, &AppDelegate::lockButtonHandler, tr("Lock the Application")},
        {&m_settingsButton, "settingsButton", {barWidth - 50, 8},
         {"SettingsN", "SettingsR", "SettingsH", "SettingsN"}, ",", command,
         &AppDelegate::showPreferences, tr("Application settings")},
        {&m_infoABoutButton, "infoABoutButton", {barWidth - 85, 7},
         {"InfoN", "InfoR", "InfoH", "InfoN"}, "i", commandShift,
         &AppDelegate::infoABoutButtonHandler, tr("About the Application")},
        {&m_shareButton, "shareButton", {barWidth - 117, 9},
         {"Share2N", "Share2R", "Share2H", "Share2N"}, "s", commandShift,
         &AppDelegate::shareButtonHandler, tr("Share by e-mail or copy, report an issue, ask for a feature")},
        {&m_exportButton, "exportButton", {barWidth - 152, 9},
         {"DocumentN", "DocumentH", "DocumentH", "DocumentN"}, "d", commandShift,
         &AppDelegate::exportButtonHandler, tr("Inventory data")},
        {&m_helpButton, "helpButton", {barWidth - 187, 9}, {"HelpN", "HelpH", "HelpH", "HelpN"},
         "h", commandShift, &AppDelegate::helpButtonHandler,
         tr("Open the Stowbook user guide")},
    };
    // clang-format on
    for (const ToolbarEntry &entry : toolbar) {
        auto *button = new TitleBarButton;
        button->setObjectName(QLatin1String(entry.name));
        button->resize(23, 23);
        button->setKeyboardFocusable(true);
        *entry.button = button;
        // The member must be filled before this call, since seToolbarButton() compares the button
        // with m_lockButton.
        seToolbarButton(button, QLatin1String(entry.images[0]), QLatin1String(entry.images[1]),
                        QLatin1String(entry.images[2]), QLatin1String(entry.images[3]),
                        QLatin1String(entry.key), entry.action, entry.tooltip, entry.modifiers,
                        momentaryChange);
        // Positions count from the bar's bottom edge, as the title bar's own did.
        const QPoint topLeft(entry.position.x(), TitleBarView::Height - entry.position.y() - 23);
        // A row's y of 10 gives a top of Height - 33, which leaves 10 pixels below the 23-pixel
        // button.
        titleBar->addSubview(button, QRect(topLeft, QSize(23, 23)));
    }
    setupSidebar();
    setupMenuBar();
}

void AppDelegate::placeTitleImage()
{
    // Once per process: the lock places it when the toolbar does not exist yet.
    if (m_titleImageSet)
        return;
    auto *titleImage = new QLabel;
    titleImage->setObjectName(QStringLiteral("titleImage"));
    // Each language may name its own title image.
    const QIcon image = ImageCatalog::icon(tr("TitleImage"));
    titleImage->setPixmap(image.pixmap(QSize(317, 40), m_window->devicePixelRatioF()));
    // The image begins at 120, just right of the lock button, which covers 90 to 113.
    m_window->titleBarView()->addSubview(titleImage, QRect(120, 0, 317, 40));
    // Set only after the image is in the bar; from then on further calls return at the top.
    m_titleImageSet = true;
}

// Configures one button, for the toolbar and the sidebar alike. It can be called again on the same
// button, because the earlier click connection is dropped before the new one is made.
void AppDelegate::seToolbarButton(TitleBarButton *button, const QString &active,
                                  const QString &rollover, const QString &pressed,
                                  const QString &inactive, const QString &hotKey, Action action,
                                  const QString &tooltip, Qt::KeyboardModifiers keyMask,
                                  int buttonType)
{
    button->setButtonType(buttonType);
    // A missing image leaves that state without one.
    button->setImage(ImageCatalog::icon(active));
    button->setActiveImage(ImageCatalog::icon(active));
    button->setRolloverImage(ImageCatalog::icon(rollover));
    button->setPressedImage(ImageCatalog::icon(pressed));
    button->setInactiveImage(ImageCatalog::icon(inactive));
    // The inactive image also serves the state in which the application is active but the window
    // is not key.
    button->setActiveNotKeyImage(ImageCatalog::icon(inactive));
    // Removes every connection from this button to the delegate. Without it, configuring a button
    // twice would run its action twice for each click.
    button->disconnect(this);
    // The button passes itself as the sender, which is how showFromSidebar() knows which one to
    // check. With the delegate as context, the connection ends when either object is destroyed.
    connect(button, &TitleBarButton::clicked, this,
            [this, button, action] { (this->*action)(button); });
    button->setFlexibleLeftMargin(button != m_lockButton);
    button->setToolTip(tooltip);
    // Sidebar buttons pass an empty key and no modifier, so both calls are skipped for them and
    // they get no shortcut here.
    if (!hotKey.isEmpty())
        button->setKeyEquivalent(hotKey);
    if (keyMask != Qt::NoModifier)
        button->setKeyEquivalentModifierMask(keyMask);
    button->updateTrackingAreas();
}

// Creates nothing: it configures the buttons the main window supplies, so the window must exist
// and have a button for each number in the table.
void AppDelegate::setupSidebar()
{
    for (const SidebarEntry &entry : sidebarEntries) {
        const QString prefix = QLatin1String(entry.prefix);
        // The letter N is used for both the active and the inactive image, H for the rollover and
        // S for the pressed one.
        seToolbarButton(sideBarBtn(entry.number), prefix + QLatin1Char('N'),
                        prefix + QLatin1Char('H'), prefix + QLatin1Char('S'),
                        prefix + QLatin1Char('N'), QString(), entry.action, tr(entry.tooltip),
                        Qt::NoModifier, TitleBarButton::ToggleButton);
        OneOfGroup::mark(sideBarBtn(entry.number));
    }
    // Number 1 is the dashboard. This only marks the button; putting the screen in place is a
    // separate call.
    sideBarBtn(1)->setChecked(true);
}

void AppDelegate::clearAllSidebarButtons()
{
    // Button numbers start at 1, so the last one equals the count and the comparison must include
    // it.
    for (int number = 1; number <= MainWindow::SidebarButtonCount; ++number)
        sideBarBtn(number)->setChecked(false);
}

TitleBarButton *AppDelegate::sideBarBtn(int number) const
{
    return m_window->sideBarBtn(number);
}

// The common path of a sidebar click: switch the screen first, then move the check mark to the
// sender.
void AppDelegate::showFromSidebar(QObject *sender, void (AppDelegate::*show)())
{
    (this->*show)();
    // Clearing all and then checking the sender leaves it checked whatever state the click itself
    // gave it, also when its screen was already shown.
    clearAllSidebarButtons();
    // A sender that is null or some other object leaves no sidebar button checked.
    if (auto *button = qobject_cast<TitleBarButton *>(sender))
        button->setChecked(true);
}

// This handler and those down to reportBtnHandler() differ only in the show method they pass on.
void AppDelegate::dashboardBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &AppDelegate::showDashboardView);
}

void AppDelegate::categoryBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &AppDelegate::showCategoryView);
}

// Despite its name, this is the action of button 3 and opens the rooms screen.
void AppDelegate::liabilityCategoryBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &AppDelegate::showRoomsView);
}

void AppDelegate::categoryTagsBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &AppDelegate::showTagsView);
}

void AppDelegate::collectionBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &AppDelegate::showCollectionsView);
}

void AppDelegate::locationBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &AppDelegate::showLocationsView);
}

void AppDelegate::photosBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &AppDelegate::showDocsView);
}

void AppDelegate::lieBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &AppDelegate::showChartView);
}

void AppDelegate::pieBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &AppDelegate::showPieChartView);
}

void AppDelegate::packingListBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &AppDelegate::showPackingListView);
}

void AppDelegate::contactBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &AppDelegate::showContactsView);
}

void AppDelegate::reportBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &AppDelegate::showReportView);
}

// Swaps two widgets within the container's layout. A missing argument, a container without a
// layout or a view replaced by itself changes nothing.
void AppDelegate::replaceSubview(QWidget *container, QWidget *oldView, QWidget *newView)
{
    if (!container || !oldView || !newView || oldView == newView || !container->layout())
        return;
    // replaceWidget() hands back the old view's layout item, which the caller must delete.
    // Deleting the item leaves the widget itself alone.
    const std::unique_ptr<QLayoutItem> replaced(
        container->layout()->replaceWidget(oldView, newView));
    // Null means that the old view was not in the layout; then neither view is hidden or shown.
    if (!replaced)
        return;
    // The old view stays alive in the container, hidden, and keeps its state.
    oldView->hide();
    // Needed because screens are hidden when made and again each time they are swapped out.
    newView->show();
}

void AppDelegate::putScreenInPlace(QWidget *view)
{
    view->setGeometry(m_window->contentView()->geometry());
    replaceSubview(m_window->mainView(), m_currentView, view);
    // Updated last, because the swap above needs the old value to find the widget to replace.
    m_currentView = view;
}

// Shows a screen, making it on first use and reusing it afterwards. afterCreation runs once for
// each screen made, beforeFrame before every switch and extra after it; when the screen is already
// current, none of them runs. If a screen has been destroyed, its QPointer is null and the next
// call makes a new one.
template <typename K, typename AfterCreation, typename BeforeFrame, typename Extra>
void AppDelegate::showScreen(QPointer<K> &controller, AfterCreation afterCreation,
                             BeforeFrame beforeFrame, Extra extra)
{
    // The first test matters while no screen is current: a null controller would equal a null
    // m_currentView, and the screen would not be made.
    if (controller && controller == m_currentView)
        return;
    if (!controller) {
        controller = new K(m_window->mainView());
        // Hidden explicitly, since showing the parent would otherwise show the new child before it
        // is swapped in.
        controller->hide();
        afterCreation(controller.data());
        m_mainViews.append(controller.data());
    }
    beforeFrame(controller.data());
    putScreenInPlace(controller);
    extra(controller.data());
}

template <typename K> void AppDelegate::showScreen(QPointer<K> &controller)
{
    showScreen(controller, noSteps, noSteps, noSteps);
}

void AppDelegate::showDashboardView()
{
    showScreen(m_dashboardController);
}

void AppDelegate::showCategoryView()
{
    // A null string stands for no particular item, so no selection is passed on below.
    showCategoryViewWithSelection(QString());
}

// Follows the same steps as showScreen(), written out because this screen's constructor takes more
// arguments and its filters are cleared on each switch.
void AppDelegate::showCategoryViewWithSelection(const QString &itemID)
{
    if (m_inventoryController && m_inventoryController == m_currentView)
        return;
    // Remembered now, because the pointer is no longer null once the screen has been made.
    const bool made = !m_inventoryController;
    if (made) {
        // Handed over: the screen is the folds' only user.
        m_inventoryController = new InventoryViewController(itemID, m_window->mainView(),
                                                            std::exchange(m_itemTextFolds, {}));
        m_inventoryController->hide();
        m_mainViews.append(m_inventoryController.data());
    }
    // Stored item filters last only while the item screen stays shown. A screen made just now
    // listed the items already: it lists them again only when that changes what it lists.
    if (!made)
        m_inventoryController->filterClearHandler();
    else if (m_inventoryController->clearFilters())
        m_inventoryController->reloadData();
    // Tests for null rather than empty, so that only a call without an item leaves the
    // preselection alone.
    if (!itemID.isNull())
        m_inventoryController->setPreselectedItemID(itemID);
    putScreenInPlace(m_inventoryController);
}

void AppDelegate::showRoomsView()
{
    // Sorting and reordering are read when the screen builds its controls.
    showScreen(
        m_roomsVC,
        [](RoomsVC *rooms) {
            rooms->setCanSort(true);
            rooms->setCanReorder(false);
        },
        noSteps, noSteps);
}

void AppDelegate::showTagsView()
{
    showScreen(m_tagsController);
}

void AppDelegate::showCollectionsView()
{
    // As with the rooms, both flags are set once, when the screen is made, and not on later
    // switches.
    showScreen(
        m_collectionsVC,
        [](CollectionsVC *collections) {
            collections->setCanSort(true);
            collections->setCanReorder(false);
        },
        noSteps, noSteps);
}

void AppDelegate::showLocationsView()
{
    showScreen(m_locationsController);
}

void AppDelegate::showDocsView()
{
    showScreen(m_docsViewController);
}

void AppDelegate::showChartView()
{
    // The top constraint is set before every switch to the chart and the refresh follows once it
    // is in place. Asking for the chart while it is shown does neither.
    showScreen(
        m_lineChartController, noSteps,
        [](LineChartViewController *chart) { chart->setTopConstraint(50); },
        [](LineChartViewController *chart) { chart->refreshView(); });
}

void AppDelegate::showPieChartView()
{
    showScreen(m_bigPieChartViewController);
}

void AppDelegate::showPackingListView()
{
    showScreen(m_packingListVC);
}

void AppDelegate::showContactsView()
{
    showScreen(
        m_contactsVC,
        [](ContactsVC *contacts) {
            contacts->setCanSort(true);
            contacts->setCanReorder(false);
        },
        noSteps, noSteps);
}

void AppDelegate::showReportView()
{
    showScreen(m_reportsViewController);
}

void AppDelegate::postJumpToItem(const QString &itemID)
{
    // Without an item the notification carries no object, which jumpHandler() takes as a request
    // for the item screen alone.
    if (itemID.isNull())
        NotificationCenter::defaultCenter().post(Notifications::JumpToItem);
    else
        NotificationCenter::defaultCenter().post(Notifications::JumpToItem,
                                                 std::make_shared<QString>(itemID));
}

void AppDelegate::jumpHandler(const Notification &notification)
{
    // The type must match what postJumpToItem() posts, a shared pointer to a QString; change both
    // together.
    const auto itemID = notification.object<std::shared_ptr<QString>>();
    if (itemID)
        showCategoryViewWithSelection(*itemID);
    else
        showCategoryView();
    // A jump does not come from a sidebar button, so the check mark is moved by hand to number 2,
    // the inventory items.
    clearAllSidebarButtons();
    sideBarBtn(2)->setChecked(true);
}

// Only announces the request, and does not use the sender; making the record is up to the
// observers.
void AppDelegate::addNewKSRecord(QObject *)
{
    NotificationCenter::defaultCenter().post(Notifications::AddNewRecord);
}

void AppDelegate::exportButtonHandler(QObject *sender)
{
    QMenu *menu = m_window->backupMenu();
    auto *anchor = qobject_cast<QWidget *>(sender);
    // Called without a widget as sender, the menu opens at the toolbar's own button. If that does
    // not exist either, the next test returns.
    if (!anchor)
        anchor = m_exportButton;
    if (menu->isEmpty() || !anchor)
        return;
    // The anchor's lower left corner in screen coordinates: (0, 23) for a toolbar button. popup()
    // returns at once and does not wait for a choice.
    menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

// Null until setupMainWindow() has made the toolbar, as are the other toolbar button getters
// below.
TitleBarButton *AppDelegate::lockButton() const
{
    return m_lockButton;
}

TitleBarButton *AppDelegate::settingsButton() const
{
    return m_settingsButton;
}

TitleBarButton *AppDelegate::infoABoutButton() const
{
    return m_infoABoutButton;
}

TitleBarButton *AppDelegate::shareButton() const
{
    return m_shareButton;
}

TitleBarButton *AppDelegate::exportButton() const
{
    return m_exportButton;
}

TitleBarButton *AppDelegate::helpButton() const
{
    return m_helpButton;
}

QWidget *AppDelegate::currentView() const
{
    return m_currentView;
}

// Lists the screens in the order they were made. A screen destroyed since then stays in the list
// as a null pointer, so callers must test each entry.
QList<QWidget *> AppDelegate::mainViews() const
{
    QList<QWidget *> views;
    for (const QPointer<QWidget> &view : m_mainViews)
        views.append(view.data());
    return views;
}

// Like the screen getters that follow, this does not make the screen: the result is null before
// the first showing and after the screen is destroyed.
DashboardController2 *AppDelegate::dashboardController() const
{
    return m_dashboardController;
}

InventoryViewController *AppDelegate::inventoryController() const
{
    return m_inventoryController;
}

RoomsVC *AppDelegate::roomsVC() const
{
    return m_roomsVC;
}

TagsViewController *AppDelegate::tagsController() const
{
    return m_tagsController;
}

CollectionsVC *AppDelegate::collectionsVC() const
{
    return m_collectionsVC;
}

LocationsViewController *AppDelegate::locationsController() const
{
    return m_locationsController;
}

AlbumViewController *AppDelegate::docsViewController() const
{
    return m_docsViewController;
}

LineChartViewController *AppDelegate::lineChartController() const
{
    return m_lineChartController;
}

BigPieChartViewController *AppDelegate::bigPieChartViewController() const
{
    return m_bigPieChartViewController;
}

PackingViewController *AppDelegate::packingListVC() const
{
    return m_packingListVC;
}

ContactsVC *AppDelegate::contactsVC() const
{
    return m_contactsVC;
}

ReportsViewController *AppDelegate::reportsViewController() const
{
    return m_reportsViewController;
}
