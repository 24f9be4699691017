#include "model/StoreClearing.h"

#include "model/BackgroundRelease.h"
#include "model/EventReminders.h"
#include "model/Store.h"

#include <utility>

namespace StoreClearing {

namespace {

// Moves the records of `list` to `taken`, leaving the list there and empty.
template <typename T> void take(Store &store, RecordList<T> &list, RecordList<T> &taken)
{
    if (list && !list->isEmpty()) {
        taken = std::exchange(*list, {});
        store.noteRecordsChanged();
    }
}

template <typename T> void appendFiles(const RecordList<T> &documents, QStringList &files)
{
    for (const auto &document : listOrEmpty(documents)) {
        for (const StoredText *file : {&document->path, &document->thumbnail}) {
            if (!file->isEmpty())
                files.append(file->toString());
        }
    }
}

} // namespace

std::unique_ptr<TakenRecords> takeAllRecords(Store &store)
{
    auto taken = std::make_unique<TakenRecords>();
    StoreRoot &model = *store.appData;
    StoreRoot &into = taken->records;
    take(store, model.monthlyValues, into.monthlyValues);
    take(store, store.chartKsLogArray, taken->chartLogs);
    take(store, model.items, into.items);
    take(store, model.liabilityCategories, into.liabilityCategories);
    take(store, model.tags, into.tags);
    take(store, model.rooms, into.rooms);
    take(store, model.loans, into.loans);
    take(store, model.collections, into.collections);
    take(store, model.locations, into.locations);
    take(store, model.contacts, into.contacts);
    EventReminders::removeFor(listOrEmpty(model.events));
    take(store, model.events, into.events);
    take(store, model.journal, into.journal);
    take(store, model.listedDocuments, into.listedDocuments);
    take(store, model.packing, into.packing);
    take(store, model.trips, into.trips);
    take(store, model.locationDocuments, into.locationDocuments);
    take(store, model.insurance, into.insurance);
    take(store, model.claims, into.claims);
    take(store, model.documents, into.documents);
    model.customA = QStringLiteral("");
    model.customB = QStringLiteral("");
    model.customC = QStringLiteral("");
    model.customD = QStringLiteral("");
    return taken;
}

QStringList documentFiles(const TakenRecords &taken)
{
    QStringList files;
    files.reserve(2 * (listOrEmpty(taken.records.documents).size() +
                       listOrEmpty(taken.records.locationDocuments).size()));
    appendFiles(taken.records.documents, files);
    appendFiles(taken.records.locationDocuments, files);
    return files;
}

void clearAllRecords(Store &store)
{
    std::shared_ptr<TakenRecords> taken = takeAllRecords(store);
    for (const QString &file : documentFiles(*taken))
        store.removeFileAfterSave(file);
    // A large household's records take the main thread a noticeable while to free.
    BackgroundRelease::pool().start([taken = std::move(taken)]() mutable { taken.reset(); });
}

} // namespace StoreClearing
