#pragma once

#include "model/DV_InventoryItem.h"

// A row of the item lists of the grouping screens; the item itself is `category`.
class KSP_CategoryEx : public DV_InventoryItem
{
public:
    static std::shared_ptr<KSP_CategoryEx> initFrom(std::shared_ptr<DV_InventoryItem> item,
                                                    bool isAsset)
    {
        auto row = std::make_shared<KSP_CategoryEx>();
        row->isAsset = isAsset;
        row->category = std::move(item);
        return row;
    }

    bool isAsset = false;
    std::shared_ptr<DV_InventoryItem> category;
};
