// The grouping screen: its controls, the reload of the master list and the selection.
#include "groups/GroupingScreen.h"

#include "groups/ConnectArrowBgView.h"
#include "groups/GroupCellDelegate.h"
#include "groups/GroupItemsModel.h"
#include "groups/GroupList.h"
#include "groups/GroupMasterModel.h"
#include "items/ItemCellDelegate.h"
#include "model/CurrencyFormatter.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "widgets/CommandBar.h"
#include "widgets/ConfirmationDialog.h"
#include "widgets/EnterOpensRow.h"
#include "widgets/HoverTableView.h"
#include "widgets/Popover.h"
#include "widgets/TitleBarButton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The arrow between the tables is drawn at fixed places: the master column ends left of it,
// the items column starts right of it, and both tables start 105 points below the top, so
// that the row bar meets the middle of a master row.
constexpr int kMasterLeft = 20;
constexpr int kMasterWidth = 380;
// Both column headers are fixed to this one height, which keeps the first rows of the two tables
// level with each other.
constexpr int kHeaderHeight = 104;
constexpr int kTopMargin = 16;

} // namespace

// Turns a table view into a plain list: no headers or grid, whole rows selected one at a time,
// nothing edited in place. buildView runs it on both tables, so a setting changed here changes the
// two alike.
void GroupingScreen::setUpTable(HoverTableView *table, int rowHeight)
{
    table->setUniformRowHeight(rowHeight);
    table->horizontalHeader()->hide();
    // A hidden header still lays out the columns. Stretching the last one fills the table's width,
    // so the rows reach its right edge.
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setShowGrid(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, Qt delivers mouse moves only while a button is held down, and the table
    // could not follow a pointer that merely passes over its rows.
    table->setMouseTracking(true);
}

namespace {

QLabel *captionLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QFont font = label->font();
    font.setBold(true);
    // Scaled from the font the label starts with instead of being fixed, so that the caption
    // follows the platform's text size: 10 points become 12.
    font.setPointSizeF(font.pointSizeF() * 1.2);
    label->setFont(font);
    return label;
}

} // namespace

// The initializers read m_traits and not the parameter, which has been moved from, so m_traits
// must be declared ahead of the members built from it. The factories for the items model and the
// master cell may be left empty, with GroupItemsModel and null as the fallbacks;
// makeBackgroundView is called unchecked and has to be set. Nothing is read from the store here:
// that waits for loadView.
GroupingScreen::GroupingScreen(GroupingTraits traits, QWidget *parent)
    : QWidget(parent), m_traits(std::move(traits)), m_background(m_traits.makeBackgroundView(this)),
      m_formNameLabel(captionLabel(m_background)), m_formItemsLabel(captionLabel(m_background)),
      m_itemListCount(new QLabel(m_background)), m_itemINfoField(new QLabel(m_background)),
      m_searchField(new QLineEdit(m_background)),
      m_searchAllCheckbox(new QCheckBox(tr("Search all"), m_background)),
      m_sortOrderButton(new QToolButton(m_background)),
      m_mainTableView(new HoverTableView(m_background)),
      m_itemsTableView(new HoverTableView(m_background)), m_masterModel(new GroupMasterModel(this)),
      m_itemsModel(m_traits.makeItemsModel ? m_traits.makeItemsModel(this)
                                           : new GroupItemsModel(this)),
      m_masterDelegate(new GroupCellDelegate(
          m_traits.masterRowHeight,
          [this](GroupCell &cell, const GroupRecordPtr &record) { fillMasterCell(cell, record); },
          this, m_traits.makeMasterCell ? m_traits.makeMasterCell() : nullptr)),
      m_itemsDelegate(new ItemCellDelegate(RowView::Member::GenericTableRowView, this)),
      m_tableButtonsView(new CommandBar(m_background, 41, 9, 17, 45)),
      m_itemsColumn(new QVBoxLayout), m_mainTableContextMenu(new QMenu(this)),
      m_itemsTableContextMenu(new QMenu(this))
{
    buildView();
    buildCommandBar();
    buildMenus();
}

GroupingScreen::~GroupingScreen() = default;

