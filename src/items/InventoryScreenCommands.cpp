// The commands on the selected items, which the bulk helper runs, and the smaller commands
// of the item list.
#include "items/InventoryScreen.h"

#include "items/InventoryBulkActions.h"
#include "items/InventoryListModel.h"
#include "items/ItemAssignment.h"
#include "items/ItemWebAddress.h"
#include "platform/UserDefaults.h"
#include "platform/gui/UrlOpener.h"
#include "records/ItemValueLogPopover.h"
#include "widgets/Popover.h"
#include "widgets/TableView.h"
#include "widgets/TitleBarButton.h"

#include <QUrl>

// ---------------------------------------------------------------------------------------------
// Delete, duplicate and the alert of a failed save

void InventoryScreen::deleteInventoryItemHandler(QWidget *sender)
{
    m_bulk->deleteItems(sender);
}

// The notification is passed on as it came; the helper decides whether it matters.
void InventoryScreen::inventoryItemDeleteNotifHandler(const Notification &notification)
{
    m_bulk->deleteConfirmed(notification);
}

void InventoryScreen::duplicateInventoryItemHandler(QWidget *sender)
{
    m_bulk->duplicateItem(sender);
}

void InventoryScreen::inventoryItemDuplicateNotifHandler(const Notification &notification)
{
    m_bulk->duplicateConfirmed(notification);
}

void InventoryScreen::showErrorMessage(const QString &text)
{
    m_bulk->showErrorMessage(text);
}

// ---------------------------------------------------------------------------------------------
// Assignment, tags and dates

void InventoryScreen::showAssignForm(ItemAssignment::Type assignType, QWidget *sender,
                                     QAbstractItemView *table, const QString &object)
{
    // The five assign handlers below differ only in the type they pass. They name the item list as
    // the table and leave out the object, so the declaration's default applies.
    m_bulk->showAssignForm(assignType, sender, table, object);
}

void InventoryScreen::assignLocationToItemHandler(QWidget *sender)
{
    showAssignForm(ItemAssignment::Location, sender, m_tableViewA);
}

void InventoryScreen::assignRoomToItemHandler(QWidget *sender)
{
    showAssignForm(ItemAssignment::Room, sender, m_tableViewA);
}

void InventoryScreen::assignCollectionToItemHandler(QWidget *sender)
{
    showAssignForm(ItemAssignment::Collection, sender, m_tableViewA);
}

void InventoryScreen::assignHeirToItemHandler(QWidget *sender)
{
    showAssignForm(ItemAssignment::Heir, sender, m_tableViewA);
}

void InventoryScreen::assignToPacketList(QWidget *sender)
{
    showAssignForm(ItemAssignment::PackingList, sender, m_tableViewA);
}

void InventoryScreen::assignTagsToItemHandler(QWidget *sender)
{
    m_bulk->assignTags(sender);
}

void InventoryScreen::clearTagsToItemHandler(QWidget *sender)
{
    // Clearing needs no widget to open anything at, so the sender is dropped here.
    Q_UNUSED(sender)
    m_bulk->clearTags();
}

void InventoryScreen::assignPurchaseDateToItemHandler(QWidget *sender)
{
    m_bulk->assignPurchaseDate(sender);
}

void InventoryScreen::assignCreateDateToItemHandler(QWidget *sender)
{
    m_bulk->assignCreateDate(sender);
}

void InventoryScreen::didSelectDate(const QDate &date, ItemCalendarPopover *calendar)
{
    m_bulk->didSelectDate(date, calendar);
}

// ---------------------------------------------------------------------------------------------
// Smaller commands

void InventoryScreen::openInSafariHandler()
{
    // Without a selected item or a stored address the command ends silently.
    if (!m_selectedInventoryItem || m_selectedInventoryItem->zillowURL.isEmpty())
        return;
    const ItemWebAddress address =
        ItemWebAddress::fromStored(m_selectedInventoryItem->zillowURL.toString());
    // An error of the address is shown first and ends the command, so the URL is used only when
    // there was none.
    if (!address.error.isEmpty()) {
        showErrorMessage(address.error);
        return;
    }
    // The order of the test matters: openUrl runs only for a valid URL, and the message appears
    // only when that call returns false. An invalid URL without an error text opens nothing and
    // shows nothing.
    if (address.url.isValid() && !UrlOpener::current().openUrl(address.url)) {
        showErrorMessage(tr("No web browser could be opened for the address %1.")
                             .arg(address.url.toDisplayString()));
    }
}

void InventoryScreen::editAssetCategory()
{
    // A negative row means that no row was clicked.
    if (m_clickedRow < 0)
        return;
    // The edit handler works on the selected item, not on the clicked one. Without this step it
    // would open whichever item was selected before.
    selectRowAlone(m_clickedRow);
    // With both flags false the editor opens at the item's row, not at the edit button.
    inventoryItemEditHandler(m_editButtonA, false, false);
}

void InventoryScreen::deleteAssetCategory()
{
    if (m_clickedRow < 0)
        return;
    // The delete command is given a button but no row, so the clicked row has to become the
    // selection first.
    selectRowAlone(m_clickedRow);
    deleteInventoryItemHandler(m_deleteButtonA);
}

void InventoryScreen::showAssetLogs(QWidget *sender)
{
    Q_UNUSED(sender)
    qint64 row = -1;
    // One call gives both the item and its row, so the two belong together; the row is used only
    // once the item is known to exist.
    const ItemPtr item = getSelectedInventoryItem(&row);
    if (!item)
        return;
    selectRowAlone(int(row));
    // The screen's own popover pointer is handed over, so a repeated call can find the popover
    // that is already there. The last argument works out the anchor on demand and holds the row by
    // value, because the local variable is gone once this handler returns.
    ItemValueLogPopover::togglePopover(m_categoryLogPopover, item, this, m_tableViewA->viewport(),
                                       [this, row] {
                                           // Scrolling comes before measuring: the row's rectangle
                                           // in the viewport depends on the scroll position.
                                           m_tableViewA->scrollTo(m_listModel->index(int(row), 0));
                                           return rowAnchorRect(int(row));
                                       });
}

void InventoryScreen::deleteSelectionFromTableView(QAbstractItemView *tableView)
{
    // The key is the list's only while the list has the keyboard and no editor is open: a
    // Delete meant for a text field must never delete the item.
    if (tableView != m_tableViewA || !tableView->hasFocus())
        return;
    if (m_editCategoryPopover && m_editCategoryPopover->isShown())
        return;
    deleteInventoryItemHandler(m_deleteButtonA);
}

void InventoryScreen::showAllAssetsOnMapChanged(bool on)
{
    // An unchanged value ends here, so nothing is written to the user defaults for it.
    if (on == m_showAllAssetsOnTheMap)
        return;
    m_showAllAssetsOnTheMap = on;
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(QStringLiteral("showAllAssetsOnMap"), on);
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
}
