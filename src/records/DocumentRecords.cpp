/*
 * Turns dropped files into stored document records and removes records again, for items and for
 * locations. A new record is inserted in the store first and then filled by storeDroppedFile(); if
 * the copy fails, it is deleted again, so callers see either a complete document or null. Item
 * deletion also keeps the item's two document references in step with the store, under one lock.
 */
#include "records/DocumentRecords.h"

#include "media/DocumentFileHandler.h"
#include "media/DocumentFileScheme.h"
#include "model/InventoryItem.h"
#include "model/ItemDocument.h"
#include "model/Location.h"
#include "model/RecordListLocks.h"
#include "model/Store.h"
#include "platform/Clock.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QUrl>

namespace DocumentRecords {

namespace {

// Makes the new document a photo of its owner and gives it a copy of the file at `path` with
// its preview as thumbnail; false when the file was not copied.
[[nodiscard]] bool storeDroppedFile(ItemDocument &document, const QString &ownerID,
                                    const QString &path, QStringList *errors)
{
    document.itemID = ownerID;
    Store::shared().noteDocumentsEdited();
    document.type = 0;
    if (const std::optional<QString> error = DocumentFileScheme::storeFile(document, path)) {
        if (errors)
            errors->append(*error);
        return false;
    }
    DocumentFileHandler handler;
    handler.cacheTheDocument(QUrl::fromLocalFile(path));
    // A failed thumbnail is reported but does not undo the copy. The document still counts as
    // added, so a result can hold errors even when every file was stored.
    if (const std::optional<QString> error =
            DocumentFileScheme::writeThumbnail(document, handler.thumbnail);
        error && errors)
        errors->append(*error);
    return true;
}

// The owner's type picks the overload of addDropFileFor(). With three paths of which one cannot be
// copied, `added` is 2 and the other files are still handled.
template <typename Owner> DropResult addEach(Owner &owner, const QStringList &paths)
{
    DropResult result;
    for (const QString &path : paths) {
        if (addDropFileFor(owner, path, &result.errors))
            ++result.added;
    }
    return result;
}

} // namespace

std::shared_ptr<ItemDocument> addDropFileFor(InventoryItem &item, const QString &path,
                                             QStringList *errors)
{
    // Read before the new record gets its owner, so the answer covers only the documents the item
    // had earlier.
    const bool hadDocuments = DocumentFileScheme::ownerHasDocuments(item.ID);
    auto document = Store::shared().insertNewInventoryDocument(
        QFileInfo(path).fileName(), QString(), QString(), QString(), Clock::current().now());
    // A file that was not copied leaves no record behind, and no main document.
    if (!storeDroppedFile(*document, item.ID, path, errors)) {
        Store::shared().deleteInventoryDocument(document);
        return nullptr;
    }
    if (!hadDocuments)
        item.PrimaryDocumentID = document->ID;
    return document;
}

DropResult addDropFilesFor(InventoryItem &item, const QStringList &paths)
{
    return addEach(item, paths);
}

std::shared_ptr<ItemDocument> addDropFileFor(const Location &location, const QString &path,
                                             QStringList *errors)
{
    auto document = Store::shared().insertNewLocationDocument(
        QFileInfo(path).fileName(), QString(), QString(), QString(), Clock::current().now());
    if (!storeDroppedFile(*document, location.ID, path, errors)) {
        Store::shared().deleteLocationDocument(document);
        return nullptr;
    }
    return document;
}

DropResult addDropFilesFor(const Location &location, const QStringList &paths)
{
    return addEach(location, paths);
}

bool deleteItemDocument(InventoryItem *item, const std::shared_ptr<ItemDocument> &document)
{
    if (!document)
        return false;
    bool cleared = false;
    // Held until the function returns, so clearing the references and deleting the record happen
    // under the same lock.
    QMutexLocker locker(&RecordListLocks::events());
    if (item && item->PrimaryDocumentID == document->ID) {
        item->PrimaryDocumentID = QString();
        cleared = true;
    }
    // Tested apart from the primary reference because one document can be both, and then both must
    // be emptied. A null item skips the two tests and only the document is deleted.
    if (item && item->InvoiceDocumentID == document->ID) {
        item->InvoiceDocumentID = QString();
        cleared = true;
    }
    Store::shared().deleteInventoryDocument(document);
    return cleared;
}

void deleteLocationDocument(const std::shared_ptr<ItemDocument> &document)
{
    Store::shared().deleteLocationDocument(document);
}

} // namespace DocumentRecords
