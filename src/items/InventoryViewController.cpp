/*
 * Builds and runs a screen with a searchable, sortable, filterable item list on the left and the
 * selected item's details on the right. Construction reads the stored settings into fields and
 * into the list model's filter, then builds the widgets from them and ends with a first reload.
 * Each reload hands the sort settings to the model, refills the list and picks a row again.
 * Selection changes end in one method that updates the selected item, the buttons and the detail
 * pane. The list pane has no layout object: its children are placed by hand whenever it is
 * resized.
 */
#include "items/InventoryViewController.h"

#include "widgets/ImageCatalog.h"
#include "widgets/TitleBarButton.h"
#include "items/InventoryListModel.h"
#include "items/ItemDetailPane.h"
#include "items/ItemFilterBox.h"
#include "items/KSCategoryCellDelegate.h"
#include "items/NoiseGradientView.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "widgets/MQTableView.h"
#include "widgets/SegmentedControl.h"
#include "widgets/VYLTokenField.h"
#include "widgets/ZPWPopover.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int kHeaderHeight = 30;
constexpr int kCommandBarHeight = 41;
// Leaves two pixels between the 30-pixel header and the filter box.
constexpr int kBoxTop = 32;

QIcon image(const char *name)
{
    return ImageCatalog::icon(QLatin1String(name));
}

} // namespace

// A null itemID means no item is preselected; otherwise the row is looked up when the screen first
// appears. The defaults must be read before loadView(), which uses the list model created there.
InventoryViewController::InventoryViewController(const QString &itemID, QWidget *parent)
    : QWidget(parent), m_preselectedItemID(itemID)
{
    setObjectName(QStringLiteral("InventoryViewController"));
    readInitialDefaults();
    loadView();
}

InventoryViewController::~InventoryViewController() = default;

void InventoryViewController::readInitialDefaults()
{
    const UserDefaults &defaults = UserDefaults::standard();
    const auto integer = [&defaults](const char *key) {
        return int(defaults.integerForKey(QLatin1String(key)));
    };
    // A key this version does not know is kept and sorts nothing.
    m_sortInventoryBy = ItemListFilter::SortKey(integer("sortInventoryBy"));
    m_sortDocumentBy = integer("sortDocumentBy");
    m_sortJournalBy = integer("sortJournalBy");
    // Read however the screen is made, so that a stored choice is never dropped.
    m_sortInsuranceBy = integer("sortInsuranceBy");
    m_sortClaimBy = integer("sortClaimBy");
    m_sortEventBy = integer("sortEventBy");
    m_sortLoanBy = integer("sortLoanBy");
    m_showAllAssetsOnTheMap = defaults.boolForKey(QStringLiteral("showAllAssetsOnMap"));

    m_listModel = new InventoryListModel(this);
    // This is a reference into the model, so the assignments below change its filter directly.
    // Nothing is reloaded here; the reload at the end of loadView() is the first to use them.
    ItemListFilter &filter = m_listModel->filter();
    filter.isTagRelationship_AND = defaults.boolForKey(QStringLiteral("isTagRelationship_AND"));
    filter.showArchived = defaults.boolForKey(QStringLiteral("showArchived"));
    filter.filterLocationID = defaults.stringForKey(QStringLiteral("filterLocationID"));
    filter.filterRoomID = defaults.stringForKey(QStringLiteral("filterRoomID"));
    filter.filterTagID = defaults.stringForKey(QStringLiteral("filterTagID"));
    // An empty string and a null one compare equal, but isNull() tells them apart. An empty stored
    // tag is therefore turned into the null form.
    if (filter.filterTagID.isEmpty())
        filter.filterTagID = QString();
}

// Puts the class name in place of "%@", so "%@_itemsSortOrderKey" becomes
// "InventoryViewController_itemsSortOrderKey" for this class. Renaming the class changes the keys,
// and flags stored under the old name are no longer found.
QString InventoryViewController::perScreenKey(const char *format) const
{
    return QString::fromLatin1(format).replace(QStringLiteral("%@"),
                                               QString::fromLatin1(metaObject()->className()));
}

