#include "widgets/ItemNumberText.h"
#include "platform/LocaleProvider.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ItemNumberText;

namespace {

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
        const ScopedLocaleProvider scoped(locale);
        const std::optional<double> read = readAmount(c.text);
        ASSERT_EQ(read.has_value(), c.amount.has_value()) << describe(c);
        if (read) {
            EXPECT_DOUBLE_EQ(*read, *c.amount) << describe(c);
        }
    }
}

TEST(ItemNumberTextTest, ShownAmountsReadBackToTheSameValue)
{
    const double values[] = {0, 0.5, 12, 1234.56, -12, -0.01, 1000000, 99999.99};
    for (const char *name : {"en_US", "de_DE", "fr_FR", "ja_JP", "en_GB", "de_CH"}) {
        const FakeLocaleProvider locale{QLocale(QLatin1String(name))};
        const ScopedLocaleProvider scoped(locale);
        for (const double value : values) {
            const QString text = currencyText(value);
            const std::optional<double> read = readAmount(text);
            ASSERT_TRUE(read.has_value()) << name << " " << text.toStdString();
            EXPECT_NEAR(*read, value, 0.005) << name << " " << text.toStdString();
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
    EXPECT_EQ(amountFieldValue(QStringLiteral("  ")), std::optional<Number>(Number(0.0)));
    EXPECT_EQ(amountFieldValue(QStringLiteral("$5.25")), std::optional<Number>(Number(5.25)));
    EXPECT_EQ(amountFieldValue(QStringLiteral("five")), std::nullopt);
    EXPECT_EQ(yearFieldValue(QString()), std::optional<Number>(Number()));
    EXPECT_EQ(yearFieldValue(QStringLiteral("1998")), std::optional<Number>(Number(1998.0)));
    EXPECT_EQ(yearFieldValue(QStringLiteral("19x8")), std::nullopt);
    EXPECT_EQ(yearFieldValue(QStringLiteral("$1998")), std::nullopt);
}

TEST(ItemNumberTextTest, NumbersShowWithoutGroupingAndReadBack)
{
    const FakeLocaleProvider locale{QLocale(QStringLiteral("de_DE"))};
    const ScopedLocaleProvider scoped(locale);
    EXPECT_EQ(yearText(1998.0), QStringLiteral("1998"));
    EXPECT_EQ(yearText(Number()), QString());
    EXPECT_EQ(integerText(12345.0), QStringLiteral("12345"));
    EXPECT_EQ(integerText(Number()), QStringLiteral("0"));
    EXPECT_EQ(integerValue(QStringLiteral("12345")), 12345);
    EXPECT_EQ(integerValue(QStringLiteral("")), 0);
    EXPECT_EQ(doubleText(1234.5), QStringLiteral("1234,5"));
    EXPECT_EQ(doubleValue(QStringLiteral("1234,5")), 1234.5);
    EXPECT_EQ(doubleText(1000000), QStringLiteral("1000000"));
}

TEST(ItemNumberTextTest, SinglePrecisionWeightsKeepTheDigitsTyped)
{
    const FakeLocaleProvider locale{QLocale(QStringLiteral("en_US"))};
    const ScopedLocaleProvider scoped(locale);
    // Stored through a float, 1.2 would become 1.2000000476837158 in the data file.
    EXPECT_EQ(floatValue(QStringLiteral("1.2")), 1.2);
    EXPECT_EQ(floatValue(QStringLiteral("0.1")), 0.1);
    EXPECT_EQ(floatValue(QStringLiteral("")), 0.0);
    // A float has seven to eight digits: the rest is dropped.
    EXPECT_EQ(floatValue(QStringLiteral("1.23456789")), 1.2345679);
    EXPECT_EQ(floatText(1.2000000476837158), QStringLiteral("1.2"));
    EXPECT_EQ(floatText(Number()), QStringLiteral("0"));
}
