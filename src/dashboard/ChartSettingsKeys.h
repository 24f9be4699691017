#pragma once

#include "platform/UserDefaults.h"

#include <QString>

// The settings keys the value-history chart and its settings popover share, and how a flag
// that was never set reads.
namespace ChartSettingsKeys {

inline const QString LnChartType = QStringLiteral("LnChartType");
inline const QString LnChartAssetCategory = QStringLiteral("LnChartAssetCategory");
inline const QString LnChartCollectionKey = QStringLiteral("LnChartCollectionKey");
inline const QString LnChartLocationKey = QStringLiteral("LnChartLocationKey");
inline const QString ksStackedChart = QStringLiteral("ksStackedChart");
inline const QString ksLineWidth = QStringLiteral("ksLineWidth");
inline const QString ksShowArea = QStringLiteral("ksShowArea");
inline const QString ksShowSymbols = QStringLiteral("ksShowSymbols");

inline bool boolOr(const QString &key, bool fallback)
{
    const UserDefaults &defaults = UserDefaults::standard();
    return defaults.hasObjectForKey(key) ? defaults.boolForKey(key) : fallback;
}

} // namespace ChartSettingsKeys
