#pragma once

#include <QHash>
#include <QString>

#include <optional>

class InventoryItem;
class StoreRoot;

// The values of the newest monthly record, indexed once per report so that valuing an item is
// a lookup rather than a walk of the month's entries. The first entry of an item wins.
class ReportValueIndex
{
public:
    explicit ReportValueIndex(const StoreRoot &model);

    // The item's value in the newest monthly record (a missing value counts 0), or nothing
    // when there is no monthly record or it has no entry for the item.
    std::optional<double> monthlyValue(const QString &itemID) const;
    // The monthly value, else the purchase price, else 0.
    double reportValue(const InventoryItem &item) const;

private:
    QHash<QString, double> m_values;
};
