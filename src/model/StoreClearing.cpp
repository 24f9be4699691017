/*
 * Empties the store's record lists by moving them into a TakenRecords bundle, so that the records
 * can be destroyed on a background pool instead of the main thread. clearAllRecords runs the whole
 * sequence: take the lists, read the document paths out of them, queue those files for removal
 * after the save, then hand the bundle to a worker. The paths are read before that handover
 * because the worker destroys the records that hold them.
 */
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
    // A missing or empty list leaves `taken` untouched and reports no change, so whoever reads the
    // taken records must allow for a missing list.
    if (list && !list->isEmpty()) {
        taken = std::exchange(*list, {});
        store.noteRecordsChanged();
    }
}

// Calls `visit` with a pointer to each record list of the store's root.
template <typename Visit> void forEachList(Visit &&visit)
{
    // Member pointers let the same names address both the store's root and the taken one. A list
    // left out here would be neither emptied nor freed in portions.
    visit(&StoreRoot::monthlyValues);
    visit(&StoreRoot::items);
    visit(&StoreRoot::liabilityCategories);
    visit(&StoreRoot::tags);
    visit(&StoreRoot::rooms);
    visit(&StoreRoot::loans);
    visit(&StoreRoot::collections);
    visit(&StoreRoot::locations);
    visit(&StoreRoot::contacts);
    visit(&StoreRoot::events);
    visit(&StoreRoot::journal);
    visit(&StoreRoot::listedDocuments);
    visit(&StoreRoot::packing);
    visit(&StoreRoot::trips);
    visit(&StoreRoot::locationDocuments);
    visit(&StoreRoot::insurance);
    visit(&StoreRoot::claims);
    visit(&StoreRoot::documents);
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
    // Must run before the lists are taken: afterwards model.events is empty and no reminder would
    // be found.
    EventReminders::removeFor(listOrEmpty(model.events));
    take(store, store.chartKsLogArray, taken->chartLogs);
    forEachList([&](auto list) { take(store, model.*list, into.*list); });
    model.customA = QStringLiteral("");
    model.customB = QStringLiteral("");
    model.customC = QStringLiteral("");
    model.customD = QStringLiteral("");
    return taken;
}

// The parameter itself counts as one holder, so a caller has to move its pointer in; with a copy
// kept outside, the count is 2 and nothing is freed here.
void release(std::shared_ptr<TakenRecords> taken)
{
    // Another holder frees them once it lets go: the lists are not emptied under it.
    if (!taken || taken.use_count() != 1)
        return;
    BackgroundRelease::Portions portions;
    const auto empty = [&portions](auto &list) {
        if (list)
            BackgroundRelease::freeInPortions(*list, portions);
    };
    empty(taken->chartLogs);
    forEachList([&](auto list) { empty(taken->records.*list); });
}

QStringList documentFiles(const TakenRecords &taken)
{
    QStringList files;
    // Upper bound of two files per document: 3 item, 1 location and 2 library documents reserve 12
    // places, and empty paths or thumbnails leave some unused.
    files.reserve(2 * (listOrEmpty(taken.records.documents).size() +
                       listOrEmpty(taken.records.locationDocuments).size() +
                       listOrEmpty(taken.records.listedDocuments).size()));
    appendFiles(taken.records.documents, files);
    appendFiles(taken.records.locationDocuments, files);
    appendFiles(taken.records.listedDocuments, files);
    return files;
}

void clearAllRecords(Store &store)
{
    std::shared_ptr<TakenRecords> taken = takeAllRecords(store);
    for (const QString &file : documentFiles(*taken))
        store.removeFileAfterSave(file);
    // A large household's records take the main thread a noticeable while to free.
    BackgroundRelease::pool().start(
        [taken = std::move(taken)]() mutable { release(std::move(taken)); });
}

} // namespace StoreClearing
