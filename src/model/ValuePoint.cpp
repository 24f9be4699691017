/*
 * Turns stored monthly records into plain points of a series, reading an absent amount as 0.
 */
#include "model/ValuePoint.h"

#include "model/ItemMonthValue.h"
#include "model/MonthlyValues.h"

ValuePoint ValuePoint::initWithAssetLog(const ItemMonthValue &log)
{
    ValuePoint point;
    point.year = intValue(log.year);
    point.month = intValue(log.month);
    point.ks = log.value.value_or(0);
    return point;
}

// The amount keeps its sign; nothing is negated for a liability.
ValuePoint ValuePoint::initWithLiabilityLog(const ItemMonthValue &log)
{
    return initWithAssetLog(log);
}

ValuePoint ValuePoint::initWithKSLog(const MonthlyValues &log)
{
    ValuePoint point;
    point.year = intValue(log.year);
    point.month = intValue(log.month);
    point.assets = log.assets.value_or(0);
    point.liabilities = log.liabilities.value_or(0);
    // Assets of 500 with no liabilities stored give 500.
    point.ks = point.assets - point.liabilities;
    return point;
}
