#pragma once

class KSP_CategoryLog;
class KSP_KSLog;

// One point of a value series: the values of one calendar month. Never stored.
class KSChartLog
{
public:
    // A monthly value record: ks is always assets - liabilities, whatever net value it stores.
    static KSChartLog initWithKSLog(const KSP_KSLog &log);
    // One item's value in a month, plotted as `ks`; `assets` and `liabilities` stay 0.
    static KSChartLog initWithAssetLog(const KSP_CategoryLog &log);
    static KSChartLog initWithLiabilityLog(const KSP_CategoryLog &log);

    bool operator==(const KSChartLog &) const = default;

    int year = 0;
    int month = 0;
    double assets = 0;
    double liabilities = 0;
    double ks = 0;
};
