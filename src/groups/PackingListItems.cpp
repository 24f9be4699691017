/*
 * Works out packing lists as plain identifier lists and turns them into items, texts and totals
 * for the screen and the editor. resolved() is the step that drops identifiers without an item,
 * and withAdded() and withEdits() clean a list by passing through it. The functions return new
 * lists and leave the caller's lists unchanged.
 */
#include "groups/PackingListItems.h"

#include "model/Store.h"
#include "model/WeightText.h"

#include <algorithm>

namespace PackingListItems {

QList<ItemPtr> resolved(const QStringList &IDs)
{
    const Store &store = Store::shared();
    QList<ItemPtr> items;
    items.reserve(IDs.size());
    for (const QString &ID : IDs) {
        if (ItemPtr item = store.getInventoryFromID(ID))
            items.append(std::move(item));
    }
    return items;
}

QList<ItemPtr> sortedByName(QList<ItemPtr> items, bool ascending)
{
    // Both directions compare strictly, so equal names count as equal either way and the stable
    // sort keeps their order; reversing an ascending result would turn them round.
    std::stable_sort(items.begin(), items.end(), [ascending](const ItemPtr &a, const ItemPtr &b) {
        const int order = a->Name.compare(b->Name, Qt::CaseInsensitive);
        return ascending ? order < 0 : order > 0;
    });
    return items;
}

QStringList IDsOf(const QList<ItemPtr> &items)
{
    QStringList IDs;
    IDs.reserve(items.size());
    for (const ItemPtr &item : items)
        IDs.append(item->ID);
    return IDs;
}

QStringList withAdded(const QStringList &chosen, const QStringList &current)
{
    // Choosing C for a list of A, B gives C, A, B. Duplicates are not looked for here.
    return IDsOf(resolved(chosen + current));
}

QStringList withoutItems(QStringList current, const QSet<QString> &removed)
{
    current.removeIf([&removed](const QString &ID) { return removed.contains(ID); });
    return current;
}

QStringList withEdits(const QStringList &current, const QStringList &opened,
                      const QStringList &edited)
{
    const QSet<QString> before(opened.begin(), opened.end());
    const QSet<QString> after(edited.begin(), edited.end());
    QStringList result = IDsOf(resolved(withoutItems(current, before - after)));
    QSet<QString> listed(result.begin(), result.end());
    for (const QString &ID : edited) {
        // An identifier that was there on opening but has since left the current list is not put
        // back, so a removal made elsewhere stands.
        if (!before.contains(ID) && !listed.contains(ID)) {
            result.append(ID);
            listed.insert(ID);
        }
    }
    return result;
}

QList<ItemPtr> offered(const QList<ItemPtr> &all, const QList<ItemPtr> &listed)
{
    QSet<QString> IDs;
    for (const ItemPtr &item : listed)
        IDs.insert(item->ID);
    QList<ItemPtr> items;
    for (const ItemPtr &item : all) {
        if (!IDs.contains(item->ID))
            items.append(item);
    }
    return items;
}

double totalWeight(const QList<ItemPtr> &items)
{
    double total = 0;
    for (const ItemPtr &item : items)
        total += item->weight.value_or(0);
    return total;
}

QString totalWeightText(const QList<ItemPtr> &items, const StoreRoot *model)
{
    // No items give an empty text, while items without weights give a total of 0 with its unit.
    if (items.isEmpty())
        return QString(QLatin1String(""));
    return WeightText::withUnit(totalWeight(items), model);
}

QString weightText(const InventoryItem &item, const StoreRoot *model)
{
    // A missing weight differs from a weight of 0, which is shown with its unit.
    if (!item.weight)
        return QString(QLatin1String(""));
    return WeightText::withUnit(*item.weight, model);
}

} // namespace PackingListItems
