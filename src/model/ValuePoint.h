#pragma once

class ItemMonthValue;
class MonthlyValues;

// One point of a value series: the values of one calendar month. Never stored.
class ValuePoint
{
public:
    // A monthly value record: ks is always assets - liabilities, whatever net value it stores.
    static ValuePoint initWithKSLog(const MonthlyValues &log);
    // One item's value in a month, plotted as `ks`; `assets` and `liabilities` stay 0.
    static ValuePoint initWithAssetLog(const ItemMonthValue &log);
    static ValuePoint initWithLiabilityLog(const ItemMonthValue &log);

    bool operator==(const ValuePoint &) const = default;

    int year = 0;
    int month = 0;
    double assets = 0;
    double liabilities = 0;
    double ks = 0;
};
