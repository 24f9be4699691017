#pragma once

#include "model/KSP_InventoryDocument.h"

// A display copy of a document with its owner's names, for the photo report; never stored.
class KSP_InventoryDocumentEx : public KSP_InventoryDocument
{
public:
    static std::shared_ptr<KSP_InventoryDocumentEx> initWith(const KSP_InventoryDocument &doc)
    {
        auto copy = std::make_shared<KSP_InventoryDocumentEx>();
        copy->copyStoredFields(doc);
        return copy;
    }

    QString LocationName;
    QString RoomName;
    QString ItemName;
    QString CollectionName;
    int quantity = 0;
};
