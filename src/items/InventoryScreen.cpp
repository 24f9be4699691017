/*
 * Sets up the item screen and keeps the list, its selected row, the item details and the record
 * tables in step. Stored settings fill the list model's filter first, then the widgets are built
 * around that model, and the first reload comes last. A reload passes through refreshList, which
 * runs the model and then puts the selection back. A selection change arrives in
 * tableViewSelectionDidChange, which sets m_selectedInventoryItem and from it the buttons, details
 * and record tables. Where that work would be wasted or too early, the selection model's signals
 * are blocked and the state is settled by hand.
 */
#include "items/InventoryScreen.h"

#include "items/DataFileNoticeBar.h"
#include "items/InventoryBulkActions.h"
#include "items/InventoryListHeader.h"
#include "items/InventoryListModel.h"
#include "items/ItemCellDelegate.h"
#include "items/ItemDetailPane.h"
#include "items/ItemFilterBox.h"
#include "items/ItemRecordTabs.h"
#include "media/RowImageLoader.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "widgets/CommandBar.h"
#include "widgets/EnterOpensRow.h"
#include "widgets/ImageCatalog.h"
#include "widgets/NoiseGradientView.h"
#include "widgets/Popover.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TabOrder.h"
#include "widgets/TableView.h"
#include "widgets/TitleBarButton.h"
#include "widgets/TokenField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Also taken off the gap under the list in layoutListPane, so the bar and the gap share the
// distance kept in m_itemTableConstraintBottom.
constexpr int kCommandBarHeight = 41;
// The box sits this far below the header.
constexpr int kBoxGap = 2;

} // namespace

// The order of the calls matters: readInitialDefaults creates m_listModel, which both later calls
// use without a null check, and the folds are with the filter before loadView runs the first
// reload.
InventoryScreen::InventoryScreen(const QString &itemID, QWidget *parent, const ItemTextFolds &folds)
    : QWidget(parent), m_preselectedItemID(itemID)
{
    setObjectName(QStringLiteral("InventoryViewController"));
    readInitialDefaults();
    adoptTextFolds(folds);
    loadView();
}

// The filter gets the whole set at once; a watcher is then added for each fold still running, so
// that its result is taken when it ends and the screen never waits here.
void InventoryScreen::adoptTextFolds(const ItemTextFolds &folds)
{
    ItemListFilter &filter = m_listModel->filter();
    filter.awaitFolds(folds);
    using Watcher = QFutureWatcher<std::shared_ptr<ItemTextCache>>;
    for (const ItemTextFolds::Fold &fold : folds.folds) {
        if (!ItemTextFolds::isAwaited(fold) || fold.isFinished())
            continue;
        auto *watcher = new Watcher(this);
        // Connected before setFuture, so that a fold ending in between cannot be missed. With the
        // screen as context the lambda runs only while the screen lives, and the filter it refers
        // to belongs to the screen's own list model.
        connect(watcher, &Watcher::finished, this, [&filter, watcher] {
            filter.takeReadyFolds();
            watcher->deleteLater();
        });
        watcher->setFuture(fold);
    }
}

InventoryScreen::~InventoryScreen() = default;

// Creates the list model as well as reading the settings, because the filter values are stored
// straight into the model's filter. No widget exists yet, so nothing here may touch one.
void InventoryScreen::readInitialDefaults()
{
    const UserDefaults &defaults = UserDefaults::standard();
    // A key this version does not know is kept and sorts nothing.
    m_sortInventoryBy = savedSortKey();
    m_showAllAssetsOnTheMap = defaults.boolForKey(QStringLiteral("showAllAssetsOnMap"));

    m_listModel = new InventoryListModel(this);
    ItemListFilter &filter = m_listModel->filter();
    filter.isTagRelationship_AND = defaults.boolForKey(QStringLiteral("isTagRelationship_AND"));
    filter.showArchived = defaults.boolForKey(QStringLiteral("showArchived"));
    filter.filterLocationID = defaults.stringForKey(QStringLiteral("filterLocationID"));
    filter.filterRoomID = defaults.stringForKey(QStringLiteral("filterRoomID"));
    filter.filterTagID = defaults.stringForKey(QStringLiteral("filterTagID"));
    // An empty QString need not be null in Qt. Replacing an empty tag identifier with a null one
    // makes isNull() and isEmpty() give the same answer for this field.
    if (filter.filterTagID.isEmpty())
        filter.filterTagID = QString();
}

