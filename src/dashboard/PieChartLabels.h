#pragma once

#include "dashboard/PieChartSettings.h"

#include <QString>

// The texts of the value-distribution chart: slice labels and the slice popover's lines.
namespace PieChartLabels {

// A name short enough for a label: whole up to two characters past the limit (20 without a
// value in the label, else 15), else cut to one character below it and "...".
QString categoryNameAbbrev(const QString &name, PieChartSettings::LabelType type);
// A whole-number share and "%".
QString shareText(double share);
// The slice's label: its amount or share by label type, then its name when labels carry names.
QString labelText(PieChartSettings::LabelType type, bool nameInLabel, double value, double share,
                  const QString &name);
// The popover's name line: up to 30 characters, a longer name cut to 30 and " ...".
QString popoverName(const QString &name);
// The popover's amount line: the amount in whole currency units and the share in parentheses.
QString popoverAmount(double value, double share);

} // namespace PieChartLabels
