#include "items/ItemEditorState.h"

#include "items/ItemEditorChoices.h"
#include "model/KSData.h"
#include "platform/Clock.h"
#include "platform/NotificationNames.h"
#include "widgets/ItemNumberText.h"

#include <QCoreApplication>

namespace {

QString trText(const char *text)
{
    return QCoreApplication::translate("ItemEditorState", text);
}

QString textOf(const QString &value)
{
    return value.isNull() ? QString() : value;
}

} // namespace

ItemEditorState::ItemEditorState()
    : m_purchaseTSB(Clock::current().now()), m_createTSB(m_purchaseTSB)
{
}

QString ItemEditorState::trimWhitespace(const QString &text)
{
    return text.trimmed();
}

ItemFormValues ItemEditorState::setValues()
{
    m_isDepreciable = false;
    m_isNewItemRecord = false;
    ItemFormValues values;
    if (!m_assetRecord) {
        m_isNewItemRecord = true;
        values.quantity = ItemNumberText::integerText(1.0);
        return values;
    }
    const DV_InventoryItem &item = *m_assetRecord;
    m_documents.loadFromItem(item);

    values.weight = ItemNumberText::floatText(item.weight);
    values.trackValues = item.trackValues;
    values.name = textOf(item.Name.toString());
    values.desc = textOf(item.desc.toString());
    values.serialNumber = textOf(item.serialNumber.toString());
    values.notes = textOf(item.notes.toString());
    values.condition = ItemEditorChoices::shownCondition(textOf(item.condition.toString()));
    values.model = textOf(item.model.toString());
    values.make = textOf(item.make.toString());
    values.propertyAddress = textOf(item.propertyAddress.toString());
    values.zillowID = textOf(item.zillowID.toString());
    values.zillowURL = textOf(item.zillowURL.toString());
    values.warrantyIssuer = textOf(item.warrantyIssuer.toString());
    values.warrantyContract = textOf(item.warrantyContract.toString());
    values.purchasedFrom = textOf(item.purchasedFrom.toString());
    values.propertyManager = textOf(item.managerInfo.toString());
    values.floorArea = textOf(item.floorArea.toString());
    values.lotArea = textOf(item.lotArea.toString());
    values.customC = textOf(item.customC.toString());
    values.customD = textOf(item.customD.toString());
    values.quantity = ItemNumberText::integerText(item.quantity);
    values.warrantyTerm = ItemNumberText::integerText(item.warrantyTerm);
    values.yearMade = ItemNumberText::yearText(item.yearBuilt);
    if (item.customA)
        values.customA = ItemNumberText::doubleText(*item.customA);
    if (item.customB)
        values.customB = ItemNumberText::doubleText(*item.customB);

    m_isDepreciable = item.isDepreciable;
    m_tags.loadFromItem(item);
    values.tags = m_tags.tokenFieldArray();

    const KSData &store = KSData::shared();
    if (!item.locationID.isNull())
        m_newLocRow = store.getLocationFromID(item.locationID);
    if (!item.roomID.isNull())
        m_newRoomRow = store.getRoomFromID(item.roomID);
    if (!item.heirID.isNull())
        m_newHeirRow = store.getHeirFromID(item.heirID);
    if (!item.collectionID.isNull())
        m_newCollectionRow = store.getCollectionFromID(item.collectionID);

    m_originalCategoryName = item.Name.toString();
    m_purchaseTSB = item.purchaseTS.isValid() ? item.purchaseTS : Clock::current().now();
    m_createTSB = item.createTS.isValid() ? item.createTS : Clock::current().now();
    m_percentDepreciation = item.depreciationRate.value_or(0.0);
    values.archived = item.archived;
    values.purchasePrice = ItemNumberText::currencyText(item.purchasePrice.value_or(0.0));
    values.replacementCost = ItemNumberText::currencyText(item.replacementCost.value_or(0.0));
    return values;
}

std::optional<QString> ItemEditorState::validate(const ItemFormValues &values) const
{
    // Saving would write into a record that is no longer stored and report success.
    if (m_assetRecord && !m_assetRecord->ID.isEmpty() &&
        !KSData::shared().getInventoryFromID(m_assetRecord->ID)) {
        return trText("ERROR: This item was deleted while you were editing it, so these "
                      "changes cannot be saved. Copy what you need, then close the editor.");
    }
    if (trimWhitespace(values.name).isEmpty())
        return trText("ERROR: Inventory item's name cannot be empty!");
    // A number that does not read is refused rather than stored as nothing, which would
    // erase the value the item had.
    if (!ItemNumberText::amountFieldValue(values.purchasePrice)) {
        return trText("ERROR: The purchase price \"%1\" is not an amount. Type a number such "
                      "as 1250.50.")
            .arg(values.purchasePrice.trimmed());
    }
    if (!ItemNumberText::amountFieldValue(values.replacementCost)) {
        return trText("ERROR: The replacement cost \"%1\" is not an amount. Type a number "
                      "such as 1250.50.")
            .arg(values.replacementCost.trimmed());
    }
    if (!ItemNumberText::yearFieldValue(values.yearMade)) {
        return trText("ERROR: The year made \"%1\" is not a number. Type the year in digits, "
                      "such as 1998.")
            .arg(values.yearMade.trimmed());
    }
    // An empty number field stores 0; one that holds what reads as no number is refused
    // rather than stored as 0.
    const std::pair<const char *, const QString *> numberFields[] = {
        {QT_TRANSLATE_NOOP("ItemEditorState", "quantity"), &values.quantity},
        {QT_TRANSLATE_NOOP("ItemEditorState", "weight"), &values.weight},
        {QT_TRANSLATE_NOOP("ItemEditorState", "warranty term"), &values.warrantyTerm},
        {QT_TRANSLATE_NOOP("ItemEditorState", "custom number"), &values.customA},
        {QT_TRANSLATE_NOOP("ItemEditorState", "custom number"), &values.customB},
    };
    for (const auto &[name, text] : numberFields) {
        if (!ItemNumberText::numberFieldValue(*text)) {
            return trText("ERROR: The %1 \"%2\" is not a number. Type a number such as 12.")
                .arg(trText(name), text->trimmed());
        }
    }
    return std::nullopt;
}

