#pragma once

#include "items/InventoryListModel.h"
#include "items/ItemAssignment.h"
#include "items/ItemContextMenu.h"
#include "items/ItemFilterBoxController.h"
#include "items/ItemListFilter.h"
#include "items/ItemTextFolds.h"
#include "model/Collection.h"
#include "model/InventoryItem.h"
#include "model/Location.h"
#include "model/Room.h"
#include "model/Tag.h"
#include "widgets/DeferredReloads.h"
#include "widgets/Popover.h"
#include "widgets/TableViewListener.h"
#include "widgets/TokenFieldListener.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class InventoryBulkActions;
class InventoryListHeader;
class ItemCalendarPopover;
class DataFileNoticeBar;
class ItemDetailPane;
class ItemFilterBox;
class ItemRecordTabs;
class ItemCellDelegate;
class TableView;
class NoiseGradientView;
class Notification;
class QAbstractItemView;
class QAction;
class QLabel;
class QLayout;
class QLineEdit;
class QMenu;
class QSpacerItem;
class QSplitter;
class QToolButton;
class TitleBarButton;

// The item screen: the list of inventory items with its search, sort menu, filter box and
// command bar, and the place of the selected item's details and record tabs. The shell makes
// it once, clears its four item filters each time it shows it, and may ask it to select one
// item (preselectedItemID) when it is next shown.
class InventoryScreen : public QWidget, public TokenFieldListener, public TableViewListener
{
    Q_OBJECT
public:
    using ItemPtr = std::shared_ptr<InventoryItem>;

    static constexpr double FILTER_BOX_HEIGHT = ItemFilterBoxController::BoxHeight;
    static constexpr float itemTableTop_1 = float(ItemFilterBoxController::ListTopOpen);
    static constexpr float itemTableTop_2 = float(ItemFilterBoxController::ListTopClosed);

    // `folds`, when given, are the items' texts folded in the background since loading.
    explicit InventoryScreen(const QString &itemID = QString(), QWidget *parent = nullptr,
                             const ItemTextFolds &folds = {});
    ~InventoryScreen() override;

    QString preselectedItemID() const { return m_preselectedItemID; }
    void setPreselectedItemID(const QString &itemID) { m_preselectedItemID = itemID; }
    QString editedItemInventoryItemID() const { return m_editedItemInventoryItemID; }
    void setEditedItemInventoryItemID(const QString &ID) { m_editedItemInventoryItemID = ID; }
    bool collapsedMode() const { return m_collapsedMode; }
    bool hasSelectedRecordA() const { return m_hasSelectedRecordA; }
    ItemPtr selectedInventoryItem() const { return m_selectedInventoryItem; }

    // --- the list ---
    void reloadData();
    // The one item the user means: the single selected row, else the last clicked row; null
    // with several rows selected or without a row. Writes the row it used.
    ItemPtr getSelectedInventoryItem(qint64 *row = nullptr) const;
    // The items of all selected rows in row order; empty without a selection.
    QList<ItemPtr> getMultipleSelectedInventoryItems() const;

    // --- sorting ---
    ItemListFilter::SortKey sortInventoryBy() const { return m_sortInventoryBy; }
    // The key and the direction the screen sorts by when it is made.
    static ItemListFilter::SortKey savedSortKey();
    static bool savedSortAscending();
    // The screen's keys are spelt out whole, never made from its class name: users' settings
    // hold them as they stand.
    static QString itemsSortOrderKey();
    bool itemsSortOrderAscending() const { return m_itemsSortOrderAscending; }
    void inventorySortByNameMenuHandler(QAction *sender);
    void inventorySortByPriceMenuHandler(QAction *sender);
    void inventorySortByPurchceDateMenuHandler(QAction *sender);
    void inventorySortByCreateDateMenuHandler(QAction *sender);
    void inventorySortByMakeMenuHandler(QAction *sender);
    void itemsSortButtonAction();
    void setInventorySortMenuCheckmark();
    static void checkUncheckMenu(QAction *sender);

    // --- filter box and search ---
    const ItemListFilter &filter() const;
    bool isFilterBoxOn() const { return m_filters->isOpen(); }
    bool isStoredFilterClearButtonHiden() const { return m_isStoredFilterClearButtonHiden; }
    // The constants of the two layout constraints of the box: the list's top and the box's
    // height; they move while the box opens or closes.
    double itemsTableTopConstraint() const { return m_filters->listTop(); }
    double filterHeightConstraint() const { return m_filters->boxHeight(); }
    std::shared_ptr<Location> filterLocationRow() const { return m_filters->locationRow(); }
    std::shared_ptr<Room> filterRoomRow() const { return m_filters->roomRow(); }
    std::shared_ptr<Collection> filterCollectionRow() const { return m_filters->collectionRow(); }
    QStringList tokenFieldArray() const { return m_filters->tokenFieldArray(); }