// Static and read from the settings at each call, so it can be asked without a screen; a running
// screen's own key is m_sortInventoryBy.
ItemListFilter::SortKey InventoryScreen::savedSortKey()
{
    return ItemListFilter::SortKey(
        UserDefaults::standard().integerForKey(QStringLiteral("sortInventoryBy")));
}

bool InventoryScreen::savedSortAscending()
{
    // Ascending until the screen stores a direction, as it does when first made.
    const UserDefaults &defaults = UserDefaults::standard();
    // The presence of the key is asked first because a missing key and a stored false must differ:
    // missing gives true, stored false gives false, stored true gives true.
    return !defaults.hasObjectForKey(itemsSortOrderKey()) ||
           defaults.boolForKey(itemsSortOrderKey());
}

// The same text stands in the table of restorePerScreenFlags. The two must match to the letter, or
// the initial direction is written under one key and read under another.
QString InventoryScreen::itemsSortOrderKey()
{
    return QStringLiteral("InventoryViewController_itemsSortOrderKey");
}

const ItemListFilter &InventoryScreen::filter() const
{
    return m_listModel->filter();
}

// ---------------------------------------------------------------------------------------------
// Set-up

void InventoryScreen::loadView()
{
    // Builds from the outside in. The closing reloadData can reach tableViewSelectionDidChange,
    // which uses the edit and delete buttons and the details without null checks, so every control
    // has to exist before it.
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(false);
    m_listPane = new QWidget(m_splitter);
    m_listPane->setObjectName(QStringLiteral("itemListPane"));
    // The selected item's details and its record tabs take this place; a short window
    // scrolls them rather than cutting them off.
    m_detailPane = new QWidget(m_splitter);
    m_detailPane->setObjectName(QStringLiteral("itemDetailPane"));
    m_detailPane->setAutoFillBackground(true);
    m_itemDetails = new ItemDetailPane;
    m_itemDetails->setObjectName(QStringLiteral("itemDetails"));
    connect(m_itemDetails, &ItemDetailPane::openInSafariRequested, this,
            &InventoryScreen::openInSafariHandler);
    connect(m_itemDetails, &ItemDetailPane::valueLogRequested, this,
            [this] { showAssetLogs(m_itemDetails->valueLogBtn()); });
    auto *detailScroll = new QScrollArea(m_detailPane);
    detailScroll->setObjectName(QStringLiteral("itemDetailScroll"));
    detailScroll->setAccessibleName(tr("Item details"));
    detailScroll->setFrameShape(QFrame::NoFrame);
    detailScroll->setWidgetResizable(true);
    detailScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The details were made without a parent; the scroll area takes ownership of them here.
    detailScroll->setWidget(m_itemDetails);
    auto *detailLayout = new QVBoxLayout(m_detailPane);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    // Adding the panes explicitly fixes their order, the list at 0 and the details at 1, which the
    // stretch factors and sizes below refer to.
    m_splitter->addWidget(m_listPane);
    m_splitter->addWidget(m_detailPane);
    // With stretch 0 for the list and 1 for the details, widening the window gives the extra width
    // to the details and leaves the list as it was.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({m_itemTableConstraintWidth, 600});
    m_dataFileNoticeBar = new DataFileNoticeBar(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_dataFileNoticeBar);
    layout->addWidget(m_splitter, 1);

    buildListPane();
    buildRecordTabs(detailLayout, detailScroll);
    m_hasSelectedRecordA = false;

    restorePerScreenFlags();
    registerObservers();

    connect(m_tableViewA, &QAbstractItemView::doubleClicked, this,
            [this] { inventoryItemDoubleClickHandler(m_tableViewA); });
    // Enter comes without a mouse press, so the clicked row is first set from the keyboard's
    // current row; without one that is -1, which getSelectedInventoryItem treats as no row.
    EnterOpensRow::install(m_tableViewA, [this] {
        m_clickedRow = m_tableViewA->currentIndex().row();
        inventoryItemDoubleClickHandler(m_tableViewA);
    });
    // getSelectedInventoryItem falls back on this row when nothing is selected. Ctrl-clicking the
    // only selected row, for example, deselects it, yet it remains the row the user means.
    connect(m_tableViewA, &QAbstractItemView::pressed, this,
            [this](const QModelIndex &index) { m_clickedRow = index.row(); });
    // A view gets a new selection model with setModel, so this must follow the setModel call in
    // buildListPane; setting another model later would leave this connection behind.
    connect(m_tableViewA->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &InventoryScreen::tableViewSelectionDidChange);

    buildCommandBar();
    // The details were made before the list beside them; on Tab they follow their tabs.
    setTabOrder(m_recordTabs->tabBar(), m_recordTabs->widget(0));
    TabOrder::placeAfter(m_recordTabs->widget(0), m_itemDetails);
    m_bulk = new InventoryBulkActions(*this);
    collapseItemTable(m_collapsedMode);
    m_tableViewA->setTableListener(this);
    setInventorySortMenuCheckmark();
    // Comes last: with no item chosen yet, restoreSelection picks the first row, and the selection
    // change it raises fills the details and record tables.
    reloadData();
}

