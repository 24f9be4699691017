#pragma once

#include "model/ValuePoint.h"

// A chart point of a month with its value, assets and liabilities.
inline ValuePoint point(int year, int month, double ks, double assets = 0, double liabilities = 0)
{
    ValuePoint p;
    p.year = year;
    p.month = month;
    p.ks = ks;
    p.assets = assets;
    p.liabilities = liabilities;
    return p;
}
