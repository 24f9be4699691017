/*
 * Turns numbers into currency text through ICU. A conversion first picks a locale identifier, from
 * the custom currency if one is set and otherwise from LocaleProvider, then fetches an ICU
 * formatter for that locale, negative form and digit limit from a cache of the calling thread, and
 * formats with it. Where ICU fails, the text is a plain number with two decimals. The static
 * currencyFormattedString goes the same way after scaling large amounts.
 */
#include "model/CurrencyFormatter.h"

#include "platform/LocaleProvider.h"

#include <QHash>

#include <unicode/ucurr.h>
#include <unicode/uloc.h>
#include <unicode/unum.h>

#include <map>
#include <memory>
#include <tuple>

namespace {
struct FormatCloser
{
    void operator()(UNumberFormat *format) const { unum_close(format); }
};
using FormatPtr = std::unique_ptr<UNumberFormat, FormatCloser>;

const UChar *utf16(const QString &text)
{
    // Both types are 16-bit units, so only the pointer type changes. The result points into `text`
    // and holds only while that string lives unchanged.
    return reinterpret_cast<const UChar *>(text.utf16());
}

// The first locale of ICU's list for each currency code, in ICU's order.
QHash<QString, QString> buildLocalesByCurrency()
{
    QHash<QString, QString> table;
    const int32_t count = uloc_countAvailable();
    for (int32_t i = 0; i < count; ++i) {
        const char *localeId = uloc_getAvailable(i);
        UChar code[8];
        // Fresh for each locale: ICU functions return at once when handed a status that already
        // holds a failure.
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = ucurr_forLocale(localeId, code, 8, &status);
        // Skips locales without a currency, and codes that would fill the whole buffer.
        if (U_FAILURE(status) || length <= 0 || length >= 8)
            continue;
        const QString isoCode =
            QString::fromUtf16(reinterpret_cast<const char16_t *>(code), length);
        // Many locales share a currency; the check keeps the first one, where a plain insert would
        // leave the last.
        if (!table.contains(isoCode))
            table.insert(isoCode, QString::fromLatin1(localeId));
    }
    return table;
}

// The currency part of a pattern ends at its first ';' outside quotes.
QString positivePattern(const QString &pattern)
{
    // A doubled quote, which stands for a literal one, flips this twice and so leaves it as it
    // was. For example, "¤#,##0.00;(¤#,##0.00)" is cut to "¤#,##0.00".
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) == QLatin1Char('\''))
            quoted = !quoted;
        else if (pattern.at(i) == QLatin1Char(';') && !quoted)
            return pattern.left(i);
    }
    return pattern;
}

// Opens a currency formatter for the locale, or returns null when ICU refuses the locale or the
// pattern. An empty `negativeFormat` leaves the locale's negative form, and a negative `maxDigits`
// leaves the currency's own number of decimals.
FormatPtr openFormat(const QString &localeId, const QString &negativeFormat, int maxDigits)
{
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray locale = localeId.toLatin1();
    FormatPtr format(unum_open(UNUM_CURRENCY, nullptr, 0, locale.constData(), nullptr, &status));
    if (U_FAILURE(status))
        return nullptr;
    if (!negativeFormat.isEmpty()) {
        UChar buffer[256];
        const int32_t length = unum_toPattern(format.get(), false, buffer, 256, &status);
        // A pattern that exactly fills the buffer is only a warning to ICU, not a failure, so the
        // length is checked as well.
        if (U_FAILURE(status) || length >= 256)
            return nullptr;
        // Only the prefix and suffix of a negative subpattern count; the digits, grouping
        // and fraction stay those of the locale's currency pattern.
        const QString pattern = positivePattern(QString::fromUtf16(
                                    reinterpret_cast<const char16_t *>(buffer), length)) +
                                QLatin1Char(';') + negativeFormat;
        // Replaces the whole pattern. With "¤#,##0.00" and "(¤00.0)" it becomes
        // "¤#,##0.00;(¤00.0)", and -1234.5 in US dollars reads ($1,234.50).
        unum_applyPattern(format.get(), false, utf16(pattern), int32_t(pattern.size()), nullptr,
                          &status);
        if (U_FAILURE(status))
            return nullptr;
    }
    // Set after the pattern, because applying a pattern sets the fraction digits anew.
    if (maxDigits >= 0)
        unum_setAttribute(format.get(), UNUM_MAX_FRACTION_DIGITS, maxDigits);
    return format;
}

