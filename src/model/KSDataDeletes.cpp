#include "model/KSData.h"

#include "model/DocumentFiles.h"
#include "model/EventReminders.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QFileInfo>

namespace {

using Documents = QList<std::shared_ptr<KSP_InventoryDocument>>;

// Every removal tells the store's index: a removal followed by an insert can leave a list
// looking as it did, and the index must not trust its old positions then.

// Removes every element equal to `record`: the record itself, or a copy of it.
template <typename T>
void removeRecord(KSData &store, RecordList<T> &list, const std::shared_ptr<T> &record)
{
    if (!list || !record)
        return;
    if (list->removeIf([&](const std::shared_ptr<T> &element) {
            return element == record || element->isEqual(*record);
        }) > 0) {
        store.noteRecordsChanged();
    }
}

template <typename T>
void removeItemRecords(KSData &store, RecordList<T> &list, const QString &itemID)
{
    if (list && list->removeIf([&](const std::shared_ptr<T> &record) {
            return record->itemID == itemID;
        }) > 0) {
        store.noteRecordsChanged();
    }
}

// The record goes at once; its files wait for the save that drops it.
void removeFiles(DocumentFileRemovals &removals, const KSP_InventoryDocument &document)
{
    removals.add(document.path.toString());
    removals.add(document.thumbnail.toString());
}

template <typename T> void clearList(KSData &store, RecordList<T> &list)
{
    if (list && !list->isEmpty()) {
        list->clear();
        store.noteRecordsChanged();
    }
}

} // namespace

void KSData::deleteEvent(const std::shared_ptr<KSP_Event> &event)
{
    EventReminders::removeFor({event});
    removeRecord(*this, appData->events, event);
}

void KSData::deleteRoom(const std::shared_ptr<KSP_Rooms> &room)
{
    removeRecord(*this, appData->rooms, room);
}

void KSData::deleteCollection(const std::shared_ptr<KSP_Collections> &collection)
{
    removeRecord(*this, appData->collections, collection);
}

void KSData::deleteContact(const std::shared_ptr<KSP_Contact> &contact)
{
    removeRecord(*this, appData->contacts, contact);
}

void KSData::deleteJournal(const std::shared_ptr<KSP_Journal> &journal)
{
    removeRecord(*this, appData->journal, journal);
}

void KSData::deleteInsurance(const std::shared_ptr<KSP_Insurance> &insurance)
{
    removeRecord(*this, appData->insurance, insurance);
}

void KSData::deleteClaim(const std::shared_ptr<KSP_Claim> &claim)
{
    removeRecord(*this, appData->claims, claim);
}

void KSData::deleteLoan(const std::shared_ptr<KSP_Loan> &loan)
{
    removeRecord(*this, appData->loans, loan);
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
    removeRecord(*this, appData->tags, tag);
}

void KSData::deletePackingRecord(const std::shared_ptr<KSP_PackingList> &packingList)
{
    if (!packingList)
        return;
    for (const auto &trip : listOrEmpty(appData->trips)) {
        if (trip->packingList)
            trip->packingList->removeAll(packingList->ID);
    }
    removeRecord(*this, appData->packing, packingList);
}

void KSData::deleteInventoryDocument(const std::shared_ptr<KSP_InventoryDocument> &document)
{
    if (!document)
        return;
    removeFiles(m_fileRemovals, *document);
    removeRecord(*this, appData->documents, document);
}

void KSData::deleteInventoryDocuments(Documents documents)
{
    // `documents` is a copy, so the store's own list may be passed.
    for (const auto &document : documents) {
        if (document)
            removeFiles(m_fileRemovals, *document);
    }
    for (const auto &document : documents)
        removeRecord(*this, appData->documents, document);
}

void KSData::deleteLocationDocument(const std::shared_ptr<KSP_InventoryDocument> &document)
{
    if (!document)
        return;
    removeFiles(m_fileRemovals, *document);
    removeRecord(*this, appData->locdocs, document);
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
    removeRecord(*this, appData->locationsArray, location);
}

void KSData::deleteInventoryItem(const std::shared_ptr<DV_InventoryItem> &item)
{
    if (!item)
        return;
    const QString ID = item->ID;
    // An item without an identifier has nothing that could name it.
    if (ID.isEmpty()) {
        removeRecord(*this, appData->assetscat, item);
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

    QList<std::shared_ptr<KSP_Event>> itemEvents;
    for (const auto &event : listOrEmpty(appData->events)) {
        if (event->itemID == ID)
            itemEvents.append(event);
    }
    EventReminders::removeFor(itemEvents);
    removeItemRecords(*this, appData->events, ID);
    removeItemRecords(*this, appData->journal, ID);
    removeItemRecords(*this, appData->loans, ID);
    removeItemRecords(*this, appData->insurance, ID);
    removeItemRecords(*this, appData->claims, ID);

    for (const auto &document : listOrEmpty(appData->documents)) {
        if (document->itemID == ID)
            removeFiles(m_fileRemovals, *document);
    }
    removeItemRecords(*this, appData->documents, ID);

    removeRecord(*this, appData->assetscat, item);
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
    clearList(*this, appData->ksLogArray);
    clearList(*this, chartKsLogArray);

    KSP_Model &model = *appData;
    clearList(*this, model.assetscat);
    clearList(*this, model.liabilitycat);
    clearList(*this, model.tags);
    clearList(*this, model.rooms);
    clearList(*this, model.loans);
    clearList(*this, model.collections);
    clearList(*this, model.locationsArray);
    clearList(*this, model.contacts);
    EventReminders::removeFor(listOrEmpty(model.events));
    clearList(*this, model.events);
    clearList(*this, model.journal);
    clearList(*this, model.documentsArray);
    clearList(*this, model.packing);
    clearList(*this, model.trips);
    clearList(*this, model.locdocs);
    clearList(*this, model.insurance);
    clearList(*this, model.claims);
    clearList(*this, model.documents);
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
        if (!DocumentFiles::copyOut(document->path.toString(), folder,
                                    QFileInfo(document->path.toString()).fileName()))
            notCopied.append(document->path.toString());
    }
    return notCopied;
}
