#pragma once

#include "groups/GroupingScreen.h"
#include "model/Tag.h"

// The tags screen: the tags with their colour badges, always by name and never reordered, and
// the items that carry the selected tag. A tag's editor also sets its colour; deleting a tag
// takes it off every item and liability category. The items' context menu opens an item's
// value log.
class TagsScreen : public GroupingScreen
{
    Q_OBJECT
public:
    using TagPtr = std::shared_ptr<Tag>;

    explicit TagsScreen(QWidget *parent = nullptr);

    static GroupRecordAccess recordAccess();
    static GroupingTraits makeTraits();

    // The tags list only: the items table keeps what it shows until the selection changes or
    // the data is reloaded.
    void reloadData() override;
    void ksDataReFetchedHandler() override;

    // The screen's names for the grouping screen's parts.
    TagPtr getSelectedTagObject(int *row = nullptr) const;
    TagPtr selectedTagObject() const;
    TagPtr deletedTagObject() const;
    QList<ItemPtr> categoryArrayA() const { return linkedItemsArray(); }
    HoverTableView *tableViewTag() const { return mainTableView(); }
    HoverTableView *tableViewCategoryA() const { return itemsTableView(); }
    CommandBar *buttonViewA() const { return tableButtonsView(); }
    Popover *editCategoryPopover() const { return editObjectPopover(); }

    void categoryDoubleClickHandler(QWidget *sender);
    void categoryEditClickHandler();
    void editContextMenuHandler();
    void addNewCategoryHandler(QWidget *sender) { addNewObjectHandler(sender); }
    void deleteCategoryHandler(QWidget *sender) { deleteButtonHandler(sender); }
    void deleteContextMenuHandler();
    void tagDeleteNotifHandler() { objectDeleteNotifHandler(); }
    // Closes the delete confirmation while a tag is selected.
    void assetCategorydDelete();

protected:
    void fillMasterCell(GroupCell &cell, const GroupRecordPtr &record) const override;
    ConfirmationDialog *makeDeleteConfirmation() override;
    void setConfirmationName(ConfirmationDialog *dialog, const QString &name) override;
    // "TagRecordSave": the list, the selected tag's items, and the editor closed.
    void reloadObjects() override;
};