// The model must exist already, as the filter box controller and the table are given it here.
// layoutListPane is called once at the end, when the slot, the spacer and the command bar are all
// in place.
void InventoryScreen::buildListPane()
{
    m_header = new InventoryListHeader(m_listPane);
    connect(m_header->searchField(), &QLineEdit::textChanged, this, &InventoryScreen::searchAction);
    using Handler = void (InventoryScreen::*)(QAction *);
    // Indexed by int(key), so the entries must stand in the order of the SortKey values, and a new
    // key needs its handler here: key 0 calls the first entry. Being static, the table is still
    // there when the lambda runs after this function has returned.
    static const Handler sortHandlers[] = {
        &InventoryScreen::inventorySortByNameMenuHandler,
        &InventoryScreen::inventorySortByPriceMenuHandler,
        &InventoryScreen::inventorySortByPurchceDateMenuHandler,
        &InventoryScreen::inventorySortByCreateDateMenuHandler,
        &InventoryScreen::inventorySortByMakeMenuHandler,
    };
    connect(m_header, &InventoryListHeader::sortEntryTriggered, this,
            [this](ItemListFilter::SortKey key, QAction *entry) {
                (this->*sortHandlers[int(key)])(entry);
            });
    connect(m_header->sortDirectionButton(), &QToolButton::clicked, this,
            &InventoryScreen::itemsSortButtonAction);
    connect(m_header->filterButton(), &QAbstractButton::clicked, this,
            &InventoryScreen::showFilterBoxClick);
    connect(m_header->clearButton(), &QToolButton::clicked, this,
            &InventoryScreen::filterClearAllAction);
    connect(m_header->collapseButton(), &QAbstractButton::clicked, this,
            &InventoryScreen::collapseItemListClick);

    // The box slides open in a slot between the header and the list, which clips it.
    m_filterSlot = new QWidget(m_listPane);
    m_filterSlot->setObjectName(QStringLiteral("filterSlot"));
    m_filterBox = new ItemFilterBox(m_filterSlot);
    auto *slotLayout = new QVBoxLayout(m_filterSlot);
    slotLayout->setContentsMargins(0, kBoxGap, 0, 0);
    slotLayout->setSpacing(0);
    slotLayout->addWidget(m_filterBox);
    // The stretch takes the height the box does not need, so the box stays at the top of the slot
    // while the slot grows or shrinks.
    slotLayout->addStretch(1);
    m_filters = new ItemFilterBoxController(m_filterBox, m_listModel->filter(), this);
    connect(m_filters, &ItemFilterBoxController::geometryChanged, this,
            &InventoryScreen::layoutListPane);

    m_filterBox->filterTokenField()->setListener(this);
    // activated is raised by the user's choice only, not when code sets the current entry, so
    // refilling these menus does not run the handlers.
    connect(m_filterBox->locNamesPopup(), &QComboBox::activated, this,
            &InventoryScreen::locationChangeAction);
    connect(m_filterBox->roomNamesPopup(), &QComboBox::activated, this,
            &InventoryScreen::roomChangeAction);
    connect(m_filterBox->collectionNamesPopup(), &QComboBox::activated, this,
            &InventoryScreen::collectionChangeAction);
    connect(m_filterBox->filterShowArchived(), &QCheckBox::clicked, this,
            &InventoryScreen::filterArchivedChanged);
    connect(m_filterBox->onlyShowMissing(), &QCheckBox::clicked, this,
            &InventoryScreen::onlyShowMissingChanged);
    connect(m_filterBox->listMissingSeg(), &SegmentedControl::activated, this,
            &InventoryScreen::listMissingChanged);
    connect(m_filterBox->tagRelationshipCtl(), &SegmentedControl::activated, this,
            &InventoryScreen::tagsRelationshipChanged);
    // The check box is connected through clicked, which setChecked does not raise, so showing the
    // stored state does not count as a filter change.
    m_filterBox->filterShowArchived()->setChecked(filter().showArchived);
    // Segment 0 is the AND relationship and segment 1 the other one.
    m_filterBox->tagRelationshipCtl()->setSelectedSegment(filter().isTagRelationship_AND ? 0 : 1);

    m_tableViewA = new TableView(m_listPane);
    m_tableViewA->setObjectName(QStringLiteral("tableViewA"));
    m_tableViewA->setAccessibleName(tr("Items"));
    m_cellDelegate = new ItemCellDelegate(RowView::Member::GenericTableRowView, this);
    m_tableViewA->setModel(m_listModel);
    m_tableViewA->setItemDelegate(m_cellDelegate);
    connect(m_cellDelegate, &ItemCellDelegate::repaintNeeded, this,
            [this] { m_tableViewA->viewport()->update(); });
    // A thumbnail written since it was first looked for is read at the next reload.
    connect(m_listModel, &InventoryListModel::reloaded, m_cellDelegate,
            [this] { m_cellDelegate->images()->forgetMissing(); });
    m_tableViewA->setUniformRowHeight(ItemCell::RowHeight);
    m_tableViewA->horizontalHeader()->hide();
    m_tableViewA->horizontalHeader()->setStretchLastSection(true);
    m_tableViewA->verticalHeader()->hide();
    m_tableViewA->setShowGrid(false);
    m_tableViewA->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableViewA->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Without edit triggers a double click or Enter is left to the handlers connected in loadView
    // and starts no editing inside the cell.
    m_tableViewA->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableViewA->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the view receive mouse moves with no button held down.
    m_tableViewA->setMouseTracking(true);

    // From the right edge: delete, add, edit, 45 points apart, 9 points from the top.
    m_buttonViewA = new CommandBar(m_listPane, kCommandBarHeight, 9, 40 - 23, 45);
    m_buttonViewA->setObjectName(QStringLiteral("buttonViewA"));

    auto *column = new QVBoxLayout(m_listPane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(m_filterSlot);
    column->addWidget(m_tableViewA, 1);
    // The layout owns the spacer once it is added; the pointer is kept so that layoutListPane can
    // change its height.
    m_belowTable = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->addItem(m_belowTable);
    column->addWidget(m_buttonViewA);
    layoutListPane();
}

// Needs the header, so it runs after buildListPane. The keys, odd spellings included, are names in
// users' settings: changing a letter would lose the stored choice.
void InventoryScreen::restorePerScreenFlags()
{
    // The record tabs read their directions and search scopes themselves; a key never stored
    // starts with its initial value, written here, sort directions first.
    static const std::pair<const char *, bool> initialFlags[] = {
        {"InventoryViewController_journalSortOrderKey", true},
        {"InventoryViewController_loansSortOrderKey", true},
        {"InventoryViewController_insuranceSortOrderKey", false},
        {"InventoryViewController_claimSortOrderKey", false},
        {"InventoryViewController_eventsSortOrderKey", true},
        {"InventoryViewController_socumentsSortOrderKey", true},
        {"InventoryViewController_itemsSortOrderKey", true},
        {"InventoryViewController_journalSearchAllKey", false},
        {"InventoryViewController_insuranceSearchAllKey", false},
        {"InventoryViewController_claimSearchAllKey", false},
        {"InventoryViewController_eventsSearchAllKey", false},
        {"InventoryViewController_loansSearchAllKey", false},
        {"InventoryViewController_loansHideReturnedKey", false},
    };
    UserDefaults &defaults = UserDefaults::standard();
    for (const auto &[key, initial] : initialFlags)
        defaults.boolForKey(QLatin1String(key), initial);
    // Read after the loop, so the key exists by now: a first run gets the true written above, a
    // later run the direction last stored.
    m_itemsSortOrderAscending = defaults.boolForKey(itemsSortOrderKey());
    m_header->showSortDirection(m_itemsSortOrderAscending);
}

void InventoryScreen::registerObservers()
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // A generic lambda, since each handler below has a type of its own. It holds the centre by
    // reference and is used only within this function.
    const auto observe = [this, &center](NotificationName name, auto handler) {
        center.addObserver(this, name, handler);
    };
    observe(Notifications::ApPSettingsChanged,
            [this](const Notification &) { apPSettingsChanged(); });
    // The notification's user info says whether the order was kept and whether the list is current
    // already; both are passed on so that the handler can skip work.
    observe(Notifications::dataReFetched, [this](const Notification &n) {
        ksDataReFetchedHandler(Notifications::isOrderKept(n.userInfo()),
                               Notifications::isItemListCurrent(n.userInfo()));
    });
    observe(Notifications::AssetCategorySave,
            [this](const Notification &n) { reloadAssetCategory(n); });
    observe(Notifications::NewInventoryRecordSave,
            [this](const Notification &n) { addedNewInventoryItemNotifHandler(n); });
    observe(Notifications::CategoryDelete,
            [this](const Notification &n) { inventoryItemDeleteNotifHandler(n); });
    observe(Notifications::CategoryDuplicate,
            [this](const Notification &n) { inventoryItemDuplicateNotifHandler(n); });
    observe(Notifications::ItemFilterChangeEvent,
            [this](const Notification &) { filterChangeHandler(); });
    observe(Notifications::GenericSelectSelected,
            [this](const Notification &n) { genericSelect_Selected(n); });
    observe(Notifications::GenericSelectClosed,
            [this](const Notification &n) { genericSelect_Closed(n); });
    observe(Notifications::AppleInterfaceThemeChangedNotification,
            [this](const Notification &) { darkModeChanged(); });
    observe(Notifications::CustmAppearanceChanged,
            [this](const Notification &) { darkModeChanged(); });
}