void GroupingScreen::buildView()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(m_background);

    m_mainTableView->setObjectName(QStringLiteral("mainTableView"));
    m_mainTableView->setAccessibleName(m_traits.masterListName);
    // Setting a model gives the view a new selection model, so this has to come before the
    // connection to selectionModel() further down, which would otherwise hang on the one replaced.
    m_mainTableView->setModel(m_masterModel);
    m_mainTableView->setItemDelegate(m_masterDelegate);
    setUpTable(m_mainTableView, m_traits.masterRowHeight);
    m_mainTableView->setTableListener(this);
    // InternalMove by itself switches dragging and dropping on. loadView sets both again from
    // m_canReorder, and so has to run after this.
    m_mainTableView->setDragDropMode(QAbstractItemView::InternalMove);
    m_mainTableView->setDefaultDropAction(Qt::MoveAction);
    m_itemsTableView->setObjectName(QStringLiteral("itemsTableView"));
    m_itemsTableView->setAccessibleName(m_traits.itemsListName);
    m_itemsTableView->setModel(m_itemsModel);
    m_itemsTableView->setItemDelegate(m_itemsDelegate);
    setUpTable(m_itemsTableView, m_traits.itemsRowHeight);

    m_formNameLabel->setText(m_traits.masterCaption);
    m_formNameLabel->setVisible(!m_traits.masterCaption.isEmpty());
    m_formItemsLabel->setText(m_traits.itemsCaption);
    m_formItemsLabel->setVisible(!m_traits.itemsCaption.isEmpty());
    m_itemListCount->setObjectName(QStringLiteral("itemListCount"));
    m_itemINfoField->setObjectName(QStringLiteral("itemINfoField"));
    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setPlaceholderText(tr("Search"));
    m_searchField->setAccessibleName(m_traits.searchName);
    m_searchField->setClearButtonEnabled(true);
    m_searchAllCheckbox->setObjectName(QStringLiteral("searchAllCheckbox"));
    m_sortOrderButton->setObjectName(QStringLiteral("sortOrderButton"));
    m_sortOrderButton->setCheckable(true);
    m_sortOrderButton->setAutoRaise(true);
    m_sortOrderButton->setToolTip(tr("Sort by name"));
    // The button shows an arrow and no text, so the tooltip also serves as the name that assistive
    // technology reads out.
    m_sortOrderButton->setAccessibleName(m_sortOrderButton->toolTip());

    auto *masterHeader = new QWidget(m_background);
    masterHeader->setFixedHeight(kHeaderHeight);
    auto *masterTitle = new QHBoxLayout;
    masterTitle->addWidget(m_formNameLabel);
    masterTitle->addWidget(m_itemListCount);
    masterTitle->addStretch(1);
    masterTitle->addWidget(m_sortOrderButton);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(m_searchField, 1);
    searchRow->addWidget(m_searchAllCheckbox);
    auto *headerColumn = new QVBoxLayout(masterHeader);
    headerColumn->setContentsMargins(0, kTopMargin, 0, 8);
    headerColumn->addLayout(masterTitle);
    // The stretch keeps the title at the top and the search row at the bottom of the fixed height:
    // of its 104 points, 16 above and 8 below are margins, which leaves 80 for the two rows and
    // the space between them.
    headerColumn->addStretch(1);
    headerColumn->addLayout(searchRow);

    auto *masterColumn = new QVBoxLayout;
    masterColumn->setSpacing(0);
    masterColumn->addWidget(masterHeader);
    masterColumn->addWidget(m_mainTableView, 1);
    masterColumn->addWidget(m_tableButtonsView);
    auto *masterBox = new QWidget(m_background);
    masterBox->setFixedWidth(kMasterWidth);
    masterBox->setLayout(masterColumn);
    masterColumn->setContentsMargins(0, 0, 0, 0);

    auto *itemsHeader = new QWidget(m_background);
    itemsHeader->setFixedHeight(kHeaderHeight);
    auto *itemsHeaderColumn = new QVBoxLayout(itemsHeader);
    itemsHeaderColumn->setContentsMargins(0, kTopMargin, 0, 8);
    itemsHeaderColumn->addWidget(m_formItemsLabel);
    itemsHeaderColumn->addStretch(1);
    itemsHeaderColumn->addWidget(m_itemINfoField);
    m_itemsColumn->setSpacing(0);
    m_itemsColumn->setContentsMargins(0, 0, 0, 0);
    m_itemsColumn->addWidget(itemsHeader);
    m_itemsColumn->addWidget(m_itemsTableView, 1);

    auto *columns = new QHBoxLayout(m_background);
    columns->setContentsMargins(kMasterLeft, 0, 20, 0);
    // The items column begins at the left margin, plus the master width, plus this gap: with a gap
    // of 50 that is 20 + 380 + 50 = 450 points from the left.
    columns->setSpacing(m_traits.detailGap);
    columns->addWidget(masterBox);
    columns->addLayout(m_itemsColumn, 1);

    connect(m_searchField, &QLineEdit::textChanged, this, &GroupingScreen::seachAction);
    // The signal is clicked and not toggled, because setChecked does not emit it: restoring the
    // saved state in loadView then neither writes the setting back nor reloads the list.
    connect(m_searchAllCheckbox, &QCheckBox::clicked, this,
            &GroupingScreen::searchAllCheckboxHandler);
    connect(m_sortOrderButton, &QToolButton::clicked, this,
            &GroupingScreen::sortOrderChangeHandler);
    connect(m_mainTableView, &QAbstractItemView::doubleClicked, this,
            [this] { objectEditHandler(m_mainTableView, true); });
    connect(m_itemsTableView, &QAbstractItemView::doubleClicked, this,
            &GroupingScreen::inventoryItemDoubleClickHandler);
    EnterOpensRow::install(m_mainTableView, [this] { objectEditHandler(m_mainTableView, true); });
    EnterOpensRow::install(m_itemsTableView, [this] { inventoryItemDoubleClickHandler(); });
    // All that follows from a new selection hangs on this one signal. Code that selects under a
    // QSignalBlocker skips those consequences and must take care of them itself.
    connect(m_mainTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &GroupingScreen::tableViewSelectionDidChange);
    // Scrolling moves the selected row without changing the selection, so the arrow has to be
    // brought up to date from here as well.
    connect(m_mainTableView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &GroupingScreen::doTheMasterDetailArrowLine);
    connect(m_masterModel, &GroupMasterModel::rowDropped, this, &GroupingScreen::acceptDrop);
    // An item view paints its rows on the viewport, so that is the widget to update. The empty
    // qOverload picks the update() without arguments from its overloads.
    connect(m_itemsDelegate, &ItemCellDelegate::repaintNeeded, m_itemsTableView->viewport(),
            qOverload<>(&QWidget::update));
}