const ItemListFilter &InventoryViewController::filter() const
{
    return m_listModel->filter();
}

// ---------------------------------------------------------------------------------------------
// Set-up

void InventoryViewController::loadView()
{
    m_splitter = new QSplitter(Qt::Horizontal, this);
    // Keeps the user from dragging either pane down to nothing.
    m_splitter->setChildrenCollapsible(false);
    m_listPane = new QWidget(m_splitter);
    m_listPane->setObjectName(QStringLiteral("itemListPane"));
    // Resizes of the pane arrive in eventFilter(), which places its children again.
    m_listPane->installEventFilter(this);
    // The selected item's details and its record tabs take this place.
    m_detailPane = new QWidget(m_splitter);
    m_detailPane->setObjectName(QStringLiteral("itemDetailPane"));
    m_detailPane->setAutoFillBackground(true);
    m_itemDetails = new ItemDetailPane(m_detailPane);
    m_itemDetails->setObjectName(QStringLiteral("itemDetails"));
    connect(m_itemDetails, &ItemDetailPane::openInSafariRequested, this,
            &InventoryViewController::openInSafariHandler);
    auto *detailLayout = new QVBoxLayout(m_detailPane);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->addWidget(m_itemDetails);
    // The stretch takes the spare height, so the details stay at the top of the pane.
    detailLayout->addStretch(1);
    m_splitter->addWidget(m_listPane);
    m_splitter->addWidget(m_detailPane);
    // With factors 0 and 1, extra width goes to the details when the window grows, and the list
    // keeps its own width.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({m_itemTableConstraintWidth, 600});
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);

    buildListPane();

    // The filter box starts closed.
    m_itemsTableTop = itemTableTop_2;
    // layoutListPane() reads this height and m_itemsTableTop, so both must be set before the first
    // layout. A height of zero keeps the box hidden.
    m_filterHeight = 0.0;
    m_hasSelectedRecordA = false;

    // Must follow buildListPane(), because it sets the state of the sort direction button, and
    // precede reloadData(), which passes the restored direction to the model.
    restorePerScreenFlags();
    registerObservers();

    connect(m_tableViewA, &QAbstractItemView::doubleClicked, this,
            [this] { inventoryItemDoubleClickHandler(m_tableViewA); });
    // Remembers the pressed row as a fallback for when no row is selected, for example after a
    // Ctrl-click has deselected it.
    connect(m_tableViewA, &QAbstractItemView::pressed, this,
            [this](const QModelIndex &index) { m_clickedRow = index.row(); });
    // setModel() gives the view a new selection model, so this connection has to come after the
    // model is set in buildListPane(). Setting another model later would leave this connection on
    // the old one.
    connect(m_tableViewA->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &InventoryViewController::tableViewSelectionDidChange);

    buildCommandBar();
    buildBulkPopovers();
    buildCollapseButton();
    collapseItemTable(m_collapsedMode);
    m_tableViewA->setTableDelegate(this);
    setInventorySortMenuCheckmark();
    // From here on the command bar and the edit and delete buttons must exist: the layout places
    // the bar, and the reload ends in tableViewSelectionDidChange(), which enables or disables the
    // buttons.
    layoutListPane();
    reloadData();
}

