/*
 * Edits a packing list's name, note and items in a form whose item rows are a working copy.
 * fillFields() loads the rows and remembers the identifiers in m_openedIDs; adding and removing
 * then change the rows alone. On saving, writeItems() compares the rows with m_openedIDs and
 * applies the difference to the record. The tracked identifiers let the base editor's edits() take
 * item changes into account.
 */
#include "groups/PackingListEditor.h"

#include "groups/ItemSelectionPopover.h"
#include "groups/PackingItemsModel.h"
#include "groups/PackingListItems.h"
#include "groups/PackingScreen.h"
#include "items/ItemCell.h"
#include "items/ItemCellDelegate.h"
#include "model/Store.h"
#include "platform/NotificationNames.h"
#include "widgets/HoverTableView.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

// The lambdas passed to the base class capture this before the members below exist, so the base
// constructor must not call the one that writes the record.
PackingListEditor::PackingListEditor(QWidget *parent)
    : GroupRecordEditor(
          PackingScreen::recordAccess(),
          {tr("Add a new Packing List"), tr("Edit Packing List"),
           tr("A Packing List name cannot be empty!"),
           tr("A Packing List with the same name already exists!")},
          [](const QString &name, const QString &note) -> GroupRecordPtr {
              return Store::shared().insertNewPackingList(name, note);
          },
          [this](Record &record, const QString &name, const QString &note) {
              auto &list = static_cast<PackingList &>(record);
              list.name = name;
              list.note = note;
              writeItems(list);
          },
          Notifications::PListRecordSave, parent),
      m_itemsModel(new PackingItemsModel(false, this)), m_itemsTableView(new HoverTableView(this)),
      m_addItemBtn(new QPushButton(tr("Add items..."), this)),
      m_removeItemBtn(new QPushButton(tr("Remove"), this)),
      m_removeItemMenuCommand(new QAction(tr("Remove"), this)),
      m_selection(
          new ItemSelectionPopover([this](const QStringList &IDs) { appendChosen(IDs); }, this))
{
    // The base form's label of the description field is reworded here, because that field holds
    // the list's note.
    if (auto *caption = qobject_cast<QLabel *>(formLayout()->labelForField(categoryDescCtl())))
        caption->setText(tr("Note:"));
    auto *delegate = new ItemCellDelegate(RowView::Member::GenericTableRowView, this);
    connect(delegate, &ItemCellDelegate::repaintNeeded, m_itemsTableView->viewport(),
            qOverload<>(&QWidget::update));
    m_itemsTableView->setObjectName(QStringLiteral("itemsTableView"));
    m_itemsTableView->setAccessibleName(tr("Items on the packing list"));
    m_itemsTableView->setModel(m_itemsModel);
    m_itemsTableView->setItemDelegate(delegate);
    m_itemsTableView->setUniformRowHeight(ItemCell::RowHeight);
    m_itemsTableView->horizontalHeader()->hide();
    m_itemsTableView->horizontalHeader()->setStretchLastSection(true);
    m_itemsTableView->verticalHeader()->hide();
    m_itemsTableView->setShowGrid(false);
    m_itemsTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_itemsTableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_itemsTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_itemsTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keeps room for three item rows even when the list is empty.
    m_itemsTableView->setMinimumHeight(3 * ItemCell::RowHeight);
    auto *menu = new QMenu(this);
    menu->addAction(m_removeItemMenuCommand);
    m_itemsTableView->setMenu(menu);

    m_addItemBtn->setObjectName(QStringLiteral("addItemBtn"));
    m_removeItemBtn->setObjectName(QStringLiteral("removeItemBtn"));
    // Nothing is selected at first, so both remove commands start disabled and selectionChanged()
    // turns them on.
    m_removeItemBtn->setEnabled(false);
    m_removeItemMenuCommand->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_addItemBtn);
    buttons->addWidget(m_removeItemBtn);
    buttons->addStretch(1);
    formLayout()->addRow(m_itemsTableView);
    formLayout()->addRow(buttons);
    setMinimumWidth(460);

    connect(m_addItemBtn, &QPushButton::clicked, this, [this] { addItemsClick(m_addItemBtn); });
    connect(m_removeItemBtn, &QPushButton::clicked, this, &PackingListEditor::removetemsClick);
    connect(m_removeItemMenuCommand, &QAction::triggered, this,
            &PackingListEditor::removetemsClick);
    // This signal alone is not enough: a model reset clears the selection without emitting it,
    // which is why the model's own signals are connected below as well.
    connect(m_itemsTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PackingListEditor::selectionChanged);
    // Rows removed take their selection along.
    connect(m_itemsModel, &QAbstractItemModel::modelReset, this,
            &PackingListEditor::selectionChanged);
    connect(m_itemsModel, &QAbstractItemModel::rowsRemoved, this,
            &PackingListEditor::selectionChanged);
    // The items listed, in any order, are part of what Save writes.
    edits().track(m_itemsTableView, [this] {
        QStringList IDs = PackingListItems::IDsOf(itemsArray());
        IDs.sort();
        return QVariant(IDs);
    });
}

