#pragma once

#include "groups/GroupTotals.h"
#include "groups/GroupingTraits.h"
#include "groups/MonthValuesCache.h"
#include "widgets/DeferredReloads.h"
#include "widgets/Popover.h"
#include "widgets/TableViewListener.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class CommandBar;
class ConfirmationDialog;
class ConnectArrowBgView;
class GroupCellDelegate;
class GroupCell;
class GroupItemsModel;
class GroupMasterModel;
class HoverTableView;
class ItemCellDelegate;
class Notification;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QVBoxLayout;
class TitleBarButton;

// One master-detail screen for every kind of grouping record: the records of the kind on the
// left (sorted by name or by manual position, searchable), the items of the selected record on
// the right, a command bar to add, edit and delete records in popovers, and an arrow from the
// selected row to the items. The kinds (rooms, collections, ...) give their GroupingTraits and
// may override the hooks below.
//
// Sorting and searching happen in reloadData(), never while the tables draw. The controls are
// made at once; loadView() (on the first showing) reads the settings, starts observing and
// reloads.
class GroupingScreen : public QWidget, public TableViewListener
{
    Q_OBJECT
public:
    using ItemPtr = std::shared_ptr<InventoryItem>;

    ~GroupingScreen() override;

    const GroupingTraits &traits() const { return m_traits; }

    // Read by loadView(), so they are set right after creation.
    bool CanSort() const { return m_canSort; }
    void setCanSort(bool canSort) { m_canSort = canSort; }
    bool CanReorder() const { return m_canReorder; }
    void setCanReorder(bool canReorder) { m_canReorder = canReorder; }
    bool sortOrderAscending() const { return m_sortOrderAscending; }
    bool searchAllIsON() const { return m_searchAllIsON; }
    QString incSearchText() const { return m_incSearchText; }
    const std::optional<QList<GroupRecordPtr>> &incSearchResultArray() const
    {
        return m_incSearchResultArray;
    }
    QList<ItemPtr> linkedItemsArray() const;
    int numberOfAssets() const { return m_numberOfAssets; }
    GroupRecordPtr deleteItemObject() const { return m_deleteItemObject; }
    // Counts and current values of every record as of the last reload.
    const QHash<QString, GroupTotal> &totals() const { return m_totals; }

    void loadView();
    // Counts the totals, lists the records and shows the selected record's items.
    virtual void reloadData();
    // The reload after "dataReFetched", a delete or a reorder: by default reloadData().
    virtual void ksDataReFetchedHandler();
    void sortOrderChangeHandler();
    void searchAllCheckboxHandler();
    void seachAction(const QString &text);

    // The master record of the first selected row, with its row; null without one.
    GroupRecordPtr getSelectedItem(int *row = nullptr) const;
    void objectEditHandler(QWidget *sender, bool isDoubleClick);
    void addNewObjectHandler(QWidget *sender);
    void deleteButtonHandler(QWidget *sender);
    void objectDeleteNotifHandler();

    // Shows the items of the selected record and their count and value.
    virtual void refetchCategories();
    virtual void clearCategories();
    ItemPtr getSelectedInventoryItem(int *row = nullptr) const;
    void inventoryItemDoubleClickHandler();
    void jumptToItemContextMenuHandler();
    void editItemContextMenuHandler();
    void inventoryItemEditHandler(QWidget *sender, bool isDoubleClick, bool fromView);
    // Toggles the value log of the selected item at its row (kinds with offersValueLog).
    void showAssetLogs(QWidget *sender);

    // A master row `from` dragged onto drop row `row` while reordering is on.
    void acceptDrop(int from, int row);
    void doTheMasterDetailArrowLine();

    // The controls, for the kinds' screens and for tests.
    ConnectArrowBgView *backgroundView() const { return m_background; }
    HoverTableView *mainTableView() const { return m_mainTableView; }
    HoverTableView *itemsTableView() const { return m_itemsTableView; }
    GroupMasterModel *masterModel() const { return m_masterModel; }
    GroupItemsModel *itemsModel() const { return m_itemsModel; }
    QLabel *formNameLabel() const { return m_formNameLabel; }
    QLabel *formItemsLabel() const { return m_formItemsLabel; }
    QLabel *itemListCount() const { return m_itemListCount; }
    QLabel *itemINfoField() const { return m_itemINfoField; }
    QLineEdit *searchField() const { return m_searchField; }
    QCheckBox *searchAllCheckbox() const { return m_searchAllCheckbox; }
    QToolButton *sortOrderButton() const { return m_sortOrderButton; }
    CommandBar *tableButtonsView() const { return m_tableButtonsView; }
    TitleBarButton *addButton() const { return m_addButton; }
    TitleBarButton *editButton() const { return m_editButton; }
    TitleBarButton *deleteButton() const { return m_deleteButton; }
    QMenu *mainTableContextMenu() const { return m_mainTableContextMenu; }
    QMenu *itemsTableContextMenu() const { return m_itemsTableContextMenu; }
    Popover *askDeletePopover() const { return m_askDeletePopover; }
    Popover *editObjectPopover() const { return m_editObjectPopover; }
    Popover *editItemPopover() const { return m_editItemPopover; }
    Popover *categoryLogPopover() const { return m_categoryLogPopover; }
    Popover *alertPopover() const { return m_alertPopover; }

