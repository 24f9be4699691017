#include "groups/GroupTotals.h"

#include "model/KSP_CategoryLog.h"
#include "model/KSP_KSLog.h"
#include "model/KSP_Model.h"

CurrentItemValues::CurrentItemValues(const KSP_Model *model)
{
    const auto newest = model ? model->currentLog() : nullptr;
    if (!newest)
        return;
    const auto &entries = listOrEmpty(newest->assetLogs);
    m_newest.reserve(entries.size());
    for (const auto &entry : entries) {
        if (!m_newest.contains(entry->categoryID))
            m_newest.insert(entry->categoryID, entry->value);
    }
}

double CurrentItemValues::of(const DV_InventoryItem &item) const
{
    Number value = item.purchasePrice;
    if (!item.ID.isEmpty()) {
        const auto found = m_newest.constFind(item.ID);
        if (found != m_newest.constEnd())
            value = *found;
    }
    return value.value_or(0);
}

namespace GroupTotals {

QHash<QString, GroupTotal> ofAll(const QList<ItemPtr> &items, const ItemMembership &membership,
                                 const CurrentItemValues &values)
{
    QHash<QString, GroupTotal> totals;
    for (const ItemPtr &item : items) {
        forEachGroupID(*item, membership, [&](const QString &ID) {
            GroupTotal &total = totals[ID];
            ++total.count;
            total.value += values.of(*item);
        });
    }
    return totals;
}

QList<ItemPtr> membersOf(const QList<ItemPtr> &items, const ItemMembership &membership,
                         const QString &recordID)
{
    QList<ItemPtr> members;
    if (recordID.isEmpty())
        return members;
    for (const ItemPtr &item : items) {
        bool member = false;
        forEachGroupID(*item, membership, [&](const QString &ID) { member |= ID == recordID; });
        if (member)
            members.append(item);
    }
    return members;
}

int forgetRecord(const QList<ItemPtr> &items, const ItemMembership &membership,
                 const QString &recordID)
{
    if (recordID.isEmpty())
        return 0;
    int changed = 0;
    for (const ItemPtr &item : items) {
        if (const auto *single = std::get_if<QString DV_InventoryItem::*>(&membership)) {
            QString &ID = (*item).*(*single);
            if (ID == recordID) {
                ID = QString();
                ++changed;
            }
            continue;
        }
        IdentifierList &list = (*item).*std::get<IdentifierList DV_InventoryItem::*>(membership);
        if (list && list->removeAll(recordID) > 0)
            ++changed;
    }
    return changed;
}

} // namespace GroupTotals
