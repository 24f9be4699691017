// The main window's title bar, toolbar and sidebar, and the switching of its screens.
#include "app/Application.h"

#include "album/AlbumScreen.h"
#include "app/MainWindow.h"
#include "app/TitleBarView.h"
#include "dashboard/DashboardScreen.h"
#include "dashboard/LineChartScreen.h"
#include "dashboard/PieChartScreen.h"
#include "groups/CollectionsScreen.h"
#include "groups/ContactsScreen.h"
#include "groups/PackingScreen.h"
#include "groups/RoomsScreen.h"
#include "groups/TagsScreen.h"
#include "items/InventoryScreen.h"
#include "locations/LocationsScreen.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "reports/ReportsScreen.h"
#include "widgets/ImageCatalog.h"
#include "widgets/OneOfGroup.h"
#include "widgets/PopoverAnchor.h"
#include "widgets/TitleBarButton.h"

#include <QLabel>
#include <QLayout>
#include <QMenu>

#include <memory>
#include <utility>

namespace {

// One row of the sidebar's set-up. The number picks the window's button and is unrelated to the
// row's place in the table; the prefix is the stem of the image names, and the tooltip is the
// untranslated text, which setupSidebar() passes through tr().
struct SidebarEntry
{
    int number;
    const char *prefix;
    const char *tooltip;
    Application::Action action;
};

// In the order the buttons are configured.
const SidebarEntry sidebarEntries[] = {
    {1, "Dashboard", QT_TRANSLATE_NOOP("Application", "Dashboard"),
     &Application::dashboardBtnHandler},
    {2, "Category", QT_TRANSLATE_NOOP("Application", "Inventory Items"),
     &Application::categoryBtnHandler},
    {3, "LCategory", QT_TRANSLATE_NOOP("Application", "Rooms"),
     &Application::liabilityCategoryBtnHandler},
    {4, "Tags", QT_TRANSLATE_NOOP("Application", "Inventory Tags"),
     &Application::categoryTagsBtnHandler},
    {7, "Photo", QT_TRANSLATE_NOOP("Application", "Photo & Document Album"),
     &Application::photosBtnHandler},
    {8, "LineChart", QT_TRANSLATE_NOOP("Application", "Inventory Charts"),
     &Application::lieBtnHandler},
    {9, "PieChart", QT_TRANSLATE_NOOP("Application", "Inventory Value Distribution"),
     &Application::pieBtnHandler},
    {6, "GPS", QT_TRANSLATE_NOOP("Application", "Property Locations"),
     &Application::locationBtnHandler},
    {12, "Report", QT_TRANSLATE_NOOP("Application", "Reports"), &Application::reportBtnHandler},
    {5, "Collection", QT_TRANSLATE_NOOP("Application", "Collections"),
     &Application::collectionBtnHandler},
    {11, "Contact", QT_TRANSLATE_NOOP("Application", "Contacts Manager"),
     &Application::contactBtnHandler},
    {10, "Packing", QT_TRANSLATE_NOOP("Application", "Packing List"),
     &Application::packingListBtnHandler},
};

// Stands in for a step of showScreen() that a screen does not need. It takes a plain QWidget
// pointer, so a pointer to a screen of any kind converts to it.
void noSteps(QWidget *) {}

} // namespace

