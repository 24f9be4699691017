#pragma once

class KSP_CategoryLog;

// One point of a value series: the values of one calendar month. Never stored.
class KSChartLog
{
public:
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