// Creates the header controls, the filter box and the table as children of m_listPane, without
// positions; layoutListPane() supplies those. It expects m_listModel to exist with its filter
// already loaded.
void InventoryViewController::buildListPane()
{
    m_itemListSearchCtl = new QLineEdit(m_listPane);
    m_itemListSearchCtl->setObjectName(QStringLiteral("itemListSearchCtl"));
    m_itemListSearchCtl->setPlaceholderText(tr("Search"));
    m_itemListSearchCtl->setClearButtonEnabled(true);
    connect(m_itemListSearchCtl, &QLineEdit::textChanged, this,
            &InventoryViewController::searchAction);

    m_itemListCount = new QLabel(m_listPane);
    m_itemListCount->setObjectName(QStringLiteral("itemListCount"));
    m_itemListCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_inventorySortMenu = new QMenu(this);
    m_inventorySortMenu->setObjectName(QStringLiteral("inventorySortMenu"));
    // Pairs each title with its handler, in menu order. QT_TR_NOOP only marks the titles for
    // translation; tr() looks them up when the entries are made.
    const std::pair<const char *, void (InventoryViewController::*)(QAction *)> entries[] = {
        {QT_TR_NOOP("Name"), &InventoryViewController::inventorySortByNameMenuHandler},
        {QT_TR_NOOP("Purchase Price"), &InventoryViewController::inventorySortByPriceMenuHandler},
        {QT_TR_NOOP("Purchase Date"),
         &InventoryViewController::inventorySortByPurchceDateMenuHandler},
        {QT_TR_NOOP("Create Date"), &InventoryViewController::inventorySortByCreateDateMenuHandler},
        {QT_TR_NOOP("Make"), &InventoryViewController::inventorySortByMakeMenuHandler},
    };
    for (const auto &[title, handler] : entries) {
        QAction *entry = m_inventorySortMenu->addAction(tr(title));
        entry->setCheckable(true);
        // The action is captured so that the handler receives the entry that was chosen. The
        // handler is copied by an init-capture because older C++ standards do not allow a
        // structured binding to be captured by name.
        connect(entry, &QAction::triggered, this,
                [this, entry, handler = handler] { (this->*handler)(entry); });
    }
    m_sortMenuButton = new QToolButton(m_listPane);
    m_sortMenuButton->setObjectName(QStringLiteral("sortMenuButton"));
    m_sortMenuButton->setText(tr("Sort"));
    m_sortMenuButton->setToolTip(tr("Choose what the list is sorted by"));
    m_sortMenuButton->setMenu(m_inventorySortMenu);
    m_sortMenuButton->setPopupMode(QToolButton::InstantPopup);
    m_sortMenuButton->setAutoRaise(true);

    m_itemsSortButton = new QToolButton(m_listPane);
    m_itemsSortButton->setObjectName(QStringLiteral("itemsSortButton"));
    m_itemsSortButton->setCheckable(true);
    m_itemsSortButton->setAutoRaise(true);
    // clicked, unlike toggled, is not sent by setChecked(). Restoring the stored direction can
    // therefore set the button without flipping the order again.
    connect(m_itemsSortButton, &QToolButton::clicked, this,
            &InventoryViewController::itemsSortButtonAction);

    m_filterOnOffbtn = new TitleBarButton(m_listPane);
    m_filterOnOffbtn->setObjectName(QStringLiteral("filterOnOffbtn"));
    m_filterOnOffbtn->setToolTip(tr("Show or hide the filters"));
    const QIcon closedImage = image("FilterS");
    // The same picture goes in for all six states, so the button looks alike whether active,
    // pressed or hovered over.
    for (auto setter : {&TitleBarButton::setImage, &TitleBarButton::setActiveImage,
                        &TitleBarButton::setRolloverImage, &TitleBarButton::setPressedImage,
                        &TitleBarButton::setInactiveImage, &TitleBarButton::setActiveNotKeyImage})
        (m_filterOnOffbtn->*setter)(closedImage);
    m_filterOnOffbtn->updateTrackingAreas();
    connect(m_filterOnOffbtn, &QAbstractButton::clicked, this,
            &InventoryViewController::showFilterBoxClick);

    m_filterClearBtn = new QToolButton(m_listPane);
    m_filterClearBtn->setObjectName(QStringLiteral("filterClearBtn"));
    m_filterClearBtn->setText(tr("Clear"));
    m_filterClearBtn->setToolTip(tr("Remove the location, room, collection and tag filters"));
    m_filterClearBtn->setAutoRaise(true);
    // Hidden widgets are skipped by the header layout, so the button takes no room until it is
    // shown.
    m_filterClearBtn->hide();
    connect(m_filterClearBtn, &QToolButton::clicked, this,
            &InventoryViewController::filterClearAllAction);

    m_filterBox = new ItemFilterBox(m_listPane);
    m_filterBox->filterTokenField()->setDelegate(this);
    // activated comes only from a choice by the user, not from setting the index in code, so
    // filling the popup does not set off a filter change. The two popups below work the same way.
    connect(m_filterBox->locNamesPopup(), &QComboBox::activated, this,
            &InventoryViewController::locationChangeAction);
    connect(m_filterBox->roomNamesPopup(), &QComboBox::activated, this,
            &InventoryViewController::roomChangeAction);
    connect(m_filterBox->collectionNamesPopup(), &QComboBox::activated, this,
            &InventoryViewController::collectionChangeAction);
    connect(m_filterBox->filterShowArchived(), &QCheckBox::clicked, this,
            &InventoryViewController::filterArchivedChanged);
    connect(m_filterBox->onlyShowMissing(), &QCheckBox::clicked, this,
            &InventoryViewController::onlyShowMissingChanged);
    connect(m_filterBox->listMissingSeg(), &SegmentedControl::activated, this,
            &InventoryViewController::listMissingChanged);
    connect(m_filterBox->tagRelationshipCtl(), &SegmentedControl::activated, this,
            &InventoryViewController::tagsRelationshipChanged);
    // The check box is connected through clicked, so seeding it from the filter here does not call
    // filterArchivedChanged().
    m_filterBox->filterShowArchived()->setChecked(filter().showArchived);
    // Segment 0 stands for items that must match by AND, segment 1 for the other relationship.
    m_filterBox->tagRelationshipCtl()->setSelectedSegment(filter().isTagRelationship_AND ? 0 : 1);

    m_tableViewA = new MQTableView(m_listPane);
    m_tableViewA->setObjectName(QStringLiteral("tableViewA"));
    m_cellDelegate = new KSCategoryCellDelegate(KSRowView::Member::MQGenericTableRowView, this);
    m_tableViewA->setModel(m_listModel);
    m_tableViewA->setItemDelegate(m_cellDelegate);
    m_tableViewA->setUniformRowHeight(KSCategoryCellView::RowHeight);
    m_tableViewA->horizontalHeader()->hide();
    m_tableViewA->horizontalHeader()->setStretchLastSection(true);
    m_tableViewA->verticalHeader()->hide();
    m_tableViewA->setShowGrid(false);
    m_tableViewA->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableViewA->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tableViewA->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableViewA->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableViewA->setMouseTracking(true);
}