void Application::setupMainWindow()
{
    TitleBarView *titleBar = m_window->titleBarView();
    // Read once: the buttons at the right are placed by their distance from this width. In a bar
    // 1000 wide, the settings button starts at 950 and the share button at 883.
    const int barWidth = titleBar->width();
    placeTitleImage();

    const Qt::KeyboardModifiers command = Qt::ControlModifier;
    const Qt::KeyboardModifiers commandShift = Qt::ControlModifier | Qt::ShiftModifier;
    const int momentaryChange = TitleBarButton::MomentaryChangeButton;
    struct ToolbarEntry
    {
        // Points at the member that is to hold the button, so that the loop below can fill each
        // one in turn.
        QPointer<TitleBarButton> *button;
        const char *name;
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
         command, &Application::lockButtonHandler, tr("Lock the Application")},
        {&m_settingsButton, "settingsButton", {barWidth - 50, 8},
         {"SettingsN", "SettingsR", "SettingsH", "SettingsN"}, ",", command,
         &Application::showPreferences, tr("Application settings")},
        {&m_infoABoutButton, "infoABoutButton", {barWidth - 85, 7},
         {"InfoN", "InfoR", "InfoH", "InfoN"}, "i", commandShift,
         &Application::infoABoutButtonHandler, tr("About the Application")},
        {&m_shareButton, "shareButton", {barWidth - 117, 9},
         {"Share2N", "Share2R", "Share2H", "Share2N"}, "s", commandShift,
         &Application::shareButtonHandler, tr("Share by e-mail or copy, report an issue, ask for a feature")},
        {&m_exportButton, "exportButton", {barWidth - 152, 9},
         {"DocumentN", "DocumentH", "DocumentH", "DocumentN"}, "d", commandShift,
         &Application::exportButtonHandler, tr("Inventory data")},
        {&m_helpButton, "helpButton", {barWidth - 187, 9}, {"HelpN", "HelpH", "HelpH", "HelpN"},
         "h", commandShift, &Application::helpButtonHandler,
         tr("Open the Stowbook user guide")},
    };
    // clang-format on
    for (const ToolbarEntry &entry : toolbar) {
        auto *button = new TitleBarButton;
        button->setObjectName(QLatin1String(entry.name));
        button->resize(23, 23);
        button->setKeyboardFocusable(true);
        *entry.button = button;
        // The member is filled before this call, because seToolbarButton() compares the button
        // with m_lockButton to choose its margin. In the other order the lock button would be
        // treated like those at the right edge.
        seToolbarButton(button, QLatin1String(entry.images[0]), QLatin1String(entry.images[1]),
                        QLatin1String(entry.images[2]), QLatin1String(entry.images[3]),
                        QLatin1String(entry.key), entry.action, entry.tooltip, entry.modifiers,
                        momentaryChange);
        // Positions count from the bar's bottom edge, as the title bar's own did.
        const QPoint topLeft(entry.position.x(), TitleBarView::Height - entry.position.y() - 23);
        // The 23 taken off above is the button's own height, which turns the distance of its lower
        // edge into the place of its upper one: with a y of 10, the button ends 10 above the bar's
        // bottom.
        titleBar->addSubview(button, QRect(topLeft, QSize(23, 23)));
    }
    setupSidebar();
    setupMenuBar();
}

void Application::placeTitleImage()
{
    // Once per process: the lock places it when the toolbar does not exist yet.
    if (m_titleImageSet)
        return;
    auto *titleImage = new QLabel;
    titleImage->setObjectName(QStringLiteral("titleImage"));
    // Each language may name its own title image.
    const QIcon image = ImageCatalog::icon(tr("TitleImage"));
    // The size is in logical pixels; the ratio lets a dense screen get a sharper pixmap that still
    // fills the same 317 by 40.
    titleImage->setPixmap(image.pixmap(QSize(317, 40), m_window->devicePixelRatioF()));
    m_window->titleBarView()->addSubview(titleImage, QRect(120, 0, 317, 40));
    m_titleImageSet = true;
}

// Gives a toolbar or sidebar button its images, action, tooltip and key. It may run again on a
// button that is set up already: the earlier connection is dropped first. An empty hot key or an
// empty modifier mask leaves what the button has of it unchanged.
void Application::seToolbarButton(TitleBarButton *button, const QString &active,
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
    // There is no image of its own for this state, so the inactive one serves for both.
    button->setActiveNotKeyImage(ImageCatalog::icon(inactive));
    // Without this, setting up the same button twice would run an action twice for one click.
    button->disconnect(this);
    // The button passes itself on as the sender, which is how showFromSidebar() knows what to
    // check and exportButtonHandler() where to open its menu.
    connect(button, &TitleBarButton::clicked, this,
            [this, button, action] { (this->*action)(button); });
    // The lock button sits at the left at a fixed place; the other buttons are placed from the
    // right edge.
    button->setFlexibleLeftMargin(button != m_lockButton);
    button->setToolTip(tooltip);
    if (!hotKey.isEmpty())
        button->setKeyEquivalent(hotKey);
    if (keyMask != Qt::NoModifier)
        button->setKeyEquivalentModifierMask(keyMask);
    button->updateTrackingAreas();
}

