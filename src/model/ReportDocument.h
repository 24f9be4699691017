#pragma once

#include "model/ItemDocument.h"

// A display copy of a document with its owner's names, for the photo report; never stored.
class ReportDocument : public ItemDocument
{
public:
    static std::shared_ptr<ReportDocument> initWith(const ItemDocument &doc)
    {
        auto copy = std::make_shared<ReportDocument>();
        copy->copyStoredFields(doc);
        return copy;
    }

    QString LocationName;
    QString RoomName;
    QString ItemName;
    QString CollectionName;
    int quantity = 0;
};