// The list pane's column layout places everything; the filter box's slide and the collapse
// only change the slot's height and the gap below the list.
void InventoryScreen::layoutListPane()
{
    // Does nothing until buildListPane has made the slot.
    if (!m_filterSlot)
        return;
    const int listTop = qRound(m_filters->listTop());
    const int boxHeight = qRound(m_filters->boxHeight());
    // The list's top is measured from the top of the pane, so the header's height comes off. A
    // list top at or above the header's lower edge gives a slot of height 0.
    m_filterSlot->setFixedHeight(qMax(0, listTop - InventoryListHeader::Height));
    m_filterBox->setFixedHeight(boxHeight);
    // A box of height 0 is hidden too, which keeps its controls out of the Tab order while it is
    // closed.
    m_filterBox->setVisible(boxHeight > 0);
    // isHidden asks about the bar itself. isVisible would also be false while the window is not
    // yet shown, as on the first call, and the gap would come out too large.
    const int commandBar = m_buttonViewA && !m_buttonViewA->isHidden() ? kCommandBarHeight : 0;
    // With the starting distance of 48 and the bar shown, the gap is 48 - 41 = 7; with the bar
    // hidden it is the full 48. The gap never goes below 0.
    m_belowTable->changeSize(0, qMax(0, m_itemTableConstraintBottom - commandBar),
                             QSizePolicy::Minimum, QSizePolicy::Fixed);
    // A spacer does not tell its layout about changeSize, so without this the old gap would stay.
    m_listPane->layout()->invalidate();
}

