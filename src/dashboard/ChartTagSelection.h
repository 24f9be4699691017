#pragma once

#include <QString>

// The tags the value-history chart filters by: the store's selectedTagIDs, kept under
// "KSFilterIDArrayKey". Shared by the settings panel and the tag filter.
namespace ChartTagSelection {

inline const QString KSFilterIDArrayKey = QStringLiteral("KSFilterIDArrayKey");

// Ticks (adds once) or unticks (removes every copy of) the tag at `row` of the store's tag
// list and stores the whole list. False for a row outside the list.
bool tagRowCheck(int row, bool on);

} // namespace ChartTagSelection
