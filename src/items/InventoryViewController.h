/*
 * Declares the inventory screen's widget, which joins the item list, filter box, command bar and
 * detail pane and holds the state its commands share. The delete, duplicate, tag and date commands
 * work in two halves: the first stores the selected items in a pending member and shows a popover,
 * and the second runs later, when the answer arrives as a notification or a signal. The second
 * half takes the pending items, changes them in memory, saves behind an overlay and, if the save
 * succeeds, posts dataReFetched. The assign commands differ in that they hand the items straight
 * to their dialog. buildBulkPopovers has to run before a delete, duplicate or assign command,
 * because these use its popovers directly.
 */
#pragma once

#include "items/ItemAssignment.h"
#include "items/ItemFilterMenu.h"
#include "items/ItemListFilter.h"
#include "model/DV_InventoryItem.h"
#include "model/KSPAssetLocation.h"
#include "model/KSP_Collections.h"
#include "model/KSP_Rooms.h"
#include "model/KSP_Tags.h"
#include "widgets/MQTableViewDelegate.h"
#include "widgets/VYLTokenFieldDelegate.h"
#include "widgets/ZPWPopover.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

// Only pointers, QPointers and references to these types appear below, so forward declarations are
// enough. A source file that calls into one of them includes its header itself.
class DVAssignVC;
class InventoryListModel;
class ItemCalendarPopover;
class ItemDetailPane;
class ItemFilterBox;
class KSCategoryCellDelegate;
class MQTableView;
class NoiseGradientView;
class Notification;
class QAbstractItemView;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QToolButton;
class QVariantAnimation;
class TitleBarButton;

