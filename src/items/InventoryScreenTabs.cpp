// The item screen's tab view with the selected item's records, and the item list's context
// menu.
#include "items/InventoryScreen.h"

#include "items/ItemAssignment.h"
#include "items/ItemContextMenu.h"
#include "items/ItemRecordTabs.h"
#include "records/DocumentsTab.h"
#include "records/LoansTab.h"
#include "widgets/TableView.h"

#include <QLayout>
#include <QMenu>

// Needs m_tableViewA and m_detailPane to exist already, since the tabs are parented to one and the
// context menu is wired to the other.
void InventoryScreen::buildRecordTabs(QLayout *detailLayout, QWidget *generalTab)
{
    m_recordTabs = new ItemRecordTabs(generalTab, m_detailPane);
    // Set before showAllAssetsOnMapChanged is connected below, so passing on the current value
    // cannot come back as a change made by the user.
    m_recordTabs->setShowAllAssetsOnTheMap(m_showAllAssetsOnTheMap);
    detailLayout->addWidget(m_recordTabs);
    connect(this, &InventoryScreen::recordAddButtonsEnabledChanged, m_recordTabs,
            &ItemRecordTabs::setAddButtonsEnabled);
    connect(m_recordTabs, &ItemRecordTabs::showAllAssetsOnMapChanged, this,
            &InventoryScreen::showAllAssetsOnMapChanged);
    connect(m_recordTabs, &ItemRecordTabs::moveDocumentRequested, this,
            [this](const QString &documentID) {
                showAssignForm(ItemAssignment::DestinationItem, nullptr,
                               m_recordTabs->docTabView()->table(), documentID);
            });
    // The list shows each item's main document.
    connect(m_recordTabs, &ItemRecordTabs::itemDocumentsChanged, this, [this] {
        // Only a repaint is asked for; the model is not reloaded, so the selection and scroll
        // position stay.
        m_tableViewA->viewport()->update();
        m_recordTabs->disableLoanMenuCommands(true);
    });

    m_itemContextMenu = new ItemContextMenu(this);
    m_tableViewA->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tableViewA, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // Set before the menu opens, because popup() returns at once and the chosen command
        // arrives later. Below the last row rowAt() gives -1.
        m_clickedRow = m_tableViewA->rowAt(pos.y());
        m_itemContextMenu->menuWillOpen(getMultipleSelectedInventoryItems().size());
        // For a scroll area the requested position is in viewport coordinates, so it is mapped
        // through the viewport and not through the table itself.
        m_itemContextMenu->menu()->popup(m_tableViewA->viewport()->mapToGlobal(pos));
    });
    connect(m_itemContextMenu, &ItemContextMenu::triggered, this,
            &InventoryScreen::itemContextCommand);
}

void InventoryScreen::mediaAction(QWidget *sender)
{
    m_recordTabs->docTabView()->mediaAction(sender);
}

QMenu *InventoryScreen::inventiryItemsContextMenu() const
{
    return m_itemContextMenu->menu();
}

void InventoryScreen::reloadRecordTables()
{
    // Counted before the null test, so calls made before the tabs exist count too.
    ++m_recordTableReloads;
    if (!m_recordTabs)
        return;
    // The pointer is null when no item is selected; m_selectedInventoryItem keeps its own hold on
    // the item.
    m_recordTabs->setOwnerItem(m_selectedInventoryItem.get());
    m_recordTabs->disableLoanMenuCommands(true);
}

// Runs on the triggered signal of the context menu. The handlers that take a sender get nullptr,
// so they must cope without one. A new command needs its own case here, as an unlisted value does
// nothing.
void InventoryScreen::itemContextCommand(ItemContextMenu::Command command)
{
    using Command = ItemContextMenu::Command;
    switch (command) {
    case Command::Edit:
        editAssetCategory();
        break;
    case Command::Delete:
        deleteInventoryItemHandler(nullptr);
        break;
    case Command::Duplicate:
        duplicateInventoryItemHandler(nullptr);
        break;
    case Command::AssignLocation:
        assignLocationToItemHandler(nullptr);
        break;
    case Command::AssignRoom:
        assignRoomToItemHandler(nullptr);
        break;
    case Command::AssignCollection:
        assignCollectionToItemHandler(nullptr);
        break;
    case Command::AssignHeir:
        assignHeirToItemHandler(nullptr);
        break;
    case Command::AssignPackingList:
        assignToPacketList(nullptr);
        break;
    case Command::AssignTags:
        assignTagsToItemHandler(nullptr);
        break;
    case Command::ClearTags:
        clearTagsToItemHandler(nullptr);
        break;
    case Command::PurchaseDate:
        assignPurchaseDateToItemHandler(nullptr);
        break;
    case Command::CreateDate:
        assignCreateDateToItemHandler(nullptr);
        break;
    case Command::MoveDocuments:
        // The same form as for moving a single document from the tabs, but anchored to the item
        // list and given no document ID.
        showAssignForm(ItemAssignment::DestinationItem, nullptr, m_tableViewA);
        break;
    case Command::ValueLog:
        showAssetLogs(nullptr);
        break;
    }
}
