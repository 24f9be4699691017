/*
 * Checks the conversions between stored numbers and the text of item fields, in both directions
 * and under several locales. Each test installs a FakeLocaleProvider through a
 * ScopedLocaleProvider, and the functions under test take their separators and currency from it.
 * Reading has three outcomes that must stay apart: a number, an empty field and text that cannot
 * be read. Amounts may be rounded when shown, so reading them back needs the stored value to be
 * exact; decimals must survive on their own.
 */
#include "widgets/ItemNumberText.h"
#include "platform/LocaleProvider.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ItemNumberText;

namespace {

// One text with the locale and currency it is read under; an empty amount means the text must be
// refused.
struct ReadCase
{
    const char *locale;
    const char *currency;
    QString text;
    std::optional<double> amount;
};

std::string describe(const ReadCase &c)
{
    return std::string(c.locale) + " \"" + c.text.toStdString() + "\"";
}

} // namespace

TEST(ItemNumberTextTest, AmountsReadAsCurrencyTextOrAsPlainNumbers)
{
    // German currency text has a no-break space before the euro sign, which must be accepted when
    // read.
    const QString nbsp(QChar(0x00a0));
    const ReadCase cases[] = {
        {"en_US", "USD", "$1,234.56", 1234.56},
        {"en_US", "USD", "1,234.56", 1234.56},
        {"en_US", "USD", "1234.56", 1234.56},
        {"en_US", "USD", "  42 ", 42},
        {"en_US", "USD", "($12.00)", -12},
        {"en_US", "USD", "-12.5", -12.5},
        {"en_US", "USD", "$0.00", 0},
        {"en_US", "USD", "12abc", std::nullopt},
        {"en_US", "USD", "abc", std::nullopt},
        {"en_US", "USD", "1.2.3", std::nullopt},
        {"en_US", "USD", "$", std::nullopt},
        {"en_US", "USD", "", std::nullopt},
        {"de_DE", "EUR", "1.234,56" + nbsp + "€", 1234.56},
        {"de_DE", "EUR", "1.234,56", 1234.56},
        {"de_DE", "EUR", "12,50", 12.5},
        // A plain number with a decimal point is read as such, not as 1250.
        {"de_DE", "EUR", "12.50", 12.5},
        {"de_DE", "EUR", "zwölf", std::nullopt},
    };
    for (const ReadCase &c : cases) {
        const FakeLocaleProvider locale{QLocale(QLatin1String(c.locale)),
                                        QLatin1String(c.currency)};
        // Declared after the provider it refers to, so it is destroyed first, at the end of each
        // round.
        const ScopedLocaleProvider scoped(locale);
        const std::optional<double> read = readAmount(c.text);
        ASSERT_EQ(read.has_value(), c.amount.has_value()) << describe(c);
        // An expected refusal ends here, as there is no value to compare.
        if (read) {
            EXPECT_DOUBLE_EQ(*read, *c.amount) << describe(c);
        }
    }
}

// Every money field shows its amount with currencyText() and reads it with amountFieldValue():
// in each locale the text shown reads back as an amount that shows the same text, and a field
// left as shown keeps the stored amount. In ar_EG the text is wrapped in direction marks.
TEST(ItemNumberTextTest, ShownAmountsReadBackToTheSameValue)
{
    const double values[] = {0, 0.5, 12, 1234.56, -12, -0.01, 1000000, 99999.99, 8, 1234.567};
    for (const char *name : {"en_US", "de_DE", "fr_FR", "de_CH", "ja_JP", "ar_EG", "en_GB"}) {
        const FakeLocaleProvider locale{QLocale(QLatin1String(name))};
        const ScopedLocaleProvider scoped(locale);
        // The second round shows negative amounts by a format with a leading minus; that text must
        // read back just as well.
        for (const QString &negative : {QString(), QStringLiteral("-\u00a400.0")}) {
            for (const double value : values) {
                const QString text = currencyText(value, negative);
                const std::string where = std::string(name) + " " + text.toStdString();
                const std::optional<Number> read = amountFieldValue(text);
                // The outer optional is empty for unreadable text, the inner one for a field
                // without a number.
                ASSERT_TRUE(read.has_value() && read->has_value()) << where;
                // The tolerance allows for currencies shown without decimals: 1234.56 shown as
                // 1235 reads back 0.44 off.
                EXPECT_NEAR(**read, value, 0.5) << where;
                EXPECT_EQ(currencyText(**read, negative), text) << where;
                // Given the stored value, an untouched field returns it unrounded: 1234.567 shows
                // as 1,234.57 in dollars, yet comes back as 1234.567 and not 1234.57.
                EXPECT_EQ(amountFieldValue(text, value), std::optional<Number>(value)) << where;
            }
        }
    }
}

