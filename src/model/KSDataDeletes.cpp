#include "model/KSData.h"

#include "model/DocumentFiles.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QFileInfo>

namespace {

using Documents = QList<std::shared_ptr<KSP_InventoryDocument>>;

// Removes every element equal to `record`: the record itself, or a copy of it.
template <typename T> void removeRecord(RecordList<T> &list, const std::shared_ptr<T> &record)
{
    if (!list || !record)
        return;
    list->removeIf([&](const std::shared_ptr<T> &element) {
        return element == record || element->isEqual(*record);
    });
}

template <typename T> void removeItemRecords(RecordList<T> &list, const QString &itemID)
{
    if (list)
        list->removeIf([&](const std::shared_ptr<T> &record) { return record->itemID == itemID; });
}

// The record goes at once; its files wait for the save that drops it.
void removeFiles(DocumentFileRemovals &removals, const KSP_InventoryDocument &document)
{
    removals.add(document.path);
    removals.add(document.thumbnail);
}

template <typename T> void clearList(RecordList<T> &list)
{
    if (list)
        list->clear();
}

} // namespace

void KSData::deleteEvent(const std::shared_ptr<KSP_Event> &event)
{
    removeRecord(appData->events, event);
}

void KSData::deleteRoom(const std::shared_ptr<KSP_Rooms> &room)
{
    removeRecord(appData->rooms, room);
}

void KSData::deleteCollection(const std::shared_ptr<KSP_Collections> &collection)
{
    removeRecord(appData->collections, collection);
}

void KSData::deleteContact(const std::shared_ptr<KSP_Contact> &contact)
{
    removeRecord(appData->contacts, contact);
}

void KSData::deleteJournal(const std::shared_ptr<KSP_Journal> &journal)
{
    removeRecord(appData->journal, journal);
}

void KSData::deleteInsurance(const std::shared_ptr<KSP_Insurance> &insurance)
{
    removeRecord(appData->insurance, insurance);
}

void KSData::deleteClaim(const std::shared_ptr<KSP_Claim> &claim)
{
    removeRecord(appData->claims, claim);
}

void KSData::deleteLoan(const std::shared_ptr<KSP_Loan> &loan)
{
    removeRecord(appData->loans, loan);
}

void KSData::deleteTagRecord(const std::shared_ptr<KSP_Tags> &tag)
{
    if (!tag)
        return;
    for (const auto *categories : {&appData->assetscat, &appData->liabilitycat}) {
        for (const auto &category : listOrEmpty(*categories)) {
            if (category->tags)
                category->tags->removeAll(tag->ID);
        }
    }
    removeRecord(appData->tags, tag);
}

void KSData::deletePackingRecord(const std::shared_ptr<KSP_PackingList> &packingList)
{
    if (!packingList)
        return;
    for (const auto &trip : listOrEmpty(appData->trips)) {
        if (trip->packingList)
            trip->packingList->removeAll(packingList->ID);
    }
    removeRecord(appData->packing, packingList);
}

void KSData::deleteInventoryDocument(const std::shared_ptr<KSP_InventoryDocument> &document)
{
    if (!document)
        return;
    removeFiles(m_fileRemovals, *document);
    removeRecord(appData->documents, document);
}

void KSData::deleteInventoryDocuments(Documents documents)
{
    // `documents` is a copy, so the store's own list may be passed.
    for (const auto &document : documents) {
        if (document)
            removeFiles(m_fileRemovals, *document);
    }
    for (const auto &document : documents)
        removeRecord(appData->documents, document);
}

void KSData::deleteLocationDocument(const std::shared_ptr<KSP_InventoryDocument> &document)
{
    if (!document)
        return;
    removeFiles(m_fileRemovals, *document);
    removeRecord(appData->locdocs, document);
}

void KSData::deleteLocationDocuments(Documents documents)
{
    for (const auto &document : documents)
        deleteLocationDocument(document);
}

