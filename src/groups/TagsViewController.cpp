/*
 * Runs the shared grouping screen for tags: the constructor hands the base class a bundle of
 * texts, keys, notifications and factories, and the base does the listing, selecting and editing.
 * What remains here is the tags' own part: colour badges, the delete dialog and typed access to
 * records that the base holds as generic ones. The edit and delete handlers choose a sender widget
 * and pass control on. The factories and the casts must agree on the same types.
 */
#include "groups/TagsViewController.h"

#include "groups/KSTagCellView.h"
#include "groups/KS_TagBgView.h"
#include "groups/TagEditControl.h"
#include "platform/NotificationNames.h"
#include "widgets/DeleteTagDialog.h"
#include "widgets/HoverTableView.h"
#include "widgets/TitleBarButton.h"

#include <QLabel>

// makeTraits() runs before the base is constructed, so it has to stay static and touch no member.
TagsViewController::TagsViewController(QWidget *parent) : GroupingScreen(makeTraits(), parent)
{
    // Tags are listed by name and never by hand, whoever makes the screen.
    setCanSort(true);
    setCanReorder(false);
}

GroupRecordAccess TagsViewController::recordAccess()
{
    return GroupRecordAccess::of<Tag, &StoreRoot::tags, &Tag::name, &Tag::desc>(
        &Store::deleteTagRecord);
}

GroupingTraits TagsViewController::makeTraits()
{
    GroupingTraits traits;
    traits.sortOrderKey = QStringLiteral("TagsViewController_vcSortOrderKey");
    traits.searchAllKey = QStringLiteral("TagsViewController_vcSearchAllKey");
    traits.access = recordAccess();
    // An item belongs to a tag through this member, which is how the items table is tied to the
    // selected tag.
    traits.membership = &InventoryItem::tags;
    traits.masterListName = tr("Tags");
    traits.itemsListName = tr("Items with the tag");
    traits.searchName = tr("Search tags");
    traits.addTooltip = tr("Add a new tag");
    traits.editTooltip = tr("Edit selected tag");
    traits.deleteTooltip = tr("Delete selected tag");
    traits.saveNotification = Notifications::TagRecordSave;
    traits.deleteNotification = Notifications::TagDelete;
    traits.makeEditor = [] { return new TagEditControl; };
    traits.whiteEditorFill = true;
    traits.makeBackgroundView = [](QWidget *parent) { return new KS_TagBgView(parent); };
    traits.arrowOffset = 35;
    traits.offersValueLog = true;
    // fillMasterCell() casts every cell to this type without a check, so change both together.
    traits.makeMasterCell = [] { return std::make_unique<KSTagCellView>(); };
    return traits;
}

void TagsViewController::reloadData()
{
    // The totals are recounted before the list reloads, since each row shows a count with its
    // value.
    recountTotals();
    reloadMaster();
}

void TagsViewController::ksDataReFetchedHandler()
{
    reloadData();
    refetchCategories();
}

void TagsViewController::reloadObjects()
{
    reloadMaster();
    refetchCategories();
    if (editCategoryPopover() && editCategoryPopover()->isShown())
        editCategoryPopover()->close();
}

TagsViewController::TagPtr TagsViewController::getSelectedTagObject(int *row) const
{
    // The cast is unchecked: it relies on recordAccess() naming Tag as the record type. No
    // selection stays null.
    return std::static_pointer_cast<Tag>(getSelectedItem(row));
}

TagsViewController::TagPtr TagsViewController::selectedTagObject() const
{
    return getSelectedTagObject();
}

TagsViewController::TagPtr TagsViewController::deletedTagObject() const
{
    return std::static_pointer_cast<Tag>(deleteItemObject());
}

void TagsViewController::categoryDoubleClickHandler(QWidget *sender)
{
    // A double click in any other widget, such as the items table, opens no editor.
    if (sender == tableViewTag())
        objectEditHandler(sender, false);
}

void TagsViewController::categoryEditClickHandler()
{
    objectEditHandler(editButton(), false);
}

void TagsViewController::editContextMenuHandler()
{
    objectEditHandler(tableViewTag(), false);
}

void TagsViewController::deleteContextMenuHandler()
{
    deleteButtonHandler(tableViewTag());
}

void TagsViewController::assetCategorydDelete()
{
    if (getSelectedTagObject() && askDeletePopover() && askDeletePopover()->isShown())
        askDeletePopover()->close();
}

void TagsViewController::fillMasterCell(GroupCellView &cell, const GroupRecordPtr &record) const
{
    // The name, the description and the count with its value are those of every grouping
    // screen; the badge is the tags' own.
    GroupingScreen::fillMasterCell(cell, record);
    // The badge is given the table's pixel ratio along with the colour.
    static_cast<KSTagCellView &>(cell).setColorKey(
        static_cast<const Tag &>(*record).hexColorString.toString(),
        tableViewTag()->devicePixelRatioF());
}

ConfirmationDialog *TagsViewController::makeDeleteConfirmation()
{
    return new DeleteTagDialog;
}

void TagsViewController::setConfirmationName(ConfirmationDialog *dialog, const QString &name)
{
    // A dialog of another type is left as it is.
    if (auto *ask = qobject_cast<DeleteTagDialog *>(dialog))
        ask->itemNameCtl()->setText(name);
}