    void setFilteringMenus();
    void filterClearHandler();
    // Clears the filters and their stored settings without reloading; true when that changed
    // which items are listed.
    bool clearFilters();
    void filterClearAllAction();
    void filterChangeHandler();
    void showFilterBoxClick();
    void showFilterBox(bool on);
    void locationChangeAction();
    void roomChangeAction();
    void collectionChangeAction();
    void filterArchivedChanged();
    void onlyShowMissingChanged();
    void listMissingChanged();
    void tagsRelationshipChanged();
    void searchAction();
    void didClickOnToken(TokenField *field) override;
    void genericSelect_Selected(const Notification &notification);
    void genericSelect_Closed(const Notification &notification);

    // --- the item editor ---
    void addNewInventoryItemHandler(QWidget *sender);
    void categoryEditClickHandler(QWidget *sender);
    void inventoryItemDoubleClickHandler(QObject *sender);
    void inventoryItemEditHandler(QWidget *sender, bool isDoubleClick, bool fromView);
    void addedNewInventoryItemNotifHandler(const Notification &notification);
    void reloadAssetCategory(const Notification &notification);
    // A change that kept every list's order reloads without sorting; one the list shows already
    // reloads without judging its rows again.
    void ksDataReFetchedHandler(bool orderKept = false, bool listCurrent = false);

    // --- the detail pane ---
    void setInventoryDetails();
    void clearInventoryDetails();
    void apPSettingsChanged();
    // Whether the record tabs may add a record to the selected item: only while exactly one
    // item is selected. The record tabs follow recordAddButtonsEnabledChanged.
    bool recordAddButtonsEnabled() const { return m_recordAddButtonsEnabled; }

    // --- delete and duplicate ---
    void deleteInventoryItemHandler(QWidget *sender);
    void inventoryItemDeleteNotifHandler(const Notification &notification);
    void duplicateInventoryItemHandler(QWidget *sender);
    void inventoryItemDuplicateNotifHandler(const Notification &notification);
    // Logs the error of a failed save and shows it to the user.
    void showErrorMessage(const QString &text);

    // --- bulk assignment, tags and dates ---
    void showAssignForm(ItemAssignment::Type assignType, QWidget *sender, QAbstractItemView *table,
                        const QString &object = QString());
    void assignLocationToItemHandler(QWidget *sender);
    void assignRoomToItemHandler(QWidget *sender);
    void assignCollectionToItemHandler(QWidget *sender);
    void assignHeirToItemHandler(QWidget *sender);
    void assignToPacketList(QWidget *sender);
    void assignTagsToItemHandler(QWidget *sender);
    void clearTagsToItemHandler(QWidget *sender);
    void assignPurchaseDateToItemHandler(QWidget *sender);
    void assignCreateDateToItemHandler(QWidget *sender);
    void didSelectDate(const QDate &date, ItemCalendarPopover *calendar);

    // --- collapsing the list ---
    void collapseItemListClick();
    void collapseItemTable(bool collapse);
    bool isStoredFilterBoxOn() const { return m_isStoredFilterBoxOn; }
    // The constants of the list's layout constraints that collapsing moves: the list's width,
    // the collapse button's leading position and the list's distance from the bottom.
    int itemTableConstraintWidth() const { return m_itemTableConstraintWidth; }
    int collapseButtonConstraintLeading() const { return m_collapseButtonConstraintLeading; }
    int itemTableConstraintBottom() const { return m_itemTableConstraintBottom; }

    // --- smaller commands ---
    void openInSafariHandler();
    void editAssetCategory();
    void deleteAssetCategory();
    // Opens the value log of the one item meant (getSelectedInventoryItem) at its row, or
    // closes it when it is shown.
    void showAssetLogs(QWidget *sender);
    Popover *categoryLogPopover() const { return m_categoryLogPopover; }
    void showAllAssetsOnMapChanged(bool on);
    Methods implementedMethods() const override { return DeleteSelection; }
    void deleteSelectionFromTableView(QAbstractItemView *tableView) override;

    // --- command bars ---
    void updateCommandBarLook(NoiseGradientView *bar);
    bool isDarkMode() const;
    void darkModeChanged();

    // The controls, for the shell and for tests.
    TableView *tableViewA() const { return m_tableViewA; }
    InventoryListModel *listModel() const { return m_listModel; }
    ItemCellDelegate *cellDelegate() const { return m_cellDelegate; }
    NoiseGradientView *buttonViewA() const { return m_buttonViewA; }
    TitleBarButton *deleteButtonA() const { return m_deleteButtonA; }
    TitleBarButton *addButtonA() const { return m_addButtonA; }
    TitleBarButton *editButtonA() const { return m_editButtonA; }
    QLabel *itemListCount() const;
    QToolButton *itemsSortButton() const;
    QToolButton *sortMenuButton() const;
    QMenu *inventorySortMenu() const;
    QLineEdit *itemListSearchCtl() const;
    ItemFilterBox *filterBox() const { return m_filterBox; }
    TitleBarButton *filterOnOffbtn() const;
    QToolButton *filterClearBtn() const;
    TitleBarButton *colapseItemList() const;
    Popover *editCategoryPopover() const { return m_editCategoryPopover; }
    Popover *selectionTagsPopover() const { return m_selectionTagsPopover; }
    ItemDetailPane *detailPane() const { return m_itemDetails; }
    DataFileNoticeBar *dataFileNoticeBar() const { return m_dataFileNoticeBar; }
    // The tab view of the selected item's details and records (mainInventoryTabView).
    ItemRecordTabs *mainInventoryTabView() const { return m_recordTabs; }
    QMenu *inventiryItemsContextMenu() const;
    ItemContextMenu *itemContextMenu() const { return m_itemContextMenu; }
    // Lists the selected item's records in the record tabs again.
    void reloadRecordTables();
    // Opens the document and photo dialog for the selected item, or closes it when shown.
    void mediaAction(QWidget *sender);
    void itemContextCommand(ItemContextMenu::Command command);
    Popover *askDeletePopover() const;
    Popover *askDuplicatePopover() const;
    Popover *assignToItemPopover() const;
    Popover *selectionPopover() const;
    Popover *simpleAlert() const;
    ItemCalendarPopover *calendarPopover() const;
    ItemCalendarPopover *calendarPopoverCreateTS() const;
    InventoryBulkActions *bulkActions() const { return m_bulk; }

signals:
    void recordAddButtonsEnabledChanged(bool enabled);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class InventoryBulkActions;