std::shared_ptr<PackingList> PackingListEditor::packingRecord() const
{
    // The cast is unchecked: the record held by this editor must be a PackingList.
    return std::static_pointer_cast<PackingList>(objectRecord());
}

QList<PackingListEditor::ItemPtr> PackingListEditor::itemsArray() const
{
    return m_itemsModel->items();
}

void PackingListEditor::fillFields(const GroupRecordPtr &record)
{
    // A null record leaves the rows and m_openedIDs as they are.
    const auto list = std::static_pointer_cast<PackingList>(record);
    if (!list)
        return;
    // These are the stored identifiers, including those that no longer name an item, while the
    // rows below hold the resolved items alone.
    m_openedIDs = list->itemList.value_or(QStringList());
    m_itemsModel->setItems(
        PackingListItems::sortedByName(PackingListItems::resolved(m_openedIDs), true));
}

void PackingListEditor::addItemsClick(QWidget *sender)
{
    const auto &model = Store::shared().appData;
    const QList<ItemPtr> all = model ? listOrEmpty(model->items) : QList<ItemPtr>();
    QWidget *anchor = sender ? sender : m_itemsTableView;
    // The working rows decide what is offered: an item added here but not yet saved is left out,
    // and one removed here can be chosen again.
    m_selection->toggle(PackingListItems::offered(all, itemsArray()), anchor, RightEdge);
}

void PackingListEditor::appendChosen(const QStringList &IDs)
{
    // Chosen items follow the existing rows without a new sort; the record itself stays untouched
    // until Save.
    m_itemsModel->setItems(itemsArray() + PackingListItems::resolved(IDs));
}

void PackingListEditor::removetemsClick()
{
    const QModelIndexList rows = m_itemsTableView->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    // Row numbers are collected first and the kept rows set in one go, so no removal shifts the
    // numbers of the others. Removing rows 0 and 2 of A, B, C leaves B.
    QSet<int> removed;
    for (const QModelIndex &index : rows)
        removed.insert(index.row());
    const QList<ItemPtr> listed = itemsArray();
    QList<ItemPtr> kept;
    for (int row = 0; row < listed.size(); ++row) {
        if (!removed.contains(row))
            kept.append(listed.at(row));
    }
    m_itemsModel->setItems(kept);
}

void PackingListEditor::selectionChanged()
{
    // Reads the current state instead of the signal's arguments, since the selection signal and
    // the two model signals share this slot.
    const bool selected = m_itemsTableView->selectionModel()->hasSelection();
    m_removeItemBtn->setEnabled(selected);
    m_removeItemMenuCommand->setEnabled(selected);
}

// For example, with A, B when opened, A, C in the form and A, B, D in the record by now, B is
// removed, D stays and C is appended: A, D, C.
void PackingListEditor::writeItems(PackingList &list)
{
    // The screen may have added or removed items while the form was open: only the changes
    // made here are applied to the list as it is now.
    const QStringList items = PackingListItems::withEdits(
        list.itemList.value_or(QStringList()), m_openedIDs, PackingListItems::IDsOf(itemsArray()));
    // A list that never had items keeps its list missing while it has none.
    if (list.itemList || !items.isEmpty())
        list.itemList = items;
    // The list holds these now, whether or not the save reaches the disk: an item put back
    // after a failed save is a change to write again.
    m_openedIDs = PackingListItems::IDsOf(itemsArray());
}
