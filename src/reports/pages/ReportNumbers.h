#pragma once

#include <QString>

// The amount formats of the report pages.
namespace ReportNumbers {

// Currency without fraction digits, negatives in parentheses.
QString currency(double amount);
// A plain decimal number: grouped, at most `maxFractionDigits` fraction digits.
QString decimal(double number, int maxFractionDigits = 3);

} // namespace ReportNumbers
