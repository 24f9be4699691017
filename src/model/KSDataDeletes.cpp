#include "model/KSData.h"

#include "model/BackgroundRelease.h"
#include "model/DocumentFiles.h"
#include "model/EventReminders.h"
#include "model/StoreClearing.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <vector>

namespace {

using Documents = QList<std::shared_ptr<KSP_InventoryDocument>>;

// Every removal goes through the store, whose lookups follow it.

// Takes out of `list` the records `doomed` (record, position) accepts in one pass, keeping the
// others in order; a worker frees them. Returns how many went.
template <typename T, typename Doomed>
qsizetype takeOut(KSData &store, RecordList<T> &list, Doomed doomed)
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

// Removes every element equal to one of `doomed`: the record itself, or a copy of it, in one
// pass. Records are unique by identifier, so only an element carrying the identifier of a
// doomed record is compared by content; a large delete costs one walk of the list.
template <typename T>
void removeRecords(KSData &store, RecordList<T> &list, const QList<std::shared_ptr<T>> &doomed)
{
    if (!list || list->isEmpty() || doomed.isEmpty())
        return;
    QSet<const T *> records;
    QMultiHash<QString, const T *> byID;
    records.reserve(doomed.size());
    byID.reserve(doomed.size());
    for (const auto &record : doomed) {
        if (record) {
            records.insert(record.get());
            byID.insert(record->ID, record.get());
        }
    }
    if (records.isEmpty())
        return;
    takeOut(store, list, [&](const std::shared_ptr<T> &element, qsizetype) {
        if (records.contains(element.get()))
            return true;
        for (auto [it, end] = byID.equal_range(element->ID); it != end; ++it) {
            if (element->isEqual(**it))
                return true;
        }
        return false;
    });
}

template <typename T>
void removeRecord(KSData &store, RecordList<T> &list, const std::shared_ptr<T> &record)
{
    if (record)
        removeRecords(store, list, QList<std::shared_ptr<T>>{record});
}

// The records of `list` that belong to one of the items.
template <typename T>
QList<std::shared_ptr<T>> itemRecords(const RecordList<T> &list, const QSet<QString> &itemIDs)
{
    QList<std::shared_ptr<T>> found;
    for (const auto &record : listOrEmpty(list)) {
        if (itemIDs.contains(record->itemID))
            found.append(record);
    }
    return found;
}

template <typename T>
void removeItemRecords(KSData &store, RecordList<T> &list, const QSet<QString> &itemIDs)
{
    if (!itemIDs.isEmpty()) {
        takeOut(store, list, [&](const std::shared_ptr<T> &record, qsizetype) {
            return itemIDs.contains(record->itemID);
        });
    }
}

// The records go at once; their files wait for the save that drops them.
void removeFiles(DocumentFileRemovals &removals, const Documents &documents)
{
    for (const auto &document : documents) {
        if (!document)
            continue;
        removals.add(document->path.toString());
        removals.add(document->thumbnail.toString());
    }
}

template <typename T> void clearList(KSData &store, RecordList<T> &list)
{
    if (list && !list->isEmpty()) {
        BackgroundRelease::release(std::exchange(*list, {}));
        store.noteRecordsChanged();
    }
}

// Which value of a month each item to delete takes: the items numbered by identifier, so that
// a month is read without a table of its own. An identifier that several items share gives
// each of them, in the items' order, the next value with it.
struct ValueTakers
{
    explicit ValueTakers(const QList<const DV_InventoryItem *> &items)
    {
        numbers.reserve(items.size());
        takers.reserve(std::size_t(items.size()));
        for (const DV_InventoryItem *item : items) {
            auto number = numbers.find(item->ID);
            if (number == numbers.end()) {
                number = numbers.insert(item->ID, qsizetype(counts.size()));
                counts.push_back(0);
            }
            takers.push_back({*number, counts[std::size_t(*number)]++});
        }
        first.resize(counts.size());
        qsizetype next = 0;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            first[i] = next;
            next += counts[i];
        }
        found.resize(std::size_t(next));
        seen.resize(counts.size());
    }

    struct Taker
    {
        qsizetype number;
        qsizetype rank;
    };
    QHash<QString, qsizetype> numbers;
    std::vector<Taker> takers;        // one per item, in the items' order
    std::vector<qsizetype> counts;    // items per identifier
    std::vector<qsizetype> first;     // where an identifier's positions start in `found`
    std::vector<qsizetype> found;     // a month's positions of the values taken
    std::vector<qsizetype> seen;      // a month's values found per identifier
};

