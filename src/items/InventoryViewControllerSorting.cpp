// Sorting the item list: the sort menu, its check marks and the direction button.
#include "items/InventoryViewController.h"

#include "items/InventoryListHeader.h"
#include "items/InventoryListModel.h"
#include "platform/UserDefaults.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

// Clears every entry of the menu and then ticks the sender, so exactly one sort key is marked. The
// menu is found as the sender's parent; an action with another parent is ticked without clearing
// the rest.
void InventoryViewController::checkUncheckMenu(QAction *sender)
{
    if (!sender)
        return;
    if (auto *menu = qobject_cast<QMenu *>(sender->parent())) {
        const QList<QAction *> entries = menu->actions();
        for (QAction *entry : entries)
            entry->setChecked(false);
    }
    sender->setChecked(true);
}

// Shows the current key in the header without a sender, and neither stores nor re-sorts anything.
void InventoryViewController::setInventorySortMenuCheckmark()
{
    m_header->showSortKey(m_sortInventoryBy);
}

// Shared by the five menu handlers, which differ only in the key. A null sender changes nothing.
// The key is set before resortList so that the refresh can use it.
void InventoryViewController::chooseSortKey(QAction *sender, ItemListFilter::SortKey key)
{
    if (!sender)
        return;
    checkUncheckMenu(sender);
    m_sortInventoryBy = key;
    // Stored as the enum's number, so reordering the SortKey values would change the meaning of
    // settings already saved.
    UserDefaults::standard().setObject(QStringLiteral("sortInventoryBy"), int(key));
    resortList();
}

void InventoryViewController::inventorySortByNameMenuHandler(QAction *sender)
{
    chooseSortKey(sender, ItemListFilter::SortByName);
}

void InventoryViewController::inventorySortByPriceMenuHandler(QAction *sender)
{
    chooseSortKey(sender, ItemListFilter::SortByPrice);
}

void InventoryViewController::inventorySortByPurchceDateMenuHandler(QAction *sender)
{
    chooseSortKey(sender, ItemListFilter::SortByPurchaseDate);
}

void InventoryViewController::inventorySortByCreateDateMenuHandler(QAction *sender)
{
    chooseSortKey(sender, ItemListFilter::SortByCreateDate);
}

void InventoryViewController::inventorySortByMakeMenuHandler(QAction *sender)
{
    chooseSortKey(sender, ItemListFilter::SortByMake);
}

// Flips the direction and leaves the sort key alone. The header, the stored setting and the list
// all take the flipped value, so the flip has to come first.
void InventoryViewController::itemsSortButtonAction()
{
    m_itemsSortOrderAscending = !m_itemsSortOrderAscending;
    m_header->showSortDirection(m_itemsSortOrderAscending);
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(itemsSortOrderKey(), m_itemsSortOrderAscending);
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
    resortList();
}

void InventoryViewController::resortList()
{
    // No record changed: the rows shown stay, in the new order, and so do the selected item's
    // record tables.
    refreshList(InventoryListModel::Order::Resort, false);
}
