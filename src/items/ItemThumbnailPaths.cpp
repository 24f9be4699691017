#include "items/ItemThumbnailPaths.h"

#include "model/KSData.h"
#include "model/KSP_InventoryDocument.h"
#include "model/KSP_Model.h"

QString ItemThumbnailPaths::pathFor(const DV_InventoryItem &item) const
{
    const KSData &store = KSData::shared();
    if (!item.PrimaryDocumentID.isNull()) {
        // A main document that no longer exists shows no picture, even with other documents.
        const auto document = store.getDocumentfromID(item.PrimaryDocumentID);
        return document ? document->thumbnail.toString() : QString();
    }
    if (!m_firstByItem) {
        m_firstByItem.emplace();
        if (store.appData) {
            for (const auto &document : listOrEmpty(store.appData->documents)) {
                if (document && !document->thumbnail.isEmpty() &&
                    !m_firstByItem->contains(document->itemID))
                    m_firstByItem->insert(document->itemID, document->thumbnail);
            }
        }
    }
    return m_firstByItem->value(item.ID).toString();
}
