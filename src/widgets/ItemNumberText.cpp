#include "widgets/ItemNumberText.h"

#include "model/KSCurrencyFormatter.h"
#include "model/TypedNumberReader.h"
#include "platform/LocaleProvider.h"

#include <charconv>
#include <cmath>
#include <memory>

namespace ItemNumberText {

namespace {

QLocale currentLocale()
{
    QLocale locale = LocaleProvider::current().locale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// The double nearest to the shortest decimal that reads back as the same float.
double throughFloat(double value)
{
    const float single = float(value);
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, single);
    double result = single;
    std::from_chars(buffer, written.ptr, result);
    return result;
}

// What a field stores: 0 when it is empty, nothing when its text reads as no number.
std::optional<Number> fieldValue(const TypedNumberReader::Result &read)
{
    switch (read.outcome) {
    case TypedNumberReader::Outcome::Empty:
        return Number(0.0);
    case TypedNumberReader::Outcome::Value:
        return Number(read.value);
    case TypedNumberReader::Outcome::Unreadable:
        break;
    }
    return std::nullopt;
}

} // namespace

QString currencyText(double value, const QString &negativeFormat)
{
    const QString format =
        negativeFormat.isNull() ? KSCurrencyFormatter::parenthesesNegativeFormat : negativeFormat;
    return KSCurrencyFormatter(2, format).stringFromNumber(value);
}

NumberReader::NumberReader() : m_reader(std::make_unique<TypedNumberReader>()) {}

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
    if (text.trimmed().isEmpty())
        return Number();
    if (const auto value = readDecimal(text))
        return Number(*value);
    return std::nullopt;
}

QString integerText(const Number &value)
{
    return currentLocale().toString(intValue(value));
}

int integerValue(const QString &text)
{
    const auto value = readDecimal(text);
    if (!value || std::abs(*value) > 2147483647.0)
        return 0;
    return int(*value);
}

QString yearText(const Number &value)
{
    return value ? QString::number(intValue(value)) : QString();
}

QString floatText(const Number &value)
{
    return currentLocale().toString(throughFloat(value.value_or(0.0)), 'f',
                                    QLocale::FloatingPointShortest);
}

double floatValue(const QString &text)
{
    return throughFloat(readDecimal(text).value_or(0.0));
}

QString doubleText(double value)
{
    return currentLocale().toString(value, 'f', QLocale::FloatingPointShortest);
}

double doubleValue(const QString &text)
{
    return readDecimal(text).value_or(0.0);
}

} // namespace ItemNumberText