// ---------------------------------------------------------------------------------------------
// Controls the helpers own

QLabel *InventoryScreen::itemListCount() const
{
    // This getter and those after it pass on a helper's control without a null check; the helpers
    // are made in loadView, so they may be used once the constructor is done.
    return m_header->countLabel();
}

QToolButton *InventoryScreen::itemsSortButton() const
{
    return m_header->sortDirectionButton();
}

QToolButton *InventoryScreen::sortMenuButton() const
{
    return m_header->sortMenuButton();
}

QMenu *InventoryScreen::inventorySortMenu() const
{
    return m_header->sortMenu();
}

QLineEdit *InventoryScreen::itemListSearchCtl() const
{
    return m_header->searchField();
}

TitleBarButton *InventoryScreen::filterOnOffbtn() const
{
    return m_header->filterButton();
}

QToolButton *InventoryScreen::filterClearBtn() const
{
    return m_header->clearButton();
}

TitleBarButton *InventoryScreen::colapseItemList() const
{
    return m_header->collapseButton();
}

Popover *InventoryScreen::askDeletePopover() const
{
    return m_bulk->askDeletePopover();
}

Popover *InventoryScreen::askDuplicatePopover() const
{
    return m_bulk->askDuplicatePopover();
}

Popover *InventoryScreen::assignToItemPopover() const
{
    return m_bulk->assignPopover();
}

