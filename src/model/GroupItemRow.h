#pragma once

#include "model/InventoryItem.h"

// A row of the item lists of the grouping screens; the item itself is `item`.
class GroupItemRow : public InventoryItem
{
public:
    static std::shared_ptr<GroupItemRow> initFrom(std::shared_ptr<InventoryItem> item, bool isAsset)
    {
        auto row = std::make_shared<GroupItemRow>();
        row->isAsset = isAsset;
        row->item = std::move(item);
        return row;
    }

    bool isAsset = false;
    std::shared_ptr<InventoryItem> item;
};
