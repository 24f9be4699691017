/*
 * Joins a name with its number, and turns an optional amount into money text.
 */
#include "records/RecordCellText.h"

#include "model/CurrencyFormatter.h"

namespace RecordCellText {

QString nameWithNumber(const QString &name, const QString &number)
{
    if (number.isEmpty())
        return name;
    // One arg() call fills both places, so a "%2" within the name stays literal.
    return QStringLiteral("%1: %2").arg(name, number);
}

QString amount(const Number &value)
{
    return value ? CurrencyFormatter::currencyFormattedString(*value, false) : QString();
}

} // namespace RecordCellText
