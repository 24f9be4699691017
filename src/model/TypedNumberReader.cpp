#include "model/TypedNumberReader.h"

#include "model/CurrencyFormatter.h"
#include "model/DirectionMarks.h"

#include <QByteArray>
#include <QList>

#include <unicode/ucurr.h>
#include <unicode/unum.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <utility>

// How a typed text is read:
// - Around the number may stand, in any order a locale writes them, the currency's sign or
//   ISO code (amounts only, and only the user's currency: "$ 12.50" is no euro amount), a
//   leading minus or plus (also after the sign: "CHF-12.50") or parentheses for a negative
//   amount.
//   Ordinary, no-break and narrow no-break spaces are alike everywhere.
// - The number is first read in the locale's form: its decimal mark, and its grouping mark
//   only between whole groups of the locale's size ("1.234,5" and "1234,5" in de_DE). A space
//   may group digits in every locale, since it is never a decimal mark.
// - Only when that fails is it read in the C form: ASCII digits with a point as the decimal
//   mark and no grouping ("12.50" in de_DE). A point that could still be a thousands mark is
//   refused there rather than guessed: in a locale whose decimal mark is not a point,
//   "2.000" would otherwise mean 2 to the reader and 2000 to the person (in de_DE it already
//   read as 2000 in the locale's form; in fr_FR it is refused). "1.5" and "1.2345" cannot be
//   grouping and read as 1.5 and 1.2345.
// - Digits of another script ("١٢٣", "１２３") read as their values, but all digits of one
//   number come from one script: "1٢3" is no number anyone writes.
// - Anything else in the text (letters, an exponent, a second decimal mark, a misplaced
//   grouping mark, another currency) makes the whole text unreadable: nothing is dropped.
namespace {

struct FormatCloser
{
    void operator()(UNumberFormat *format) const { unum_close(format); }
};
using FormatPtr = std::unique_ptr<UNumberFormat, FormatCloser>;

// Without its direction marks: the typed text loses them before it is compared.
QString symbol(const UNumberFormat *format, UNumberFormatSymbol which)
{
    UChar buffer[32];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = unum_getSymbol(format, which, buffer, 32, &status);
    if (U_FAILURE(status) || length <= 0 || length >= 32)
        return QString();
    return DirectionMarks::removed(
        QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer), length));
}

// The sign known everywhere, "€" also where the locale writes "EUR" (de_CH).
QString narrowSymbol(const QString &code)
{
    if (code.size() != 3)
        return QString();
    UErrorCode status = U_ZERO_ERROR;
    UBool isChoiceFormat = false;
    int32_t length = 0;
    const UChar *name = ucurr_getName(reinterpret_cast<const UChar *>(code.utf16()), "root",
                                      UCURR_NARROW_SYMBOL_NAME, &isChoiceFormat, &length, &status);
    if (U_FAILURE(status) || !name || length <= 0)
        return QString();
    return DirectionMarks::removed(
        QString::fromUtf16(reinterpret_cast<const char16_t *>(name), length));
}

bool isSpaceMark(QChar c)
{
    return c == u' ' || c == u'\u00a0' || c == u'\u202f' || c == u'\u2009';
}

bool isApostropheMark(QChar c)
{
    return c == u'\'' || c == u'\u2019' || c == u'\u02bc';
}

// Marks of one kind group alike: any space for another, any apostrophe for another.
QChar groupKind(QChar c)
{
    if (isSpaceMark(c))
        return u' ';
    if (isApostropheMark(c))
        return u'\'';
    return c;
}

using DirectionMarks::isMark;

QStringView trimmed(QStringView text)
{
    return text.trimmed();
}