// Takes the items' values out of one month, lowering its totals item by item in the items'
// order: each item takes the first of the month's values with its identifier that has a value.
void removeItemValues(KSData &store, KSP_KSLog &log, ValueTakers &takers)
{
    if (!log.assetLogs || log.assetLogs->isEmpty())
        return;
    const QList<std::shared_ptr<KSP_CategoryLog>> &values = *log.assetLogs;
    std::fill(takers.seen.begin(), takers.seen.end(), 0);
    bool any = false;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const KSP_CategoryLog &entry = *values.at(i);
        if (!entry.value)
            continue;
        const auto number = takers.numbers.constFind(entry.categoryID);
        if (number == takers.numbers.cend())
            continue;
        const std::size_t n = std::size_t(*number);
        if (takers.seen[n] < takers.counts[n]) {
            takers.found[std::size_t(takers.first[n] + takers.seen[n]++)] = i;
            any = true;
        }
    }
    if (!any)
        return;
    std::vector<bool> removed(std::size_t(values.size()), false);
    for (const ValueTakers::Taker &taker : takers.takers) {
        const std::size_t n = std::size_t(taker.number);
        if (taker.rank >= takers.seen[n])
            continue;
        const qsizetype at = takers.found[std::size_t(takers.first[n] + taker.rank)];
        const double value = *values.at(at)->value;
        // A month without recorded totals has nothing to lower.
        if (log.assets)
            log.assets = *log.assets - value;
        if (log.ks)
            log.ks = *log.ks - value;
        removed[std::size_t(at)] = true;
    }
    takeOut(store, log.assetLogs,
            [&removed](const auto &, qsizetype at) { return bool(removed[std::size_t(at)]); });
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
    if (document)
        deleteInventoryDocuments({document});
}

void KSData::deleteInventoryDocuments(Documents documents)
{
    // `documents` is a copy, so the store's own list may be passed.
    removeFiles(m_fileRemovals, documents);
    removeRecords(*this, appData->documents, documents);
}

void KSData::deleteLocationDocument(const std::shared_ptr<KSP_InventoryDocument> &document)
{
    if (document)
        deleteLocationDocuments({document});
}

void KSData::deleteLocationDocuments(Documents documents)
{
    removeFiles(m_fileRemovals, documents);
    removeRecords(*this, appData->locdocs, documents);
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
    if (item)
        deleteInventoryItems({item});
}

// Leaves what deleting the items one after another leaves, in one pass over each list.
void KSData::deleteInventoryItems(QList<std::shared_ptr<DV_InventoryItem>> items)
{
    items.removeAll(nullptr);
    if (items.isEmpty())
        return;
    // An item without an identifier has nothing that could name it.
    QList<const DV_InventoryItem *> named;
    QSet<QString> IDs;
    named.reserve(items.size());
    IDs.reserve(items.size());
    for (const auto &item : std::as_const(items)) {
        if (!item->ID.isEmpty()) {
            named.append(item.get());
            IDs.insert(item->ID);
        }
    }

    if (!IDs.isEmpty()) {
        // The items' share of each month's totals goes with their values.
        ValueTakers takers(named);
        for (const auto &log : listOrEmpty(appData->ksLogArray))
            removeItemValues(*this, *log, takers);

        EventReminders::removeFor(itemRecords(appData->events, IDs));
        removeItemRecords(*this, appData->events, IDs);
        removeItemRecords(*this, appData->journal, IDs);
        removeItemRecords(*this, appData->loans, IDs);
        removeItemRecords(*this, appData->insurance, IDs);
        removeItemRecords(*this, appData->claims, IDs);

        removeFiles(m_fileRemovals, itemRecords(appData->documents, IDs));
        removeItemRecords(*this, appData->documents, IDs);
    }

    removeRecords(*this, appData->assetscat, items);
}

void KSData::deleteAllDocumentFiles()
{
    removeFiles(m_fileRemovals, listOrEmpty(appData->documents));
    clearList(*this, appData->documents);
    // Location documents lose their files only; deleting all data empties their list.
    removeFiles(m_fileRemovals, listOrEmpty(appData->locdocs));
}

std::optional<QString> KSData::deleteAllRecords()
{
    StoreClearing::clearAllRecords(*this);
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
