/*
 * Supplies the collections' part of a grouping screen whose general working lies in
 * GroupingScreen. The traits, with their texts, setting keys, record access and factories, go to
 * the base constructor. On a reload calculateValues copies each collection's total into
 * m_valueDict, and fillMasterCell later reads the amount from there, while the tooltip takes its
 * count and value straight from totals().
 */
#include "groups/CollectionsScreen.h"

#include "groups/CollectionsBgView.h"
#include "groups/EditCollection.h"
#include "groups/GroupCell.h"
#include "model/Collection.h"
#include "model/CurrencyFormatter.h"
#include "platform/NotificationNames.h"

// makeTraits() is static, so it can run here before the base part of the object exists.
CollectionsScreen::CollectionsScreen(QWidget *parent) : GroupingScreen(makeTraits(), parent) {}

GroupRecordAccess CollectionsScreen::recordAccess()
{
    return GroupRecordAccess::of<Collection, &StoreRoot::collections, &Collection::name,
                                 &Collection::desc, &Collection::sortOrder>(
        &Store::deleteCollection);
}

GroupingTraits CollectionsScreen::makeTraits()
{
    GroupingTraits traits;
    traits.sortOrderKey = QStringLiteral("CollectionsVC_vcSortOrderKey");
    traits.searchAllKey = QStringLiteral("CollectionsVC_vcSearchAllKey");
    traits.access = recordAccess();
    // The link between the two tables: an item belongs to the collection whose identifier it holds
    // in this field.
    traits.membership = &InventoryItem::collectionID;
    traits.masterListName = tr("Collections");
    traits.itemsListName = tr("Items in the collection");
    traits.searchName = tr("Search collections");
    traits.addTooltip = tr("Add a new collection");
    traits.editTooltip = tr("Edit selected collection");
    traits.deleteTooltip = tr("Delete selected collection");
    traits.askDeleteTitle = tr("Confirm deleting selected collection");
    traits.askDeleteDesc =
        tr("Please confirm that you want to delete the selected collection. Deleting this "
           "record will remove it from all assigned items!");
    traits.saveNotification = Notifications::CollectionsSave;
    traits.deleteNotification = Notifications::CollectionsDelete;
    // A factory rather than an editor, so nothing is built until the screen asks for one.
    traits.makeEditor = [] { return new EditCollection; };
    traits.whiteEditorFill = true;
    traits.makeBackgroundView = [](QWidget *parent) { return new CollectionsBgView(parent); };
    traits.arrowOffset = 35;
    return traits;
}

void CollectionsScreen::calculateValues()
{
    // Emptied first, or the identifiers of deleted collections would keep their old values.
    m_valueDict.clear();
    for (const GroupRecordPtr &record : traits().access.records()) {
        const QString ID = traits().access.ID(*record);
        m_valueDict.insert(ID, totals().value(ID).value);
    }
}

void CollectionsScreen::fillMasterCell(GroupCell &cell, const GroupRecordPtr &record) const
{
    const GroupRecordAccess &access = traits().access;
    const QString ID = access.ID(*record);
    cell.nameField.text = access.name(*record);
    cell.descField.text = access.desc(*record);
    cell.descField.toolTip = cell.descField.text;
    // An identifier that is not in the hash yields 0.0, so the cell shows a zero amount.
    cell.countField.text = CurrencyFormatter::currencyFormattedString(m_valueDict.value(ID), false);
    const GroupTotal total = totals().value(ID);
    cell.countField.toolTip = totalToolTip(total.count, total.value);
}
