#include "model/CurrencyFormatter.h"
#include "platform/LocaleProvider.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {
struct ShortCase
{
    const char *locale;
    double amount;
    bool shortFormat;
    const char *expected; // UTF-8; "~" stands for a no-break space
};

QString expectedText(const char *utf8)
{
    return QString::fromUtf8(utf8).replace(QLatin1Char('~'), QChar(0x00a0));
}

std::string show(const QString &text)
{
    return QString(text).replace(QChar(0x00a0), QLatin1Char('~')).toStdString();
}

// Amounts are shown in whole units, large ones shortened where asked; negatives are never
// shortened and appear in parentheses with the currency sign. Rounding is half-even on the
// decimal the double stands for.
const ShortCase shortCases[] = {
    // whole and fractional amounts
    {"en_US", 0, false, "$0"},
    {"en_US", 1234, false, "$1,234"},
    {"en_US", 1234.4, false, "$1,234"},
    {"en_US", 1234.5, false, "$1,234"},
    {"en_US", 1235.5, false, "$1,236"},
    {"en_US", 1.5, false, "$2"},
    {"en_US", 123456789, false, "$123,456,789"},
    {"en_US", 123456789, true, "$123.5M"},
    // negatives, full and shortened alike
    {"en_US", -1234.56, false, "($1,235)"},
    {"en_US", -1234.56, true, "($1,235)"},
    {"en_US", -250000, true, "($250,000)"},
    {"en_US", -5000000, true, "($5,000,000)"},
    // thousands: above 100,000 up to and including 1,000,000
    {"en_US", 100000, true, "$100,000"},
    {"en_US", 99999.5, true, "$100,000"},
    {"en_US", 100001, true, "$100.0K"},
    {"en_US", 150050, true, "$150.0K"},
    {"en_US", 150150, true, "$150.2K"},
    {"en_US", 999949, true, "$999.9K"},
    {"en_US", 999950, true, "$1,000.0K"},
    {"en_US", 1000000, true, "$1,000.0K"},
    // millions: three, two and one fraction digits at most
    {"en_US", 1000001, true, "$1.00M"},
    {"en_US", 1234567, true, "$1.235M"},
    {"en_US", 2500000, true, "$2.50M"},
    {"en_US", 9999999, true, "$10.00M"},
    {"en_US", 10000000, true, "$10.00M"},
    {"en_US", 12345678, true, "$12.35M"},
    {"en_US", 99999999, true, "$100.00M"},
    {"en_US", 100000000, true, "$100.0M"},
    {"en_US", 250000000, true, "$250.0M"},
    {"en_US", 1234567890, true, "$1,234.6M"},
    // the suffix follows a currency sign placed after the number
    {"de_DE", 0, false, "0~€"},
    {"de_DE", 1234.5, false, "1.234~€"},
    {"de_DE", 1235.5, false, "1.236~€"},
    {"de_DE", -1234.56, false, "(€1.235)"},
    {"de_DE", -5000000, true, "(€5.000.000)"},
    {"de_DE", 100000, true, "100.000~€"},
    {"de_DE", 100001, true, "100,0~€K"},
    {"de_DE", 150150, true, "150,2~€K"},
    {"de_DE", 1000000, true, "1.000,0~€K"},
    {"de_DE", 1000001, true, "1,00~€M"},
    {"de_DE", 2500000, true, "2,50~€M"},
    {"de_DE", 12345678, true, "12,35~€M"},
    {"de_DE", 250000000, true, "250,0~€M"},
};
} // namespace

TEST(CurrencyFormatter, CurrencyFormattedStringTable)
{
    for (const ShortCase &c : shortCases) {
        const FakeLocaleProvider locale{QLocale(QString::fromLatin1(c.locale))};
        const ScopedLocaleProvider pinned(locale);
        EXPECT_EQ(show(CurrencyFormatter::currencyFormattedString(c.amount, c.shortFormat)),
                  show(expectedText(c.expected)))
            << c.locale << " " << qPrintable(QString::number(c.amount, 'f', 2))
            << (c.shortFormat ? " short" : "");
    }
}

