#pragma once

#include "model/InventoryItem.h"

// A display copy of an item with the names and amounts one report line shows; never stored.
class ReportItem : public InventoryItem
{
public:
    // Copies the item's fields except its depreciation, sharing its identifier lists.
    static std::shared_ptr<ReportItem> initWith(const InventoryItem &item);

    QString LocationName;
    QString RoomName;
    QString CollectionName;
    bool expired = false;
    QDateTime expireTS;
    QString PolicyNumber;
    QString InsuranceCompany;
    Number PolicyOrClaimedAmount;
    Number PaidAmount;
};
