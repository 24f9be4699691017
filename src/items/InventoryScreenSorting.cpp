// Sorting the item list: the sort menu, its check marks and the direction button.
#include "items/InventoryScreen.h"

#include "items/InventoryListHeader.h"
#include "items/InventoryListModel.h"
#include "platform/UserDefaults.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

void InventoryScreen::checkUncheckMenu(QAction *sender)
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

void InventoryScreen::setInventorySortMenuCheckmark()
{
    m_header->showSortKey(m_sortInventoryBy);
}

void InventoryScreen::chooseSortKey(QAction *sender, ItemListFilter::SortKey key)
{
    if (!sender)
        return;
    checkUncheckMenu(sender);
    m_sortInventoryBy = key;
    UserDefaults::standard().setObject(QStringLiteral("sortInventoryBy"), int(key));
    resortList();
}

void InventoryScreen::inventorySortByNameMenuHandler(QAction *sender)
{
    chooseSortKey(sender, ItemListFilter::SortByName);
}

void InventoryScreen::inventorySortByPriceMenuHandler(QAction *sender)
{
    chooseSortKey(sender, ItemListFilter::SortByPrice);
}

void InventoryScreen::inventorySortByPurchceDateMenuHandler(QAction *sender)
{
    chooseSortKey(sender, ItemListFilter::SortByPurchaseDate);
}

void InventoryScreen::inventorySortByCreateDateMenuHandler(QAction *sender)
{
    chooseSortKey(sender, ItemListFilter::SortByCreateDate);
}

void InventoryScreen::inventorySortByMakeMenuHandler(QAction *sender)
{
    chooseSortKey(sender, ItemListFilter::SortByMake);
}

void InventoryScreen::itemsSortButtonAction()
{
    m_itemsSortOrderAscending = !m_itemsSortOrderAscending;
    m_header->showSortDirection(m_itemsSortOrderAscending);
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(itemsSortOrderKey(), m_itemsSortOrderAscending);
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
    resortList();
}

void InventoryScreen::resortList()
{
    // No record changed: the rows shown stay, in the new order, and so do the selected item's
    // record tables.
    refreshList(InventoryListModel::Order::Resort, false);
}