Popover *InventoryScreen::selectionPopover() const
{
    return m_bulk->tagListPopover();
}

Popover *InventoryScreen::simpleAlert() const
{
    return m_bulk->alertPopover();
}

ItemCalendarPopover *InventoryScreen::calendarPopover() const
{
    return m_bulk->purchaseCalendar();
}

ItemCalendarPopover *InventoryScreen::calendarPopoverCreateTS() const
{
    return m_bulk->createCalendar();
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void InventoryScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // "Did appear" comes once the screen is on screen, after the shell has placed it.
    QTimer::singleShot(0, this, [this] {
        // The screen may have been hidden again before the timer fires; then the preselected item
        // stays waiting for the next show.
        if (isVisible())
            viewDidAppear();
    });
}

// Runs after each show, so a waiting item identifier is used once and then cleared.
void InventoryScreen::viewDidAppear()
{
    if (!m_preselectedItemID.isNull()) {
        // The row of the item with that identifier among the shown rows, never its position
        // in the store's array: with a filter or another order those name another item.
        const int row = m_listModel->rowOfItemID(m_preselectedItemID);
        if (row >= 0) {
            selectRowAlone(row);
            m_tableViewA->scrollTo(m_listModel->index(row, 0));
        }
        // Cleared even when no shown row has the item, for instance because a filter hides it; the
        // request is dropped and does not surprise the user at a later show.
        m_preselectedItemID = QString();
    }
    setFilteringMenus();
}

void InventoryScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The theme notifications call darkModeChanged as well, so one change of appearance may run it
    // several times, and it must give the same result each time.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ThemeChange)
        darkModeChanged();
}

void InventoryScreen::reloadData()
{
    refreshList(InventoryListModel::Order::Sort);
}

