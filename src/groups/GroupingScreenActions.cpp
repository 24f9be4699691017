// The grouping screen's commands: editing and deleting records, the items' editor and jumps,
// manual reordering and the master-detail arrow.
#include "groups/GroupingScreen.h"

#include "groups/ConnectArrowBgView.h"
#include "groups/GroupItemsModel.h"
#include "groups/GroupList.h"
#include "groups/GroupMasterModel.h"
#include "groups/GroupRecordEditor.h"
#include "items/ItemEditor.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "records/ItemValueLogPopover.h"
#include "widgets/AlertPopover.h"
#include "widgets/CommandBar.h"
#include "widgets/DataSaver.h"
#include "widgets/DeleteRecordDialog.h"
#include "widgets/HoverTableView.h"
#include "widgets/Popover.h"
#include "widgets/TitleBarButton.h"

#include <QDebug>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>

bool GroupingScreen::isCommandBarButton(const QWidget *sender) const
{
    // The buttons start out as null pointers, so without the first test a null sender would match
    // a button not yet made.
    return sender && (sender == m_addButton || sender == m_editButton || sender == m_deleteButton);
}

// Opens the popover at a command bar button or, for other senders (a menu, a double click, null),
// over the given master row. In the second case `row` must be a row of m_masterModel.
void GroupingScreen::showAnchored(Popover *popover, QWidget *sender, int row)
{
    if (isCommandBarButton(sender)) {
        popover->showRelativeToRect(sender->rect(), sender, TopEdge);
        return;
    }
    const QModelIndex index = m_masterModel->index(row, 0);
    // Scrolling moves the row, so it comes before visualRect() is measured.
    m_mainTableView->scrollTo(index);
    popover->showRelativeToRect(m_mainTableView->visualRect(index), m_mainTableView->viewport(),
                                TopEdge);
}

void GroupingScreen::objectEditHandler(QWidget *sender, bool isDoubleClick)
{
    Q_UNUSED(isDoubleClick)
    int row = -1;
    if (const GroupRecordPtr record = getSelectedItem(&row))
        showEditForm(sender, record, row);
}

void GroupingScreen::addNewObjectHandler(QWidget *sender)
{
    // The null record marks the editor as one for a new record, and row -1 has it shown at the
    // sender.
    showEditForm(sender, nullptr, -1);
}

// Works as a toggle: while an editor is shown, the call is spent on closing it, even if another
// record is selected by then. Otherwise a new popover and editor are built for each opening.
void GroupingScreen::showEditForm(QWidget *sender, const GroupRecordPtr &record, int row)
{
    if (m_editObjectPopover && m_editObjectPopover->isShown()) {
        // Pressed again: the editor closes, asking first about changes.
        if (m_editObjectPopover->closeAndDeleteOnRequest())
            m_editObjectPopover = nullptr;
        return;
    }
    if (m_editObjectPopover)
        m_editObjectPopover->closeAndDeleteLater();
    GroupRecordEditor *editor = m_traits.makeEditor();
    auto *popover = new Popover(editor, this);
    popover->setCanBecomeKey(true);
    popover->setBehavior(ClosesWhenTold);
    if (m_traits.whiteEditorFill)
        popover->setFillColor(Qt::white);
    const bool canReorder = m_canReorder;
    // The block holds its own copy of the record pointer, as `record` is a reference that may be
    // gone when the popover shows. The record and the reorder flag are set before setValues(),
    // which fills the form.
    popover->setWillShowBlock([record, canReorder](Popover *shown) {
        if (auto *content = qobject_cast<GroupRecordEditor *>(shown->contentWidget())) {
            content->setObjectRecord(record);
            content->setCanReorder(canReorder);
            content->setValues();
        }
    });
    m_editObjectPopover = popover;
    // Remembered for reloadObjects(), which selects the row of a record just added but leaves the
    // selection alone after an edit.
    m_editingNewObject = !record;
    if (isCommandBarButton(sender) || row < 0) {
        // A call without a sender falls back to the add button, as there is no row to point at.
        QWidget *anchor = sender ? sender : m_addButton;
        popover->showRelativeToRect(anchor->rect(), anchor, TopEdge);
        return;
    }
    showAnchored(popover, sender, row);
}

