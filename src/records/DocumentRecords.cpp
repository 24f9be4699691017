#include "records/DocumentRecords.h"

#include "media/DocumentFileHandler.h"
#include "media/DocumentFileScheme.h"
#include "model/DV_InventoryItem.h"
#include "model/KSData.h"
#include "model/KSP_InventoryDocument.h"
#include "model/RecordListLocks.h"
#include "platform/Clock.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QUrl>

namespace DocumentRecords {

std::shared_ptr<KSP_InventoryDocument> addDropFileFor(DV_InventoryItem &item, const QString &path,
                                                      QStringList *errors)
{
    KSData &store = KSData::shared();
    const bool hadDocuments = DocumentFileScheme::ownerHasDocuments(item.ID);
    auto document = store.insertNewInventoryDocument(QFileInfo(path).fileName(), QString(),
                                                     QString(), QString(), Clock::current().now());
    if (!hadDocuments)
        item.PrimaryDocumentID = document->ID;
    document->itemID = item.ID;
    document->type = 0;
    if (const std::optional<QString> error = DocumentFileScheme::storeFile(*document, path)) {
        if (errors)
            errors->append(*error);
        return document;
    }
    DocumentFileHandler handler;
    handler.cacheTheDocument(QUrl::fromLocalFile(path));
    if (const std::optional<QString> error =
            DocumentFileScheme::writeThumbnail(*document, handler.thumbnail);
        error && errors)
        errors->append(*error);
    return document;
}

DropResult addDropFilesFor(DV_InventoryItem &item, const QStringList &paths)
{
    DropResult result;
    for (const QString &path : paths) {
        if (addDropFileFor(item, path, &result.errors))
            ++result.added;
    }
    return result;
}

bool deleteItemDocument(DV_InventoryItem *item,
                        const std::shared_ptr<KSP_InventoryDocument> &document)
{
    if (!document)
        return false;
    bool cleared = false;
    QMutexLocker locker(&RecordListLocks::events());
    if (item && item->PrimaryDocumentID == document->ID) {
        item->PrimaryDocumentID = QString();
        cleared = true;
    }
    if (item && item->InvoiceDocumentID == document->ID) {
        item->InvoiceDocumentID = QString();
        cleared = true;
    }
    KSData::shared().deleteInventoryDocument(document);
    return cleared;
}

} // namespace DocumentRecords
