#include "model/Store.h"

#include "model/BackgroundRelease.h"
#include "model/DocumentFiles.h"
#include "model/EventReminders.h"
#include "model/ItemDeletion.h"
#include "model/RemovalPlan.h"
#include "model/StoreClearing.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QFileInfo>

#include <vector>

namespace {

using Documents = QList<std::shared_ptr<ItemDocument>>;

// Every removal goes through the store, whose lookups follow it.

// Takes out of `list` the records `doomed` (record, position) accepts in one pass, keeping the
// others in order; a worker frees them. Returns how many went.
template <typename T, typename Doomed>
qsizetype takeOut(Store &store, RecordList<T> &list, Doomed doomed)
{
    if (!list)
        return 0;
    qsizetype count = 0;
    store.removeFrom(list, [&](bool wanted) {
        std::optional<std::vector<qint32>> placeOf;
        QList<std::shared_ptr<T>> &records = *list;
        const qsizetype size = records.size();
        qsizetype first = 0;
        while (first < size && !doomed(records.at(first), first))
            ++first;
        if (first == size)
            return placeOf;
        placeOf.emplace(wanted ? std::size_t(size) : 0);
        for (qsizetype i = 0; wanted && i < first; ++i)
            (*placeOf)[std::size_t(i)] = qint32(i);
        QList<std::shared_ptr<T>> removed;
        std::shared_ptr<T> *data = records.data();
        qsizetype kept = first;
        for (qsizetype i = first; i < size; ++i) {
            // Positions after `i` are untouched, so `doomed` reads each record as it was.
            const bool goes = i == first || doomed(data[i], i);
            if (wanted)
                (*placeOf)[std::size_t(i)] = goes ? -1 : qint32(kept);
            if (goes)
                removed.append(std::move(data[i]));
            else
                data[kept++] = std::move(data[i]);
        }
        records.resize(kept);
        count = removed.size();
        BackgroundRelease::release(std::move(removed));
        return placeOf;
    });
    return count;
}

// Removes every element equal to one of `doomed`, the record itself or a copy of it, in one
// pass: a large delete costs one walk of the list.
template <typename T>
void removeRecords(Store &store, RecordList<T> &list, const QList<std::shared_ptr<T>> &doomed)
{
    if (!list || list->isEmpty() || doomed.isEmpty())
        return;
    const RemovalPlan::SameRecords<T> records(doomed);
    if (records.isEmpty())
        return;
    takeOut(store, list, [&records](const std::shared_ptr<T> &element, qsizetype) {
        return records.contains(*element);
    });
}

template <typename T>
void removeRecord(Store &store, RecordList<T> &list, const std::shared_ptr<T> &record)
{
    if (record)
        removeRecords(store, list, QList<std::shared_ptr<T>>{record});
}

// The records go at once; their files wait for the save that drops them.
template <typename Documents>
void removeFiles(DocumentFileRemovals &removals, const Documents &documents)
{
    for (const auto &document : documents) {
        if (!document)
            continue;
        removals.add(document->path.toString());
        removals.add(document->thumbnail.toString());
    }
}

template <typename T> void clearList(Store &store, RecordList<T> &list)
{
    if (list && !list->isEmpty()) {
        BackgroundRelease::release(std::exchange(*list, {}));
        store.noteRecordsChanged();
    }
}

} // namespace

void Store::deleteEvent(const std::shared_ptr<ItemEvent> &event)
{
    EventReminders::removeFor({event});
    removeRecord(*this, appData->events, event);
}

void Store::deleteRoom(const std::shared_ptr<Room> &room)
{
    removeRecord(*this, appData->rooms, room);
}

void Store::deleteCollection(const std::shared_ptr<Collection> &collection)
{
    removeRecord(*this, appData->collections, collection);
}

void Store::deleteContact(const std::shared_ptr<Contact> &contact)
{
    removeRecord(*this, appData->contacts, contact);
}

void Store::deleteJournalEntry(const std::shared_ptr<JournalEntry> &journal)
{
    removeRecord(*this, appData->journal, journal);
}

void Store::deleteInsurance(const std::shared_ptr<InsurancePolicy> &insurance)
{
    removeRecord(*this, appData->insurance, insurance);
}

void Store::deleteClaim(const std::shared_ptr<Claim> &claim)
{
    removeRecord(*this, appData->claims, claim);
}

void Store::deleteLoan(const std::shared_ptr<Loan> &loan)
{
    removeRecord(*this, appData->loans, loan);
}

void Store::deleteTagRecord(const std::shared_ptr<Tag> &tag)
{
    if (!tag)
        return;
    for (const auto *categories : {&appData->items, &appData->liabilityCategories}) {
        for (const auto &category : listOrEmpty(*categories)) {
            if (category->tags)
                category->tags->removeAll(tag->ID);
        }
    }
    removeRecord(*this, appData->tags, tag);
}

void Store::deletePackingRecord(const std::shared_ptr<PackingList> &packingList)
{
    if (!packingList)
        return;
    for (const auto &trip : listOrEmpty(appData->trips)) {
        if (trip->packingList)
            trip->packingList->removeAll(packingList->ID);
    }
    removeRecord(*this, appData->packing, packingList);
}

void Store::deleteInventoryDocument(const std::shared_ptr<ItemDocument> &document)
{
    if (document)
        deleteInventoryDocuments({document});
}

void Store::deleteInventoryDocuments(Documents documents)
{
    // `documents` is a copy, so the store's own list may be passed.
    removeFiles(m_fileRemovals, documents);
    removeRecords(*this, appData->documents, documents);
}

void Store::deleteLocationDocument(const std::shared_ptr<ItemDocument> &document)
{
    if (document)
        deleteLocationDocuments({document});
}

void Store::deleteLocationDocuments(Documents documents)
{
    removeFiles(m_fileRemovals, documents);
    removeRecords(*this, appData->locationDocuments, documents);
}

void Store::deleteLocationRecord(const std::shared_ptr<Location> &location)
{
    if (!location)
        return;
    for (const auto *categories : {&appData->items, &appData->liabilityCategories}) {
        for (const auto &category : listOrEmpty(*categories)) {
            if (category->locationID == location->ID)
                category->locationID = QString();
        }
    }
    Documents documents;
    for (const auto &document : listOrEmpty(appData->locationDocuments)) {
        if (document->itemID == location->ID)
            documents.append(document);
    }
    deleteLocationDocuments(documents);
    // Policies and claims of the location stay: they are records of their own.
    removeRecord(*this, appData->locations, location);
}

void Store::deleteInventoryItem(const std::shared_ptr<InventoryItem> &item)
{
    if (item)
        deleteInventoryItems({item});
}

// Leaves what deleting the items one after another leaves, in one pass over each list.
void Store::deleteInventoryItems(QList<std::shared_ptr<InventoryItem>> items)
{
    ItemDeletion deletion(*this, std::move(items));
    deletion.plan();
    deletion.apply(*this);
}

void Store::deleteAllDocumentFiles()
{
    removeFiles(m_fileRemovals, listOrEmpty(appData->documents));
    clearList(*this, appData->documents);
    // Location and library documents lose their files only; deleting all data empties their
    // lists.
    removeFiles(m_fileRemovals, listOrEmpty(appData->locationDocuments));
    removeFiles(m_fileRemovals, listOrEmpty(appData->listedDocuments));
}

std::optional<QString> Store::deleteAllRecords()
{
    StoreClearing::clearAllRecords(*this);
    std::optional<QString> error = saveData(false);
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    return error;
}

QStringList Store::exportDocumentsToFolder(const Documents &documents, const QUrl &path)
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