void GroupingScreen::reloadObjects()
{
    m_mainTableView->viewport()->update();
    if (!m_editObjectPopover || !m_editObjectPopover->isShown())
        return;
    // A new record: the keyboard goes on at its row.
    const auto *editor = qobject_cast<GroupRecordEditor *>(m_editObjectPopover->contentWidget());
    // The row stays -1 for an edited record, and then neither the selection nor the keyboard focus
    // is touched.
    const int row = m_editingNewObject && editor ? m_masterModel->rowOf(editor->objectRecord()) : -1;
    if (row >= 0) {
        m_mainTableView->selectRow(row);
        // Set before close(), so that the popover knows where the focus goes when it closes.
        m_editObjectPopover->returnFocusTo(m_mainTableView);
    }
    m_editObjectPopover->close();
}

ConfirmationDialog *GroupingScreen::makeDeleteConfirmation()
{
    // Created without a parent, so the caller has to take ownership of it.
    auto *dialog = new DeleteRecordDialog;
    dialog->setFormTitle(m_traits.askDeleteTitle);
    dialog->setFormDescription(m_traits.askDeleteDesc);
    dialog->setNotificationName(m_traits.deleteNotification);
    return dialog;
}

void GroupingScreen::setConfirmationName(ConfirmationDialog *dialog, const QString &name)
{
    // Another kind of dialog makes the cast null and the name is not written. A screen that
    // overrides makeDeleteConfirmation() with its own dialog must override this too.
    if (auto *ask = qobject_cast<DeleteRecordDialog *>(dialog))
        ask->itemNameCtl()->setText(name);
}

void GroupingScreen::deleteButtonHandler(QWidget *sender)
{
    int row = -1;
    // The record is stored here and read again by objectDeleteNotifHandler(), so what gets deleted
    // is the record selected at the last press, not the selection at the time of the confirmation.
    m_deleteItemObject = getSelectedItem(&row);
    if (!m_deleteItemObject || !m_askDeletePopover)
        return;
    Popover *popover = m_askDeletePopover;
    if (popover->isShown()) {
        popover->close();
        return;
    }
    popover->setBehavior(ClosesOnOutsideClick);
    const QString name = m_traits.access.name(*m_deleteItemObject);
    // The same popover serves every deletion, so the block is replaced each time to carry the
    // current name.
    popover->setWillShowBlock([this, name](Popover *shown) {
        setConfirmationName(qobject_cast<ConfirmationDialog *>(shown->contentWidget()), name);
    });
    showAnchored(popover, sender, row);
}

void GroupingScreen::deleteSelectionFromTableView(QAbstractItemView *tableView)
{
    if (tableView == m_mainTableView)
        deleteButtonHandler(m_deleteButton);
}

// Gives the records the positions 0, 1, 2... in the order access.records() lists them. After a
// deletion that leaves 0, 2, 3 in that order, they become 0, 1, 2. Kinds without a sort order are
// left untouched.
void GroupingScreen::renumberAll()
{
    const GroupRecordAccess &access = m_traits.access;
    if (!access.hasSortOrder())
        return;
    const QList<GroupRecordPtr> records = access.records();
    for (qsizetype i = 0; i < records.size(); ++i)
        access.setSortOrder(*records[i], int(i));
}

void GroupingScreen::objectDeleteNotifHandler()
{
    if (m_deleteItemObject) {
        const auto &model = Store::shared().appData;
        // Runs before deleteRecord(), while the record is still in place, and for kinds whose
        // items name their record.
        if (model && m_traits.itemsNameTheRecord)
            GroupTotals::forgetRecord(listOrEmpty(model->items), m_traits.membership,
                                      m_traits.access.ID(*m_deleteItemObject));
        m_traits.access.deleteRecord(m_deleteItemObject);
        renumberAll();
        ksDataReFetchedHandler();
    }
    m_deleteItemObject.reset();
    if (m_askDeletePopover && m_askDeletePopover->isShown())
        m_askDeletePopover->close();
    // Reached without a pending record as well: the save and the notification that follows it
    // happen either way.
    saveThenRefetch();
}

void GroupingScreen::saveThenRefetch()
{
    // The save may finish after the screen is destroyed. The QPointer then turns null and the
    // alert is skipped, while dataReFetched is still posted for the other observers. It is posted
    // after a failed save too.
    QPointer<GroupingScreen> self(this);
    DataSaver::saveBehindOverlay(this, [self](const std::optional<QString> &error) {
        if (error && self)
            self->showErrorMessage(*error);
        NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    });
}

