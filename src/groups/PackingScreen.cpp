/*
 * Shows packing lists beside the items of the selected one and lets items be added, removed and
 * sorted by name. makeTraits() adapts the general grouping screen, and refetchCategories() is the
 * central step: it takes the selected list, resolves and sorts its items, fills the items model
 * and updates the weight. Adding and removing change m_selectedPackingObject in memory, save, and
 * then list the items again. The enabled state of the commands follows two selections, that of the
 * list and that of its items.
 */
#include "groups/PackingScreen.h"

#include "groups/GroupCell.h"
#include "groups/GroupItemsModel.h"
#include "groups/ItemSelectionPopover.h"
#include "groups/PackingBgView.h"
#include "groups/PackingItemsModel.h"
#include "groups/PackingListEditor.h"
#include "groups/PackingListItems.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "widgets/DataSaver.h"
#include "widgets/DeletePackingListDialog.h"
#include "widgets/HoverTableView.h"
#include "widgets/Popover.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

PackingScreen::PackingScreen(QWidget *parent)
    : GroupingScreen(makeTraits(), parent), m_totalWeightCtl(new QLabel(this)),
      m_itemsSortOrderButton(new QToolButton(this)),
      m_addItemsBtn(new QPushButton(tr("Add items..."), this)),
      m_removeItemsBtn(new QPushButton(tr("Remove items"), this)),
      m_selection(
          new ItemSelectionPopover([this](const QStringList &IDs) { addChosen(IDs); }, this))
{
    setCanSort(true);
    setCanReorder(false);
    itemINfoField()->hide();
    itemsTableView()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // An item row's double click does nothing here: jumps go through the menu.
    disconnect(itemsTableView(), &QAbstractItemView::doubleClicked, this, nullptr);
    // Must come before disableItemRelatedCommands() below, which uses the menu actions set here.
    buildItemCommands();
    // masterSelectionChanged() relies on the base screen having dealt with the selection already.
    // Qt runs slots in the order they were connected, so this connection has to come after the
    // base screen's own.
    connect(mainTableView()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PackingScreen::masterSelectionChanged);
    connect(itemsTableView()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PackingScreen::itemsSelectionChanged);
    disableItemRelatedCommands(true);
}

GroupRecordAccess PackingScreen::recordAccess()
{
    // The list editor uses this same access, so both work on the same records, name and note.
    return GroupRecordAccess::of<PackingList, &StoreRoot::packing, &PackingList::name,
                                 &PackingList::note>(&Store::deletePackingRecord);
}

GroupingTraits PackingScreen::makeTraits()
{
    GroupingTraits traits;
    traits.sortOrderKey = QStringLiteral("PackingViewController_vcSortOrderKey");
    traits.searchAllKey = QStringLiteral("PackingViewController_vcSearchAllKey");
    traits.access = recordAccess();
    // A packing list holds the identifiers of its items in itemList; the items carry no reference
    // back to it.
    traits.itemsNameTheRecord = false;
    traits.masterListName = tr("Packing lists");
    traits.itemsListName = tr("Items on the packing list");
    traits.searchName = tr("Search packing lists");
    traits.addTooltip = tr("Add a new Packing List");
    traits.editTooltip = tr("Edit selected Packing List");
    traits.deleteTooltip = tr("Delete selected Packing List");
    traits.saveNotification = Notifications::PListRecordSave;
    traits.deleteNotification = Notifications::PListDelete;
    traits.makeEditor = [] { return new PackingListEditor; };
    traits.whiteEditorFill = true;
    traits.makeBackgroundView = [](QWidget *parent) { return new PackingBgView(parent); };
    traits.arrowOffset = 0;
    traits.layoutArrowOffset = 0;
    traits.itemEditorSecondaryEdit = false;
    traits.offersValueLog = true;
    // Passing true turns on weights and loan marks, which the editor's model leaves out.
    traits.makeItemsModel = [](QObject *parent) { return new PackingItemsModel(true, parent); };
    traits.masterRowHeight = 58;
    traits.itemsRowHeight = 79;
    return traits;
}

QString PackingScreen::itemsSortOrderKey()
{
    return QStringLiteral("PackingViewController_vcItemsSortOrderKey");
}