void ItemEditorState::insertNewItem(const ItemFormValues &values)
{
    KSData &store = KSData::shared();
    std::shared_ptr<DV_InventoryItem> item;
    if (store.appData)
        item = store.insertNewAssetCategory(values.name, values.desc);
    m_assetRecord = item;
    m_isNewItemRecord = true;
    m_insertedItem = item;
    if (!item)
        return;
    item->sortOrder = -1;
    item->zoomLevel = 1.0;
    // The new item heads the order and every other item moves down one place.
    for (const auto &other : listOrEmpty(store.appData->assetscat))
        other->sortOrder += 1;
    item->sortOrder = 0;
}

std::shared_ptr<DV_InventoryItem> ItemEditorState::writeItem(const ItemFormValues &values)
{
    m_isNewItemRecord = false;
    if (!m_assetRecord) {
        insertNewItem(values);
        if (!m_assetRecord)
            return nullptr;
    }
    DV_InventoryItem &item = *m_assetRecord;
    item.updateTS = Clock::current().now();
    m_editedItemInventoryItemID = item.ID;

    item.trackValues = values.trackValues;
    item.Name = values.name;
    item.desc = values.desc;
    item.serialNumber = values.serialNumber;
    item.notes = values.notes;
    item.quantity = double(ItemNumberText::integerValue(values.quantity));
    item.weight = ItemNumberText::floatValue(values.weight);
    item.isDepreciable = m_isDepreciable;
    // A usual condition shown in another language than it was stored in stays as stored.
    if (ItemEditorChoices::conditionKey(values.condition) !=
        ItemEditorChoices::conditionKey(item.condition.toString()))
        item.condition = values.condition;
    item.model = values.model;
    item.make = values.make;
    item.propertyAddress = values.propertyAddress;
    item.zillowID = values.zillowID;
    item.zillowURL = values.zillowURL;
    item.warrantyIssuer = values.warrantyIssuer;
    item.warrantyContract = values.warrantyContract;
    item.purchasedFrom = values.purchasedFrom;
    item.warrantyTerm = double(ItemNumberText::integerValue(values.warrantyTerm));
    item.managerInfo = values.propertyManager;
    item.floorArea = values.floorArea;
    item.lotArea = values.lotArea;
    item.customA = ItemNumberText::doubleValue(values.customA);
    item.customB = ItemNumberText::doubleValue(values.customB);
    item.customC = values.customC;
    item.customD = values.customD;
    item.yearBuilt = ItemNumberText::yearFieldValue(values.yearMade).value_or(Number());
    item.archived = values.archived;
    item.locationID = m_newLocRow ? m_newLocRow->ID : QString();
    item.roomID = m_newRoomRow ? m_newRoomRow->ID : QString();
    item.heirID = m_newHeirRow ? m_newHeirRow->ID : QString();
    item.collectionID = m_newCollectionRow ? m_newCollectionRow->ID : QString();

    m_tags.updateTagFieldValues(values.tags);
    const QStringList tagIDs = m_tags.tagIDs();
    if (!tagIDs.isEmpty())
        item.tags = tagIDs;
    else if (item.tags && !item.tags->isEmpty())
        item.tags.reset();
    item.documentList = m_documents.documentListFor(item.documentList);

    item.purchasePrice =
        ItemNumberText::amountFieldValue(values.purchasePrice, item.purchasePrice).value_or(0.0);
    item.replacementCost =
        ItemNumberText::amountFieldValue(values.replacementCost, item.replacementCost)
            .value_or(0.0);
    item.purchaseTS = m_purchaseTSB;
    item.createTS = m_createTSB;
    item.depreciationRate = m_percentDepreciation;
    return m_assetRecord;
}

QList<ItemEditorState::Notice> ItemEditorState::saveFinished(const std::optional<QString> &error)
{
    if (error)
        return {};
    // What was saved is no longer this edit's to take back.
    m_insertedItem.reset();
    m_tags.forgetAddedTags();
    return noticesAfterSave(m_isNewItemRecord, m_secondaryEdit);
}

QList<ItemEditorState::Notice> ItemEditorState::noticesAfterSave(bool isNewItemRecord,
                                                                 bool secondaryEdit)
{
    if (isNewItemRecord)
        return {Notice{Notifications::NewInventoryRecordSave, true}};
    QList<Notice> notices;
    if (!secondaryEdit)
        notices.append(Notice{Notifications::dataReFetched, false});
    notices.append(Notice{Notifications::AssetCategorySave, true});
    return notices;
}

void ItemEditorState::removeUnsavedItem()
{
    const std::shared_ptr<DV_InventoryItem> item = std::exchange(m_insertedItem, nullptr);
    const auto &appData = KSData::shared().appData;
    if (!item || !appData || !appData->assetscat)
        return;
    if (!appData->assetscat->removeOne(item))
        return;
    // The other items move back up to the places they had.
    for (const auto &other : std::as_const(*appData->assetscat)) {
        if (other->sortOrder > item->sortOrder)
            other->sortOrder -= 1;
    }
    if (m_assetRecord == item) {
        m_assetRecord.reset();
        m_editedItemInventoryItemID.clear();
    }
}

void ItemEditorState::cancel()
{
    m_tags.removeAddedTags();
    removeUnsavedItem();
}