// The edit and delete buttons share their handlers with the context menu of the master table, and
// only the widget passed along differs. Both act on a selected record, so
// tableViewSelectionDidChange switches them on and off; it leaves the add button alone.
void GroupingScreen::buildCommandBar()
{
    CommandBar *bar = m_tableButtonsView;
    m_deleteButton = bar->addButton(CommandBar::ButtonKind::Delete, QStringLiteral("deleteButton"),
                                    m_traits.deleteTooltip, false);
    m_addButton = bar->addButton(CommandBar::ButtonKind::Add, QStringLiteral("addButton"),
                                 m_traits.addTooltip, true);
    m_editButton = bar->addButton(CommandBar::ButtonKind::Edit, QStringLiteral("editButton"),
                                  m_traits.editTooltip, false);
    connect(m_addButton, &QAbstractButton::clicked, this,
            [this] { addNewObjectHandler(m_addButton); });
    connect(m_editButton, &QAbstractButton::clicked, this,
            [this] { objectEditHandler(m_editButton, false); });
    connect(m_deleteButton, &QAbstractButton::clicked, this,
            [this] { deleteButtonHandler(m_deleteButton); });
}

void GroupingScreen::buildMenus()
{
    QAction *edit = m_mainTableContextMenu->addAction(tr("Edit ..."));
    edit->setData(0);
    QAction *remove = m_mainTableContextMenu->addAction(tr("Delete"));
    remove->setData(1);
    connect(edit, &QAction::triggered, this, [this] { objectEditHandler(m_mainTableView, false); });
    connect(remove, &QAction::triggered, this, [this] { deleteButtonHandler(m_mainTableView); });
    connect(m_mainTableContextMenu, &QMenu::aboutToShow, this, &GroupingScreen::menuWillOpen);
    m_mainTableView->setMenu(m_mainTableContextMenu);

    buildItemsMenu(
        m_itemsTableView, m_itemsTableContextMenu, [this] { editItemContextMenuHandler(); },
        [this] { jumptToItemContextMenuHandler(); });
    if (m_traits.offersValueLog)
        connect(m_itemsTableContextMenu->addAction(tr("Value Log ...")), &QAction::triggered, this,
                [this] { showAssetLogs(m_itemsTableView); });
}

