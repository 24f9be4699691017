// Deleting and duplicating items, and the confirmation and alert popovers they use.
#include "items/InventoryViewController.h"

#include "widgets/DataSaver.h"
#include "widgets/TitleBarButton.h"
#include "items/DVAssignVC.h"
#include "items/InventoryListModel.h"
#include "items/ItemBulkCommands.h"
#include "items/NoiseGradientView.h"
#include "model/KSData.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "widgets/DataSaver.h"
#include "widgets/MQTableView.h"
#include "widgets/SimpleAlertViewController.h"
#include "widgets/ZPWAskDeleteCategoryViewController.h"
#include "widgets/ZPWAskDuplicateCategoryViewController.h"
#include "widgets/ZPWPopover.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QtDebug>

namespace {

// Gives null both for a null popover and for content of another type, so callers need a single
// test.
template <typename Dialog> Dialog *contentOf(ZPWPopover *popover)
{
    return popover ? qobject_cast<Dialog *>(popover->contentViewController()) : nullptr;
}

} // namespace

// Builds the popovers that are reused for the screen's life. Their texts and parameters are filled
// in later by the blocks the commands set just before showing them.
void InventoryViewController::buildBulkPopovers()
{
    auto *askDelete = new ZPWAskDeleteCategoryViewController;
    m_ZPWAskDeletePopover = new ZPWPopover(askDelete, this);
    m_ZPWAskDeletePopover->setCanBecomeKey(true);
    // Cancel, Escape or a click outside: the pending delete is dropped.
    connect(askDelete, &ConfirmationDialog::closedWithoutConfirmation, this,
            &InventoryViewController::forgetPendingDelete);

    auto *askDuplicate = new ZPWAskDuplicateCategoryViewController;
    m_ZPWAskDuplicatePopover = new ZPWPopover(askDuplicate, this);
    m_ZPWAskDuplicatePopover->setCanBecomeKey(true);
    // Forgets the item when the question is closed unanswered, so that no later confirmation can
    // duplicate it.
    connect(askDuplicate, &ConfirmationDialog::closedWithoutConfirmation, this,
            [this] { m_duplicateInventoryItem.reset(); });

    m_ZPWAssignToItem = new ZPWPopover(new DVAssignVC, this);
    m_ZPWAssignToItem->setCanBecomeKey(true);

    m_ZPWSimpleAlert = new ZPWPopover(new SimpleAlertViewController, this);
    m_ZPWSimpleAlert->setBehavior(ZPWClosesOnOutsideClick);
}

bool InventoryViewController::isCommandBarButton(const QWidget *sender) const
{
    // Goes by type alone: each TitleBarButton counts, whether or not it sits in the command bar.
    return qobject_cast<const TitleBarButton *>(sender) != nullptr;
}

// Returns -1 for a null table, a table without a selection model or an empty selection. Qt
// promises no order for selectedRows, hence the search for the smallest: rows 7, 3, 5 give 7, then
// 3, and 5 changes nothing.
int InventoryViewController::firstSelectedRow(const QAbstractItemView *table) const
{
    int first = -1;
    if (table && table->selectionModel()) {
        const QModelIndexList rows = table->selectionModel()->selectedRows();
        for (const QModelIndex &index : rows) {
            if (first < 0 || index.row() < first)
                first = index.row();
        }
    }
    return first;
}

void InventoryViewController::showAnchored(ZPWPopover *popover, QWidget *sender,
                                           QAbstractItemView *table, int row, ZPWRectEdge edge)
{
    if (sender && isCommandBarButton(sender)) {
        popover->showRelativeToRect(sender->rect(), sender, edge);
        return;
    }
    if (!table)
        table = m_tableViewA;
    // Row -1, meaning no selection, is raised to 0, so the popover points at the first row.
    const QModelIndex index = table->model() ? table->model()->index(qMax(0, row), 0)
                                             : QModelIndex();
    // Scrolling comes first because visualRect is in viewport coordinates and would give a place
    // outside the visible part for a row scrolled away.
    table->scrollTo(index);
    QRect anchor = table->visualRect(index);
    // An empty list has no cell to point at, so a strip one pixel high along the top of the
    // viewport takes its place.
    if (!anchor.isValid())
        anchor = QRect(0, 0, table->viewport()->width(), 1);
    popover->showRelativeToRect(anchor, table->viewport(), edge);
}