void PackingScreen::buildItemCommands()
{
    m_totalWeightCtl->setObjectName(QStringLiteral("totalWeightCtl"));
    QFont bold = m_totalWeightCtl->font();
    bold.setBold(true);
    m_totalWeightCtl->setFont(bold);
    m_totalWeightCtl->setToolTip(tr("Total weight"));
    m_itemsSortOrderButton->setObjectName(QStringLiteral("itemsSortOrderButton"));
    m_itemsSortOrderButton->setCheckable(true);
    m_itemsSortOrderButton->setAutoRaise(true);
    m_itemsSortOrderButton->setToolTip(tr("Sort items by name"));
    m_itemsSortOrderButton->setAccessibleName(m_itemsSortOrderButton->toolTip());
    m_addItemsBtn->setObjectName(QStringLiteral("addItemsBtn"));
    m_removeItemsBtn->setObjectName(QStringLiteral("removeItemsBtn"));

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(0, 8, 0, 12);
    bar->addWidget(m_addItemsBtn);
    bar->addWidget(m_removeItemsBtn);
    bar->addStretch(1);
    bar->addWidget(m_totalWeightCtl);
    bar->addWidget(m_itemsSortOrderButton);
    itemsColumn()->addLayout(bar);

    // The screen's own menu keeps "Edit ...", the jump and the value log, and gains the list's
    // commands.
    QMenu *menu = itemsTableContextMenu();
    // The inherited actions are told apart by position alone: edit, jump, value log. value()
    // yields null past the end and disableItemSelectionCommands() uses the pointers unchecked, so
    // the base menu must offer these three in this order.
    const QList<QAction *> inherited = menu->actions();
    m_editItemsMenu = inherited.value(0);
    m_jumpItemsMenu = inherited.value(1);
    m_logItemsMenu = inherited.value(2);
    menu->addSeparator();
    m_addItemsMenu = menu->addAction(tr("Add items..."));
    m_removeItemsMenu = menu->addAction(tr("Remove"));

    connect(m_itemsSortOrderButton, &QToolButton::clicked, this,
            &PackingScreen::itemsSortOrderChangeHandler);
    // The button serves as the popover's anchor; the menu command passes null instead, which makes
    // the items table the anchor.
    connect(m_addItemsBtn, &QPushButton::clicked, this,
            [this] { addItemsToPackingListClick(m_addItemsBtn); });
    connect(m_addItemsMenu, &QAction::triggered, this,
            [this] { addItemsToPackingListClick(nullptr); });
    connect(m_removeItemsBtn, &QPushButton::clicked, this,
            &PackingScreen::removeItemFromPackingListClick);
    connect(m_removeItemsMenu, &QAction::triggered, this,
            &PackingScreen::removeItemFromPackingListClick);
}

void PackingScreen::showEvent(QShowEvent *event)
{
    // The saved direction is read at the first show and before the base class handles the event,
    // so a listing made there is already sorted the right way. Later shows keep the direction in
    // use.
    if (!m_itemsSortLoaded) {
        m_itemsSortLoaded = true;
        m_itemListSortOrderAscending =
            UserDefaults::standard().boolForKey(itemsSortOrderKey(), m_itemListSortOrderAscending);
        m_itemsSortOrderButton->setChecked(m_itemListSortOrderAscending);
        m_itemsSortOrderButton->setArrowType(m_itemListSortOrderAscending ? Qt::UpArrow
                                                                          : Qt::DownArrow);
        m_totalWeightCtl->setText(QString());
    }
    GroupingScreen::showEvent(event);
}

void PackingScreen::reloadData()
{
    // The items are listed again only when the selection changes.
    reloadMaster();
}

void PackingScreen::reloadMaster()
{
    GroupingScreen::reloadMaster();
    // The list selected by the reload, the first one shown included, is as good as one
    // clicked: adding to it is offered at once.
    disableItemRelatedCommands(!getSelectedItem());
}

// The sort affects the rows on screen alone; the order stored in itemList is not changed.
void PackingScreen::refetchCategories()
{
    // Remembers which list the rows belong to. Adding and removing write to this record, so it has
    // to change together with the rows.
    m_selectedPackingObject = std::static_pointer_cast<PackingList>(getSelectedItem());
    QList<ItemPtr> items;
    if (m_selectedPackingObject)
        items = PackingListItems::sortedByName(
            PackingListItems::resolved(m_selectedPackingObject->itemList.value_or(QStringList())),
            m_itemListSortOrderAscending);
    itemsModel()->setItems(items);
    // Switched off explicitly, because a model reset clears the selection without a
    // selectionChanged signal.
    disableItemSelectionCommands(true);
    // Has to follow setItems(), as the total is summed from the model's rows.
    updateTotalWeight();
}

void PackingScreen::itemsSortOrderChangeHandler()
{
    m_itemListSortOrderAscending = !m_itemListSortOrderAscending;
    // The click has already toggled the checkable button; this ties its state to the field.
    // setChecked() does not emit clicked, so the handler is not entered again.
    m_itemsSortOrderButton->setChecked(m_itemListSortOrderAscending);
    m_itemsSortOrderButton->setArrowType(m_itemListSortOrderAscending ? Qt::UpArrow
                                                                      : Qt::DownArrow);
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(itemsSortOrderKey(), m_itemListSortOrderAscending);
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
    // Lists from the record again, which applies the new direction and also clears the item
    // commands.
    refetchCategories();
}

void PackingScreen::masterSelectionChanged()
{
    // The base screen has listed the items (or cleared them) already.
    if (getSelectedItem()) {
        disableItemRelatedCommands(false);
        return;
    }
    // Without a selected list the record is let go, so the add and remove handlers return early.
    m_selectedPackingObject.reset();
    disableItemSelectionCommands(true);
    updateTotalWeight();
    disableItemRelatedCommands(true);
}

