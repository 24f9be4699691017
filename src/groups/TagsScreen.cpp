/*
 * Adapts the shared grouping screen to tags, with coloured badges in the rows, an own delete
 * dialog and value totals. The traits set up the base class, and the overrides add what they
 * cannot express. Button, context menu and double click all end in the base class's edit or delete
 * handler, differing in the widget they pass as sender. Records come back from the base class
 * untyped and are cast to Tag here.
 */
#include "groups/TagsScreen.h"

#include "groups/TagCell.h"
#include "groups/TagEditor.h"
#include "groups/TagsBgView.h"
#include "platform/NotificationNames.h"
#include "widgets/DeleteTagDialog.h"
#include "widgets/HoverTableView.h"
#include "widgets/TitleBarButton.h"

#include <QLabel>

TagsScreen::TagsScreen(QWidget *parent) : GroupingScreen(makeTraits(), parent)
{
    // Tags are listed by name and never by hand, whoever makes the screen.
    setCanSort(true);
    setCanReorder(false);
}

GroupRecordAccess TagsScreen::recordAccess()
{
    // No sort-order member is given, which fits the reordering switched off in the constructor.
    return GroupRecordAccess::of<Tag, &StoreRoot::tags, &Tag::name, &Tag::desc>(
        &Store::deleteTagRecord);
}

GroupingTraits TagsScreen::makeTraits()
{
    // No delete-question texts are set here, unlike for rooms; makeDeleteConfirmation supplies a
    // dialog of its own.
    GroupingTraits traits;
    traits.sortOrderKey = QStringLiteral("TagsViewController_vcSortOrderKey");
    traits.searchAllKey = QStringLiteral("TagsViewController_vcSearchAllKey");
    traits.access = recordAccess();
    traits.membership = &InventoryItem::tags;
    traits.masterListName = tr("Tags");
    traits.itemsListName = tr("Items with the tag");
    traits.searchName = tr("Search tags");
    traits.addTooltip = tr("Add a new tag");
    traits.editTooltip = tr("Edit selected tag");
    traits.deleteTooltip = tr("Delete selected tag");
    traits.saveNotification = Notifications::TagRecordSave;
    traits.deleteNotification = Notifications::TagDelete;
    traits.makeEditor = [] { return new TagEditor; };
    traits.whiteEditorFill = true;
    traits.makeBackgroundView = [](QWidget *parent) { return new TagsBgView(parent); };
    traits.arrowOffset = 35;
    traits.offersValueLog = true;
    // fillMasterCell casts each cell to TagCell without a check, so this factory must keep making
    // that type.
    traits.makeMasterCell = [] { return std::make_unique<TagCell>(); };
    return traits;
}

void TagsScreen::reloadData()
{
    // Totals come first because the rows show each tag's item count and value.
    recountTotals();
    reloadMaster();
}

void TagsScreen::ksDataReFetchedHandler()
{
    reloadData();
    refetchCategories();
}

void TagsScreen::reloadObjects()
{
    // Unlike reloadData, this does not recount the totals; it also closes an edit popover that is
    // still open.
    reloadMaster();
    refetchCategories();
    if (editCategoryPopover() && editCategoryPopover()->isShown())
        editCategoryPopover()->close();
}

TagsScreen::TagPtr TagsScreen::getSelectedTagObject(int *row) const
{
    // The cast keeps a null pointer null, so callers must be ready for no selection.
    return std::static_pointer_cast<Tag>(getSelectedItem(row));
}

TagsScreen::TagPtr TagsScreen::selectedTagObject() const
{
    return getSelectedTagObject();
}

TagsScreen::TagPtr TagsScreen::deletedTagObject() const
{
    return std::static_pointer_cast<Tag>(deleteItemObject());
}

void TagsScreen::categoryDoubleClickHandler(QWidget *sender)
{
    // Double clicks from a widget other than the tag table are ignored.
    if (sender == tableViewTag())
        objectEditHandler(sender, false);
}

void TagsScreen::categoryEditClickHandler()
{
    objectEditHandler(editButton(), false);
}

void TagsScreen::editContextMenuHandler()
{
    objectEditHandler(tableViewTag(), false);
}

void TagsScreen::deleteContextMenuHandler()
{
    deleteButtonHandler(tableViewTag());
}

void TagsScreen::assetCategorydDelete()
{
    // The open question is closed only while a tag is selected; all three conditions must hold,
    // and the popover is tested for null before use.
    if (getSelectedTagObject() && askDeletePopover() && askDeletePopover()->isShown())
        askDeletePopover()->close();
}

void TagsScreen::fillMasterCell(GroupCell &cell, const GroupRecordPtr &record) const
{
    // The name, the description and the count with its value are those of every grouping
    // screen; the badge is the tags' own.
    GroupingScreen::fillMasterCell(cell, record);
    // The table's own pixel ratio is used, so the badge suits the screen the table is on.
    static_cast<TagCell &>(cell).setColorKey(
        static_cast<const Tag &>(*record).hexColorString.toString(),
        tableViewTag()->devicePixelRatioF());
}

ConfirmationDialog *TagsScreen::makeDeleteConfirmation()
{
    return new DeleteTagDialog;
}

void TagsScreen::setConfirmationName(ConfirmationDialog *dialog, const QString &name)
{
    // The checked cast leaves a dialog of another type untouched.
    if (auto *ask = qobject_cast<DeleteTagDialog *>(dialog))
        ask->itemNameCtl()->setText(name);
}