// ---------------------------------------------------------------------------------------------
// Delete

void InventoryViewController::forgetPendingDelete()
{
    m_deleteInventoryItem.reset();
}

void InventoryViewController::deleteInventoryItemHandler(QWidget *sender)
{
    const QList<ItemPtr> items = getMultipleSelectedInventoryItems();
    // Both pending members are emptied before one is filled, so an earlier request can't be
    // carried out by this confirmation.
    m_deleteInventoryItem.reset();
    m_deleteInventoryItems.reset();
    QString prompt;
    qint64 row = -1;
    // One item is named in the question and its row comes from the lookup. Several are only
    // counted, as in "Multiple (3) items", and the topmost selected row is the anchor.
    if (items.size() == 1) {
        m_deleteInventoryItem = getSelectedInventoryItem(&row);
        if (!m_deleteInventoryItem)
            return;
        prompt = m_deleteInventoryItem->Name;
    } else if (items.size() >= 2) {
        m_deleteInventoryItems = items;
        prompt = tr("Multiple (%1) items").arg(items.size());
        row = firstSelectedRow(m_tableViewA);
    } else {
        return;
    }
    ZPWPopover *popover = m_ZPWAskDeletePopover;
    if (popover->isShown()) {
        popover->close();
        return;
    }
    popover->setBehavior(ZPWClosesOnOutsideClick);
    popover->setWillShowBlock([prompt](ZPWPopover *shown) {
        if (auto *dialog = contentOf<ZPWAskDeleteCategoryViewController>(shown))
            dialog->itemNameCtl()->setText(prompt);
    });
    showAnchored(popover, sender, m_tableViewA, int(row), ZPWTopEdge);
}

void InventoryViewController::inventoryItemDeleteNotifHandler(const Notification &notification)
{
    // Other screens' delete dialogs post the same name.
    if (!m_ZPWAskDeletePopover ||
        notification.objectIdentity() != m_ZPWAskDeletePopover->contentViewController())
        return;
    // The items move to a local list before the popover closes, because closing may report back
    // and drop the pending item.
    QList<ItemPtr> doomed;
    if (m_deleteInventoryItem)
        doomed = {m_deleteInventoryItem};
    else if (m_deleteInventoryItems)
        doomed = *m_deleteInventoryItems;
    m_deleteInventoryItem.reset();
    if (m_ZPWAskDeletePopover->isShown())
        m_ZPWAskDeletePopover->close();
    if (doomed.isEmpty())
        return;

    // Nothing may stay pointed at the deleted items, not even until the list is rebuilt.
    m_selectedInventoryItem.reset();
    m_hasSelectedRecordA = false;
    m_editedItemInventoryItemID = QString();
    {
        // With the selection model's signals blocked, no slot hears that the selection went away.
        // The buttons, the record tabs and the details are therefore reset by hand below.
        const QSignalBlocker blocker(m_tableViewA->selectionModel());
        m_tableViewA->selectionModel()->clearSelection();
    }
    m_editButtonA->setEnabled(false);
    m_deleteButtonA->setEnabled(false);
    setRecordAddButtonsEnabled(false);
    clearInventoryDetails();

    // The items leave the data in memory first, so the reload already shows the list without them
    // while the save is still running.
    ItemBulkCommands::deleteItems(KSData::shared(), doomed);
    reloadData();
    const QPointer<InventoryViewController> self(this);
    DataSaver::saveBehindOverlay(this, [self](const std::optional<QString> &error) {
        if (self)
            self->afterBulkSave(error);
    });
}