// The item screen: the list of inventory items with its search, sort menu, filter box and
// command bar, and the place of the selected item's details and record tabs. The shell makes
// it once, clears its four item filters each time it shows it, and may ask it to select one
// item (preselectedItemID) when it is next shown.
class InventoryViewController : public QWidget,
                                public VYLTokenFieldDelegate,
                                public MQTableViewDelegate
{
    Q_OBJECT
public:
    using ItemPtr = std::shared_ptr<DV_InventoryItem>;

    // The two list tops lie 126 apart (156 - 30), which is the box's 121 plus 5, so a new box
    // height needs a new itemTableTop_1 as well.
    static constexpr double FILTER_BOX_HEIGHT = 121.0;
    static constexpr float itemTableTop_1 = 156.0f;
    static constexpr float itemTableTop_2 = 30.0f;

    explicit InventoryViewController(const QString &itemID = QString(), QWidget *parent = nullptr);
    ~InventoryViewController() override;

    QString preselectedItemID() const { return m_preselectedItemID; }
    void setPreselectedItemID(const QString &itemID) { m_preselectedItemID = itemID; }
    QString editedItemInventoryItemID() const { return m_editedItemInventoryItemID; }
    void setEditedItemInventoryItemID(const QString &ID) { m_editedItemInventoryItemID = ID; }
    bool collapsedMode() const { return m_collapsedMode; }
    bool hasSelectedRecordA() const { return m_hasSelectedRecordA; }
    // Returns a shared pointer, so a caller that keeps it keeps the item alive even after the item
    // was deleted from the list. It is null once a delete has been confirmed, until something is
    // selected again.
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
    // Direction of the item list alone. m_sortOrderAscending is a separate flag despite the
    // similar name.
    bool itemsSortOrderAscending() const { return m_itemsSortOrderAscending; }
    void inventorySortByNameMenuHandler(QAction *sender);
    void inventorySortByPriceMenuHandler(QAction *sender);
    void inventorySortByPurchceDateMenuHandler(QAction *sender);
    void inventorySortByCreateDateMenuHandler(QAction *sender);
    void inventorySortByMakeMenuHandler(QAction *sender);
    void itemsSortButtonAction();
    void setInventorySortMenuCheckmark();
    // Static, so it can work only on the action it is given and not on the screen's current sort
    // key.
    static void checkUncheckMenu(QAction *sender);
    // The per-screen user-defaults key made from a format such as "%@_itemsSortOrderKey".
    QString perScreenKey(const char *format) const;

    // --- filter box and search ---
    const ItemListFilter &filter() const;
    bool isFilterBoxOn() const { return m_isFilterBoxOn; }
    bool isStoredFilterClearButtonHiden() const { return m_isStoredFilterClearButtonHiden; }
    // The constants of the two layout constraints of the box: the list's top and the box's
    // height; they move while the box opens or closes.
    double itemsTableTopConstraint() const { return m_itemsTableTop; }
    double filterHeightConstraint() const { return m_filterHeight; }
    std::shared_ptr<KSPAssetLocation> filterLocationRow() const { return m_filterLocationRow; }
    std::shared_ptr<KSP_Rooms> filterRoomRow() const { return m_filterRoomRow; }
    std::shared_ptr<KSP_Collections> filterCollectionRow() const { return m_filterCollectionRow; }
    QStringList tokenFieldArray() const { return m_tokenFieldArray; }

    void setFilteringMenus();
    void filterClearHandler();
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
    void didClickOnToken(VYLTokenField *field) override;
    void genericSelect_Selected(const Notification &notification);
    void genericSelect_Closed(const Notification &notification);

    // --- the item editor ---
    void addNewInventoryItemHandler(QWidget *sender);
    void categoryEditClickHandler(QWidget *sender);
    void inventoryItemDoubleClickHandler(QObject *sender);
    // editAssetCategory calls this with the edit button as sender and false for both flags, after
    // it has made the clicked row the only selected one.
    void inventoryItemEditHandler(QWidget *sender, bool isDoubleClick, bool fromView);
    void addedNewInventoryItemNotifHandler(const Notification &notification);
    void reloadAssetCategory(const Notification &notification);
    void ksDataReFetchedHandler();

    // --- the detail pane ---
    void setInventoryDetails();
    void clearInventoryDetails();
    void apPSettingsChanged();
    // Whether the record tabs may add a record to the selected item: only while exactly one
    // item is selected. The record tabs follow recordAddButtonsEnabledChanged.
    bool recordAddButtonsEnabled() const { return m_recordAddButtonsEnabled; }

    // --- delete and duplicate ---
    void deleteInventoryItemHandler(QWidget *sender);
    // Second half of the delete. It acts on what deleteInventoryItemHandler left pending and not
    // on the current selection, which may have changed while the dialog was open.
    void inventoryItemDeleteNotifHandler(const Notification &notification);
    // Works on exactly one item. With none or several selected it only drops an earlier pending
    // duplicate and shows nothing.
    void duplicateInventoryItemHandler(QWidget *sender);
    void inventoryItemDuplicateNotifHandler(const Notification &notification);
    // Logs the error of a failed save and shows it to the user.
    void showErrorMessage(const QString &text);

    // --- bulk assignment, tags and dates ---
    void showAssignForm(ItemAssignment::Type assignType, QWidget *sender, QAbstractItemView *table,
                        const QString &object = QString());
    // For this and the following commands the sender decides where the popover points: a
    // TitleBarButton becomes the anchor itself, while null or another widget makes the popover
    // point at the first selected row.
    void assignLocationToItemHandler(QWidget *sender);
    void assignRoomToItemHandler(QWidget *sender);
    void assignCollectionToItemHandler(QWidget *sender);
    void assignHeirToItemHandler(QWidget *sender);
    void assignToPacketList(QWidget *sender);
    void assignTagsToItemHandler(QWidget *sender);
    // Takes the tags off at once, without a popover to confirm it. The sender is not used.
    void clearTagsToItemHandler(QWidget *sender);
    void assignPurchaseDateToItemHandler(QWidget *sender);
    void assignCreateDateToItemHandler(QWidget *sender);
    // The calendar argument tells which date is meant, as the purchase and creation dates each
    // have a calendar of their own. A calendar that is neither of the two is closed and otherwise
    // ignored.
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
    // This and deleteAssetCategory act on the last clicked row, not on the selection, and they
    // change the selection to that row first.
    void editAssetCategory();
    void deleteAssetCategory();
    void showAllAssetsOnMapChanged(bool on);
    // The flag stands for the delegate method overridden on the next line. Keep the two in step
    // when a delegate method is added or removed.
    Methods implementedMethods() const override { return DeleteSelection; }
    void deleteSelectionFromTableView(QAbstractItemView *tableView) override;

    // --- command bars ---
    void updateCommandBarLook(NoiseGradientView *bar);
    bool isDarkMode() const;
    void darkModeChanged();

    // The controls, for the shell and for tests.
    MQTableView *tableViewA() const { return m_tableViewA; }
    InventoryListModel *listModel() const { return m_listModel; }
    KSCategoryCellDelegate *cellDelegate() const { return m_cellDelegate; }
    NoiseGradientView *buttonViewA() const { return m_buttonViewA; }
    TitleBarButton *deleteButtonA() const { return m_deleteButtonA; }
    TitleBarButton *addButtonA() const { return m_addButtonA; }
    TitleBarButton *editButtonA() const { return m_editButtonA; }
    QLabel *itemListCount() const { return m_itemListCount; }
    QToolButton *itemsSortButton() const { return m_itemsSortButton; }
    QToolButton *sortMenuButton() const { return m_sortMenuButton; }
    QMenu *inventorySortMenu() const { return m_inventorySortMenu; }
    QLineEdit *itemListSearchCtl() const { return m_itemListSearchCtl; }
    ItemFilterBox *filterBox() const { return m_filterBox; }
    TitleBarButton *filterOnOffbtn() const { return m_filterOnOffbtn; }
    QToolButton *filterClearBtn() const { return m_filterClearBtn; }
    TitleBarButton *colapseItemList() const { return m_colapseItemList; }
    ZPWPopover *ZPWEditCategoryPopover() const { return m_ZPWEditCategoryPopover; }
    ZPWPopover *ZPWSelectionTagsPopover() const { return m_ZPWSelectionTagsPopover; }
    ItemDetailPane *detailPane() const { return m_itemDetails; }
    ZPWPopover *ZPWAskDeletePopover() const { return m_ZPWAskDeletePopover; }
    ZPWPopover *ZPWAskDuplicatePopover() const { return m_ZPWAskDuplicatePopover; }
    ZPWPopover *ZPWAssignToItem() const { return m_ZPWAssignToItem; }
    // Null before the first tag command and again after closeTagAssignIfShown, because a new
    // popover is built for each opening. The delete, duplicate and assign popovers are built once
    // and reused.
    ZPWPopover *ZPWSelectionPopover() const { return m_ZPWSelectionPopover; }
    ZPWPopover *ZPWSimpleAlert() const { return m_ZPWSimpleAlert; }
    // Null until the first command for the purchase date, since makeCalendar builds the calendar
    // on demand. The same holds for the creation date's calendar below.
    ItemCalendarPopover *calendarPopover() const { return m_calendarPopover; }
    ItemCalendarPopover *calendarPopoverCreateTS() const { return m_calendarPopoverCreateTS; }

signals:
    void recordAddButtonsEnabledChanged(bool enabled);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readInitialDefaults();
    void loadView();
    void buildListPane();
    void buildCommandBar();
    void buildCollapseButton();
    void applyListWidth();
    void registerObservers();
    void restorePerScreenFlags();
    void layoutListPane();
    void layoutCommandBar();
    void viewDidAppear();
    void tableViewSelectionDidChange();
    void restoreSelection();
    void selectRowAlone(int row);
    void chooseSortKey(QAction *sender, ItemListFilter::SortKey key);
    void storeFilters();
    void rebuildTokens(const QList<std::shared_ptr<KSP_Tags>> &tags);
    void animateConstraint(QPointer<QVariantAnimation> &slot, double *constant, double to,
                           bool bounce);
    void closeTagPickerIfShown();
    void closeEditorIfShown();
    ZPWPopover *makeEditorPopover();
    QRect rowAnchorRect(int row) const;
    void buildBulkPopovers();
    void setRecordAddButtonsEnabled(bool enabled);
    // Shows a popover at a command-bar button, else at the first cell of `row` of `table`.
    void showAnchored(ZPWPopover *popover, QWidget *sender, QAbstractItemView *table, int row,
                      ZPWRectEdge edge);
    bool isCommandBarButton(const QWidget *sender) const;
    int firstSelectedRow(const QAbstractItemView *table) const;
    void forgetPendingDelete();
    void afterBulkSave(const std::optional<QString> &error);
    void saveTagChange();
    void closeTagAssignIfShown();
    ItemCalendarPopover *makeCalendar(const QList<ItemPtr> &items, bool purchase);

    // State kept across the screen's life.
    QString m_preselectedItemID;
    // Emptied when a delete is confirmed, and again after the save that follows a delete or a
    // duplicate has succeeded, so it can't name an item that is gone.
    QString m_editedItemInventoryItemID;
    // Shares ownership of the item. A confirmed delete therefore has to reset it, or the deleted
    // item would live on here and openInSafariHandler would still use it.
    ItemPtr m_selectedInventoryItem;
    bool m_hasSelectedRecordA = false;
    bool m_collapsedMode = false;
    int m_rowToAnimateTo = 0;
    // -1 stands for no clicked row, and the commands on the clicked row return at once on a
    // negative value. Kept apart from the selection because several rows can be selected while
    // only one was clicked last.
    int m_clickedRow = -1;

    ItemListFilter::SortKey m_sortInventoryBy = ItemListFilter::SortByName;
    int m_sortDocumentBy = 0;
    int m_sortJournalBy = 0;
    int m_sortInsuranceBy = 0;
    int m_sortClaimBy = 0;
    int m_sortEventBy = 0;
    int m_sortLoanBy = 0;
    // Copy of the user default "showAllAssetsOnMap". showAllAssetsOnMapChanged compares with it so
    // that an unchanged value isn't written again.
    bool m_showAllAssetsOnTheMap = false;

    // Sort directions and search scopes of the list and the record tabs.
    bool m_sortOrderAscending = true;
    bool m_itemsSortOrderAscending = true;
    bool m_eventSortOrderAscending = true;
    bool m_documentSortOrderAscending = true;
    bool m_loanSortOrderAscending = true;
    // Insurance and claims start in descending order, unlike the directions above.
    bool m_insuranceSortOrderAscending = false;
    bool m_claimSortOrderAscending = false;
    bool m_journalSearchAllIsON = false;
    bool m_insuranceSearchAllIsON = false;
    bool m_claimSearchAllIsON = false;
    bool m_eventsSearchAllIsON = false;
    bool m_loansSearchAllIsON = false;
    bool m_loansHideReturnedIsON = false;

    // The filter box.
    bool m_isFilterBoxOn = false;
    bool m_isStoredFilterClearButtonHiden = true;
    bool m_isStoredFilterBoxOn = false;
    // Both constants start in the closed state, list top 30 and box height 0, to agree with
    // m_isFilterBoxOn being false.
    double m_itemsTableTop = itemTableTop_2;
    double m_filterHeight = 0.0;
    std::shared_ptr<KSPAssetLocation> m_filterLocationRow;
    std::shared_ptr<KSP_Rooms> m_filterRoomRow;
    std::shared_ptr<KSP_Collections> m_filterCollectionRow;
    ItemFilterMenu<KSPAssetLocation> m_locListMenu;
    ItemFilterMenu<KSP_Rooms> m_roomListMenu;
    ItemFilterMenu<KSP_Collections> m_collectionListMenu;
    QStringList m_tokenFieldArray;
    QList<std::shared_ptr<KSP_Tags>> m_tokenObjectArray;
    // A QPointer turns null when its animation is deleted, whoever deletes it, so a slot can be
    // tested before the animation in it is touched.
    QPointer<QVariantAnimation> m_tableTopAnimation;
    QPointer<QVariantAnimation> m_boxHeightAnimation;
    QPointer<QVariantAnimation> m_fadeAnimation;

    // Popovers.
    QPointer<ZPWPopover> m_ZPWEditCategoryPopover;
    QPointer<ZPWPopover> m_ZPWSelectionTagsPopover;

    // Pending commands.
    ItemPtr m_deleteInventoryItem;
    // Set for two or more items, while a single item goes into m_deleteInventoryItem.
    // deleteInventoryItemHandler empties both before it fills one, so one command never leaves
    // both set. After a confirmed delete the list stays set until the save succeeds, and
    // afterBulkSave takes it as the sign to reload once more.
    std::optional<QList<ItemPtr>> m_deleteInventoryItems;
    // Dropped when the dialog closes without confirmation, and moved to a local when the duplicate
    // is confirmed.
    ItemPtr m_duplicateInventoryItem;
    // The items as they were selected when the tag command was given. Released once the save has
    // ended, whether it failed or not.
    std::optional<QList<ItemPtr>> m_tagsAssignInventoryItems;
    // Each calendar has its own list, so opening one doesn't replace the items the other is
    // waiting to change. A list is replaced as a whole each time its calendar is prepared, and
    // while it is empty a chosen date changes nothing.
    QList<ItemPtr> m_purchaseTSAssignInventoryItems;
    QList<ItemPtr> m_createTSAssignInventoryItems;
    bool m_recordAddButtonsEnabled = false;

    // The content controllers of this popover and the next also serve as identities: the
    // notification handlers compare the poster with them to ignore dialogs of other screens.
    QPointer<ZPWPopover> m_ZPWAskDeletePopover;
    QPointer<ZPWPopover> m_ZPWAskDuplicatePopover;
    QPointer<ZPWPopover> m_ZPWAssignToItem;
    QPointer<ZPWPopover> m_ZPWSelectionPopover;
    // May be null, in which case showErrorMessage only writes to the log.
    QPointer<ZPWPopover> m_ZPWSimpleAlert;
    // Kept after first use and shown again. didSelectDate compares the reporting calendar with
    // these two pointers, so they must not be swapped or shared.
    ItemCalendarPopover *m_calendarPopover = nullptr;
    ItemCalendarPopover *m_calendarPopoverCreateTS = nullptr;

    // Controls.
    ItemDetailPane *m_itemDetails = nullptr;
    QSplitter *m_splitter = nullptr;
    QWidget *m_listPane = nullptr;
    QWidget *m_detailPane = nullptr;
    QLineEdit *m_itemListSearchCtl = nullptr;
    QLabel *m_itemListCount = nullptr;
    QToolButton *m_sortMenuButton = nullptr;
    QMenu *m_inventorySortMenu = nullptr;
    QToolButton *m_itemsSortButton = nullptr;
    TitleBarButton *m_filterOnOffbtn = nullptr;
    QToolButton *m_filterClearBtn = nullptr;
    ItemFilterBox *m_filterBox = nullptr;
    MQTableView *m_tableViewA = nullptr;
    InventoryListModel *m_listModel = nullptr;
    KSCategoryCellDelegate *m_cellDelegate = nullptr;
    // Besides holding the command buttons, it is the anchor of the error alert, which comes from a
    // finished save and has no button of its own to point at.
    NoiseGradientView *m_buttonViewA = nullptr;
    // Also passed as sender when a delete comes from the clicked row or from the table view, so
    // the question appears at this button in those cases too.
    TitleBarButton *m_deleteButtonA = nullptr;
    TitleBarButton *m_addButtonA = nullptr;
    TitleBarButton *m_editButtonA = nullptr;
    TitleBarButton *m_colapseItemList = nullptr;
    int m_itemTableConstraintWidth = 429;
    int m_collapseButtonConstraintLeading = 359;
    int m_itemTableConstraintBottom = 48;
};