void PackingScreen::itemsSelectionChanged()
{
    disableItemSelectionCommands(!itemsTableView()->selectionModel()->hasSelection());
}

void PackingScreen::disableItemRelatedCommands(bool disable)
{
    m_addItemsBtn->setEnabled(!disable);
    m_addItemsMenu->setEnabled(!disable);
    // Disabling reaches the item commands too, but enabling does not: those wait until an item row
    // is selected.
    if (disable)
        disableItemSelectionCommands(true);
}

void PackingScreen::disableItemSelectionCommands(bool disable)
{
    // Editing, jumping, the value log and removal all need a selected item row, so they are
    // switched together.
    for (QAction *action : {m_removeItemsMenu, m_jumpItemsMenu, m_editItemsMenu, m_logItemsMenu})
        action->setEnabled(!disable);
    m_removeItemsBtn->setEnabled(!disable);
}

void PackingScreen::updateTotalWeight()
{
    // Sums the rows shown, so identifiers that no longer name an item add no weight.
    m_totalWeightCtl->setText(
        PackingListItems::totalWeightText(itemsModel()->items(), Store::shared().appData.get()));
}

void PackingScreen::fillMasterCell(GroupCell &cell, const GroupRecordPtr &record) const
{
    const auto &list = static_cast<const PackingList &>(*record);
    cell.nameField.text = list.name.toString();
    // A null note is shown as an empty text, and the tooltip repeats the note for when the row has
    // no room for it.
    cell.descField.text = list.note.isNull() ? QString(QLatin1String("")) : list.note.toString();
    cell.descField.toolTip = cell.descField.text;
}

ConfirmationDialog *PackingScreen::makeDeleteConfirmation()
{
    return new DeletePackingListDialog;
}

void PackingScreen::setConfirmationName(ConfirmationDialog *dialog, const QString &name)
{
    // A dialog of another type is left unchanged.
    if (auto *ask = qobject_cast<DeletePackingListDialog *>(dialog))
        ask->itemNameCtl()->setText(name);
}

void PackingScreen::reloadObjects()
{
    // The master list comes first because its reload may change the selection, which decides whose
    // items the next call lists.
    reloadMaster();
    refetchCategories();
    GroupingScreen::reloadObjects();
}

void PackingScreen::ksDataReFetchedHandler()
{
    // The item editor's own save reloads everything; the list stays put while it is open.
    if (!(editItemPopover() && editItemPopover()->isShown()))
        reloadData();
    // Runs even when the master list was left alone, so the rows and the total weight take up the
    // changed item data while the editor is open.
    refetchCategories();
}

void PackingScreen::addItemsToPackingListClick(QWidget *sender)
{
    // Needs both a selected list and the record whose rows are shown, since the rows decide which
    // items are left to offer.
    if (!getSelectedItem() || !m_selectedPackingObject)
        return;
    const auto &model = Store::shared().appData;
    // Without loaded data the popover opens with an empty list.
    const QList<ItemPtr> all = model ? listOrEmpty(model->items) : QList<ItemPtr>();
    QWidget *anchor = sender ? sender : static_cast<QWidget *>(itemsTableView());
    m_selection->toggle(PackingListItems::offered(all, itemsModel()->items()), anchor, RightEdge);
}

void PackingScreen::addChosen(const QStringList &IDs)
{
    // The popover outlasts the click that opened it, and the selection may have been cleared in
    // the meantime.
    if (!m_selectedPackingObject)
        return;
    PackingList &list = *m_selectedPackingObject;
    // Chosen identifiers go to the front of the stored list, yet the rows still appear by name.
    // This step also drops stored identifiers without an item.
    list.itemList = PackingListItems::withAdded(IDs, list.itemList.value_or(QStringList()));
    saveThenListItems();
}

void PackingScreen::removeItemFromPackingListClick()
{
    const QModelIndexList rows = itemsTableView()->selectionModel()->selectedRows();
    if (rows.isEmpty() || !m_selectedPackingObject)
        return;
    // Rows are translated to identifiers because the table is sorted by name and the stored list
    // is not. With C, A, B stored, the rows read A, B, C; removing row 0 takes out A and leaves C,
    // B.
    QSet<QString> removed;
    for (const QModelIndex &index : rows) {
        if (const ItemPtr item = itemsModel()->itemAt(index.row()))
            removed.insert(item->ID);
    }
    PackingList &list = *m_selectedPackingObject;
    list.itemList = PackingListItems::withoutItems(list.itemList.value_or(QStringList()), removed);
    saveThenListItems();
}

void PackingScreen::saveThenListItems()
{
    // The callback may run after the screen is gone; the guarded pointer is null by then.
    QPointer<PackingScreen> self(this);
    DataSaver::saveBehindOverlay(this, [self](const std::optional<QString> &error) {
        if (!self)
            return;
        // The rows are listed again even after a failed save, because the record in memory has
        // already changed. The error message follows once the rows match the record.
        self->refetchCategories();
        if (error)
            self->showErrorMessage(*error);
    });
}