// Common end of deleting and duplicating. After an error it only shows the message, and nothing is
// posted to the other screens.
void InventoryViewController::afterBulkSave(const std::optional<QString> &error)
{
    if (error) {
        showErrorMessage(*error);
        return;
    }
    m_editedItemInventoryItemID = QString();
    // Set by a delete of several items. The second reload comes before the posts, so this list is
    // up to date when others react to them.
    if (m_deleteInventoryItems) {
        m_deleteInventoryItems.reset();
        reloadData();
    }
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.post(Notifications::dataReFetched);
    center.post(Notifications::DashboardEventChange);
}

void InventoryViewController::showErrorMessage(const QString &text)
{
    // Logged before the popover is looked up, so the error is recorded even when no alert can be
    // shown.
    qWarning().noquote() << QStringLiteral("ERROR: %1").arg(text);
    ZPWPopover *alert = m_ZPWSimpleAlert;
    if (!alert)
        return;
    // The text is set even if the alert is already up, so a second error replaces the first in
    // place.
    if (auto *content = contentOf<SimpleAlertViewController>(alert))
        content->alertCtl()->setText(text);
    if (!alert->isShown())
        alert->showRelativeToRect(m_buttonViewA->rect(), m_buttonViewA, ZPWBottomEdge);
}

// ---------------------------------------------------------------------------------------------
// Duplicate

void InventoryViewController::duplicateInventoryItemHandler(QWidget *sender)
{
    const QList<ItemPtr> items = getMultipleSelectedInventoryItems();
    m_duplicateInventoryItem.reset();
    if (items.size() != 1)
        return;
    qint64 row = -1;
    // Fetched a second time, although the list above holds the item, because this call also gives
    // the row to anchor at.
    m_duplicateInventoryItem = getSelectedInventoryItem(&row);
    if (!m_duplicateInventoryItem)
        return;
    ZPWPopover *popover = m_ZPWAskDuplicatePopover;
    if (popover->isShown()) {
        popover->close();
        return;
    }
    const QString prompt = m_duplicateInventoryItem->Name;
    popover->setBehavior(ZPWClosesOnOutsideClick);
    // The name is captured as a copy, so the block doesn't depend on the pending item still being
    // set when it runs.
    popover->setWillShowBlock([prompt](ZPWPopover *shown) {
        if (auto *dialog = contentOf<ZPWAskDuplicateCategoryViewController>(shown))
            dialog->itemNameCtl()->setText(prompt);
    });
    showAnchored(popover, sender, m_tableViewA, int(row), ZPWTopEdge);
}

void InventoryViewController::inventoryItemDuplicateNotifHandler(const Notification &notification)
{
    if (!m_ZPWAskDuplicatePopover ||
        notification.objectIdentity() != m_ZPWAskDuplicatePopover->contentViewController())
        return;
    // Kept in a local for the same reason as in the delete: closing the popover may clear the
    // pending member.
    const ItemPtr source = m_duplicateInventoryItem;
    m_duplicateInventoryItem.reset();
    if (m_ZPWAskDuplicatePopover->isShown())
        m_ZPWAskDuplicatePopover->close();
    if (!source)
        return;
    // Only the exact text "YES" copies the documents as well. Any other value gives a duplicate
    // without them.
    const bool withDocuments =
        notification.userInfo()
            .value(ZPWAskDuplicateCategoryViewController::duplicateDocumentsKey())
            .toString() == QLatin1String("YES");
    ItemBulkCommands::duplicateItem(KSData::shared(), source, withDocuments);
    reloadData();
    // The QPointer lets the save outlive the screen: if the screen is gone when the result
    // arrives, the callback does nothing.
    const QPointer<InventoryViewController> self(this);
    DataSaver::saveBehindOverlay(this, [self](const std::optional<QString> &error) {
        if (self)
            self->afterBulkSave(error);
    });
}
