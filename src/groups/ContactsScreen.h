#pragma once

#include "groups/GroupingScreen.h"

class ItemCellDelegate;
class RowImageLoader;
class QTabWidget;

// The contacts screen: the contacts with their photos and heir counts, and two tables of the
// selected contact's items on two tabs, the items it is heir to and the items lent to it and
// not returned, each sorted by name in a direction of its own.
class ContactsScreen : public GroupingScreen
{
    Q_OBJECT
public:
    explicit ContactsScreen(QWidget *parent = nullptr);
    ~ContactsScreen() override;

    static GroupRecordAccess recordAccess();
    static GroupingTraits makeTraits();

    static QString itemsSortOrderKey() { return QStringLiteral("ContactsVC_vcItemsSortOrderKey"); }
    static QString loanedItemsSortOrderKey()
    {
        return QStringLiteral("ContactsVC_vcLoanedItemsSortOrderKey");
    }
    bool itemListSortOrderAscending() const { return m_itemListSortOrderAscending; }
    bool loanedItemListSortOrderAscending() const { return m_loanedItemListSortOrderAscending; }
    QList<ItemPtr> linkedLoanedItemsArray() const;
    // The current value of each contact's heir items at the last full reload without a search.
    const QHash<QString, double> &valueDict() const { return m_valueDict; }

    void refetchInventoryItems();
    void refetchLoanedInventoryItems();
    void itemsSortOrderChangeHandler();
    void loanedItemsSortOrderChangeHandler();

    ItemPtr getSelectedLoanedInventoryItem(int *row = nullptr) const;
    QString getSelectedLoanedInventoryItemID() const;
    void inventoryLoanedItemDoubleClickHandler();
    void jumptToLoanedItemContextMenuHandler();
    void editLoanedItemContextMenuHandler();
    void inventoryLoanedItemEditHandler(QWidget *sender, bool isDoubleClick, bool fromView);

    QTabWidget *tabView() const { return m_tabView; }
    HoverTableView *loanedItemsTableView() const { return m_loanedItemsTableView; }
    GroupItemsModel *loanedItemsModel() const { return m_loanedItemsModel; }
    QToolButton *itemsSortOrderButton() const { return m_itemsSortOrderButton; }
    QToolButton *loanedItemsSortOrderButton() const { return m_loanedItemsSortOrderButton; }
    // Decodes the rows' photos; for tests, to wait for them.
    RowImageLoader *photoLoader() const { return m_photos; }

protected:
    void viewLoaded() override;
    void calculateValues() override;
    void fillMasterCell(GroupCell &cell, const GroupRecordPtr &record) const override;
    // The heir items, sorted by name in the heir table's direction.
    std::vector<qsizetype> memberPositions(const GroupRecordPtr &record) const override;
    // Rebuilds the heir items, then the loaned items.
    void refetchCategories() override;
    void clearCategories() override;

private:
    void buildTabs();
    QWidget *tabPage(HoverTableView *table, QToolButton *sortButton);

    bool m_itemListSortOrderAscending = true;
    bool m_loanedItemListSortOrderAscending = true;
    QHash<QString, double> m_valueDict;
    QImage m_unknownContact;

    QTabWidget *m_tabView;
    HoverTableView *m_loanedItemsTableView;
    GroupItemsModel *m_loanedItemsModel;
    ItemCellDelegate *m_loanedItemsDelegate;
    QToolButton *m_itemsSortOrderButton;
    QToolButton *m_loanedItemsSortOrderButton;
    QMenu *m_loanedItemsTableContextMenu;
    RowImageLoader *m_photos;
};