void GroupingScreen::showErrorMessage(const QString &text)
{
    qWarning().noquote() << QStringLiteral("ERROR: %1").arg(text);
    // One alert popover is kept and reused. An error arriving while it is shown replaces the text
    // in place.
    if (!m_alertPopover) {
        m_alertPopover = new Popover(new AlertPopover, this);
        m_alertPopover->setBehavior(ClosesOnOutsideClick);
    }
    if (auto *alert = qobject_cast<AlertPopover *>(m_alertPopover->contentWidget()))
        alert->alertCtl()->setText(text);
    if (!m_alertPopover->isShown())
        m_alertPopover->showRelativeToRect(m_tableButtonsView->rect(), m_tableButtonsView,
                                           BottomEdge);
}

void GroupingScreen::menuWillOpen()
{
    const bool hasRecord = bool(getSelectedItem());
    for (QAction *action : m_mainTableContextMenu->actions()) {
        const int tag = action->data().toInt();
        // An action without data also reads as tag 0, because toInt() of an empty QVariant is 0,
        // so it is disabled too when no record is selected.
        if (tag == 0 || tag == 1)
            action->setEnabled(hasRecord);
    }
}

GroupingScreen::ItemPtr GroupingScreen::selectedItemOf(const HoverTableView *table,
                                                       const GroupItemsModel *model, int *row)
{
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    const int first = rows.isEmpty() ? -1 : rows.first().row();
    // Without a selection `row` receives -1, so callers test the returned item before using the
    // row.
    if (row)
        *row = first;
    return model->itemAt(first);
}

GroupingScreen::ItemPtr GroupingScreen::getSelectedInventoryItem(int *row) const
{
    return selectedItemOf(m_itemsTableView, m_itemsModel, row);
}

void GroupingScreen::postJumpToItem(const ItemPtr &item)
{
    // The notification carries the item's ID rather than the item. A null item posts nothing, so
    // callers may pass a selection unchecked.
    if (item)
        NotificationCenter::defaultCenter().post(Notifications::JumpToItem,
                                                 std::make_shared<QString>(item->ID));
}

void GroupingScreen::inventoryItemDoubleClickHandler()
{
    jumptToItemContextMenuHandler();
}

void GroupingScreen::jumptToItemContextMenuHandler()
{
    postJumpToItem(getSelectedInventoryItem());
}

void GroupingScreen::editItemContextMenuHandler()
{
    inventoryItemEditHandler(m_itemsTableView, false, false);
}

void GroupingScreen::inventoryItemEditHandler(QWidget *sender, bool isDoubleClick, bool fromView)
{
    openItemEditor(m_itemsTableView, m_itemsModel, sender, isDoubleClick, fromView,
                   m_traits.itemEditorSecondaryEdit);
}

// Shared by the screen's own items table and a second one, with one popover between them. `model`
// must be the model of `table`, since the row found in the selection is used for an index of that
// model. With no item selected it returns before the toggle, leaving an open editor as it is.
void GroupingScreen::openItemEditor(HoverTableView *table, GroupItemsModel *model, QWidget *sender,
                                    bool isDoubleClick, bool fromView, bool secondaryEdit)
{
    int row = -1;
    const ItemPtr item = selectedItemOf(table, model, &row);
    if (!item)
        return;
    if (m_editItemPopover && m_editItemPopover->isShown()) {
        // Pressed again: the editor closes, asking first about changes.
        if (m_editItemPopover->closeAndDeleteOnRequest())
            m_editItemPopover = nullptr;
        return;
    }
    if (m_editItemPopover)
        m_editItemPopover->closeAndDeleteLater();
    auto *editor = new ItemEditor;
    editor->setAssetRecord(item);
    auto *popover = new Popover(editor, this);
    popover->setCanBecomeKey(true);
    popover->setFillColor(Qt::white);
    popover->setBehavior(ClosesWhenTold);
    popover->setWillShowBlock([secondaryEdit](Popover *shown) {
        if (auto *content = qobject_cast<ItemEditor *>(shown->contentWidget())) {
            content->setValues();
            if (secondaryEdit)
                content->setSecondaryEdit(true);
        }
    });
    m_editItemPopover = popover;
    // The sender is the anchor just for a single click with `fromView` set; a double click or a
    // context menu opens the editor over the item's row.
    if (!isDoubleClick && fromView && sender) {
        popover->showRelativeToRect(sender->rect(), sender, TopEdge);
        return;
    }
    const QModelIndex index = model->index(row, 0);
    table->scrollTo(index);
    popover->showRelativeToRect(table->visualRect(index), table->viewport(), TopEdge);
}