// The two actions are handed in, so that the same menu can be put on another table with handlers
// of its own. Passing this as the context ends the connections together with the screen.
void GroupingScreen::buildItemsMenu(HoverTableView *table, QMenu *menu,
                                    const std::function<void()> &edit,
                                    const std::function<void()> &jump)
{
    connect(menu->addAction(tr("Edit ...")), &QAction::triggered, this, edit);
    connect(menu->addAction(tr("Show in inventory")), &QAction::triggered, this, jump);
    table->setMenu(menu);
}

// One-time set-up, started by the first show. m_canSort and m_canReorder are read here, so they
// must have their final values before the screen is first shown.
void GroupingScreen::loadView()
{
    if (m_viewLoaded)
        return;
    // Set before the work below, so that a call arriving in the middle of it returns at once
    // instead of registering the observers a second time.
    m_viewLoaded = true;
    // An order made by hand would not outlast the next sorted reload, so when both flags are set,
    // sorting wins and dragging is turned off.
    if (m_canSort && m_canReorder)
        m_canReorder = false;
    m_masterModel->setReorderEnabled(m_canReorder);
    m_mainTableView->setDragEnabled(m_canReorder);
    m_mainTableView->setAcceptDrops(m_canReorder);

    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(this, Notifications::dataReFetched, [this](const Notification &) {
        // Forgotten at once and not within the requested reload, so that nothing asking for values
        // before the reload runs is answered from the old data.
        m_monthValues.forget();
        m_reloads->request(DataReload, [this] { ksDataReFetchedHandler(); });
    });
    // A saved record is taken up directly: unlike the notifications around it, this one neither
    // drops m_monthValues nor goes through m_reloads.
    center.addObserver(this, m_traits.saveNotification,
                       [this](const Notification &) { reloadObjects(); });
    // Whatever its name suggests, this notification is treated here as the save of an inventory
    // item, which can change what the items are worth.
    center.addObserver(this, Notifications::AssetCategorySave, [this](const Notification &) {
        m_monthValues.forget();
        m_reloads->request(ItemSavedReload, [this] { inventoryItemSaved(); });
    });
    center.addObserver(this, Notifications::CustmAppearanceChanged,
                       [this](const Notification &) { darkModeChanged(); });

    // The settings are restored before the reloadData at the end, so that the first list shown is
    // already sorted and searched the way the user left it.
    UserDefaults &defaults = UserDefaults::standard();
    m_sortOrderButton->setVisible(m_canSort);
    if (m_canSort) {
        m_sortOrderAscending = defaults.boolForKey(m_traits.sortOrderKey, m_sortOrderAscending);
        m_sortOrderButton->setChecked(m_sortOrderAscending);
    }
    m_searchAllIsON = defaults.boolForKey(m_traits.searchAllKey, m_searchAllIsON);
    m_searchAllCheckbox->setChecked(m_searchAllIsON);
    m_sortOrderButton->setArrowType(m_sortOrderAscending ? Qt::UpArrow : Qt::DownArrow);

    // The dialog has to exist before the observer below is registered, since the observer is tied
    // to it as the sender.
    auto *askDelete = makeDeleteConfirmation();
    m_askDeletePopover = new Popover(askDelete, this);
    m_askDeletePopover->setCanBecomeKey(true);
    // Only this screen's own dialog deletes, and one closed without OK forgets the record.
    center.addObserver(
        this, m_traits.deleteNotification,
        [this](const Notification &) { objectDeleteNotifHandler(); }, askDelete);
    connect(askDelete, &ConfirmationDialog::closedWithoutConfirmation, this,
            [this] { m_deleteItemObject.reset(); });

    // Called ahead of the first reload, so that whatever it sets up is in place when the tables
    // are filled.
    viewLoaded();
    reloadData();
}

void GroupingScreen::showEvent(QShowEvent *event)
{
    loadView();
    QWidget::showEvent(event);
}

QList<GroupingScreen::ItemPtr> GroupingScreen::linkedItemsArray() const
{
    return m_itemsModel->items();
}

// The order matters. The totals come first because the master cells read them when drawn. The
// items are fetched last and explicitly, because reloadMaster reselects a record that is still
// listed without any signal, and the items table would go on showing the old items.
void GroupingScreen::reloadData()
{
    recountTotals();
    calculateValues();
    reloadMaster();
    refetchCategories();
}

void GroupingScreen::ksDataReFetchedHandler()
{
    reloadData();
}

// Walks all the store's items, so it belongs to reloads of the data and not to sorting or
// searching. Where the items do not name the record there is nothing to count by, and m_totals
// stays as it was.
void GroupingScreen::recountTotals()
{
    if (!m_traits.itemsNameTheRecord)
        return;
    m_totals = GroupTotals::ofStoreItems(m_traits.membership);
}

