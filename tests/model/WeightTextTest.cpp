/*
 * Checks the text of a weight, first as a number in a named locale, then with its unit in the
 * current locale.
 */
#include "model/WeightText.h"
#include "model/StoreRoot.h"
#include "platform/LocaleProvider.h"

#include <gtest/gtest.h>

TEST(WeightTextTest, OneFractionDigitAtMostRoundedHalfToEvenInTheLocaleStyle)
{
    // Ties are judged on the decimal digits: 12.35 is stored slightly below the tie, yet goes to
    // the even 12.4, and 0.05 goes to 0.
    const struct
    {
        const char *locale;
        double weight;
        const char *text;
    } cases[] = {
        {"en_AU", 12.25, "12.2"},
        {"en_AU", 12.35, "12.4"},
        {"en_AU", 0, "0"},
        {"en_AU", 3, "3"},
        {"de_DE", 12.25, "12,2"},
        {"de_DE", 1234.56, "1.234,6"},
        {"en_US", 1234.5, "1,234.5"},
        {"en_US", 0.05, "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WeightText::formatted(c.weight, QString::fromLatin1(c.locale)),
                  QString::fromUtf8(c.text))
            << c.locale << " " << c.weight;
}

TEST(WeightTextTest, WithUnitUsesTheCurrentLocale)
{
    StoreRoot data;
    const FakeLocaleProvider german(QLocale(QStringLiteral("de_DE")));
    {
        const ScopedLocaleProvider scoped(german);
        EXPECT_EQ(WeightText::withUnit(12.25, &data), "12,2 kg");
    }
    const FakeLocaleProvider american(QLocale(QStringLiteral("en_US")));
    const ScopedLocaleProvider scoped(american);
    EXPECT_EQ(WeightText::withUnit(2.5, &data), "2.5 lb");
    // A unit set in the data wins over the locale's, and the number isn't converted.
    data.weightUnit = "st";
    EXPECT_EQ(WeightText::withUnit(12.25, &data), "12.2 st");
}
