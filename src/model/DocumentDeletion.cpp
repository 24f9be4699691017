#include "model/DocumentDeletion.h"

#include "model/BackgroundRelease.h"
#include "model/RecordListLocks.h"
#include "model/Store.h"

#include <QHash>
#include <QMutexLocker>
#include <QSet>

#include <optional>

// Named, not anonymous: the plan below holds it.
namespace DocumentDeletionParts {

// An item that documents to delete name as their owner, and those documents' identifiers.
struct Owner
{
    QSet<QString> documentIDs;
    // The first item with the owner's identifier, as a lookup finds it; null when there is none.
    InventoryItem *item = nullptr;
};

} // namespace DocumentDeletionParts

namespace {

using DocumentDeletionParts::Owner;

// Clears `reference` when it names one of `IDs`; a null one stays untouched, so that its page
// is not written.
void clearIfNamed(QString &reference, const QSet<QString> &IDs)
{
    if (!reference.isNull() && IDs.contains(reference))
        reference = QString();
}

} // namespace

struct DocumentDeletion::Plan
{
    QList<DocumentPtr> doomed;
    const StoreRoot *model = nullptr;
    quint64 documentEdits = 0;
    RemovalPlan::ListPlan<ItemDocument> documents;
    // Read only: the owners are found in it.
    RemovalPlan::ListPlan<InventoryItem> items;
    QHash<QString, Owner> owners;
    // Kept with the plan rather than freed after planning: blocks freed just before the save
    // starts would be sorted into the heap's lists while its child shares their pages.
    std::optional<RemovalPlan::SameRecords<ItemDocument>> same;
    // Made by plan(): the files of the documents to delete.
    QStringList files;
    bool planned = false;

    // Lets go of every record it holds a portion at a time, for the freeing thread.
    void release()
    {
        BackgroundRelease::Portions portions;
        same.reset();
        owners.clear();
        documents.release(portions);
        items.release(portions);
        BackgroundRelease::freeInPortions(doomed, portions);
        BackgroundRelease::freeInPortions(files, portions);
    }

    void read(const Store &store)
    {
        model = store.appData.get();
        documentEdits = store.documentEdits();
        documents.take(store.appData->documents);
        items.take(store.appData->items);
        planned = false;
    }

    // Whether the store holds what was read: the same lists, and no record given another
    // owner or identifier in place.
    bool holds(const Store &store) const
    {
        return store.appData.get() == model && store.documentEdits() == documentEdits &&
               documents.holds(store.appData->documents) && items.holds(store.appData->items);
    }
};

DocumentDeletion::DocumentDeletion(const Store &store, QList<DocumentPtr> documents)
    : m_plan(new Plan)
{
    documents.removeAll(nullptr);
    m_plan->doomed = std::move(documents);
    if (store.appData)
        m_plan->read(store);
}

DocumentDeletion::~DocumentDeletion()
{
    // It holds the last references of the documents that went and the former list.
    if (m_plan &&
        m_plan->doomed.size() + m_plan->documents.entries() >= BackgroundRelease::WorthAWorker) {
        BackgroundRelease::pool().start(
            [held = std::shared_ptr<Plan>(std::move(m_plan))]() { held->release(); });
    }
}

void DocumentDeletion::plan(const RemovalPlan::Progress &progress)
{
    Plan &plan = *m_plan;
    plan.planned = false;
    if (!plan.model || plan.doomed.isEmpty())
        return;
    RemovalPlan::Ticker ticker(progress, plan.items.read.size() + plan.documents.read.size());

    plan.owners.clear();
    plan.owners.reserve(plan.doomed.size());
    for (const DocumentPtr &document : std::as_const(plan.doomed))
        plan.owners[document->itemID].documentIDs.insert(document->ID);
    const RemovalPlan::Records<InventoryItem> &items = plan.items.read;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const auto owner = plan.owners.find(items.at(i)->ID);
        if (owner != plan.owners.end() && !owner->item)
            owner->item = items.at(i).get();
        if ((i + 1) % RemovalPlan::Ticker::Every == 0)
            ticker.add(RemovalPlan::Ticker::Every);
    }
    ticker.add(items.size() % RemovalPlan::Ticker::Every);

    const auto &same = plan.same.emplace(plan.doomed);
    plan.documents.mark([&same](const ItemDocument &document) { return same.contains(document); },
                        ticker);

    plan.files.clear();
    plan.files.reserve(2 * plan.doomed.size());
    for (const DocumentPtr &document : std::as_const(plan.doomed)) {
        for (const StoredText *file : {&document->path, &document->thumbnail}) {
            if (!file->isEmpty())
                plan.files.append(file->toString());
        }
    }
    plan.planned = true;
}

QStringList DocumentDeletion::apply(Store &store)
{
    Plan &plan = *m_plan;
    if (!store.appData || plan.doomed.isEmpty())
        return {};
    QMutexLocker locker(&RecordListLocks::events());
    if (!plan.planned || !plan.holds(store)) {
        plan.read(store);
        this->plan();
    }
    // A reference is read here, not in the plan: it may have been edited in place meanwhile.
    for (const Owner &owner : std::as_const(plan.owners)) {
        if (owner.item) {
            clearIfNamed(owner.item->PrimaryDocumentID, owner.documentIDs);
            clearIfNamed(owner.item->InvoiceDocumentID, owner.documentIDs);
        }
    }
    plan.items.read = {};
    plan.documents.apply(store, store.appData->documents);
    return std::exchange(plan.files, {});
}