    Methods implementedMethods() const override { return DeleteSelection; }
    void deleteSelectionFromTableView(QAbstractItemView *tableView) override;

protected:
    GroupingScreen(GroupingTraits traits, QWidget *parent);

    // Hooks of the kinds.
    // Runs once in loadView(), after the screen's settings are read and before the first
    // reload: a kind reads its own settings here.
    virtual void viewLoaded() {}
    // Runs first in every full reload, after the totals are counted.
    virtual void calculateValues() {}
    // Fills the master cell of a record; by default its name, description and item count.
    virtual void fillMasterCell(GroupCell &cell, const GroupRecordPtr &record) const;
    // The positions in the store's item list of a record's items, in the order they are
    // listed; by default by the traits' membership, in store order.
    virtual std::vector<qsizetype> memberPositions(const GroupRecordPtr &record) const;
    // The delete confirmation; by default the item-delete dialog with the traits' texts.
    virtual ConfirmationDialog *makeDeleteConfirmation();
    // Writes the record's name into the confirmation as it opens.
    virtual void setConfirmationName(ConfirmationDialog *dialog, const QString &name);
    // The right-hand column, for a screen that adds a second items table below.
    QVBoxLayout *itemsColumn() const { return m_itemsColumn; }
    // For a screen with a second items table: the item of the first selected row of `table`,
    // with its row; the editor of that item, shown over its row or at `sender` when `fromView`;
    // the menu of edit and jump on the table's rows. `secondaryEdit` on means that the screen
    // refreshes itself after the item's save, so that the other screens need not reload.
    static ItemPtr selectedItemOf(const HoverTableView *table, const GroupItemsModel *model,
                                  int *row);
    void openItemEditor(HoverTableView *table, GroupItemsModel *model, QWidget *sender,
                        bool isDoubleClick, bool fromView, bool secondaryEdit);
    void buildItemsMenu(HoverTableView *table, QMenu *menu, const std::function<void()> &edit,
                        const std::function<void()> &jump);
    static void postJumpToItem(const ItemPtr &item);
    // Sets up a table as the screen's tables are: rows of one height, no headers or grid.
    static void setUpTable(HoverTableView *table, int rowHeight);
    // "%d item(s). Total current value: %@" for a count and a value.
    static QString totalToolTip(int count, double value);
    // Counts every record's items and their value afresh.
    void recountTotals();
    // Sorts and filters the store's list and shows it, keeping the selected record selected.
    virtual void reloadMaster();
    // Shows a failed save's error text in an alert.
    void showErrorMessage(const QString &text);
    // After the kind's save notification: by default repaints the list and closes the editor.
    virtual void reloadObjects();

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildView();
    void buildCommandBar();
    void buildMenus();
    void tableViewSelectionDidChange();
    void selectRowSilently(int row);
    void inventoryItemSaved();
    void darkModeChanged();
    void menuWillOpen();
    void viewDidLayout();
    void showEditForm(QWidget *sender, const GroupRecordPtr &record, int row);
    void showAnchored(Popover *popover, QWidget *sender, int row);
    void renumberAll();
    void saveThenRefetch();
    bool isCommandBarButton(const QWidget *sender) const;

    enum ReloadKind { DataReload, ItemSavedReload };

    GroupingTraits m_traits;
    // A change of the data reloads a hidden screen as it is shown again.
    DeferredReloads *m_reloads = new DeferredReloads(this);
    // The newest month's values, for the total of the selected record's items.
    MonthValuesCache m_monthValues;
    bool m_viewLoaded = false;
    bool m_canSort = false;
    bool m_canReorder = false;
    bool m_sortOrderAscending = true;
    bool m_searchAllIsON = false;
    QString m_incSearchText;
    std::optional<QList<GroupRecordPtr>> m_incSearchResultArray;
    int m_numberOfAssets = 0;
    GroupRecordPtr m_deleteItemObject;
    QHash<QString, GroupTotal> m_totals;

    ConnectArrowBgView *m_background;
    QLabel *m_formNameLabel;
    QLabel *m_formItemsLabel;
    QLabel *m_itemListCount;
    QLabel *m_itemINfoField;
    QLineEdit *m_searchField;
    QCheckBox *m_searchAllCheckbox;
    QToolButton *m_sortOrderButton;
    HoverTableView *m_mainTableView;
    HoverTableView *m_itemsTableView;
    GroupMasterModel *m_masterModel;
    GroupItemsModel *m_itemsModel;
    GroupCellDelegate *m_masterDelegate;
    ItemCellDelegate *m_itemsDelegate;
    CommandBar *m_tableButtonsView;
    QVBoxLayout *m_itemsColumn;
    TitleBarButton *m_addButton = nullptr;
    TitleBarButton *m_editButton = nullptr;
    TitleBarButton *m_deleteButton = nullptr;
    QMenu *m_mainTableContextMenu;
    QMenu *m_itemsTableContextMenu;
    QPointer<Popover> m_askDeletePopover;
    QPointer<Popover> m_editObjectPopover;
    bool m_editingNewObject = false;
    QPointer<Popover> m_editItemPopover;
    QPointer<Popover> m_categoryLogPopover;
    QPointer<Popover> m_alertPopover;
};