TEST(ItemNumberTextTest, NegativeAmountsShowInParentheses)
{
    const FakeLocaleProvider locale{QLocale(QStringLiteral("en_US")), QStringLiteral("USD")};
    const ScopedLocaleProvider scoped(locale);
    EXPECT_EQ(currencyText(-12), QStringLiteral("($12.00)"));
    EXPECT_EQ(currencyText(1234.567), QStringLiteral("$1,234.57"));
    EXPECT_EQ(currencyText(0), QStringLiteral("$0.00"));
}

TEST(ItemNumberTextTest, FieldValuesTellEmptyFromUnreadable)
{
    const FakeLocaleProvider locale{QLocale(QStringLiteral("en_US")), QStringLiteral("USD")};
    const ScopedLocaleProvider scoped(locale);
    // An empty price is 0, an empty year no year; text that does not read is neither.
    EXPECT_EQ(amountFieldValue(QString()), std::optional<Number>(Number(0.0)));
    // Blanks alone count as empty, so they too give 0 and not a refusal.
    EXPECT_EQ(amountFieldValue(QStringLiteral("  ")), std::optional<Number>(Number(0.0)));
    EXPECT_EQ(amountFieldValue(QStringLiteral("$5.25")), std::optional<Number>(Number(5.25)));
    EXPECT_EQ(amountFieldValue(QStringLiteral("five")), std::nullopt);
    // Number() holds no value: the field was read, and there is no year in it.
    EXPECT_EQ(yearFieldValue(QString()), std::optional<Number>(Number()));
    EXPECT_EQ(yearFieldValue(QStringLiteral("1998")), std::optional<Number>(Number(1998.0)));
    EXPECT_EQ(yearFieldValue(QStringLiteral("19x8")), std::nullopt);
    // Unlike an amount, a year takes no currency sign.
    EXPECT_EQ(yearFieldValue(QStringLiteral("$1998")), std::nullopt);
}

TEST(ItemNumberTextTest, NumbersShowWithoutGroupingAndReadBack)
{
    const FakeLocaleProvider locale{QLocale(QStringLiteral("de_DE"))};
    const ScopedLocaleProvider scoped(locale);
    EXPECT_EQ(yearText(1998.0), QStringLiteral("1998"));
    // No number shows as empty text, the counterpart of reading an empty year field.
    EXPECT_EQ(yearText(Number()), QString());
    EXPECT_EQ(integerText(12345.0), QStringLiteral("12345"));
    EXPECT_EQ(integerText(Number()), QString());
    // A stored number beyond int, or with a fraction, shows as it is.
    EXPECT_EQ(integerText(3e9), QStringLiteral("3000000000"));
    // The fraction is kept and not cut to 2, with the decimal comma of the locale.
    EXPECT_EQ(integerText(2.5), QStringLiteral("2,5"));
    EXPECT_EQ(doubleText(1234.5), QStringLiteral("1234,5"));
    EXPECT_EQ(doubleText(1000000), QStringLiteral("1000000"));
    EXPECT_EQ(exampleNumber(12.5), QStringLiteral("12,5"));
}

TEST(ItemNumberTextTest, DecimalsReadBackExactly)
{
    const FakeLocaleProvider locale{QLocale(QStringLiteral("de_DE"))};
    const ScopedLocaleProvider scoped(locale);
    // The values need many digits or a very large or small exponent. Text with an exponent, such
    // as 1e3, is refused below, so doubleText() has to write these out in plain digits.
    for (const double value :
         {1234567.89, 0.1, 1.2345678901234567, -1e-300, 1.7976931348623157e308}) {
        // The result is either a Number or, for text that is refused, a message.
        const auto read = decimalFieldValue(QStringLiteral("weight"), doubleText(value));
        ASSERT_TRUE(std::holds_alternative<Number>(read)) << value;
        // Compared exactly, not nearly: a double can need 17 significant digits to come back the
        // same.
        EXPECT_EQ(std::get<Number>(read), Number(value));
    }
    EXPECT_EQ(std::get<Number>(decimalFieldValue(QStringLiteral("weight"), QString())), Number());
    const auto refused = decimalFieldValue(QStringLiteral("weight"), QStringLiteral("1e3"));
    ASSERT_TRUE(std::holds_alternative<QString>(refused));
    // The message shows an example number in the user's own locale, here with a decimal comma.
    EXPECT_TRUE(std::get<QString>(refused).contains(QStringLiteral("12,5")));
}
