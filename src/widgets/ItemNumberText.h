#pragma once

#include "model/Record.h"

#include <QString>

#include <memory>
#include <optional>

class TypedNumberReader;

// How the item editor shows numbers in its fields and reads them back, in the user's locale.
namespace ItemNumberText {

// The amount as currency text with at most two fraction digits; a null `negativeFormat`
// puts negative amounts in parentheses.
QString currencyText(double value, const QString &negativeFormat = QString());

// A number typed in the locale's decimal style, or plainly ("1234.5"); nothing when the
// text (trimmed) is empty or not wholly a finite number. TypedNumberReader says how each
// text reads.
std::optional<double> readDecimal(const QString &text);
// An amount typed as the locale's currency text ("$1,234.50", "($12.00)") or as a number.
std::optional<double> readAmount(const QString &text);

// The two readers above set up once, for reading many numbers: they follow the locale at
// construction. One thread at a time.
class NumberReader
{
public:
    NumberReader();
    ~NumberReader();
    NumberReader(const NumberReader &) = delete;
    NumberReader &operator=(const NumberReader &) = delete;

    std::optional<double> readDecimal(const QString &text) const;
    std::optional<double> readAmount(const QString &text) const;

private:
    std::unique_ptr<TypedNumberReader> m_reader;
};

// The value a price field stores: 0 for an empty field, the amount it reads as, or nothing
// (the outer optional) when it does not read.
std::optional<Number> amountFieldValue(const QString &text);
// As above for a field that was filled with `stored` as currencyText(): while its text is
// still that, `stored` itself, since the text shows it rounded to cents.
std::optional<Number> amountFieldValue(const QString &text, const Number &stored);
// The value a plain number field stores: 0 for an empty field, the number it reads as, or
// nothing when it does not read.
std::optional<Number> numberFieldValue(const QString &text);
// The value the year field stores: no year for an empty field, the number it reads as, or
// nothing (the outer optional) when it does not read.
std::optional<Number> yearFieldValue(const QString &text);

// Whole numbers, shown without grouping; text that does not read counts as 0.
QString integerText(const Number &value);
int integerValue(const QString &text);
// A year as plain digits ("1998"); empty for no year.
QString yearText(const Number &value);
// Single-precision numbers: shown and kept with the digits a float carries, so 1.2 stays 1.2.
QString floatText(const Number &value);
double floatValue(const QString &text);
// Numbers with a fraction, shown in the locale's style without grouping.
QString doubleText(double value);
double doubleValue(const QString &text);

} // namespace ItemNumberText