// Lists the records anew and settles the selection. A selected record that is still listed stays
// selected silently, and its items are not fetched again, so a caller that changed the data must
// do that itself. Otherwise the first row is selected, with all the consequences of a selection.
void GroupingScreen::reloadMaster()
{
    const GroupRecordAccess &access = m_traits.access;
    // Taken before the rows are replaced: afterwards the selection can no longer tell which record
    // was chosen.
    const GroupRecordPtr selected = getSelectedItem();
    QList<GroupRecordPtr> records = access.records();
    GroupList::renumberIfUnnumbered(access, records);
    records = GroupList::sorted(access, records, m_canSort, m_sortOrderAscending);
    // Given the whole list, before the search narrows it, so that the records a search hides are
    // part of the order too.
    access.setOrder(records);
    m_incSearchResultArray = GroupList::filtered(access, records, m_incSearchText, m_searchAllIsON);
    // No result means that no search applies and the full list is shown. A result that is present
    // but empty is a search without hits, and leaves the table empty.
    const QList<GroupRecordPtr> &shown = m_incSearchResultArray ? *m_incSearchResultArray : records;
    m_itemListCount->setText(GroupList::countText(shown.size()));

    {
        // Replacing the rows disturbs the selection. Unblocked, that would run
        // tableViewSelectionDidChange in the middle of the change and fetch items for a row nobody
        // chose.
        const QSignalBlocker blocker(m_mainTableView->selectionModel());
        m_masterModel->setRecords(shown);
        // The view selects the row that takes a removed current row's place: not the user's
        // choice, which is settled below.
        if (m_masterModel->rowOf(selected) < 0)
            m_mainTableView->selectionModel()->clearSelection();
    }
    const int row = m_masterModel->rowOf(selected);
    if (row >= 0) {
        // Still listed: selected again without the selection's consequences.
        selectRowSilently(row);
        // The record may have moved, say from row 5 to row 2 after a sort, and with the signals
        // blocked nothing else brings the arrow after it.
        doTheMasterDetailArrowLine();
        return;
    }
    // Selecting row 0 emits selectionChanged, which fetches the items. That works because the old
    // selection was cleared above: selecting a row already selected emits nothing. An empty list
    // has no row to select, so the handler is called directly.
    if (!shown.isEmpty())
        m_mainTableView->selectRow(0);
    else
        tableViewSelectionDidChange();
}

// Selects a row without running tableViewSelectionDidChange: the buttons, the items and the arrow
// stay as they are, and the caller updates what it needs.
void GroupingScreen::selectRowSilently(int row)
{
    QItemSelectionModel *selection = m_mainTableView->selectionModel();
    const QSignalBlocker blocker(selection);
    const QModelIndex index = m_masterModel->index(row, 0);
    selection->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The current index is kept apart from the selection and is where the arrow keys carry on
    // from. NoUpdate moves it without touching the selection just made.
    selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    // The blocked signal is also how the view learns which rows to repaint, so the repaint is
    // asked for by hand.
    m_mainTableView->viewport()->update();
}

// The sort and the search change only which records are listed, not the data: the totals
// stay, and the items change only with the selection, so that a keystroke costs nothing per
// item.
void GroupingScreen::sortOrderChangeHandler()
{
    m_sortOrderAscending = !m_sortOrderAscending;
    // A click has already flipped the checkable button. Setting it from the member keeps the two
    // equal even if this runs without a click, and setChecked does not emit clicked, so it does
    // not loop.
    m_sortOrderButton->setChecked(m_sortOrderAscending);
    m_sortOrderButton->setArrowType(m_sortOrderAscending ? Qt::UpArrow : Qt::DownArrow);
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(m_traits.sortOrderKey, m_sortOrderAscending);
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
    reloadMaster();
}

void GroupingScreen::searchAllCheckboxHandler()
{
    // Here the checkbox leads and the member follows, the reverse of the sort button above.
    m_searchAllIsON = m_searchAllCheckbox->isChecked();
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(m_traits.searchAllKey, m_searchAllIsON);
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
    reloadMaster();
}

void GroupingScreen::seachAction(const QString &text)
{
    m_incSearchText = text;
    // A caller may pass text that the field does not show yet. It is written with the signals
    // blocked, because textChanged would call this method again and reload the list twice.
    if (m_searchField->text() != text) {
        const QSignalBlocker blocker(m_searchField);
        m_searchField->setText(text);
    }
    reloadMaster();
}