// Hands the sort settings to the model, reloads it with the selection's signals blocked, then
// updates the header and settles the selection. After a mere search the selected item is kept
// quietly if possible; otherwise restoreSelection decides and the record tables are reloaded once.
void InventoryScreen::refreshList(InventoryListModel::Order order, bool recordsChanged)
{
    // The folds under way are nearer their end than a fold of the list's own would be.
    const bool sorts = order != InventoryListModel::Order::Keep;
    // The sort key is passed only when this pass sorts; with Order::Keep the filter is told that
    // there is none. It has to come before the model's reload, which is the pass meant.
    m_listModel->filter().takeFoldsForPass(sorts ? std::optional(m_sortInventoryBy) : std::nullopt);
    m_listModel->setSortInventoryBy(m_sortInventoryBy);
    m_listModel->setItemsSortOrderAscending(m_itemsSortOrderAscending);
    // Row numbers may mean other items after the reload: a click remembered as row 3 could
    // otherwise make getSelectedInventoryItem return a different item.
    m_clickedRow = -1;
    {
        // A row removed takes its selection along; what is selected afterwards is settled
        // below, once the rows are complete.
        const QSignalBlocker blocker(m_tableViewA->selectionModel());
        m_listModel->reloadData(order, recordsChanged ? ItemListFilter::Records::MayHaveChanged
                                                      : ItemListFilter::Records::Unchanged);
    }
    // A sort scatters the search's texts; they are laid out again on a worker, so that neither
    // the sort nor the next keystroke waits for it.
    if (sorts)
        m_listModel->filter().settleSearchTextsInBackground();
    // A null text leaves the label as it stands; the tool tip below follows the same rule.
    if (!m_listModel->countText().isNull())
        m_header->countLabel()->setText(m_listModel->countText());
    if (!m_listModel->sortToolTip().isNull())
        m_header->sortDirectionButton()->setToolTip(m_listModel->sortToolTip());
    // Typing changes no record: when the selected item is still shown, its details and record
    // tables stay as they are, which spares a walk over every record list on each keystroke.
    if (!recordsChanged && keepSelectedItemQuietly())
        return;
    // A changed selection has reloaded the record tables already.
    const quint64 reloadsBefore = m_recordTableReloads;
    // Selecting a row that is selected already raises no signal, so the tables may or may not be
    // reloaded in here. The counter tells which, so that they are neither reloaded twice nor left
    // stale.
    restoreSelection();
    if (m_recordTableReloads == reloadsBefore)
        reloadRecordTables();
}

