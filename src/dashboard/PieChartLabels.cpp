/*
 * Builds the texts for pie slices and for the slice popover from a value, a share in percent and
 * an item name. Slice labels join an amount or share to a shortened name; the popover has room for
 * a longer name and shows amount and share together.
 */
#include "dashboard/PieChartLabels.h"

#include "model/CurrencyFormatter.h"

#include <cmath>

namespace PieChartLabels {

using PieChartSettings::LabelType;

// The two characters of slack keep a cut from making a name longer. With limit 15, 17 characters
// stay whole, while 18 become 14 plus "...", again 17.
QString categoryNameAbbrev(const QString &name, LabelType type)
{
    const int limit = type == LabelType::NoValue ? 20 : 15;
    if (name.size() <= limit + 2)
        return name;
    return QStringLiteral("%1...").arg(name.left(limit - 1));
}

// Rounds to a whole number, so 12.6 gives "13%"; a share that is infinite or not a number shows as
// "0%".
QString shareText(double share)
{
    return QString::asprintf("%.0f%%", std::isfinite(share) ? share : 0);
}

// A share of 12.6 for "Desk" gives "13%-Desk", or "13%" with names off. NoValue gives the name
// alone, and an empty text when names are off as well.
QString labelText(LabelType type, bool nameInLabel, double value, double share, const QString &name)
{
    QString valueText;
    if (type == LabelType::Share) {
        valueText = shareText(share);
    } else if (type == LabelType::Amount) {
        static const CurrencyFormatter formatter(0, CurrencyFormatter::parenthesesNegativeFormat);
        valueText = formatter.stringFromNumber(value);
    }
    if (!nameInLabel)
        return valueText;
    const QString shortName = categoryNameAbbrev(name, type);
    if (type == LabelType::NoValue)
        return shortName;
    // Both texts go into one arg() call, so a "%1" or "%2" inside an item name is not taken for a
    // placeholder.
    return QStringLiteral("%1-%2").arg(valueText, shortName);
}

QString popoverName(const QString &name)
{
    if (name.size() <= 30)
        return name;
    return QStringLiteral("%1 ...").arg(name.left(30));
}

QString popoverAmount(double value, double share)
{
    return QStringLiteral("%1 (%2)").arg(CurrencyFormatter::currencyFormattedString(value, false),
                                         shareText(share));
}

} // namespace PieChartLabels
