/*
 * Copies the first monthly record into a hash by item ID, from which items are then valued.
 */
#include "reports/pages/ReportValueIndex.h"

#include "model/InventoryItem.h"
#include "model/MonthlyValues.h"
#include "model/StoreRoot.h"

ReportValueIndex::ReportValueIndex(const StoreRoot &model)
{
    const auto &logs = listOrEmpty(model.monthlyValues);
    // Only the first record is read, so the newest month must lead the list.
    if (logs.isEmpty() || !logs.first())
        return;
    const auto &entries = listOrEmpty(logs.first()->assetLogs);
    m_values.reserve(entries.size());
    for (const auto &entry : entries) {
        if (entry && !m_values.contains(entry->categoryID))
            m_values.insert(entry->categoryID, entry->value.value_or(0.0));
    }
}

std::optional<double> ReportValueIndex::monthlyValue(const QString &itemID) const
{
    const auto found = m_values.constFind(itemID);
    if (found == m_values.constEnd())
        return std::nullopt;
    return *found;
}

double ReportValueIndex::reportValue(const InventoryItem &item) const
{
    // A recorded 0 counts as found and is not replaced by the purchase price.
    return monthlyValue(item.ID).value_or(item.purchasePrice.value_or(0.0));
}
