#pragma once

#include "groups/GroupingScreen.h"
#include "model/PackingList.h"

class ItemSelectionPopover;
class QAction;
class QPushButton;

// The packing-lists screen: the packing lists, and the items on the selected list with their
// weights, borrower marks and pictures and the list's total weight. The list holds its items,
// so the screen itself adds items to it (from the selection list) and removes them, saving
// after each change.
class PackingScreen : public GroupingScreen
{
    Q_OBJECT
public:
    explicit PackingScreen(QWidget *parent = nullptr);

    static GroupRecordAccess recordAccess();
    static GroupingTraits makeTraits();
    static QString itemsSortOrderKey();

    bool itemListSortOrderAscending() const { return m_itemListSortOrderAscending; }
    std::shared_ptr<PackingList> selectedPackingObject() const { return m_selectedPackingObject; }

    void reloadData() override;
    void refetchCategories() override;
    void itemsSortOrderChangeHandler();
    void disableItemRelatedCommands(bool disable);
    void disableItemSelectionCommands(bool disable);
    void updateTotalWeight();
    void addItemsToPackingListClick(QWidget *sender);
    void removeItemFromPackingListClick();
    void ksDataReFetchedHandler() override;

    QLabel *totalWeightCtl() const { return m_totalWeightCtl; }
    QToolButton *itemsSortOrderButton() const { return m_itemsSortOrderButton; }
    QPushButton *addItemsBtn() const { return m_addItemsBtn; }
    QPushButton *removeItemsBtn() const { return m_removeItemsBtn; }
    QAction *addItemsMenu() const { return m_addItemsMenu; }
    QAction *removeItemsMenu() const { return m_removeItemsMenu; }
    QAction *jumpItemsMenu() const { return m_jumpItemsMenu; }
    QAction *editItemsMenu() const { return m_editItemsMenu; }
    QAction *logItemsMenu() const { return m_logItemsMenu; }
    ItemSelectionPopover *selection() const { return m_selection; }

protected:
    void fillMasterCell(GroupCell &cell, const GroupRecordPtr &record) const override;
    ConfirmationDialog *makeDeleteConfirmation() override;
    void setConfirmationName(ConfirmationDialog *dialog, const QString &name) override;
    void reloadMaster() override;
    void reloadObjects() override;
    void showEvent(QShowEvent *event) override;

private:
    void buildItemCommands();
    void masterSelectionChanged();
    void itemsSelectionChanged();
    void addChosen(const QStringList &IDs);
    // Saves the changed list; the items are listed again when the save has ended.
    void saveThenListItems();

    bool m_itemsSortLoaded = false;
    bool m_itemListSortOrderAscending = true;
    std::shared_ptr<PackingList> m_selectedPackingObject;
    QLabel *m_totalWeightCtl;
    QToolButton *m_itemsSortOrderButton;
    QPushButton *m_addItemsBtn;
    QPushButton *m_removeItemsBtn;
    QAction *m_addItemsMenu = nullptr;
    QAction *m_removeItemsMenu = nullptr;
    QAction *m_jumpItemsMenu = nullptr;
    QAction *m_editItemsMenu = nullptr;
    QAction *m_logItemsMenu = nullptr;
    ItemSelectionPopover *m_selection;
};
