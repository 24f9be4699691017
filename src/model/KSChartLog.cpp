/*
 * Turns monthly records into chart points, with a missing amount counted as 0.
 */
#include "model/KSChartLog.h"

#include "model/KSP_CategoryLog.h"
#include "model/KSP_KSLog.h"

KSChartLog KSChartLog::initWithAssetLog(const KSP_CategoryLog &log)
{
    KSChartLog point;
    point.year = intValue(log.year);
    point.month = intValue(log.month);
    point.ks = log.value.value_or(0);
    return point;
}

KSChartLog KSChartLog::initWithLiabilityLog(const KSP_CategoryLog &log)
{
    // The value keeps its sign: a liability stored as 200 is plotted as 200, not -200.
    return initWithAssetLog(log);
}

KSChartLog KSChartLog::initWithKSLog(const KSP_KSLog &log)
{
    KSChartLog point;
    point.year = intValue(log.year);
    point.month = intValue(log.month);
    point.assets = log.assets.value_or(0);
    point.liabilities = log.liabilities.value_or(0);
    // Assets of 500 with no liabilities recorded give 500.
    point.ks = point.assets - point.liabilities;
    return point;
}
