#pragma once

#include "model/InventoryItem.h"

#include <QList>

#include <memory>

// The records lie scattered over the heap, so a pass over a large list waits on memory for
// almost every record; asking for the fields a few records ahead hides most of that wait.
constexpr int kItemPrefetchDistance = 8;

template <typename Field>
void prefetchItemField(const QList<std::shared_ptr<InventoryItem>> &items, qsizetype index,
                       Field InventoryItem::*member)
{
    if (index < items.size()) {
        if (const InventoryItem *item = items.at(index).get()) {
#if defined(__GNUC__) || defined(__clang__)
            __builtin_prefetch(&(item->*member));
#else
            Q_UNUSED(item)
#endif
        }
    }
}
