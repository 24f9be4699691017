#include "model/DV_InventoryItemEx.h"

std::shared_ptr<DV_InventoryItemEx> DV_InventoryItemEx::initWith(const DV_InventoryItem &item)
{
    auto copy = std::make_shared<DV_InventoryItemEx>();
    // Every stored field but the depreciation, which reports never show.
    copy->copyStoredFields(item);
    copy->isDepreciable = false;
    copy->depreciationRate.reset();
    return copy;
}