// Refuses, and so leaves the work to restoreSelection, when no single item is selected, when an
// item saved in the editor waits to be selected, or when the item is no longer shown. In each of
// these cases nothing has been changed yet.
bool InventoryScreen::keepSelectedItemQuietly()
{
    if (!m_hasSelectedRecordA || !m_selectedInventoryItem || !m_editedItemInventoryItemID.isNull())
        return false;
    const int row = m_listModel->rowOfItem(m_selectedInventoryItem.get());
    if (row < 0)
        return false;
    {
        // Keeps tableViewSelectionDidChange from running, which would refill the details and
        // record tables for the same item.
        const QSignalBlocker blocker(m_tableViewA->selectionModel());
        selectRowAlone(row);
    }
    // The view was not told of the selection either: the reset repaints it anyway.
    m_tableViewA->viewport()->update();
    m_tableViewA->scrollTo(m_listModel->index(row, 0));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Selection

InventoryScreen::ItemPtr InventoryScreen::getSelectedInventoryItem(qint64 *row) const
{
    const QModelIndexList selected = m_tableViewA->selectionModel()->selectedRows();
    // Several selected rows give null even if one was just clicked, so a command for one item
    // never picks one of them by chance.
    if (selected.size() > 1)
        return nullptr;
    const int r = selected.size() == 1 ? selected.first().row() : m_clickedRow;
    if (r < 0)
        return nullptr;
    // Written only when a row was found; on the early returns the caller's variable keeps its
    // value, so it has to be set beforehand.
    if (row)
        *row = r;
    return m_listModel->itemAt(r);
}

QList<InventoryScreen::ItemPtr> InventoryScreen::getMultipleSelectedInventoryItems() const
{
    QList<int> rows;
    const QModelIndexList selected = m_tableViewA->selectionModel()->selectedRows();
    for (const QModelIndex &index : selected)
        rows.append(index.row());
    // The selection model promises no row order; rows chosen as 7 and then 2 are returned as 2, 7.
    std::sort(rows.begin(), rows.end());
    QList<ItemPtr> items;
    for (const int row : std::as_const(rows)) {
        if (ItemPtr item = m_listModel->itemAt(row))
            items.append(item);
    }
    return items;
}

void InventoryScreen::selectRowAlone(int row)
{
    const QModelIndex index = m_listModel->index(row, 0);
    // A row outside the list, -1 included, gives an invalid index and leaves the selection as it
    // is.
    if (!index.isValid())
        return;
    // Clearing and selecting in one call raises a single selectionChanged, so the details are not
    // emptied and filled again on the way.
    m_tableViewA->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
    // Moves the current row without touching the selection, so that the arrow keys and Enter go on
    // from the selected row.
    m_tableViewA->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void InventoryScreen::restoreSelection()
{
    // The same rules that pick the selected row as the list is drawn: the first row when
    // nothing was chosen, else the item last saved in the editor, else the selected item.
    int row = -1;
    // An item saved in the editor goes before the selected one. If its identifier is not among the
    // shown rows, row stays -1 and the earlier selected item is not tried instead.
    if (!m_selectedInventoryItem && m_editedItemInventoryItemID.isNull()) {
        row = m_listModel->rowCount() > 0 ? 0 : -1;
    } else if (!m_editedItemInventoryItemID.isNull()) {
        row = m_listModel->rowOfItemID(m_editedItemInventoryItemID);
    } else {
        row = m_listModel->rowOfItem(m_selectedInventoryItem.get());
    }
    if (row >= 0) {
        selectRowAlone(row);
        m_tableViewA->scrollTo(m_listModel->index(row, 0));
        return;
    }
    // The reload dropped the selection without telling: bring the state in line with it.
    tableViewSelectionDidChange();
}

// Derives the whole selection state from the selection model, so it may also be called directly,
// as restoreSelection does. Three selected rows, for example, leave delete enabled, disable edit,
// reset the selected item and clear the details.
void InventoryScreen::tableViewSelectionDidChange()
{
    // The editor's item is meant for one restore only; left set, it would pull the selection back
    // to that item at the next reload.
    m_editedItemInventoryItemID = QString();
    const int count = int(m_tableViewA->selectionModel()->selectedRows().size());
    if (count == 1) {
        m_hasSelectedRecordA = true;
        m_selectedInventoryItem = getSelectedInventoryItem();
    } else {
        m_hasSelectedRecordA = false;
        m_selectedInventoryItem.reset();
    }
    m_editButtonA->setEnabled(count == 1);
    m_deleteButtonA->setEnabled(count >= 1);
    // The item is tested as well as the count, since the model may have no item for the selected
    // row.
    setRecordAddButtonsEnabled(count == 1 && m_selectedInventoryItem);
    if (m_selectedInventoryItem)
        setInventoryDetails();
    else
        clearInventoryDetails();
    reloadRecordTables();
}

// Does by hand what an empty selection does in tableViewSelectionDidChange, except for reloading
// the record tables, which is left to the reload that follows.
void InventoryScreen::forgetSelection()
{
    m_selectedInventoryItem.reset();
    m_hasSelectedRecordA = false;
    m_editedItemInventoryItemID = QString();
    {
        const QSignalBlocker blocker(m_tableViewA->selectionModel());
        m_tableViewA->selectionModel()->clearSelection();
    }
    m_editButtonA->setEnabled(false);
    m_deleteButtonA->setEnabled(false);
    setRecordAddButtonsEnabled(false);
    clearInventoryDetails();
}

void InventoryScreen::setRecordAddButtonsEnabled(bool enabled)
{
    // Only a real change is announced. The flag starts false, so a first call with false emits
    // nothing and listeners have to start out disabled.
    if (m_recordAddButtonsEnabled == enabled)
        return;
    // Set before the signal, so that a slot asking recordAddButtonsEnabled() gets the new value.
    m_recordAddButtonsEnabled = enabled;
    emit recordAddButtonsEnabledChanged(enabled);
}

void InventoryScreen::setInventoryDetails()
{
    // The details get a plain pointer while the shared one stays in m_selectedInventoryItem; this
    // is why forgetSelection clears the pane when it lets the item go.
    m_itemDetails->setInventoryDetails(m_selectedInventoryItem.get());
}

void InventoryScreen::clearInventoryDetails()
{
    m_itemDetails->clearInventoryDetails();
}

void InventoryScreen::apPSettingsChanged()
{
    m_itemDetails->apPSettingsChanged();
}

QRect InventoryScreen::rowAnchorRect(int row) const
{
    // A negative row is taken as row 0. In an empty list even that index is invalid and the
    // rectangle is empty. The result is in the coordinates of the table's viewport, not of the
    // screen widget.
    const QModelIndex index = m_listModel->index(qMax(0, row), 0);
    return m_tableViewA->visualRect(index);
}
