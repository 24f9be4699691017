#pragma once

#include "model/DV_InventoryItem.h"

// A display copy of an item with the names and amounts one report line shows; never stored.
class DV_InventoryItemEx : public DV_InventoryItem
{
public:
    // Copies the item's fields except its depreciation, sharing its identifier lists.
    static std::shared_ptr<DV_InventoryItemEx> initWith(const DV_InventoryItem &item);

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
