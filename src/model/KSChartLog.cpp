#include "model/KSChartLog.h"

#include "model/KSP_CategoryLog.h"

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
    return initWithAssetLog(log);
}
