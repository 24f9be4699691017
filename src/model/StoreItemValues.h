#pragma once

#include "model/InventoryItem.h"
#include "model/ItemMonthValue.h"

#include <memory>
#include <vector>

class MonthlyValues;

// The current values of the store's items by their positions in its list, as
// CurrentItemValues gives them: where each item's first entry of the newest month lies is kept
// by the store while its lists keep their shape, so that no identifier is read or looked up.
// Only the entry's or the item's value is read, when asked for: an edit in place is seen.
// Valid while the store's lists are unchanged; made and used at once.
class StoreItemValues
{
public:
    using ItemPtr = std::shared_ptr<InventoryItem>;

    StoreItemValues() = default;
    // `firstEntries` holds an item's first entry or null at its position in `items`; null when
    // there is no month, so that every item is worth its price.
    StoreItemValues(const QList<ItemPtr> &items, std::shared_ptr<const MonthlyValues> month,
                    const std::vector<const ItemMonthValue *> *firstEntries)
        : m_items(items.constData()), m_count(items.size()), m_month(std::move(month)),
          m_firstEntries(firstEntries)
    {
    }

    // Whether these are the values of `items`, the very list they were made for.
    bool cover(const QList<ItemPtr> &items) const
    {
        return items.constData() == m_items && items.size() == m_count &&
               (!m_firstEntries || m_firstEntries->size() == std::size_t(m_count));
    }

    // Asks the memory for what `of` will read.
    void prefetch(const InventoryItem &item, qsizetype position) const
    {
        if (const ItemMonthValue *entry = entryAt(position))
            __builtin_prefetch(&entry->value);
        else
            __builtin_prefetch(&item.purchasePrice);
    }

    // The value of the item at `position` in the list.
    double of(const InventoryItem &item, qsizetype position) const
    {
        if (const ItemMonthValue *entry = entryAt(position))
            return entry->value.value_or(0);
        return item.purchasePrice.value_or(0);
    }

private:
    const ItemMonthValue *entryAt(qsizetype position) const
    {
        return m_firstEntries ? (*m_firstEntries)[std::size_t(position)] : nullptr;
    }

    const ItemPtr *m_items = nullptr;
    qsizetype m_count = 0;
    // Keeps the entries alive while they are pointed at.
    std::shared_ptr<const MonthlyValues> m_month;
    const std::vector<const ItemMonthValue *> *m_firstEntries = nullptr;
};