// Opening an ICU formatter is costly next to formatting one amount, and lists format
// thousands; the working formatters are kept per thread by their settings.
UNumberFormat *workingFormat(const QString &localeId, const QString &negativeFormat, int maxDigits)
{
    using Key = std::tuple<QString, QString, int>;
    // One map per thread, so no lock is needed. The formatter returned belongs to the map: callers
    // must neither close it nor hand it to another thread.
    thread_local std::map<Key, FormatPtr> cache;
    Key key{localeId, negativeFormat, maxDigits};
    auto it = cache.find(key);
    // A failed opening is kept as a null entry, so the same settings are not tried again on this
    // thread. The arguments of openFormat are the parameters, not the key, which is moved from
    // here.
    if (it == cache.end())
        it = cache.emplace(std::move(key), openFormat(localeId, negativeFormat, maxDigits)).first;
    return it->second.get();
}

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}
} // namespace

CurrencyFormatter::CurrencyFormatter(int maxFractionDigits, const QString &negativeFormat)
    : m_negativeFormat(negativeFormat), m_numDigits(maxFractionDigits)
{
}

QString CurrencyFormatter::stringForObjectValue(const QVariant &object) const
{
    if (!isNumber(object))
        return QString();
    return format(object.toDouble());
}

QString CurrencyFormatter::stringFromNumber(const QVariant &number) const
{
    return stringForObjectValue(number);
}

QString CurrencyFormatter::format(double value) const
{
    const QString &custom = m_customCurrency;
    // A custom currency brings a locale of its own, so grouping and sign placement follow that
    // locale and not the user's.
    const QString localeId =
        custom.isEmpty() ? currentLocaleId() : findLocaleByCurrencyCode(custom);
    UNumberFormat *const formatter = workingFormat(localeId, m_negativeFormat, m_numDigits);
    if (!formatter)
        return QString::number(value, 'f', 2);
    // ICU formats the shortest decimal that reads back as the double, so 150.05 rounds
    // as the decimal the user typed, not as its binary neighbour.
    UChar buffer[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = unum_formatDouble(formatter, value, buffer, 128, nullptr, &status);
    // ICU returns the length it needed, which may exceed the buffer. The fallback has no currency
    // sign: 1234.5 gives "1234.50".
    if (U_FAILURE(status) || length >= 128)
        return QString::number(value, 'f', 2);
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer), length);
}

QString CurrencyFormatter::findLocaleByCurrencyCode(const QString &code)
{
    // Built once, on the first call, and only read afterwards, so threads can share it.
    static const QHash<QString, QString> localesByCurrency = buildLocalesByCurrency();
    const auto it = localesByCurrency.constFind(code);
    if (it != localesByCurrency.constEnd())
        return it.value();
    return QStringLiteral("@currency=") + code;
}

// The short form scales the amount and lowers the decimals as it grows, then puts the letter after
// the finished currency text. In US dollars, 2,345,600 gives $2.346M, 12,345,678 gives $12.35M,
// 234,567,890 gives $234.6M and 234,567 gives $234.6K.
QString CurrencyFormatter::currencyFormattedString(double amount, bool shortFormat)
{
    const auto text = [](double value, int digits) {
        return CurrencyFormatter(digits, parenthesesNegativeFormat).stringFromNumber(value);
    };
    if (!shortFormat)
        return text(amount, 0);
    if (amount > 1000000.0 && amount < 10000000.0)
        return text(amount / 1000000.0, 3) + QLatin1Char('M');
    if (amount >= 10000000.0 && amount < 100000000.0)
        return text(amount / 1000000.0, 2) + QLatin1Char('M');
    if (amount >= 100000000.0)
        return text(amount / 1000000.0, 1) + QLatin1Char('M');
    if (amount > 100000.0)
        return text(amount / 1000.0, 1) + QLatin1Char('K');
    // Negative amounts fail each comparison above and so are written in full, as are amounts up to
    // 100,000.
    return text(amount, 0);
}

QString CurrencyFormatter::currentLocaleId()
{
    const LocaleProvider &provider = LocaleProvider::current();
    QString id = provider.icuLocaleName();
    const QString code = provider.currencyCode();
    // The keyword overrides the locale's own currency: "en_US" with EUR becomes
    // "en_US@currency=EUR", which keeps US grouping but shows euros.
    if (!code.isEmpty())
        id += QStringLiteral("@currency=") + code;
    return id;
}