std::optional<double> fromAscii(const QByteArray &digits)
{
    double value = 0;
    const char *end = digits.constData() + digits.size();
    const auto [ptr, error] = std::from_chars(digits.constData(), end, value);
    if (error != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Whole groups of the locale's sizes: the last `primary` digits long, those before it
// `secondary`, the first 1 to `secondary`.
bool validGroups(const QList<int> &lengths, int primary, int secondary)
{
    if (lengths.size() < 2)
        return true;
    if (lengths.constLast() != primary)
        return false;
    for (qsizetype i = lengths.size() - 2; i >= 1; --i) {
        if (lengths.at(i) != secondary)
            return false;
    }
    return lengths.constFirst() >= 1 && lengths.constFirst() <= secondary;
}

bool leadingZeroGroup(QStringView numeral, const QList<int> &lengths)
{
    return lengths.size() > 1 && numeral.front() == u'0';
}

} // namespace

TypedNumberReader::TypedNumberReader() : TypedNumberReader(CurrencyFormatter::currentLocaleId()) {}

TypedNumberReader::TypedNumberReader(const QString &localeId)
{
    const QByteArray locale = localeId.toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    const FormatPtr currency(
        unum_open(UNUM_CURRENCY, nullptr, 0, locale.constData(), nullptr, &status));
    status = U_ZERO_ERROR;
    const FormatPtr decimal(
        unum_open(UNUM_DECIMAL, nullptr, 0, locale.constData(), nullptr, &status));
    const auto add = [](QString &set, const QString &marks) {
        for (const QChar c : marks) {
            if (!set.contains(c))
                set.append(c);
        }
    };
    m_minusSigns = QStringLiteral("-\u2212");
    for (const UNumberFormat *format : {decimal.get(), currency.get()}) {
        if (!format)
            continue;
        add(m_decimalMarks, symbol(format, UNUM_DECIMAL_SEPARATOR_SYMBOL));
        add(m_decimalMarks, symbol(format, UNUM_MONETARY_SEPARATOR_SYMBOL));
        add(m_groupMarks, symbol(format, UNUM_GROUPING_SEPARATOR_SYMBOL));
        add(m_groupMarks, symbol(format, UNUM_MONETARY_GROUPING_SEPARATOR_SYMBOL));
        add(m_minusSigns, symbol(format, UNUM_MINUS_SIGN_SYMBOL));
    }
    if (m_decimalMarks.isEmpty())
        m_decimalMarks = QStringLiteral(".");
    add(m_groupMarks, QStringLiteral(" \u00a0\u202f\u2009"));
    for (const QChar c : std::as_const(m_groupMarks)) {
        if (isApostropheMark(c)) {
            add(m_groupMarks, QStringLiteral("'\u2019"));
            break;
        }
    }
    // A mark that is both would make "1.234" mean two things.
    m_groupMarks.removeIf([this](QChar c) { return m_decimalMarks.contains(c); });
    if (currency) {
        m_currencySymbol = symbol(currency.get(), UNUM_CURRENCY_SYMBOL);
        m_currencyCode = symbol(currency.get(), UNUM_INTL_CURRENCY_SYMBOL);
        m_narrowSymbol = narrowSymbol(m_currencyCode);
    }
    if (decimal) {
        const int32_t primary = unum_getAttribute(decimal.get(), UNUM_GROUPING_SIZE);
        const int32_t secondary = unum_getAttribute(decimal.get(), UNUM_SECONDARY_GROUPING_SIZE);
        if (primary > 0)
            m_primaryGroup = primary;
        m_secondaryGroup = secondary > 0 ? secondary : m_primaryGroup;
    }
}

TypedNumberReader::Result TypedNumberReader::readDecimal(const QString &text) const
{
    return read(text, false, Forms::LocaleAndC);
}

TypedNumberReader::Result TypedNumberReader::readAmount(const QString &text) const
{
    return read(text, true, Forms::LocaleAndC);
}

TypedNumberReader::Result TypedNumberReader::readDecimalInLocaleForm(const QString &text) const
{
    return read(text, false, Forms::LocaleOnly);
}

TypedNumberReader::Result TypedNumberReader::readAmountInLocaleForm(const QString &text) const
{
    return read(text, true, Forms::LocaleOnly);
}

TypedNumberReader::Result TypedNumberReader::read(const QString &text, bool amount,
                                                  Forms forms) const
{
    QString visible = text;
    visible.removeIf(isMark);
    QStringView rest = trimmed(visible);
    if (rest.isEmpty())
        return {Outcome::Empty, 0.0};
    const Result unreadable{Outcome::Unreadable, 0.0};

    bool negative = false;
    if (rest.startsWith(u'(') && rest.endsWith(u')')) {
        negative = true;
        rest = trimmed(rest.mid(1, rest.size() - 2));
    }
    bool hasSign = false;
    const auto takeMinus = [&] {
        if (rest.isEmpty())
            return true;
        const bool minus = m_minusSigns.contains(rest.front());
        if (!minus && rest.front() != u'+')
            return true;
        if (negative || hasSign)
            return false;
        hasSign = true;
        negative = minus;
        rest = trimmed(rest.mid(1));
        return true;
    };
    if (!takeMinus())
        return unreadable;
    if (amount && stripCurrency(rest) && !takeMinus())
        return unreadable;
    const std::optional<double> value = readNumeral(rest, forms);
    if (!value)
        return unreadable;
    if (*value == 0.0)
        return {Outcome::Value, 0.0};
    return {Outcome::Value, negative ? -*value : *value};
}

TypedNumberReader::Result TypedNumberReader::readWhole(const QString &text, double min,
                                                       double max) const
{
    const Result read = readDecimal(text);
    if (!read)
        return read;
    if (read.value != std::trunc(read.value))
        return {Outcome::NotWhole, read.value};
    // Beyond 2^53 a double no longer holds every whole number: the digits typed would change.
    constexpr double exact = 9007199254740992.0;
    if (read.value < min || read.value > max || std::abs(read.value) > exact)
        return {Outcome::OutOfRange, read.value};
    return read;
}

bool TypedNumberReader::stripCurrency(QStringView &text) const
{
    const std::pair<const QString *, Qt::CaseSensitivity> signs[] = {
        {&m_currencySymbol, Qt::CaseSensitive},
        {&m_narrowSymbol, Qt::CaseSensitive},
        {&m_currencyCode, Qt::CaseInsensitive}};
    for (const auto &[sign, cs] : signs) {
        if (sign->isEmpty())
            continue;
        if (text.startsWith(*sign, cs)) {
            text = trimmed(text.mid(sign->size()));
            return true;
        }
        if (text.endsWith(*sign, cs)) {
            text = trimmed(text.first(text.size() - sign->size()));
            return true;
        }
    }
    return false;
}

std::optional<double> TypedNumberReader::readNumeral(QStringView numeral, Forms forms) const
{
    if (numeral.isEmpty())
        return std::nullopt;
    if (const auto value = readLocaleNumeral(numeral))
        return value;
    if (forms == Forms::LocaleOnly)
        return std::nullopt;

    // The C form.
    const qsizetype point = numeral.indexOf(u'.');
    for (qsizetype i = 0; i < numeral.size(); ++i) {
        const QChar c = numeral.at(i);
        if (!(c >= u'0' && c <= u'9') && i != point)
            return std::nullopt;
    }
    if (point >= 0 && numeral.size() == 1)
        return std::nullopt;
    if (point >= 0 && !m_decimalMarks.contains(u'.')) {
        const qsizetype fraction = numeral.size() - point - 1;
        if (fraction == m_primaryGroup && point >= 1 && point <= m_secondaryGroup &&
            numeral.front() != u'0') {
            return std::nullopt;
        }
    }
    return fromAscii(numeral.toLatin1());
}

std::optional<double> TypedNumberReader::readLocaleNumeral(QStringView numeral) const
{
    QByteArray digits;
    digits.reserve(numeral.size());
    QList<int> groupLengths;
    int groupLength = 0;
    int digitCount = 0;
    bool inFraction = false;
    QChar kind;
    char16_t zero = 0;
    for (const QChar c : numeral) {
        if (c.isDigit()) {
            const auto digitZero = char16_t(c.unicode() - c.digitValue());
            if (zero != 0 && digitZero != zero)
                return std::nullopt;
            zero = digitZero;
            digits.append(char('0' + c.digitValue()));
            ++digitCount;
            if (!inFraction)
                ++groupLength;
        } else if (!inFraction && m_decimalMarks.contains(c)) {
            inFraction = true;
            digits.append('.');
        } else if (!inFraction && m_groupMarks.contains(c) &&
                   (kind.isNull() || groupKind(c) == kind)) {
            kind = groupKind(c);
            groupLengths.append(groupLength);
            groupLength = 0;
        } else {
            return std::nullopt;
        }
    }
    if (digitCount == 0)
        return std::nullopt;
    if (!groupLengths.isEmpty()) {
        groupLengths.append(groupLength);
        // "0.500" groups nothing in de_DE: a thousands mark never follows a lone 0.
        if (!validGroups(groupLengths, m_primaryGroup, m_secondaryGroup) ||
            leadingZeroGroup(numeral, groupLengths)) {
            return std::nullopt;
        }
    }
    return fromAscii(digits);
}