// Loads the sort directions and search options kept under this screen's own keys, and writes the
// initial value for a key that has none. The fields must hold their initial values beforehand,
// since those are what gets stored.
void InventoryViewController::restorePerScreenFlags()
{
    struct Flag
    {
        const char *format;
        // A pointer to member lets one loop read and write all the flags; a new flag needs only a
        // row in the table.
        bool InventoryViewController::*field;
    };
    // Sort directions first, then the search scopes, each in this order.
    static const Flag flags[] = {
        {"%@_journalSortOrderKey", &InventoryViewController::m_sortOrderAscending},
        {"%@_loansSortOrderKey", &InventoryViewController::m_loanSortOrderAscending},
        {"%@_insuranceSortOrderKey", &InventoryViewController::m_insuranceSortOrderAscending},
        {"%@_claimSortOrderKey", &InventoryViewController::m_claimSortOrderAscending},
        {"%@_eventsSortOrderKey", &InventoryViewController::m_eventSortOrderAscending},
        {"%@_socumentsSortOrderKey", &InventoryViewController::m_documentSortOrderAscending},
        {"%@_itemsSortOrderKey", &InventoryViewController::m_itemsSortOrderAscending},
        {"%@_journalSearchAllKey", &InventoryViewController::m_journalSearchAllIsON},
        {"%@_insuranceSearchAllKey", &InventoryViewController::m_insuranceSearchAllIsON},
        {"%@_claimSearchAllKey", &InventoryViewController::m_claimSearchAllIsON},
        {"%@_eventsSearchAllKey", &InventoryViewController::m_eventsSearchAllIsON},
        {"%@_loansSearchAllKey", &InventoryViewController::m_loansSearchAllIsON},
        {"%@_loansHideReturnedKey", &InventoryViewController::m_loansHideReturnedIsON},
    };
    UserDefaults &defaults = UserDefaults::standard();
    for (const Flag &flag : flags) {
        const QString key = perScreenKey(flag.format);
        // The presence test is needed because a bool alone cannot tell a stored false from a
        // missing key. Without it a flag that starts as true could be lost on first use.
        if (defaults.hasObjectForKey(key)) {
            this->*flag.field = defaults.boolForKey(key);
        } else {
            // A key never stored starts with the screen's initial value.
            defaults.setObject(key, this->*flag.field);
            defaults.synchronize();
        }
    }
    // The check mark and the arrow both follow the flag: ascending is checked with an up arrow,
    // descending unchecked with a down arrow.
    m_itemsSortButton->setChecked(m_itemsSortOrderAscending);
    m_itemsSortButton->setArrowType(m_itemsSortOrderAscending ? Qt::UpArrow : Qt::DownArrow);
}

