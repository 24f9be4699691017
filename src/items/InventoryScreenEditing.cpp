// Opening the item editor from the item screen, and what the screen does after a save.
#include "items/InventoryScreen.h"

#include "items/InventoryListModel.h"
#include "items/ItemEditor.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "widgets/Popover.h"
#include "widgets/TableView.h"
#include "widgets/TitleBarButton.h"

#include <utility>

void InventoryScreen::closeEditorIfShown()
{
    if (m_editCategoryPopover && m_editCategoryPopover->isShown())
        m_editCategoryPopover->close();
}

Popover *InventoryScreen::makeEditorPopover()
{
    // Every opening gets a new popover with a new editor.
    if (m_editCategoryPopover)
        m_editCategoryPopover->closeAndDeleteLater();
    auto *popover = new Popover(new ItemEditor, this);
    popover->setCanBecomeKey(true);
    popover->setFillColor(Qt::white);
    // Only the screen after a save, or the editor's Cancel, closes it.
    popover->setBehavior(ClosesWhenTold);
    QPointer<InventoryScreen> self(this);
    popover->setWillShowBlock([self](Popover *shown) {
        if (!self)
            return;
        if (auto *editor = qobject_cast<ItemEditor *>(shown->contentWidget()))
            editor->setValues();
    });
    popover->setDidCloseBlock([self](Popover *closed) {
        if (!self)
            return;
        if (auto *editor = qobject_cast<ItemEditor *>(closed->contentWidget()))
            self->m_editedItemInventoryItemID = editor->editedItemInventoryItemID();
    });
    m_editCategoryPopover = popover;
    return popover;
}

void InventoryScreen::addNewInventoryItemHandler(QWidget *sender)
{
    if (m_editCategoryPopover && m_editCategoryPopover->isShown()) {
        // Pressed again: the editor closes, asking first about changes.
        if (m_editCategoryPopover->closeAndDeleteOnRequest())
            m_editCategoryPopover = nullptr;
        return;
    }
    if (!sender)
        return;
    Popover *popover = makeEditorPopover();
    auto *editor = qobject_cast<ItemEditor *>(popover->contentWidget());
    editor->setAssetRecord(nullptr);
    popover->showRelativeToRect(sender->rect(), sender, TopEdge);
}

void InventoryScreen::categoryEditClickHandler(QWidget *sender)
{
    inventoryItemEditHandler(sender, false, false);
}

void InventoryScreen::inventoryItemDoubleClickHandler(QObject *sender)
{
    if (sender != m_tableViewA)
        return;
    inventoryItemEditHandler(m_editButtonA, true, false);
}

void InventoryScreen::inventoryItemEditHandler(QWidget *sender, bool isDoubleClick, bool fromView)
{
    qint64 row = -1;
    const ItemPtr item = getSelectedInventoryItem(&row);
    if (!item)
        return;
    if (m_editCategoryPopover && m_editCategoryPopover->isShown()) {
        // Pressed again: the editor closes, asking first about changes.
        if (m_editCategoryPopover->closeAndDeleteOnRequest())
            m_editCategoryPopover = nullptr;
        return;
    }
    Popover *popover = makeEditorPopover();
    auto *editor = qobject_cast<ItemEditor *>(popover->contentWidget());
    editor->setAssetRecord(item);
    if (!isDoubleClick && fromView && sender) {
        popover->showRelativeToRect(sender->rect(), sender, TopEdge);
        return;
    }
    m_tableViewA->scrollTo(m_listModel->index(int(row), 0));
    popover->showRelativeToRect(rowAnchorRect(int(row)), m_tableViewA->viewport(), TopEdge);
}

void InventoryScreen::addedNewInventoryItemNotifHandler(const Notification &notification)
{
    // The keyboard goes on at the new item's row, which the reload below selects.
    if (m_editCategoryPopover && m_editCategoryPopover->isShown())
        m_editCategoryPopover->returnFocusTo(m_tableViewA);
    closeEditorIfShown();
    m_selectedInventoryItem.reset();
    if (const auto item = notification.object<std::shared_ptr<InventoryItem>>()) {
        m_selectedInventoryItem = item;
        m_editedItemInventoryItemID = item->ID;
    }

    // The new item must be visible: the four filters go, the tag relationship stays.
    ItemListFilter &filter = m_listModel->filter();
    filter.filterTagID = QString();
    filter.filterCollectionID = QString();
    filter.filterLocationID = QString();
    filter.filterRoomID = QString();
    m_filters->storeFilters();
    // logged inside; the setting still holds for this session
    (void)UserDefaults::standard().synchronize();
    // The box shows what is in force.
    setFilteringMenus();

    // Renumbering and sorting come with the reload; it selects the item by its identifier.
    reloadData();
    const int row = m_listModel->rowOfItemID(m_editedItemInventoryItemID);
    if (row >= 0) {
        m_tableViewA->selectionModel()->setCurrentIndex(m_listModel->index(row, 0),
                                                        QItemSelectionModel::NoUpdate);
        m_tableViewA->scrollTo(m_listModel->index(row, 0));
    }
}

void InventoryScreen::reloadAssetCategory(const Notification &notification)
{
    closeEditorIfShown();
    m_selectedInventoryItem.reset();
    if (const auto item = notification.object<std::shared_ptr<InventoryItem>>()) {
        m_selectedInventoryItem = item;
        m_editedItemInventoryItemID = item->ID;
    }
    // The list itself was rebuilt by the "dataReFetched" that came with the save; the row of
    // the edited item is selected again should the save have moved or hidden it.
    const int row = m_listModel->rowOfItemID(m_editedItemInventoryItemID);
    if (row >= 0 && m_listModel->itemAt(row) != getSelectedInventoryItem()) {
        const QString edited = m_editedItemInventoryItemID;
        selectRowAlone(row);
        m_editedItemInventoryItemID = edited;
    }
    reloadRecordTables();
}

void InventoryScreen::ksDataReFetchedHandler(bool orderKept, bool listCurrent)
{
    if (!m_reloads)
        m_reloads = new DeferredReloads(this);
    m_waitingReloadKeepsOrder = m_waitingReloadKeepsOrder && (orderKept || listCurrent);
    m_waitingReloadReadsRecords = m_waitingReloadReadsRecords || !listCurrent;
    m_reloads->request(0, [this] {
        // Kept: the list is the one last sorted, perhaps with items taken out; were any added,
        // the reload sorts after all.
        const bool kept = std::exchange(m_waitingReloadKeepsOrder, true);
        // Judging every row reads every record, which right after a save means a page fault
        // for each: a list already brought up to date only finds its rows again.
        const bool reads = std::exchange(m_waitingReloadReadsRecords, false);
        refreshList(kept ? InventoryListModel::Order::Keep : InventoryListModel::Order::Sort,
                    reads);
    });
}