void Application::setupSidebar()
{
    for (const SidebarEntry &entry : sidebarEntries) {
        const QString prefix = QLatin1String(entry.prefix);
        // The image names come from the prefix: "Tags" gives TagsN for the active and inactive
        // states, TagsH for the rollover and TagsS for the pressed one. The empty key and mask
        // leave the sidebar without shortcuts.
        seToolbarButton(sideBarBtn(entry.number), prefix + QLatin1Char('N'),
                        prefix + QLatin1Char('H'), prefix + QLatin1Char('S'),
                        prefix + QLatin1Char('N'), QString(), entry.action, tr(entry.tooltip),
                        Qt::NoModifier, TitleBarButton::ToggleButton);
        OneOfGroup::mark(sideBarBtn(entry.number));
    }
    // This only marks the dashboard's button; it runs no action and shows no screen.
    sideBarBtn(1)->setChecked(true);
}

void Application::clearAllSidebarButtons()
{
    // The numbers run from 1 without a gap, so every number up to the count must have a button.
    for (int number = 1; number <= MainWindow::SidebarButtonCount; ++number)
        sideBarBtn(number)->setChecked(false);
}

TitleBarButton *Application::sideBarBtn(int number) const
{
    return m_window->sideBarBtn(number);
}

// The screen is switched first and the buttons are settled after it. They are toggle buttons, so a
// click on the one already checked would uncheck it; clearing all and checking the sender again
// keeps the shown screen marked. A sender that is no title bar button, null included, leaves none
// checked.
void Application::showFromSidebar(QObject *sender, void (Application::*show)())
{
    (this->*show)();
    clearAllSidebarButtons();
    if (auto *button = qobject_cast<TitleBarButton *>(sender))
        button->setChecked(true);
}

// Switches to the screen that holds the place an editor's popover is anchored to. False means only
// that the password lock is up; true is also the answer when there was nothing to switch or no
// screen holds the anchor.
bool Application::bringEditorIntoView(QWidget *editor)
{
    if (m_pwdWinDisplayed)
        return false;
    // An editor without an anchor belongs to no screen, and a visible anchor is on the current one
    // already; neither needs a switch.
    QWidget *anchor = popoverAnchorOf(editor);
    if (!anchor || anchor->isVisible())
        return true;
    // By the sidebar's numbers.
    const std::pair<QWidget *, int> screens[] = {
        {m_dashboardScreen, 1}, {m_inventoryScreen, 2},   {m_roomsScreen, 3},
        {m_tagsScreen, 4},      {m_collectionsScreen, 5}, {m_locationsScreen, 6},
        {m_albumScreen, 7},     {m_lineChartScreen, 8},   {m_pieChartScreen, 9},
        {m_packingScreen, 10},  {m_contactsScreen, 11},   {m_reportsScreen, 12},
    };
    for (const auto &[screen, number] : screens) {
        // Screens not made yet are null and are passed over. An anchor inside the tags screen, for
        // example, ends the search with number 4.
        if (screen && screen->isAncestorOf(anchor)) {
            // The popover held with the screen shows again with it.
            showScreenByNumber(number);
            break;
        }
    }
    return true;
}

// This handler and those after it have the signature that Action asks for, and differ only in the
// screen they show. The sender goes along so that its button can be checked.
void Application::dashboardBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &Application::showDashboardView);
}

void Application::categoryBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &Application::showCategoryView);
}

// Shows the rooms, in spite of its name; it belongs to sidebar button 3.
void Application::liabilityCategoryBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &Application::showRoomsView);
}

void Application::categoryTagsBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &Application::showTagsView);
}

void Application::collectionBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &Application::showCollectionsView);
}

void Application::locationBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &Application::showLocationsView);
}

void Application::photosBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &Application::showDocsView);
}

// Shows the line chart and belongs to sidebar button 8.
void Application::lieBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &Application::showChartView);
}

void Application::pieBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &Application::showPieChartView);
}

void Application::packingListBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &Application::showPackingListView);
}

void Application::contactBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &Application::showContactsView);
}

void Application::reportBtnHandler(QObject *sender)
{
    showFromSidebar(sender, &Application::showReportView);
}

// Puts one view into the layout place of another. Without a layout, with a null view or with the
// same view twice, it changes nothing.
void Application::replaceSubview(QWidget *container, QWidget *oldView, QWidget *newView)
{
    if (!container || !oldView || !newView || oldView == newView || !container->layout())
        return;
    // The layout gives up the old view's item, and the caller has to delete it; that deletes the
    // item and not the widget. Null means that the old view was not in this layout, and then
    // neither view is shown or hidden.
    const std::unique_ptr<QLayoutItem> replaced(
        container->layout()->replaceWidget(oldView, newView));
    if (!replaced)
        return;
    // The old view stays alive in the container, hidden, and keeps its state.
    oldView->hide();
    newView->show();
}

