/*
 * Formats amounts for the report pages, as currency or as locale-aware decimals without trailing
 * zeros.
 */
#include "reports/pages/ReportNumbers.h"

#include "model/CurrencyFormatter.h"
#include "platform/LocaleProvider.h"

#include <QLocale>

#include <cmath>

namespace ReportNumbers {

QString currency(double amount)
{
    // Built on the first call and reused afterwards.
    static const CurrencyFormatter formatter(0, CurrencyFormatter::parenthesesNegativeFormat);
    return formatter.stringFromNumber(QVariant(amount));
}

QString decimal(double number, int maxFractionDigits)
{
    // Infinity and NaN give an empty string.
    if (!std::isfinite(number))
        return QString();
    QString text = LocaleProvider::current().locale().toString(number, 'f', maxFractionDigits);
    const QString point = LocaleProvider::current().locale().decimalPoint();
    // Only fraction zeros may go: "12.50" becomes "12.5" and "3.00" becomes "3", while "100" has
    // no point and stays whole.
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

} // namespace ReportNumbers