// Gives the record of the topmost selected row: with rows 4 and 2 selected, that of row 2. With
// nothing selected, `row` receives -1, and callers count on recordAt(-1) being null.
GroupRecordPtr GroupingScreen::getSelectedItem(int *row) const
{
    const QModelIndexList rows = m_mainTableView->selectionModel()->selectedRows();
    int first = -1;
    for (const QModelIndex &index : rows) {
        if (first < 0 || index.row() < first)
            first = index.row();
    }
    if (row)
        *row = first;
    return m_masterModel->recordAt(first);
}

void GroupingScreen::tableViewSelectionDidChange()
{
    const bool selected = bool(getSelectedItem());
    m_deleteButton->setEnabled(selected);
    m_editButton->setEnabled(selected);
    if (selected) {
        refetchCategories();
        doTheMasterDetailArrowLine();
        return;
    }
    // Nothing is selected: the items and their summary go, and the background is told so and
    // repainted, as it may still show the arrow to the former row.
    m_itemINfoField->clear();
    clearCategories();
    m_background->setRecordSelected(false);
    m_background->update();
}

QString GroupingScreen::totalToolTip(int count, double value)
{
    const CurrencyFormatter formatter(0, QStringLiteral("(¤00.0)"));
    // The count passed to tr fills %n and picks the plural form in a translation; %1 is left for
    // arg to fill.
    return tr("%n item(s). Total current value: %1", nullptr, count)
        .arg(formatter.stringFromNumber(value));
}

// Gives positions in the store's item list, not the items, so they hold only as long as that list
// is unchanged and should be used straight away. A null record, an empty identifier or a store
// without data gives none.
std::vector<qsizetype> GroupingScreen::memberPositions(const GroupRecordPtr &record) const
{
    const auto &model = Store::shared().appData;
    if (!record || !model)
        return {};
    return GroupTotals::memberPositions(listOrEmpty(model->items), m_traits.membership,
                                        m_traits.access.ID(*record));
}

void GroupingScreen::refetchCategories()
{
    const GroupRecordPtr record = getSelectedItem();
    const std::vector<qsizetype> members = memberPositions(record);
    const auto &model = Store::shared().appData;
    // The store's items are read where they lie: no reference is taken to the items the
    // table listed already.
    const QList<ItemPtr> &items = model ? listOrEmpty(model->items) : QList<ItemPtr>();
    m_numberOfAssets = int(members.size());
    // Without a record the positions are empty, so this same call also empties the table, and only
    // the text is left to clear below.
    m_itemsModel->setItemsAt(items, members);
    if (!record) {
        m_itemINfoField->clear();
        return;
    }
    // Taken from m_monthValues instead of being built for this selection; the observers in
    // loadView have it forget them when the data changes.
    const CurrentItemValues &values = m_monthValues.valuesOf(model.get());
    // Summed from the members themselves, while the master cell shows what recountTotals last
    // stored. The two agree only when both were made from the same data. Members worth 10 and 15.5
    // give 25.5.
    double total = 0;
    for (const qsizetype position : members)
        total += values.of(*items.at(position));
    const CurrencyFormatter formatter(0, QStringLiteral("(¤00.0)"));
    m_itemINfoField->setText(tr("%n item(s). Current value: %1", nullptr, m_numberOfAssets)
                                 .arg(formatter.stringFromNumber(total)));
}

// Leaves the summary text alone: tableViewSelectionDidChange clears that itself before calling
// this.
void GroupingScreen::clearCategories()
{
    m_numberOfAssets = 0;
    m_itemsModel->setItems({});
}

// The master delegate calls this to fill a cell, so it only looks values up and never walks the
// items. The record is dereferenced unchecked and must not be null.
void GroupingScreen::fillMasterCell(GroupCell &cell, const GroupRecordPtr &record) const
{
    const GroupRecordAccess &access = m_traits.access;
    cell.nameField.text = access.name(*record);
    cell.descField.text = access.desc(*record);
    cell.descField.toolTip = cell.descField.text;
    // A record without items has no entry in m_totals. value() then returns a default GroupTotal,
    // and the cell shows a count of 0.
    const GroupTotal total = m_totals.value(access.ID(*record));
    cell.countField.text = QString::number(total.count);
    cell.countField.toolTip = totalToolTip(total.count, total.value);
}