TEST(CurrencyFormatter, FormatterSettingsTable)
{
    struct Case
    {
        const char *locale;
        const char *localCurrency; // "" keeps the locale's own
        int digits;                // -1: a formatter made with the default constructor
        const char *customCurrency;
        double amount;
        const char *expected;
    };
    const Case cases[] = {
        // the currency style's own digits and negative form
        {"en_US", "", -1, "", 1234.5, "$1,234.50"},
        {"en_US", "", -1, "", -1234.5, "-$1,234.50"},
        {"de_DE", "", -1, "", 1234.5, "1.234,50~€"},
        {"de_DE", "", -1, "", -1234.5, "-1.234,50~€"},
        {"ja_JP", "", -1, "", 1234.5, "￥1,234"},
        // at most the given digits, never fewer than the currency's own when allowed more
        {"en_US", "", 3, "", 2.5, "$2.50"},
        {"en_US", "", 3, "", 2.5678, "$2.568"},
        {"en_US", "", 1, "", 2.55, "$2.6"},
        {"en_US", "", 1, "", 2.45, "$2.4"},
        {"en_US", "", 1, "", -2.45, "($2.4)"},
        {"de_DE", "", 2, "", -0.5, "(€0,50)"},
        // the user's currency need not be the region's
        {"en_US", "EUR", 2, "", -1234.5, "(€1,234.50)"},
        // a custom currency takes the first locale that uses it; "" is the user's own
        {"en_US", "", 2, "", 1234.5, "$1,234.50"},
        {"en_US", "", -1, "JPY", 1234.5, "￥1,234"},
        {"en_US", "", 2, "CHF", -1234.5, "(CHF~1’234.50)"},
        {"de_DE", "", -1, "XYZ", 1234.5, "XYZ~1,234.50"},
    };
    for (const Case &c : cases) {
        const FakeLocaleProvider locale{QLocale(QString::fromLatin1(c.locale)),
                                        QString::fromLatin1(c.localCurrency)};
        const ScopedLocaleProvider pinned(locale);
        CurrencyFormatter formatter =
            c.digits < 0
                ? CurrencyFormatter()
                : CurrencyFormatter(c.digits, CurrencyFormatter::parenthesesNegativeFormat);
        formatter.setCustomCurrency(QString::fromLatin1(c.customCurrency));
        EXPECT_EQ(show(formatter.stringFromNumber(c.amount)), show(expectedText(c.expected)))
            << c.locale << " " << c.localCurrency << " " << c.digits << " " << c.customCurrency
            << " " << c.amount;
    }
}

TEST(CurrencyFormatter, OnlyNumbersAreFormatted)
{
    const FakeLocaleProvider locale{QLocale(QStringLiteral("en_US"))};
    const ScopedLocaleProvider pinned(locale);
    const CurrencyFormatter formatter;
    EXPECT_TRUE(formatter.stringForObjectValue(QStringLiteral("12")).isNull());
    EXPECT_TRUE(formatter.stringForObjectValue(QVariant()).isNull());
    EXPECT_TRUE(formatter.stringForObjectValue(QVariantList{12}).isNull());
    EXPECT_EQ(formatter.stringForObjectValue(12), QStringLiteral("$12.00"));
    EXPECT_EQ(formatter.stringForObjectValue(qint64(-3)), QStringLiteral("-$3.00"));
    EXPECT_EQ(formatter.stringForObjectValue(0.25f), QStringLiteral("$0.25"));
}

TEST(CurrencyFormatter, FindsALocaleForEveryCurrencyCode)
{
    EXPECT_EQ(CurrencyFormatter::findLocaleByCurrencyCode(QStringLiteral("JPY")),
              QStringLiteral("ja_JP"));
    EXPECT_EQ(CurrencyFormatter::findLocaleByCurrencyCode(QStringLiteral("CHF")),
              QStringLiteral("de_CH"));
    // No locale uses it: a locale made from the code alone still formats in it.
    EXPECT_EQ(CurrencyFormatter::findLocaleByCurrencyCode(QStringLiteral("XYZ")),
              QStringLiteral("@currency=XYZ"));
}
