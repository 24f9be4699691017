#pragma once

#include "model/KSChartLog.h"

// A chart point of a month with its value, assets and liabilities.
inline KSChartLog point(int year, int month, double ks, double assets = 0, double liabilities = 0)
{
    KSChartLog p;
    p.year = year;
    p.month = month;
    p.ks = ks;
    p.assets = assets;
    p.liabilities = liabilities;
    return p;
}