void Application::putScreenInPlace(QWidget *view)
{
    view->setGeometry(m_window->contentView()->geometry());
    // m_currentView must still name the outgoing view here, so it moves on only after the swap.
    replaceSubview(m_window->mainView(), m_currentView, view);
    m_currentView = view;
}

// Makes a screen when it is first asked for and keeps it for later. The first step runs once, on
// the new and still hidden screen; the second runs before each switch to it, and the third after
// each, when the screen is in its place.
template <typename K, typename AfterCreation, typename BeforeFrame, typename Extra>
void Application::showScreen(QPointer<K> &controller, AfterCreation afterCreation,
                             BeforeFrame beforeFrame, Extra extra)
{
    // For the screen already shown none of the steps run, so choosing it again neither sets it up
    // nor refreshes it.
    if (controller && controller == m_currentView)
        return;
    if (!controller) {
        // The main view is the parent and so owns the screen. It stays hidden until
        // putScreenInPlace(), so that it does not show beside the current one while it is being
        // set up.
        controller = new K(m_window->mainView());
        controller->hide();
        afterCreation(controller.data());
        // Added only at creation, so the list is in the order in which the screens were first
        // made.
        m_mainViews.append(controller.data());
    }
    beforeFrame(controller.data());
    putScreenInPlace(controller);
    extra(controller.data());
}

template <typename K> void Application::showScreen(QPointer<K> &controller)
{
    showScreen(controller, noSteps, noSteps, noSteps);
}

void Application::showDashboardView()
{
    showScreen(m_dashboardScreen);
}

void Application::showCategoryView()
{
    showCategoryViewWithSelection(QString());
}

// The item screen has its own version of showScreen(), because its constructor takes an item and
// the text folds, and because its filters are cleared at each switch to it.
void Application::showCategoryViewWithSelection(const QString &itemID)
{
    if (m_inventoryScreen && m_inventoryScreen == m_currentView)
        return;
    // Noted before the pointer is filled; afterwards a new screen could not be told from a kept
    // one, and the two clear their filters differently.
    const bool made = !m_inventoryScreen;
    if (made) {
        // Handed over: the screen is the folds' only user.
        m_inventoryScreen =
            new InventoryScreen(itemID, m_window->mainView(), std::exchange(m_itemTextFolds, {}));
        m_inventoryScreen->hide();
        m_mainViews.append(m_inventoryScreen.data());
    }
    // Stored item filters last only while the item screen stays shown. A screen made just now
    // listed the items already: it lists them again only when that changes what it lists.
    if (!made)
        m_inventoryScreen->filterClearHandler();
    else if (m_inventoryScreen->clearFilters())
        m_inventoryScreen->reloadData();
    // A null ID, as showCategoryView() passes it, asks for no item and leaves the screen's
    // preselection alone.
    if (!itemID.isNull())
        m_inventoryScreen->setPreselectedItemID(itemID);
    // Comes last, so that the list has its filters cleared before the screen is seen.
    putScreenInPlace(m_inventoryScreen);
}

void Application::showRoomsView()
{
    // Sorting and reordering are read when the screen builds its controls.
    showScreen(
        m_roomsScreen,
        [](RoomsScreen *rooms) {
            rooms->setCanSort(true);
            rooms->setCanReorder(false);
        },
        noSteps, noSteps);
}

void Application::showTagsView()
{
    showScreen(m_tagsScreen);
}

void Application::showCollectionsView()
{
    // As with the rooms, these go in the step that runs once after creation, while the screen is
    // still hidden.
    showScreen(
        m_collectionsScreen,
        [](CollectionsScreen *collections) {
            collections->setCanSort(true);
            collections->setCanReorder(false);
        },
        noSteps, noSteps);
}

void Application::showLocationsView()
{
    showScreen(m_locationsScreen);
}

void Application::showDocsView()
{
    showScreen(m_albumScreen);
}

void Application::showChartView()
{
    // The top distance is set before the chart takes its place and the refresh comes after it.
    // Both run at each switch to this screen and not only when it is made, so a kept chart is
    // brought up to date too.
    showScreen(
        m_lineChartScreen, noSteps, [](LineChartScreen *chart) { chart->setTopConstraint(50); },
        [](LineChartScreen *chart) { chart->refreshView(); });
}