// Ties application-wide notifications to this screen's handlers, with this as the observer.
// Handlers that need the details get the notification itself; for the others its arrival is
// enough.
void InventoryViewController::registerObservers()
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    const auto observe = [this, &center](NotificationName name, auto handler) {
        center.addObserver(this, name, handler);
    };
    observe(Notifications::ApPSettingsChanged,
            [this](const Notification &) { apPSettingsChanged(); });
    observe(Notifications::dataReFetched,
            [this](const Notification &) { ksDataReFetchedHandler(); });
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
    // This and the next notification share a handler with changeEvent(), so darkModeChanged() may
    // run more than once for one switch and has to bear being repeated.
    observe(Notifications::AppleInterfaceThemeChangedNotification,
            [this](const Notification &) { darkModeChanged(); });
    observe(Notifications::CustmAppearanceChanged,
            [this](const Notification &) { darkModeChanged(); });
}

// ---------------------------------------------------------------------------------------------
// Geometry

bool InventoryViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == m_listPane)
            layoutListPane();
        else if (watched == m_buttonViewA)
            layoutCommandBar();
    }
    // The resize is only observed: the base class returns false, so the pane still handles the
    // event itself.
    return QWidget::eventFilter(watched, event);
}

// Places the header controls, filter box, table and command bar from the pane's current size. Call
// it again after anything it reads has changed, such as a label's text, a button's visibility,
// m_filterHeight or m_itemsTableTop.
void InventoryViewController::layoutListPane()
{
    if (!m_listPane)
        return;
    const int width = m_listPane->width();
    const int height = m_listPane->height();

    // The header: search field, count, sort menu, direction, filter button, clear button.
    int right = width - 6;
    // Places widgets from right to left, moving the free edge along. In a pane 300 wide the edge
    // starts at 294; a 24-pixel button lands at x 270 and the edge moves to 266, so the next such
    // button lands at 242.
    const auto placeRight = [&right](QWidget *widget, int w) {
        // isHidden() is true only for a widget hidden on its own account. isVisible() would be
        // false for all of them until the screen is shown, and the first layout would place
        // nothing.
        if (widget->isHidden())
            return;
        right -= w;
        widget->setGeometry(right, (kHeaderHeight - 24) / 2 + 1, w, 24);
        right -= 4;
    };
    // While the list is collapsed the button sits at a fixed offset from the left. Otherwise it
    // takes the rightmost slot, which is why it is handled before the others.
    if (m_colapseItemList) {
        if (m_collapsedMode)
            m_colapseItemList->setGeometry(m_collapseButtonConstraintLeading,
                                           (kHeaderHeight - 24) / 2 + 1, 24, 24);
        else
            placeRight(m_colapseItemList, 24);
    }
    placeRight(m_filterClearBtn, m_filterClearBtn->sizeHint().width());
    placeRight(m_filterOnOffbtn, 24);
    placeRight(m_itemsSortButton, 24);
    placeRight(m_sortMenuButton, m_sortMenuButton->sizeHint().width());
    // The width follows the text but is at least 44, so short counts do not make the neighbouring
    // controls shift.
    placeRight(m_itemListCount, qMax(44, m_itemListCount->sizeHint().width()));
    // The search field gets what is left, from x 8 to the free edge, but never less than 60: an
    // edge at 150 gives a width of 142, an edge at 50 still gives 60.
    m_itemListSearchCtl->setGeometry(8, (kHeaderHeight - 24) / 2 + 1, qMax(60, right - 8), 24);

    m_filterBox->setGeometry(0, kBoxTop, width, qRound(m_filterHeight));
    // The height is fractional. Anything up to half a pixel counts as closed, so a box that is
    // shown is at least one pixel high after rounding.
    m_filterBox->setVisible(m_filterHeight > 0.5);
    const int top = qRound(m_itemsTableTop);
    // The table fills the space between its top and the bottom margin. A height of 600 with a
    // margin of 41 and a top of 32 gives 527; the clamp stops a very low pane from giving a
    // negative height.
    m_tableViewA->setGeometry(0, top, width,
                              qMax(0, height - m_itemTableConstraintBottom - top));
    m_buttonViewA->setGeometry(0, height - kCommandBarHeight, width, kCommandBarHeight);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void InventoryViewController::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // "Did appear" comes once the screen is on screen, after the shell has placed it.
    QTimer::singleShot(0, this, [this] {
        // The screen may have been hidden again before the timer fires. If it has been destroyed,
        // the call is dropped, because this is the timer's context object.
        if (isVisible())
            viewDidAppear();
    });
}

