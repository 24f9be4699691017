#pragma once

#include "model/RemovalPlan.h"

#include <QList>
#include <QStringList>

#include <memory>

class Store;
class ItemDocument;

// Deleting many item documents, in two halves as ItemDeletion does: plan() finds, on any thread,
// which of the store's documents go and which items name them as their primary or invoice
// document; apply() then clears those references and takes the documents out on the main
// thread in one short step. The result is what deleting them one after another leaves. The
// former documents list stays with the deletion until it is freed, then a worker frees it:
// free it once the screens have let go of the records and no save's child shares their pages.
class DocumentDeletion
{
public:
    using DocumentPtr = std::shared_ptr<ItemDocument>;

    // Main thread.
    DocumentDeletion(const Store &store, QList<DocumentPtr> documents);
    ~DocumentDeletion();
    DocumentDeletion(const DocumentDeletion &) = delete;
    DocumentDeletion &operator=(const DocumentDeletion &) = delete;

    // Any thread, while the main thread changes no record (it may add records to or take them
    // out of the store's lists).
    void plan(const RemovalPlan::Progress &progress = {});
    // Main thread, after plan(). What changed since the lists were read is planned again here
    // first. Answers the documents' files, for the caller to remove once a save without the
    // records is written.
    [[nodiscard]] QStringList apply(Store &store);

private:
    struct Plan;
    std::unique_ptr<Plan> m_plan;
};
