#include "items/ItemEditorState.h"

#include "items/ItemEditorChoices.h"
#include "model/Store.h"
#include "platform/Clock.h"
#include "platform/NotificationNames.h"
#include "widgets/GoneRecordRefusal.h"
#include "widgets/ItemNumberText.h"

#include <QCoreApplication>
#include <QSet>

#include <tuple>
#include <utility>
#include <variant>
#include <vector>

namespace {

QString trText(const char *text)
{
    return QCoreApplication::translate("ItemEditorState", text);
}

QString textOf(const QString &value)
{
    return value.isNull() ? QString() : value;
}

QString decimalText(const Number &value)
{
    return value ? ItemNumberText::doubleText(*value) : QString();
}

// The form's texts, for telling whether any changed.
const std::vector<QString ItemFormValues::*> &textFields()
{
    static const std::vector<QString ItemFormValues::*> fields = {
        &ItemFormValues::name,
        &ItemFormValues::desc,
        &ItemFormValues::serialNumber,
        &ItemFormValues::notes,
        &ItemFormValues::quantity,
        &ItemFormValues::weight,
        &ItemFormValues::condition,
        &ItemFormValues::model,
        &ItemFormValues::make,
        &ItemFormValues::yearMade,
        &ItemFormValues::propertyAddress,
        &ItemFormValues::zillowID,
        &ItemFormValues::zillowURL,
        &ItemFormValues::propertyManager,
        &ItemFormValues::floorArea,
        &ItemFormValues::lotArea,
        &ItemFormValues::customA,
        &ItemFormValues::customB,
        &ItemFormValues::customC,
        &ItemFormValues::customD,
        &ItemFormValues::warrantyIssuer,
        &ItemFormValues::warrantyContract,
        &ItemFormValues::warrantyTerm,
        &ItemFormValues::purchasedFrom,
        &ItemFormValues::purchasePrice,
        &ItemFormValues::replacementCost,
        &ItemFormValues::depreciationPercent};
    return fields;
}

// A number field of the form: its text, the item's member it is stored in, its name in
// messages and, for whole numbers, its range.
struct NumberField
{
    QString ItemFormValues::*field;
    Number InventoryItem::*member;
    const char *name;
    bool whole;
    double min;
    double max;
};

const std::vector<NumberField> &numberFields()
{
    constexpr double maxWhole = ItemEditorState::MaxWholeNumber;
    static const std::vector<NumberField> fields = {
        {&ItemFormValues::quantity, &InventoryItem::quantity,
         QT_TRANSLATE_NOOP("ItemEditorState", "quantity"), true, 0, maxWhole},
        {&ItemFormValues::warrantyTerm, &InventoryItem::warrantyTerm,
         QT_TRANSLATE_NOOP("ItemEditorState", "warranty term"), true, 0, maxWhole},
        {&ItemFormValues::yearMade, &InventoryItem::yearBuilt,
         QT_TRANSLATE_NOOP("ItemEditorState", "year made"), true, 1, ItemEditorState::MaxYear},
        {&ItemFormValues::weight, &InventoryItem::weight,
         QT_TRANSLATE_NOOP("ItemEditorState", "weight"), false, 0, 0},
        {&ItemFormValues::customA, &InventoryItem::customA,
         QT_TRANSLATE_NOOP("ItemEditorState", "custom number"), false, 0, 0},
        {&ItemFormValues::customB, &InventoryItem::customB,
         QT_TRANSLATE_NOOP("ItemEditorState", "custom number"), false, 0, 0},
        // Stored as a fraction: writeItem() moves the point of what it reads.
        {&ItemFormValues::depreciationPercent, &InventoryItem::depreciationRate,
         QT_TRANSLATE_NOOP("ItemEditorState", "depreciation percentage"), false, 0, 0},
    };
    return fields;
}

std::variant<QString, Number> readNumber(const NumberField &number, const ItemFormValues &values)
{
    const QString name = trText(number.name);
    const QString &text = values.*number.field;
    if (number.whole)
        return ItemNumberText::wholeFieldValue(name, text, number.min, number.max);
    return ItemNumberText::decimalFieldValue(name, text);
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
    m_shown.reset();
    m_heldUnsaved = false;
    m_purchaseTSPicked = false;
    m_createTSPicked = false;
    ItemFormValues values;
    if (!m_assetRecord) {
        m_isNewItemRecord = true;
        values.quantity = ItemNumberText::integerText(1.0);
        return values;
    }
    const InventoryItem &item = *m_assetRecord;
    m_documents.loadFromItem(item);

    values.weight = decimalText(item.weight);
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
    values.yearMade = ItemNumberText::integerText(item.yearBuilt);
    values.customA = decimalText(item.customA);
    values.customB = decimalText(item.customB);
    if (item.depreciationRate)
        values.depreciationPercent = ItemNumberText::percentText(*item.depreciationRate);

    m_isDepreciable = item.isDepreciable;
    m_tags.loadFromItem(item);
    values.tags = m_tags.tokenFieldArray();

    const Store &store = Store::shared();
    if (!item.locationID.isNull())
        m_newLocRow = store.getLocationFromID(item.locationID);
    if (!item.roomID.isNull())
        m_newRoomRow = store.getRoomFromID(item.roomID);
    if (!item.heirID.isNull())
        m_newHeirRow = store.getHeirFromID(item.heirID);
    if (!item.collectionID.isNull())
        m_newCollectionRow = store.getCollectionFromID(item.collectionID);

    m_originalCategoryName = item.Name.toString();
    // Shown as now when missing; setPurchaseTSB() and setCreateTSB() mark a picked one.
    m_purchaseTSB = item.purchaseTS.isValid() ? item.purchaseTS : Clock::current().now();
    m_createTSB = item.createTS.isValid() ? item.createTS : Clock::current().now();
    values.archived = item.archived;
    values.purchasePrice = ItemNumberText::currencyText(item.purchasePrice.value_or(0.0));
    values.replacementCost = ItemNumberText::currencyText(item.replacementCost.value_or(0.0));
    setShownValues(values);
    return values;
}

void ItemEditorState::rememberFilled(const ItemFormValues &values)
{
    m_filled = values;
    m_filledGroups[0] = m_newLocRow;
    m_filledGroups[1] = m_newRoomRow;
    m_filledGroups[2] = m_newHeirRow;
    m_filledGroups[3] = m_newCollectionRow;
    m_filledDepreciable = m_isDepreciable;
    m_filledDocuments = assignedDocumentIDs();
}

QStringList ItemEditorState::assignedDocumentIDs() const
{
    QStringList IDs;
    for (const auto &document : m_documents.assignedDocuments())
        IDs.append(document->ID);
    return IDs;
}

void ItemEditorState::setShownValues(const ItemFormValues &values)
{
    rememberFilled(values);
    if (!m_assetRecord || m_isNewItemRecord)
        return;
    rememberShown(values);
}

void ItemEditorState::rememberShown(const ItemFormValues &values)
{
    m_shown = values;
    m_shownGroups[0] = m_newLocRow;
    m_shownGroups[1] = m_newRoomRow;
    m_shownGroups[2] = m_newHeirRow;
    m_shownGroups[3] = m_newCollectionRow;
}

void ItemEditorState::setPurchaseTSB(const QDateTime &date)
{
    m_purchaseTSB = date;
    m_purchaseTSPicked = true;
}

void ItemEditorState::setCreateTSB(const QDateTime &date)
{
    m_createTSB = date;
    m_createTSPicked = true;
}

bool ItemEditorState::edited(QString ItemFormValues::*field, const ItemFormValues &values) const
{
    return !m_shown || values.*field != (*m_shown).*field;
}

bool ItemEditorState::isEdited(const ItemFormValues &values) const
{
    if (!m_filled || m_heldUnsaved)
        return true;
    const ItemFormValues &shown = *m_filled;
    for (QString ItemFormValues::*field : textFields()) {
        if (values.*field != shown.*field)
            return true;
    }
    return values.trackValues != shown.trackValues || values.archived != shown.archived ||
           values.tags != shown.tags || m_purchaseTSPicked || m_createTSPicked ||
           m_isDepreciable != m_filledDepreciable || assignedDocumentIDs() != m_filledDocuments ||
           m_filledGroups[0] != m_newLocRow || m_filledGroups[1] != m_newRoomRow ||
           m_filledGroups[2] != m_newHeirRow || m_filledGroups[3] != m_newCollectionRow;
}

std::optional<QString> ItemEditorState::validate(const ItemFormValues &values) const
{
    // Saving would write into a record that is no longer stored and report success.
    if (m_assetRecord && !m_assetRecord->ID.isEmpty()) {
        if (auto refusal = GoneRecordRefusal::forSave(m_assetRecord.get()))
            return refusal;
    }
    if (trimWhitespace(values.name).isEmpty())
        return trText("ERROR: Inventory item's name cannot be empty!");
    // A number that does not read is refused rather than stored as nothing, which would
    // erase the value the item had.
    const QString example = ItemNumberText::exampleNumber(1250.5);
    if (edited(&ItemFormValues::purchasePrice, values) &&
        !ItemNumberText::amountFieldValue(values.purchasePrice)) {
        return trText("ERROR: The purchase price \"%1\" is not an amount. Type a number such "
                      "as %2.")
            .arg(values.purchasePrice.trimmed(), example);
    }
    if (edited(&ItemFormValues::replacementCost, values) &&
        !ItemNumberText::amountFieldValue(values.replacementCost)) {
        return trText("ERROR: The replacement cost \"%1\" is not an amount. Type a number "
                      "such as %2.")
            .arg(values.replacementCost.trimmed(), example);
    }
    for (const NumberField &number : numberFields()) {
        if (!edited(number.field, values))
            continue;
        const auto read = readNumber(number, values);
        if (const QString *error = std::get_if<QString>(&read))
            return trText("ERROR: %1").arg(*error);
    }
    return std::nullopt;
}

void ItemEditorState::insertNewItem(const ItemFormValues &values)
{
    Store &store = Store::shared();
    std::shared_ptr<InventoryItem> item;
    if (store.appData)
        item = store.insertNewItem(values.name, values.desc);
    m_assetRecord = item;
    m_isNewItemRecord = true;
    m_insertedItem = item;
    if (!item)
        return;
    m_unsaved.keepInserted(item, &StoreRoot::items);
    item->sortOrder = -1;
    item->zoomLevel = 1.0;
    // The new item heads the order and every other item moves down one place; given up and
    // taken out, the others move back up to the places they had.
    for (const auto &other : listOrEmpty(store.appData->items))
        other->sortOrder += 1;
    item->sortOrder = 0;
    m_unsaved.keepUndo(item, [item] {
        for (const auto &other : listOrEmpty(Store::shared().appData->items)) {
            if (other != item && other->sortOrder > item->sortOrder)
                other->sortOrder -= 1;
        }
    });
}

std::shared_ptr<InventoryItem> ItemEditorState::writeItem(const ItemFormValues &values)
{
    m_isNewItemRecord = false;
    if (!m_assetRecord) {
        m_shown.reset();
        insertNewItem(values);
        if (!m_assetRecord)
            return nullptr;
    }
    m_unsaved.keep(m_assetRecord);
    InventoryItem &item = *m_assetRecord;
    const bool isNew = !m_shown;
    // The fields the item list sorts by, as they were.
    const auto sortFields = [&item] {
        return std::make_tuple(item.Name.toString(), item.purchasePrice, item.purchaseTS,
                               item.createTS, item.make.toString());
    };
    const auto sortedBy = sortFields();
    item.updateTS = Clock::current().now();
    m_editedItemInventoryItemID = item.ID;

    const auto write = [&](QString ItemFormValues::*field, StoredText &text) {
        if (edited(field, values))
            text = values.*field;
    };
    write(&ItemFormValues::name, item.Name);
    write(&ItemFormValues::desc, item.desc);
    write(&ItemFormValues::serialNumber, item.serialNumber);
    write(&ItemFormValues::notes, item.notes);
    write(&ItemFormValues::model, item.model);
    write(&ItemFormValues::make, item.make);
    write(&ItemFormValues::propertyAddress, item.propertyAddress);
    write(&ItemFormValues::zillowID, item.zillowID);
    write(&ItemFormValues::zillowURL, item.zillowURL);
    write(&ItemFormValues::warrantyIssuer, item.warrantyIssuer);
    write(&ItemFormValues::warrantyContract, item.warrantyContract);
    write(&ItemFormValues::purchasedFrom, item.purchasedFrom);
    write(&ItemFormValues::propertyManager, item.managerInfo);
    write(&ItemFormValues::floorArea, item.floorArea);
    write(&ItemFormValues::lotArea, item.lotArea);
    write(&ItemFormValues::customC, item.customC);
    write(&ItemFormValues::customD, item.customD);
    for (const NumberField &number : numberFields()) {
        if (edited(number.field, values)) {
            const auto read = readNumber(number, values);
            item.*number.member = std::get<Number>(read);
        }
    }
    if (edited(&ItemFormValues::depreciationPercent, values) && item.depreciationRate)
        item.depreciationRate = ItemNumberText::fractionOfPercent(*item.depreciationRate);
    item.trackValues = values.trackValues;
    item.isDepreciable = m_isDepreciable;
    // A usual condition shown in another language than it was stored in stays as stored.
    if (edited(&ItemFormValues::condition, values) &&
        ItemEditorChoices::conditionKey(values.condition) !=
            ItemEditorChoices::conditionKey(item.condition.toString()))
        item.condition = values.condition;
    item.archived = values.archived;
    const std::pair<std::shared_ptr<Record>, QString InventoryItem::*> groups[] = {
        {m_newLocRow, &InventoryItem::locationID},
        {m_newRoomRow, &InventoryItem::roomID},
        {m_newHeirRow, &InventoryItem::heirID},
        {m_newCollectionRow, &InventoryItem::collectionID}};
    const QString groupIDs[] = {m_newLocRow ? m_newLocRow->ID : QString(),
                                m_newRoomRow ? m_newRoomRow->ID : QString(),
                                m_newHeirRow ? m_newHeirRow->ID : QString(),
                                m_newCollectionRow ? m_newCollectionRow->ID : QString()};
    for (int i = 0; i < 4; ++i) {
        // A group left as shown keeps its identifier; one that is gone from the store is
        // dropped.
        if (isNew || groups[i].first != m_shownGroups[i] || !groups[i].first)
            item.*groups[i].second = groupIDs[i];
    }

    m_tags.updateTagFieldValues(values.tags);
    const QStringList tagIDs = m_tags.tagIDs();
    const bool tagsAsStored = !isNew && values.tags == m_shown->tags && item.tags &&
                              QSet<QString>(tagIDs.begin(), tagIDs.end()) ==
                                  QSet<QString>(item.tags->begin(), item.tags->end());
    // Tags as shown keep their stored order; identifiers of tags that are gone are dropped.
    if (!tagsAsStored) {
        if (!tagIDs.isEmpty())
            item.tags = tagIDs;
        else if (item.tags && !item.tags->isEmpty())
            item.tags.reset();
    }
    item.documentList = m_documents.documentListFor(item.documentList);

    if (edited(&ItemFormValues::purchasePrice, values)) {
        item.purchasePrice =
            ItemNumberText::amountFieldValue(values.purchasePrice, item.purchasePrice)
                .value_or(0.0);
    }
    if (edited(&ItemFormValues::replacementCost, values)) {
        item.replacementCost =
            ItemNumberText::amountFieldValue(values.replacementCost, item.replacementCost)
                .value_or(0.0);
    }
    if (isNew || m_purchaseTSPicked)
        item.purchaseTS = m_purchaseTSB;
    if (isNew || m_createTSPicked)
        item.createTS = m_createTSB;
    m_orderKept = !isNew && !m_isNewItemRecord && sortFields() == sortedBy;
    m_written = Written{values, isNew};
    keepAddedTags();
    m_unsaved.noteWritten();
    m_giveUpWritesItem = true;
    return m_assetRecord;
}

QList<ItemEditorState::Notice> ItemEditorState::saveFinished(const std::optional<QString> &error)
{
    const std::optional<Written> written = std::exchange(m_written, std::nullopt);
    // A failed save leaves the form changed, so that quitting asks and a second Save writes
    // the same fields again. The item already holds what it wrote, the disk does not: a field
    // put back since is a change too, and the next Save compares with what the item holds.
    if (error) {
        if (written) {
            m_heldUnsaved = true;
            if (!written->isNew)
                rememberShown(written->values);
        }
        return {};
    }
    if (written) {
        rememberFilled(written->values);
        // A second Save compares with what this one wrote.
        if (!written->isNew)
            rememberShown(written->values);
        m_purchaseTSPicked = m_createTSPicked = false;
        m_heldUnsaved = false;
    }
    // What was saved is no longer this edit's to take back.
    m_insertedItem.reset();
    m_unsaved.drop();
    m_giveUpWritesItem = false;
    m_tags.forgetAddedTags();
    return noticesAfterSave(m_isNewItemRecord, m_secondaryEdit, m_orderKept);
}

QList<ItemEditorState::Notice> ItemEditorState::noticesAfterSave(bool isNewItemRecord,
                                                                 bool secondaryEdit, bool orderKept)
{
    if (isNewItemRecord)
        return {Notice{Notifications::NewInventoryRecordSave, true}};
    QList<Notice> notices;
    if (!secondaryEdit)
        notices.append(Notice{Notifications::dataReFetched, false, orderKept});
    notices.append(Notice{Notifications::AssetCategorySave, true});
    return notices;
}

void ItemEditorState::keepAddedTags()
{
    // Tags added while editing are the edit's records too: given up with it, unless an item
    // uses them now or another route changed them since this save noted them. One kept by an
    // earlier save is kept as it is now, so that such a change is not taken for the edit's.
    const Store &store = Store::shared();
    if (const std::optional<QStringList> &added = m_tags.addedTagsArray()) {
        for (const QString &ID : *added) {
            if (const std::shared_ptr<Tag> tag = store.getTagFromID(ID)) {
                m_unsaved.keepInserted(tag, &StoreRoot::tags);
                m_unsaved.keep(tag);
            }
        }
    }
}

void ItemEditorState::noteTypedTags()
{
    // A tag made while typing is the edit's from then on, as it was made: what another route
    // changes in it before the edit's save is that route's, and stays when the edit goes.
    const Store &store = Store::shared();
    if (const std::optional<QStringList> &added = m_tags.addedTagsArray()) {
        for (const QString &ID : *added) {
            if (const std::shared_ptr<Tag> tag = store.getTagFromID(ID))
                m_unsaved.keepInsertedAsItIs(tag, &StoreRoot::tags);
        }
    }
}

UnsavedWrites &ItemEditorState::writesToGiveUp()
{
    // Tags typed since the last save (or with none) are kept.
    keepAddedTags();
    m_tags.forgetAddedTags();
    return m_unsaved;
}

QList<ItemEditorState::Notice> ItemEditorState::givenUp(bool anyPutBack)
{
    const std::shared_ptr<InventoryItem> inserted = std::exchange(m_insertedItem, nullptr);
    // Tags created while typing were no item's yet: the lists have nothing to show again.
    if (!anyPutBack || !std::exchange(m_giveUpWritesItem, false))
        return {};
    if (inserted && m_assetRecord == inserted) {
        // A new item another route uses now stays.
        if (Store::shared().getInventoryFromID(inserted->ID) != inserted) {
            m_assetRecord.reset();
            m_editedItemInventoryItemID.clear();
        }
        return {Notice{Notifications::dataReFetched}};
    }
    return noticesAfterSave(false, m_secondaryEdit);
}