// Runs after each showing of the screen, not just the first, so one-time work needs its own guard,
// as the preselection has.
void InventoryViewController::viewDidAppear()
{
    if (!m_preselectedItemID.isNull()) {
        // The row of the item with that identifier among the shown rows, never its position
        // in the store's array: with a filter or another order those name another item.
        const int row = m_listModel->rowOfItemID(m_preselectedItemID);
        if (row >= 0) {
            selectRowAlone(row);
            m_tableViewA->scrollTo(m_listModel->index(row, 0));
        }
        // Cleared even if no row was found. Otherwise a later showing could replace a selection
        // the user has made since.
        m_preselectedItemID = QString();
    }
    setFilteringMenus();
}

void InventoryViewController::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ThemeChange)
        darkModeChanged();
}

// The sort settings go to the model first, because its reload is what applies them. Selection
// comes last, since it needs the new rows.
void InventoryViewController::reloadData()
{
    m_listModel->setSortInventoryBy(m_sortInventoryBy);
    m_listModel->setItemsSortOrderAscending(m_itemsSortOrderAscending);
    // Row numbers from before the reload may now belong to other items, and
    // getSelectedInventoryItem() would fall back on the stale one.
    m_clickedRow = -1;
    m_listModel->reloadData();
    // A null text means the model has nothing new to show, so the label keeps its present text.
    // The tooltip below follows the same rule.
    if (!m_listModel->countText().isNull())
        m_itemListCount->setText(m_listModel->countText());
    if (!m_listModel->sortToolTip().isNull())
        m_itemsSortButton->setToolTip(m_listModel->sortToolTip());
    // The new count may need a wider label, which changes the room left for the search field.
    layoutListPane();
    restoreSelection();
}

// ---------------------------------------------------------------------------------------------
// Selection

InventoryViewController::ItemPtr
InventoryViewController::getSelectedInventoryItem(qint64 *row) const
{
    // Answers for one item only: with several rows selected the result is null, and with none the
    // last clicked row is used instead.
    const QModelIndexList selected = m_tableViewA->selectionModel()->selectedRows();
    if (selected.size() > 1)
        return nullptr;
    const int r = selected.size() == 1 ? selected.first().row() : m_clickedRow;
    if (r < 0)
        return nullptr;
    // Written only once a row is known; on the null returns above the caller's variable is left
    // untouched.
    if (row)
        *row = r;
    return m_listModel->itemAt(r);
}

// Returns the selected items from top to bottom as the list shows them. Unlike the single-item
// method it ignores m_clickedRow, so no selection gives an empty list.
QList<InventoryViewController::ItemPtr>
InventoryViewController::getMultipleSelectedInventoryItems() const
{
    QList<int> rows;
    const QModelIndexList selected = m_tableViewA->selectionModel()->selectedRows();
    for (const QModelIndex &index : selected)
        rows.append(index.row());
    // selectedRows() promises no order, so the rows are sorted to match the list.
    std::sort(rows.begin(), rows.end());
    QList<ItemPtr> items;
    for (const int row : std::as_const(rows)) {
        if (ItemPtr item = m_listModel->itemAt(row))
            items.append(item);
    }
    return items;
}