void KSData::deleteLocationRecord(const std::shared_ptr<KSPAssetLocation> &location)
{
    if (!location)
        return;
    for (const auto *categories : {&appData->assetscat, &appData->liabilitycat}) {
        for (const auto &category : listOrEmpty(*categories)) {
            if (category->locationID == location->ID)
                category->locationID = QString();
        }
    }
    Documents documents;
    for (const auto &document : listOrEmpty(appData->locdocs)) {
        if (document->itemID == location->ID)
            documents.append(document);
    }
    deleteLocationDocuments(documents);
    // Policies and claims of the location stay: they are records of their own.
    removeRecord(appData->locationsArray, location);
}

void KSData::deleteInventoryItem(const std::shared_ptr<DV_InventoryItem> &item)
{
    if (!item)
        return;
    const QString ID = item->ID;
    // An item without an identifier has nothing that could name it.
    if (ID.isEmpty()) {
        removeRecord(appData->assetscat, item);
        return;
    }

    // The item's share of each month's totals goes with its value.
    for (const auto &log : listOrEmpty(appData->ksLogArray)) {
        if (!log->assetLogs)
            continue;
        auto &values = *log->assetLogs;
        for (qsizetype i = 0; i < values.size(); ++i) {
            const auto &entry = values.at(i);
            if (entry->categoryID != ID || !entry->value)
                continue;
            const double value = *entry->value;
            // A month without recorded totals has nothing to lower.
            if (log->assets)
                log->assets = *log->assets - value;
            if (log->ks)
                log->ks = *log->ks - value;
            values.removeAt(i);
            break;
        }
    }

    removeItemRecords(appData->events, ID);
    removeItemRecords(appData->journal, ID);
    removeItemRecords(appData->loans, ID);
    removeItemRecords(appData->insurance, ID);
    removeItemRecords(appData->claims, ID);

    for (const auto &document : listOrEmpty(appData->documents)) {
        if (document->itemID == ID)
            removeFiles(m_fileRemovals, *document);
    }
    removeItemRecords(appData->documents, ID);

    removeRecord(appData->assetscat, item);
}

void KSData::deleteInventoryItems(QList<std::shared_ptr<DV_InventoryItem>> items)
{
    for (const auto &item : items)
        deleteInventoryItem(item);
}

void KSData::deleteAllDocumentFiles()
{
    deleteInventoryDocuments(listOrEmpty(appData->documents));
    // Location documents lose their files only; deleting all data empties their list.
    for (const auto &document : listOrEmpty(appData->locdocs))
        removeFiles(m_fileRemovals, *document);
}

std::optional<QString> KSData::deleteAllRecords()
{
    deleteAllDocumentFiles();
    clearList(appData->ksLogArray);
    clearList(chartKsLogArray);

    KSP_Model &model = *appData;
    clearList(model.assetscat);
    clearList(model.liabilitycat);
    clearList(model.tags);
    clearList(model.rooms);
    clearList(model.loans);
    clearList(model.collections);
    clearList(model.locationsArray);
    clearList(model.contacts);
    clearList(model.events);
    clearList(model.journal);
    clearList(model.documentsArray);
    clearList(model.packing);
    clearList(model.trips);
    clearList(model.locdocs);
    clearList(model.insurance);
    clearList(model.claims);
    clearList(model.documents);
    model.customA = QStringLiteral("");
    model.customB = QStringLiteral("");
    model.customC = QStringLiteral("");
    model.customD = QStringLiteral("");

    std::optional<QString> error = saveData(false);
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    return error;
}

QStringList KSData::exportDocumentsToFolder(const Documents &documents, const QUrl &path)
{
    const QString folder = path.toLocalFile();
    QStringList notCopied;
    for (const auto &document : documents) {
        if (!document || document->path.isEmpty())
            continue;
        // A file of that name already in the folder is never replaced.
        if (!DocumentFiles::copyOut(document->path, folder, QFileInfo(document->path).fileName()))
            notCopied.append(document->path);
    }
    return notCopied;
}