    void readInitialDefaults();
    // Hands the texts folded in the background to the list, each once it is there.
    void adoptTextFolds(const ItemTextFolds &folds);
    // `recordsChanged` unless only the search changed: then the selected item's details and
    // record tables stay as they are while it is still shown.
    void refreshList(InventoryListModel::Order order, bool recordsChanged = true);
    // The list in the order of a new sort setting.
    void resortList();
    void loadView();
    void buildListPane();
    void buildCommandBar();
    void buildRecordTabs(QLayout *detailLayout, QWidget *generalTab);
    void registerObservers();
    void restorePerScreenFlags();
    void layoutListPane();
    void viewDidAppear();
    void tableViewSelectionDidChange();
    void restoreSelection();
    // Selects the selected item's row again without the work of a selection change; false
    // when that item is not shown any more.
    bool keepSelectedItemQuietly();
    void selectRowAlone(int row);
    void chooseSortKey(QAction *sender, ItemListFilter::SortKey key);
    void applyListWidth();
    void closeTagPickerIfShown();
    void closeEditorIfShown();
    Popover *makeEditorPopover();
    QRect rowAnchorRect(int row) const;
    void setRecordAddButtonsEnabled(bool enabled);
    // Before a delete: nothing may stay pointed at the items, not even until the reload.
    void forgetSelection();

    // State kept across the screen's life.
    QString m_preselectedItemID;
    QString m_editedItemInventoryItemID;
    ItemPtr m_selectedInventoryItem;
    bool m_hasSelectedRecordA = false;
    bool m_collapsedMode = false;
    int m_clickedRow = -1;
    ItemListFilter::SortKey m_sortInventoryBy = ItemListFilter::SortByName;
    bool m_itemsSortOrderAscending = true;
    bool m_showAllAssetsOnTheMap = false;
    bool m_recordAddButtonsEnabled = false;

    // What the collapse keeps of the filter box and its clear button for the expand.
    bool m_isStoredFilterClearButtonHiden = true;
    bool m_isStoredFilterBoxOn = false;
    int m_itemTableConstraintWidth = 429;
    int m_collapseButtonConstraintLeading = 359;
    int m_itemTableConstraintBottom = 48;

    QPointer<Popover> m_editCategoryPopover;
    QPointer<Popover> m_selectionTagsPopover;
    QPointer<Popover> m_categoryLogPopover;

    // Controls and the helpers that own a part of the screen's work.
    ItemDetailPane *m_itemDetails = nullptr;
    DataFileNoticeBar *m_dataFileNoticeBar = nullptr;
    QSplitter *m_splitter = nullptr;
    QWidget *m_listPane = nullptr;
    QWidget *m_detailPane = nullptr;
    InventoryListHeader *m_header = nullptr;
    QWidget *m_filterSlot = nullptr;
    ItemFilterBox *m_filterBox = nullptr;
    ItemFilterBoxController *m_filters = nullptr;
    TableView *m_tableViewA = nullptr;
    QSpacerItem *m_belowTable = nullptr;
    InventoryListModel *m_listModel = nullptr;
    // Counts the reloads of the record tables, so that one reload of the list makes one.
    quint64 m_recordTableReloads = 0;
    // A change of the data reloads a hidden screen as it is shown again; the order is kept then
    // only when every change waiting kept it.
    DeferredReloads *m_reloads = nullptr;
    bool m_waitingReloadKeepsOrder = true;
    // ... and reads the records unless every change waiting was shown already.
    bool m_waitingReloadReadsRecords = false;
    ItemCellDelegate *m_cellDelegate = nullptr;
    NoiseGradientView *m_buttonViewA = nullptr;
    ItemRecordTabs *m_recordTabs = nullptr;
    ItemContextMenu *m_itemContextMenu = nullptr;
    TitleBarButton *m_deleteButtonA = nullptr;
    TitleBarButton *m_addButtonA = nullptr;
    TitleBarButton *m_editButtonA = nullptr;
    InventoryBulkActions *m_bulk = nullptr;
};
