#include "items/ItemThumbnailPaths.h"

#include "media/RowImageLoader.h"
#include "model/ItemDocument.h"
#include "model/Store.h"
#include "model/StoreRoot.h"

QStringList ItemThumbnailPaths::pathsFor(const InventoryItem &item) const
{
    const Store &store = Store::shared();
    if (!item.PrimaryDocumentID.isNull()) {
        // A main document that no longer exists shows no picture, even with other documents.
        const auto document = store.getDocumentfromID(item.PrimaryDocumentID);
        return document ? RowImageLoader::thumbnailFirst(document->thumbnail, document->path)
                        : QStringList();
    }
    if (!m_firstByItem) {
        m_firstByItem.emplace();
        if (store.appData) {
            for (const auto &document : listOrEmpty(store.appData->documents)) {
                if (!document || (document->thumbnail.isEmpty() && document->path.isEmpty()))
                    continue;
                const auto found = m_firstByItem->constFind(document->itemID);
                // One with a thumbnail file wins over an earlier one that has only its file.
                if (found == m_firstByItem->cend() ||
                    (found->thumbnail.isEmpty() && !document->thumbnail.isEmpty()))
                    m_firstByItem->insert(document->itemID, {document->thumbnail, document->path});
            }
        }
    }
    const auto found = m_firstByItem->constFind(item.ID);
    return found == m_firstByItem->cend()
               ? QStringList()
               : RowImageLoader::thumbnailFirst(found->thumbnail, found->file);
}