void GroupingScreen::showAssetLogs(QWidget *sender)
{
    Q_UNUSED(sender)
    int row = -1;
    const ItemPtr item = getSelectedInventoryItem(&row);
    if (!item)
        return;
    m_itemsTableView->selectRow(row);
    ItemValueLogPopover::togglePopover(m_categoryLogPopover, item, this,
                                       m_itemsTableView->viewport(), [this, row] {
                                           m_itemsTableView->scrollTo(m_itemsModel->index(row, 0));
                                           return m_itemsTableView->rowRect(row);
                                       });
}

void GroupingScreen::inventoryItemSaved()
{
    if (m_editItemPopover && m_editItemPopover->isShown())
        m_editItemPopover->close();
    recountTotals();
    // update() schedules the repaint for later, so the cells are drawn after the recount above.
    // The list is not sorted or filtered again here.
    m_mainTableView->viewport()->update();
    refetchCategories();
}

// Renumbers the records, stores the list in its new order, reloads, then saves. When
// reorderNumbering() gives no result, nothing is changed or saved.
void GroupingScreen::acceptDrop(int from, int row)
{
    if (!m_canReorder)
        return;
    const GroupRecordAccess &access = m_traits.access;
    if (!access.hasSortOrder())
        return;
    QList<GroupRecordPtr> records = access.records();
    QList<int> positions;
    // Entry i belongs to records[i]; the loop that writes the new numbers back relies on this
    // pairing.
    for (const GroupRecordPtr &record : records)
        positions.append(access.sortOrder(*record));
    const std::optional<QList<int>> numbered = GroupList::reorderNumbering(positions, from, row);
    if (!numbered)
        return;
    for (qsizetype i = 0; i < records.size(); ++i)
        access.setSortOrder(*records[i], numbered->at(i));
    // Sorted after the new positions are written, as the sort reads them from the records.
    access.setOrder(GroupList::sorted(access, records, false, true));
    ksDataReFetchedHandler();
    // Comes after the reload, which by default keeps the selected record selected and would
    // otherwise bring the selection back.
    m_mainTableView->clearSelection();
    saveThenRefetch();
}

void GroupingScreen::doTheMasterDetailArrowLine()
{
    int row = -1;
    if (!getSelectedItem(&row))
        return;
    const QRect rect = m_mainTableView->visualRect(m_masterModel->index(row, 0));
    const int visibleHeight = m_mainTableView->viewport()->height();
    // Keeps the arrow within the visible part of the table: in a viewport 300 high, a row top of
    // -50 gives 0 and one of 420 gives 300, before the offset is added. The inner max() keeps the
    // upper bound from falling below the lower one, which std::clamp does not allow.
    const double position = std::clamp(rect.top(), 0, std::max(0, visibleHeight));
    m_background->setRecordSelected(true);
    m_background->setRecordPosition(position + m_traits.arrowOffset);
    m_background->update();
}

void GroupingScreen::viewDidLayout()
{
    int row = -1;
    if (!getSelectedItem(&row))
        return;
    // The cell's place in the whole table, not corrected for scrolling.
    const int top = row * m_mainTableView->uniformRowHeight();
    // With rows 50 high, an offset of 20 and a background 700 high, row 3 gives 170, while row 14
    // would give 720 and is held at 570.
    const double position =
        std::min<double>(top + m_traits.layoutArrowOffset, m_background->height() - 130);
    m_background->setRecordSelected(true);
    m_background->setRecordPosition(position);
    m_background->update();
}

void GroupingScreen::resizeEvent(QResizeEvent *event)
{
    // The base class handles the event first; the arrow is then placed from the background's
    // height.
    QWidget::resizeEvent(event);
    viewDidLayout();
}

void GroupingScreen::darkModeChanged()
{
    m_tableButtonsView->updateLook();
}
