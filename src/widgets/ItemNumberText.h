#pragma once

#include "model/Record.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>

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

// Whole numbers, shown without grouping; empty for a missing number.
QString integerText(const Number &value);
// A whole-number field read at Save: nothing for an empty field, the number it reads as when
// that is whole and from `min` to `max`, else the message naming `fieldName` and the range.
std::variant<QString, Number> wholeFieldValue(const QString &fieldName, const QString &text,
                                              double min, double max);
// A decimal field read at Save: nothing for an empty field, the number exactly as typed, else
// the message naming `fieldName`.
std::variant<QString, Number> decimalFieldValue(const QString &fieldName, const QString &text);
// A number for a message, in the user's locale ("12.5" is "12,5" in de_DE).
QString exampleNumber(double value);
// A year as plain digits ("1998"); empty for no year.
QString yearText(const Number &value);
// Numbers with a fraction, shown in the locale's style without grouping, with the shortest
// digits that read back as the same double.
QString doubleText(double value);

// A percentage kept as a fraction (7 % as 0.07). The fraction of a typed percentage is the
// double of its digits with the point moved two places ("0.07" gives the double of "0.0007"),
// never the percentage divided by 100, which would store 0.0007000000000000001.
double fractionOfPercent(double percent);
// The percentage a fraction shows: × 100 to 15 significant digits, which hides the error of
// the multiplication (0.07 shows "7", not "7.000000000000001"), in the locale's style.
QString percentText(double fraction);

} // namespace ItemNumberText
