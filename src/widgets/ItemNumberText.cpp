#include "widgets/ItemNumberText.h"

#include "model/KSCurrencyFormatter.h"
#include "platform/LocaleProvider.h"

#include <unicode/unum.h>

#include <charconv>
#include <cmath>
#include <memory>

namespace ItemNumberText {

namespace {

struct FormatCloser
{
    void operator()(UNumberFormat *format) const { unum_close(format); }
};
using FormatPtr = std::unique_ptr<UNumberFormat, FormatCloser>;

FormatPtr openFormat(UNumberFormatStyle style, const QString &localeId)
{
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray locale = localeId.toLatin1();
    FormatPtr format(unum_open(style, nullptr, 0, locale.constData(), nullptr, &status));
    if (U_FAILURE(status))
        return nullptr;
    // Grouping separators only where the locale puts them: in a locale that groups with
    // '.', "12.50" is not read as 1250.
    unum_setAttribute(format.get(), UNUM_LENIENT_PARSE, 0);
    return format;
}

// The whole text as a finite number of the format, or nothing.
std::optional<double> parseWhole(UNumberFormat *format, const QString &text)
{
    if (!format)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    int32_t position = 0;
    const auto *chars = reinterpret_cast<const UChar *>(text.utf16());
    const double value = unum_parseDouble(format, chars, int32_t(text.size()), &position, &status);
    if (U_FAILURE(status) || position != text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The currency format with the negative form the fields show, "(¤00.0)".
FormatPtr shownCurrencyFormat()
{
    FormatPtr format = openFormat(UNUM_CURRENCY, KSCurrencyFormatter::currentLocaleId());
    if (!format)
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    UChar buffer[256];
    const int32_t length = unum_toPattern(format.get(), false, buffer, 256, &status);
    if (U_FAILURE(status) || length >= 256)
        return nullptr;
    QString pattern = QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer), length);
    const qsizetype semicolon = pattern.indexOf(QLatin1Char(';'));
    if (semicolon >= 0)
        pattern.truncate(semicolon);
    pattern += QLatin1Char(';') + KSCurrencyFormatter::parenthesesNegativeFormat;
    unum_applyPattern(format.get(), false, reinterpret_cast<const UChar *>(pattern.utf16()),
                      int32_t(pattern.size()), nullptr, &status);
    return U_FAILURE(status) ? nullptr : std::move(format);
}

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

} // namespace

QString currencyText(double value, const QString &negativeFormat)
{
    const QString format =
        negativeFormat.isNull() ? KSCurrencyFormatter::parenthesesNegativeFormat : negativeFormat;
    return KSCurrencyFormatter(2, format).stringFromNumber(value);
}

struct NumberReader::Formats
{
    FormatPtr decimal = openFormat(UNUM_DECIMAL, LocaleProvider::current().icuLocaleName());
    // Opened at the first amount: most readers read decimals only.
    bool currencyOpened = false;
    FormatPtr shownCurrency;
    FormatPtr currency;
};

NumberReader::NumberReader() : m_formats(std::make_unique<Formats>()) {}

NumberReader::~NumberReader() = default;

std::optional<double> NumberReader::readDecimal(const QString &text) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (const auto value = parseWhole(m_formats->decimal.get(), trimmed))
        return value;
    bool ok = false;
    const double plain = QLocale::c().toDouble(trimmed, &ok);
    if (ok && std::isfinite(plain))
        return plain;
    return std::nullopt;
}

std::optional<double> NumberReader::readAmount(const QString &text) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (!m_formats->currencyOpened) {
        m_formats->shownCurrency = shownCurrencyFormat();
        m_formats->currency = openFormat(UNUM_CURRENCY, KSCurrencyFormatter::currentLocaleId());
        m_formats->currencyOpened = true;
    }
    if (const auto value = parseWhole(m_formats->shownCurrency.get(), trimmed))
        return value;
    if (const auto value = parseWhole(m_formats->currency.get(), trimmed))
        return value;
    return readDecimal(trimmed);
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
    if (text.trimmed().isEmpty())
        return Number(0.0);
    if (const auto value = readAmount(text))
        return Number(*value);
    return std::nullopt;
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