void Application::showPieChartView()
{
    showScreen(m_pieChartScreen);
}

void Application::showPackingListView()
{
    showScreen(m_packingScreen);
}

void Application::showContactsView()
{
    showScreen(
        m_contactsScreen,
        [](ContactsScreen *contacts) {
            contacts->setCanSort(true);
            contacts->setCanReorder(false);
        },
        noSteps, noSteps);
}

void Application::showReportView()
{
    showScreen(m_reportsScreen);
}

// Asks for the item screen through the notification center. A null ID goes out without an object,
// which jumpHandler() takes as a jump to no particular item.
void Application::postJumpToItem(const QString &itemID)
{
    if (itemID.isNull())
        NotificationCenter::defaultCenter().post(Notifications::JumpToItem);
    else
        NotificationCenter::defaultCenter().post(Notifications::JumpToItem,
                                                 std::make_shared<QString>(itemID));
}

void Application::jumpHandler(const Notification &notification)
{
    // The type must be exactly the shared pointer that postJumpToItem() puts in; a change to one
    // needs the same change to the other.
    const auto itemID = notification.object<std::shared_ptr<QString>>();
    if (itemID)
        showCategoryViewWithSelection(*itemID);
    else
        showCategoryView();
    // No sidebar button was clicked for this switch, so the marks are set by hand; 2 is the item
    // screen's number.
    clearAllSidebarButtons();
    sideBarBtn(2)->setChecked(true);
}

void Application::addNewKSRecord(QObject *)
{
    NotificationCenter::defaultCenter().post(Notifications::AddNewRecord);
}

void Application::exportButtonHandler(QObject *sender)
{
    QMenu *menu = m_window->backupMenu();
    // The sender may be something other than a widget, or null; the menu then opens at the export
    // button.
    auto *anchor = qobject_cast<QWidget *>(sender);
    if (!anchor)
        anchor = m_exportButton;
    // The export button does not exist before the toolbar is set up, so the anchor can still be
    // null here.
    if (menu->isEmpty() || !anchor)
        return;
    // The point is the anchor's lower left corner: for a button 23 high, 23 below its top. popup()
    // returns at once and does not wait for a choice.
    menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

// This and the next five are null until setupMainWindow() has made the toolbar, as at a locked
// launch.
TitleBarButton *Application::lockButton() const
{
    return m_lockButton;
}

TitleBarButton *Application::settingsButton() const
{
    return m_settingsButton;
}

TitleBarButton *Application::infoABoutButton() const
{
    return m_infoABoutButton;
}

TitleBarButton *Application::shareButton() const
{
    return m_shareButton;
}

TitleBarButton *Application::exportButton() const
{
    return m_exportButton;
}

TitleBarButton *Application::helpButton() const
{
    return m_helpButton;
}

QWidget *Application::currentView() const
{
    return m_currentView;
}

QList<QWidget *> Application::mainViews() const
{
    QList<QWidget *> views;
    // The list holds guarded pointers, so a screen that has been destroyed comes out as a null
    // entry; callers have to check for it.
    for (const QPointer<QWidget> &view : m_mainViews)
        views.append(view.data());
    return views;
}

// Like the other screens below, null until the screen is first shown; asking for it here does not
// make it.
DashboardScreen *Application::dashboardScreen() const
{
    return m_dashboardScreen;
}

InventoryScreen *Application::inventoryScreen() const
{
    return m_inventoryScreen;
}

RoomsScreen *Application::roomsScreen() const
{
    return m_roomsScreen;
}

TagsScreen *Application::tagsScreen() const
{
    return m_tagsScreen;
}

CollectionsScreen *Application::collectionsScreen() const
{
    return m_collectionsScreen;
}

LocationsScreen *Application::locationsScreen() const
{
    return m_locationsScreen;
}

AlbumScreen *Application::albumScreen() const
{
    return m_albumScreen;
}

LineChartScreen *Application::lineChartScreen() const
{
    return m_lineChartScreen;
}

PieChartScreen *Application::pieChartScreen() const
{
    return m_pieChartScreen;
}

PackingScreen *Application::packingScreen() const
{
    return m_packingScreen;
}

ContactsScreen *Application::contactsScreen() const
{
    return m_contactsScreen;
}

ReportsScreen *Application::reportsScreen() const
{
    return m_reportsScreen;
}