void InventoryViewController::selectRowAlone(int row)
{
    const QModelIndex index = m_listModel->index(row, 0);
    if (!index.isValid())
        return;
    // If this changes the selection, selectionChanged runs tableViewSelectionDidChange() before
    // the next line. Selecting a row that is already the only one sends nothing.
    m_tableViewA->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
    // Moves the keyboard position to the row as well; NoUpdate leaves the selection just made as
    // it is.
    m_tableViewA->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void InventoryViewController::restoreSelection()
{
    // The same rules that pick the selected row as the list is drawn: the first row when
    // nothing was chosen, else the item last saved in the editor, else the selected item.
    int row = -1;
    if (!m_selectedInventoryItem && m_editedItemInventoryItemID.isNull()) {
        row = m_listModel->rowCount() > 0 ? 0 : -1;
    } else if (!m_editedItemInventoryItemID.isNull()) {
        // Must be read before selectRowAlone() is called, because the selection change it causes
        // clears this identifier.
        row = m_listModel->rowOfItemID(m_editedItemInventoryItemID);
    } else {
        // The selected item is not null here: the two branches above have dealt with every case
        // where it could be.
        row = m_listModel->rowOfItem(m_selectedInventoryItem.get());
    }
    if (row >= 0) {
        // The details and buttons are brought up to date through the selection signal, so this
        // path returns without calling the handler itself.
        selectRowAlone(row);
        m_tableViewA->scrollTo(m_listModel->index(row, 0));
        return;
    }
    // The reload dropped the selection without telling: bring the state in line with it.
    tableViewSelectionDidChange();
}

// Brings the state into line with the table's selection. It runs on the selection signal and also
// directly from restoreSelection() when no row could be picked, so it must work with an empty
// selection.
void InventoryViewController::tableViewSelectionDidChange()
{
    // The last saved item steers one restore only; after that the selection itself decides.
    m_editedItemInventoryItemID = QString();
    const int count = int(m_tableViewA->selectionModel()->selectedRows().size());
    if (count == 1) {
        m_hasSelectedRecordA = true;
        m_selectedInventoryItem = getSelectedInventoryItem();
    } else {
        m_hasSelectedRecordA = false;
        m_selectedInventoryItem.reset();
    }
    // Editing needs exactly one row, while deleting works on one or more.
    m_editButtonA->setEnabled(count == 1);
    m_deleteButtonA->setEnabled(count >= 1);
    // Both tests are needed, because a single selected row can still yield a null item.
    setRecordAddButtonsEnabled(count == 1 && m_selectedInventoryItem);
    if (m_selectedInventoryItem)
        setInventoryDetails();
    else
        clearInventoryDetails();
}

// Signals only real changes. The field is set before the signal goes out, so a slot that reads it
// sees the new value. A listener connected later hears nothing until the next change.
void InventoryViewController::setRecordAddButtonsEnabled(bool enabled)
{
    if (m_recordAddButtonsEnabled == enabled)
        return;
    m_recordAddButtonsEnabled = enabled;
    emit recordAddButtonsEnabledChanged(enabled);
}

void InventoryViewController::setInventoryDetails()
{
    // Called only with an item selected; the pane gets a bare pointer, while
    // m_selectedInventoryItem keeps its own hold on the item.
    m_itemDetails->setInventoryDetails(m_selectedInventoryItem.get());
}

void InventoryViewController::clearInventoryDetails()
{
    m_itemDetails->clearInventoryDetails();
}

void InventoryViewController::apPSettingsChanged()
{
    m_itemDetails->apPSettingsChanged();
}

// Gives the row's rectangle in the table's viewport coordinates, so a caller must map it from the
// viewport. A negative row such as -1 uses the first row; in an empty list the index is invalid
// and the rectangle is empty.
QRect InventoryViewController::rowAnchorRect(int row) const
{
    const QModelIndex index = m_listModel->index(qMax(0, row), 0);
    return m_tableViewA->visualRect(index);
}
