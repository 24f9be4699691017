#pragma once

#include "groups/GroupRecordEditor.h"
#include "model/PackingList.h"

class HoverTableView;
class ItemSelectionPopover;
class PackingItemsModel;
class QAction;

// Adds a packing list or changes its name, note and items. The items are edited on a working
// copy, sorted by name when the form is filled; chosen items go to its end. Save writes the
// name, the note and the items (never the counts); Cancel leaves the list as it was.
class PackingListEditor : public GroupRecordEditor
{
    Q_OBJECT
public:
    using ItemPtr = std::shared_ptr<InventoryItem>;

    explicit PackingListEditor(QWidget *parent = nullptr);

    std::shared_ptr<PackingList> packingRecord() const;
    QList<ItemPtr> itemsArray() const;

    void addItemsClick(QWidget *sender);
    void removetemsClick();

    HoverTableView *itemsTableView() const { return m_itemsTableView; }
    QPushButton *addItemBtn() const { return m_addItemBtn; }
    QPushButton *removeItemBtn() const { return m_removeItemBtn; }
    QAction *removeItemMenuCommand() const { return m_removeItemMenuCommand; }
    ItemSelectionPopover *selection() const { return m_selection; }

protected:
    void fillFields(const GroupRecordPtr &record) override;

private:
    void appendChosen(const QStringList &IDs);
    void selectionChanged();
    void writeItems(PackingList &list);

    // The record's items as the form was filled or last written (a write whose save failed
    // included): what Save compares the working list with.
    QStringList m_openedIDs;
    PackingItemsModel *m_itemsModel;
    HoverTableView *m_itemsTableView;
    QPushButton *m_addItemBtn;
    QPushButton *m_removeItemBtn;
    QAction *m_removeItemMenuCommand;
    ItemSelectionPopover *m_selection;
};
