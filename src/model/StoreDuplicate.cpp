#include "model/Store.h"

#include "model/DocumentFiles.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>

namespace {

// `path` with its last component replaced by `fileName`.
QString siblingPath(const QString &path, const QString &fileName)
{
    return QDir(QFileInfo(path).path()).filePath(fileName);
}

} // namespace

bool Store::copyDocumentFiles(const DocumentCopy &copy)
{
    const ItemDocument &source = *copy.source;
    if (source.path.isEmpty() || source.thumbnail.isEmpty())
        return false;
    if (!DocumentFiles::copy(source.path.toString(), copy.copy->path.toString()))
        return false;
    if (DocumentFiles::copy(source.thumbnail.toString(), copy.copy->thumbnail.toString()))
        return true;
    // A document without its thumbnail is not added, so its file would be left unnamed.
    // best effort: the copy is reported as failed either way
    (void)DocumentFiles::remove(copy.copy->path.toString());
    return false;
}

std::vector<Store::DocumentCopy> Store::documentCopiesFor(const InventoryItem &item) const
{
    std::vector<DocumentCopy> copies;
    if (item.ID.isEmpty() || !appData)
        return copies;
    for (const auto &document : listOrEmpty(appData->documents)) {
        if (document->itemID != item.ID)
            continue;
        auto duplicate = std::make_shared<ItemDocument>();
        duplicate->dateAdded = Clock::current().now();
        duplicate->desc = document->desc;
        duplicate->name = document->name;
        duplicate->type = document->type;
        duplicate->ID = GetUUID();
        // Both files go beside the document file, named after the new identifier.
        duplicate->path =
            siblingPath(document->path.toString(),
                        QStringLiteral("%1.%2").arg(duplicate->ID,
                                                    QFileInfo(document->path.toString()).suffix()));
        duplicate->thumbnail =
            siblingPath(document->path.toString(),
                        QStringLiteral("%1_t.%2").arg(
                            duplicate->ID, QFileInfo(document->thumbnail.toString()).suffix()));
        copies.push_back({document, std::move(duplicate)});
    }
    return copies;
}

std::shared_ptr<InventoryItem> Store::copyInventoryItem(const std::shared_ptr<InventoryItem> &item,
                                                        bool duplicateDocuments)
{
    if (!item)
        return nullptr;
    std::vector<DocumentCopy> copies;
    if (duplicateDocuments) {
        copies = documentCopiesFor(*item);
        std::erase_if(copies, [](const DocumentCopy &copy) { return !copyDocumentFiles(copy); });
    }
    return copyInventoryItem(item, copies);
}

std::shared_ptr<InventoryItem>
Store::copyInventoryItem(const std::shared_ptr<InventoryItem> &item,
                         const std::vector<DocumentCopy> &copiedDocuments)
{
    if (!item)
        return nullptr;
    const InventoryItem &source = *item;
    auto copy =
        insertNewItem(QObject::tr("%1 (copy)").arg(source.Name.toString()), source.desc.toString());

    copy->tags = source.tags.value_or(QStringList());
    copy->locationID = source.locationID;
    copy->roomID = source.roomID;
    copy->collectionID = source.collectionID;
    copy->serialNumber = source.serialNumber;
    copy->notes = source.notes;
    copy->quantity = source.quantity;
    copy->yearBuilt = source.yearBuilt;
    copy->make = source.make;
    copy->model = source.model;
    copy->condition = source.condition;
    copy->warrantyIssuer = source.warrantyIssuer;
    copy->warrantyContract = source.warrantyContract;
    copy->purchasedFrom = source.purchasedFrom;
    copy->purchaseTS = source.purchaseTS;
    copy->purchasePrice = source.purchasePrice;
    copy->replacementCost = source.replacementCost;
    copy->isDepreciable = source.isDepreciable;
    copy->depreciationRate = source.depreciationRate;
    copy->warrantyTerm = source.warrantyTerm;
    copy->zillowID = source.zillowID;
    copy->zillowURL = source.zillowURL;
    copy->propertyAddress = source.propertyAddress;
    copy->zoomLevel = source.zoomLevel;
    copy->floorArea = source.floorArea;
    copy->managerInfo = source.managerInfo;
    copy->lotArea = source.lotArea;
    copy->heirID = source.heirID;
    copy->customA = source.customA;
    copy->customB = source.customB;
    copy->customC = source.customC;
    copy->customD = source.customD;
    copy->trackValues = source.trackValues;
    const QDateTime now = Clock::current().now();
    copy->createTS = now;
    copy->updateTS = now;
    copy->archived = source.archived;
    copy->weight = source.weight;

    QList<std::shared_ptr<ItemDocument>> added;
    for (const DocumentCopy &copied : copiedDocuments) {
        const ItemDocument &document = *copied.source;
        const auto &duplicate = copied.copy;
        duplicate->itemID = copy->ID;
        // The copy names only documents it really has.
        if (!source.PrimaryDocumentID.isNull() && source.PrimaryDocumentID == document.ID)
            copy->PrimaryDocumentID = duplicate->ID;
        if (!source.InvoiceDocumentID.isNull() && source.InvoiceDocumentID == document.ID)
            copy->InvoiceDocumentID = duplicate->ID;
        added.append(duplicate);
    }
    if (!added.isEmpty())
        ensureList(appData->documents).append(added);
    return copy;
}

double Store::getCurrentItemValue(const InventoryItem &item) const
{
    Number value = item.purchasePrice;
    // Only the newest month counts: an item it does not value is worth its purchase price.
    if (const auto newest = appData ? appData->currentLog() : nullptr) {
        for (const auto &entry : listOrEmpty(newest->assetLogs)) {
            if (!item.ID.isEmpty() && entry->categoryID == item.ID) {
                value = entry->value;
                break;
            }
        }
    }
    return value.value_or(0);
}

std::shared_ptr<InventoryItem> Store::newItemFromCompanion(const CompanionItem &r) const
{
    auto item = std::make_shared<InventoryItem>();
    item->ID = r.ID;
    item->updateFromIOS(r);
    return item;
}
