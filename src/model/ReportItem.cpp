#include "model/ReportItem.h"

std::shared_ptr<ReportItem> ReportItem::initWith(const InventoryItem &item)
{
    auto copy = std::make_shared<ReportItem>();
    // Every stored field but the depreciation, which reports never show.
    copy->copyStoredFields(item);
    copy->isDepreciable = false;
    copy->depreciationRate.reset();
    return copy;
}
