#pragma once

#include "dashboard/PieChartData.h"

// The value-distribution chart's user defaults: its filters, archived switch, palette and
// label settings.
namespace PieChartSettings {

enum class LabelType { NoValue = 0, Amount = 1, Share = 2 };

PieChartData::Filters storedFilters();
// Writes all four filters, removing the key of each absent one, and synchronises.
void storeFilters(const PieChartData::Filters &filters);

// "BigChartShowArchived": true (the default) hides archived items.
bool hideArchivedItems();
void storeHideArchivedItems(bool hide);
// "BigChartColorScheme": true selects the green shades; the multi-colour palette by default.
bool greenShades();
void storeGreenShades(bool greenShades);

// "PieLabelType2": a stored type above 2 reads as an amount, as an absent one does.
LabelType labelType();
void storeLabelType(int segment);
// "NameInLabel": labels carry the item name unless it is false.
bool nameInLabel();
// "earningsRotation": the pie's start angle after a drag; written only.
void storeRotation(double radians);

} // namespace PieChartSettings
