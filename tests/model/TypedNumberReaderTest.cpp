// Typed numbers and amounts read in five sessions: the locale's own forms, the C form where
// it cannot be taken for grouping, and a refusal for everything else, whatever the C
// library's locale says.
#include "model/TypedNumberReader.h"
#include "model/CurrencyFormatter.h"
#include "support/TypedAmountCases.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace TypedAmounts;

TEST(TypedNumberReader, TypedAmountsReadAsEachSessionMeansThem)
{
    for (int s = 0; s < sessionCount; ++s) {
        const ScopedSession session(sessions[s]);
        ASSERT_TRUE(session.applied())
            << sessions[s].cLibraryLocale << " is missing: run scripts/install-deps";
        const TypedNumberReader reader;
        for (const Case &c : cases) {
            const TypedNumberReader::Result read = reader.readAmount(typedText(c));
            switch (expectation(c, s)) {
            case Expect::Refused:
                EXPECT_EQ(read.outcome, TypedNumberReader::Outcome::Unreadable)
                    << describe(c, s) << " read as " << read.value;
                break;
            case Expect::Empty:
                EXPECT_EQ(read.outcome, TypedNumberReader::Outcome::Empty) << describe(c, s);
                break;
            case Expect::Value:
                EXPECT_EQ(read.outcome, TypedNumberReader::Outcome::Value) << describe(c, s);
                EXPECT_EQ(read.value, *storedValue(c, s)) << describe(c, s);
                break;
            }
        }
    }
}

TEST(TypedNumberReader, PlainNumbersTakeNoCurrencySign)
{
    const FakeLocaleProvider german(QLocale(QStringLiteral("de_DE")), QStringLiteral("EUR"));
    const ScopedLocaleProvider scoped(german);
    const TypedNumberReader reader;
    EXPECT_EQ(reader.readDecimal(QStringLiteral("1.234,5")).value, 1234.5);
    EXPECT_EQ(reader.readDecimal(QStringLiteral("-0,25")).value, -0.25);
    EXPECT_FALSE(reader.readDecimal(QStringLiteral("12,50 €")));
    EXPECT_EQ(reader.readDecimal(QStringLiteral(" ")).outcome, TypedNumberReader::Outcome::Empty);
    // No minus zero.
    EXPECT_FALSE(std::signbit(reader.readDecimal(QStringLiteral("-0")).value));
    // More digits than a double holds round to the nearest; beyond its range is no number.
    EXPECT_EQ(reader.readDecimal(QStringLiteral("0,1000000000000000000001")).value, 0.1);
    EXPECT_FALSE(reader.readDecimal(QStringLiteral("1") + QString(400, QLatin1Char('0'))));
}

TEST(TypedNumberReader, AChosenCurrencyIsTheOneItsSignStandsFor)
{
    const FakeLocaleProvider swissEuro(QLocale(QStringLiteral("de_CH")), QStringLiteral("EUR"));
    const ScopedLocaleProvider scoped(swissEuro);
    const TypedNumberReader reader;
    EXPECT_EQ(reader.readAmount(QStringLiteral("€ 1’234.50")).value, 1234.5);
    EXPECT_EQ(reader.readAmount(QStringLiteral("EUR 12.50")).value, 12.5);
    EXPECT_FALSE(reader.readAmount(QStringLiteral("CHF 12.50")));
}

// What the program writes in a session's money form, with as many decimals as are stored,
// reads back as the very value: the CSV export writes amounts so.
TEST(TypedNumberReader, MoneyTextWithItsDecimalsReadsBackExactly)
{
    const double amounts[] = {1234.567, -1234.567, 0.01, -0.5, 1234567.891, 1e12 + 0.25, 0};
    for (int s = 0; s < sessionCount; ++s) {
        const ScopedSession session(sessions[s]);
        const TypedNumberReader reader;
        for (const QString &negative : {QString(), CurrencyFormatter::parenthesesNegativeFormat}) {
            const CurrencyFormatter formatter(6, negative);
            for (const double amount : amounts) {
                const QString text = formatter.stringFromNumber(amount);
                const TypedNumberReader::Result read = reader.readAmount(text);
                EXPECT_TRUE(read) << sessions[s].name << " " << text.toStdString();
                EXPECT_EQ(read.value, amount) << sessions[s].name << " " << text.toStdString();
            }
        }
    }
}

} // namespace

// The locale's own form alone, without the C form's fallback: what tells a column written in
// the locale from one of plain decimals.
TEST(TypedNumberReader, TheLocalesOwnFormReadsWithoutThePlainFallback)
{
    const struct
    {
        const char *locale;
        const char *text;
        std::optional<double> own;
        std::optional<double> typed;
    } cases[] = {
        {"de_DE@currency=EUR", "447.004", 447004.0, 447004.0},
        {"de_DE@currency=EUR", "2.5", std::nullopt, 2.5},
        {"de_DE@currency=EUR", "2,5", 2.5, 2.5},
        {"fr_FR@currency=EUR", "447.004", std::nullopt, std::nullopt},
        {"fr_FR@currency=EUR", "0.5", std::nullopt, 0.5},
        {"en_US@currency=USD", "447.004", 447.004, 447.004},
        {"ar_EG@currency=EGP", "12.5", std::nullopt, 12.5},
        {"ar_EG@currency=EGP", "\u0661\u0662\u066b\u0665", 12.5, 12.5},
    };
    for (const auto &c : cases) {
        const TypedNumberReader reader{QString::fromLatin1(c.locale)};
        const QString text = QString::fromUtf8(c.text);
        for (const bool amount : {false, true}) {
            const TypedNumberReader::Result own =
                amount ? reader.readAmountInLocaleForm(text) : reader.readDecimalInLocaleForm(text);
            const TypedNumberReader::Result typed =
                amount ? reader.readAmount(text) : reader.readDecimal(text);
            const std::string where = std::string(c.locale) + " " + c.text;
            EXPECT_EQ(own ? std::optional(own.value) : std::nullopt, c.own) << where;
            EXPECT_EQ(typed ? std::optional(typed.value) : std::nullopt, c.typed) << where;
        }
    }
}
