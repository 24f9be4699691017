/*
 * Turns numbers into field text and field text back into numbers. Reading goes through
 * TypedNumberReader, and the field functions decide what its outcomes mean: an empty price or
 * plain number field stores 0, an empty year, whole-number or decimal field stores no number, and
 * unreadable text gives nothing or a message. Percentages are converted through their decimal
 * digits, which keeps binary rounding errors out of what is stored and shown.
 */
#include "widgets/ItemNumberText.h"

#include "model/CurrencyFormatter.h"
#include "model/TypedNumberReader.h"
#include "platform/LocaleProvider.h"

#include <QCoreApplication>

#include <cmath>
#include <memory>

namespace ItemNumberText {

namespace {

QLocale currentLocale()
{
    QLocale locale = LocaleProvider::current().locale();
    // Set on a copy of the locale, so field text shows 1234.5 without a group separator.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// What a field stores: 0 when it is empty, nothing when its text reads as no number.
std::optional<Number> fieldValue(const TypedNumberReader::Result &read)
{
    // Naming the outcomes without a default lets the compiler warn when a new one is not handled.
    switch (read.outcome) {
    case TypedNumberReader::Outcome::Empty:
        return Number(0.0);
    case TypedNumberReader::Outcome::Value:
        return Number(read.value);
    case TypedNumberReader::Outcome::Unreadable:
    case TypedNumberReader::Outcome::NotWhole:
    case TypedNumberReader::Outcome::OutOfRange:
        break;
    }
    return std::nullopt;
}

} // namespace

QString currencyText(double value, const QString &negativeFormat)
{
    const QString format =
        negativeFormat.isNull() ? CurrencyFormatter::parenthesesNegativeFormat : negativeFormat;
    return CurrencyFormatter(2, format).stringFromNumber(value);
}

NumberReader::NumberReader() : m_reader(std::make_unique<TypedNumberReader>()) {}

// Defined here, where TypedNumberReader is complete, as the unique_ptr needs that to delete it.
NumberReader::~NumberReader() = default;

std::optional<double> NumberReader::readDecimal(const QString &text) const
{
    const TypedNumberReader::Result result = m_reader->readDecimal(text);
    return result ? std::optional<double>(result.value) : std::nullopt;
}

std::optional<double> NumberReader::readAmount(const QString &text) const
{
    const TypedNumberReader::Result result = m_reader->readAmount(text);
    return result ? std::optional<double>(result.value) : std::nullopt;
}

std::optional<double> readDecimal(const QString &text)
{
    return NumberReader().readDecimal(text);
}

std::optional<double> readAmount(const QString &text)
{
    return NumberReader().readAmount(text);
}

std::optional<Number> amountFieldValue(const QString &text)
{
    return fieldValue(TypedNumberReader().readAmount(text));
}

std::optional<Number> amountFieldValue(const QString &text, const Number &stored)
{
    // Without this, saving an untouched field would turn a stored 10.999 into the 11 it shows. The
    // comparison uses the default negative format, so the field has to be filled with that one.
    if (stored && text == currencyText(*stored))
        return stored;
    return amountFieldValue(text);
}

std::optional<Number> numberFieldValue(const QString &text)
{
    return fieldValue(TypedNumberReader().readDecimal(text));
}

std::optional<Number> yearFieldValue(const QString &text)
{
    // Tested first because readDecimal() answers nothing for empty and unreadable text alike.
    if (text.trimmed().isEmpty())
        return Number();
    if (const auto value = readDecimal(text))
        return Number(*value);
    return std::nullopt;
}

QString integerText(const Number &value)
{
    if (!value)
        return QString();
    // 1500.0 shows as "1500"; 2.5 fails the whole-number test and 3000000000 the range test, so
    // both go to doubleText().
    const double whole = *value;
    // A stored number that is no int is shown as it is, never clamped.
    if (whole == std::trunc(whole) && std::abs(whole) <= 2147483647.0)
        return currentLocale().toString(qint64(whole));
    return doubleText(whole);
}

std::variant<QString, Number> wholeFieldValue(const QString &fieldName, const QString &text,
                                              double min, double max)
{
    const TypedNumberReader::Result read = TypedNumberReader().readWhole(text, min, max);
    switch (read.outcome) {
    case TypedNumberReader::Outcome::Empty:
        return Number();
    case TypedNumberReader::Outcome::Value:
        // "-0" is 0.
        return Number(read.value + 0.0);
    case TypedNumberReader::Outcome::Unreadable:
    case TypedNumberReader::Outcome::NotWhole:
    case TypedNumberReader::Outcome::OutOfRange:
        break;
    }
    // The locale is used with its own number options here, so the limits may show group
    // separators. The arg() call below fills all markers in one pass, which leaves a "%3" typed
    // into the field as it is.
    const QLocale locale = LocaleProvider::current().locale();
    return QCoreApplication::translate("ItemNumberText",
                                       "The %1 \"%2\" is not a whole number from %3 to %4.")
        .arg(fieldName, text.trimmed(), locale.toString(qint64(min)), locale.toString(qint64(max)));
}

std::variant<QString, Number> decimalFieldValue(const QString &fieldName, const QString &text)
{
    const TypedNumberReader::Result read = TypedNumberReader().readDecimal(text);
    if (read.outcome == TypedNumberReader::Outcome::Empty)
        return Number();
    // Adding 0.0 turns a negative zero into plain 0 and leaves other values unchanged.
    if (read)
        return Number(read.value + 0.0);
    return QCoreApplication::translate("ItemNumberText",
                                       "The %1 \"%2\" is not a number. Type a number such as %3.")
        .arg(fieldName, text.trimmed(), exampleNumber(12.5));
}

QString exampleNumber(double value)
{
    return currentLocale().toString(value, 'f', QLocale::FloatingPointShortest);
}

QString yearText(const Number &value)
{
    // QString::number() ignores the locale, so 1998 gets no group separator.
    return value ? QString::number(intValue(value)) : QString();
}

QString doubleText(double value)
{
    return currentLocale().toString(value, 'f', QLocale::FloatingPointShortest);
}

double fractionOfPercent(double percent)
{
    // The shortest digits that read back as the double typed, their exponent lowered by two.
    const QString digits = QString::number(percent, 'e', QLocale::FloatingPointShortest);
    // 12.5 is written "1.25e+01"; its exponent 1 becomes -1, and "1.25e-1" reads as 0.125.
    // `percent` has to be finite, since the text of an infinity has no exponent to split at.
    const qsizetype e = digits.indexOf(QLatin1Char('e'));
    const int exponent = digits.mid(e + 1).toInt();
    return (digits.first(e) + QStringLiteral("e%1").arg(exponent - 2)).toDouble();
}

QString percentText(double fraction)
{
    constexpr int SignificantDigits = 15;
    // The rounded text is read back because 'g' may write an exponent and uses a point in any
    // locale: 0.0000005 gives "5e-05" here, which doubleText() shows as 0.00005 in the user's
    // style.
    return doubleText(QString::number(fraction * 100.0, 'g', SignificantDigits).toDouble());
}

} // namespace ItemNumberText
