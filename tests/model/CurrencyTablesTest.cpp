/*
 * Checks the two currency tables of the shared store. supportedCurrencies holds units per euro,
 * and exchangeRates holds what one unit of a foreign currency is worth in the local one, the local
 * euro rate divided by the foreign. setUpCurrencies chooses the local currency and derives the
 * second table; setExchangeRateFor changes a euro rate only, and recalculateRates then carries it
 * over. Tests that change the store declare a CurrencyStoreGuard first, as the expected numbers
 * build on the table's starting rates.
 */
#include "model/CurrencyStoreGuard.h"
#include "model/Store.h"
#include "platform/LocaleProvider.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>

namespace {
// Copies the numbers rather than the currency pointers, so that a rate changed in place later
// differs from the copy.
QHash<QString, double> ratesPerEuro()
{
    QHash<QString, double> rates;
    const auto &currencies = Store::shared().supportedCurrencies;
    for (auto it = currencies.cbegin(); it != currencies.cend(); ++it)
        rates.insert(it.key(), it.value()->exchangeRate);
    return rates;
}

QHash<QString, double> derivedRates()
{
    QHash<QString, double> rates;
    const Store &store = Store::shared();
    for (auto it = store.exchangeRates.cbegin(); it != store.exchangeRates.cend(); ++it)
        rates.insert(it.key(), it.value()->exchangeRate);
    return rates;
}
} // namespace

// Only reads the store, so it needs no guard, but it finds the written rates only if earlier tests
// restored them.
TEST(CurrencyTable, HoldsThe31CurrenciesAsWritten)
{
    const Store &store = Store::shared();
    ASSERT_EQ(store.supportedCurrencies.size(), 31);
    for (auto it = store.supportedCurrencies.cbegin(); it != store.supportedCurrencies.cend();
         ++it) {
        EXPECT_EQ(it.value()->ShortName, it.key());
        EXPECT_EQ(it.value()->ImageName, it.key());
    }
    struct Row
    {
        const char *code;
        const char *symbol;
        const char *name;
        double rate;
    };
    const Row rows[] = {
        {"EUR", "€", "Euro", 1.0},
        {"USD", "$", "US dollar", 1.1915},
        {"BGN", "лв.", "Bulgarian lev", 1.9558},
        {"BRL", "R$", "Brasilian real", 3.2334},
        {"NZD", "$", "New Zealand", 1.5515},
        {"MXN", "Mex$", "Mexican peso", 17.695},
        {"KRW", "₩", "South Korean won", 1323.73},
        {"ZAR", "R", "South African rand", 13.9739},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.code);
        const auto currency = store.supportedCurrencies.value(QString::fromLatin1(row.code));
        ASSERT_TRUE(currency);
        EXPECT_EQ(currency->Symbol, QString::fromUtf8(row.symbol));
        EXPECT_EQ(currency->FullName, QString::fromUtf8(row.name));
        EXPECT_EQ(currency->exchangeRate, row.rate);
    }
}

TEST(CurrencyTable, LocalEuroGives30DerivedRatesAndNoneForItself)
{
    CurrencyStoreGuard guard;
    Store &store = Store::shared();
    // Set to true beforehand so that the false expected below shows setUpCurrencies clearing it.
    store.exchangeRateIsUpToDate = true;
    store.setUpCurrencies(QStringLiteral("EUR"));

    EXPECT_TRUE(store.supportsForeignCurrencies);
    ASSERT_TRUE(store.localCurrency);
    EXPECT_EQ(store.localCurrency->FullName, QStringLiteral("Euro"));
    EXPECT_FALSE(store.exchangeRateIsUpToDate);
    EXPECT_EQ(store.exchangeRates.size(), 30);
    EXPECT_FALSE(store.exchangeRates.contains(QStringLiteral("EUR")));
    for (auto it = store.exchangeRates.cbegin(); it != store.exchangeRates.cend(); ++it)
        EXPECT_EQ(it.value()->ShortName, it.key());
    // The local currency has no entry in exchangeRates; its rate comes out as 1, as it does for an
    // unknown code.
    EXPECT_EQ(store.getExchangeRateFor(QStringLiteral("EUR")), 1.0);
    // 1.1915 dollars make a euro, so a dollar is worth 1 / 1.1915, about 0.839 euros.
    EXPECT_DOUBLE_EQ(store.getExchangeRateFor(QStringLiteral("USD")), 1.0 / 1.1915);
    EXPECT_DOUBLE_EQ(store.getExchangeRateFor(QStringLiteral("JPY")), 1.0 / 143.0);
}

TEST(CurrencyTable, DerivedRatesConvertForeignAmountsIntoTheLocalCurrency)
{
    CurrencyStoreGuard guard;
    Store &store = Store::shared();
    store.setUpCurrencies(QStringLiteral("USD"));

    EXPECT_EQ(store.exchangeRates.size(), 30);
    EXPECT_DOUBLE_EQ(store.getExchangeRateFor(QStringLiteral("EUR")), 1.1915);
    // The quotient on the next line is about 1.522295; the rounded literal here checks it without
    // repeating the division.
    EXPECT_NEAR(store.getExchangeRateFor(QStringLiteral("GBP")), 1.52229, 0.000005);
    EXPECT_DOUBLE_EQ(store.getExchangeRateFor(QStringLiteral("GBP")), 1.1915 / 0.7827);
    // 1,000 yen are worth 1,000 / 143 euros, each worth 1.1915 dollars.
    EXPECT_DOUBLE_EQ(1000.0 * store.getExchangeRateFor(QStringLiteral("JPY")),
                     1000.0 / 143.0 * 1.1915);
    EXPECT_EQ(store.getExchangeRateFor(QStringLiteral("USD")), 1.0);
    EXPECT_EQ(store.getExchangeRateFor(QStringLiteral("XYZ")), 1.0);
}

TEST(CurrencyTable, LocalCurrencyOutsideTheTableGivesNoForeignCurrencies)
{
    CurrencyStoreGuard guard;
    Store &store = Store::shared();
    // "ARS" is not in the table; a locale without a currency gives an empty code.
    for (const QString &code : {QStringLiteral("ARS"), QString()}) {
        SCOPED_TRACE(code.toStdString());
        store.setUpCurrencies(code);
        EXPECT_EQ(store.localCurrencyCode, code);
        EXPECT_FALSE(store.localCurrency);
        EXPECT_FALSE(store.supportsForeignCurrencies);
        EXPECT_TRUE(store.exchangeRates.isEmpty());
        // With no local currency there is nothing to divide by the foreign rates, so recalculating
        // must leave the table empty too.
        store.recalculateRates();
        EXPECT_TRUE(store.exchangeRates.isEmpty());
        // A rate of 1 leaves amounts unconverted when no foreign currencies are supported.
        for (const QString &other : store.supportedCurrencies.keys())
            EXPECT_EQ(store.getExchangeRateFor(other), 1.0) << other.toStdString();
        EXPECT_EQ(store.getExchangeRateFor(QStringLiteral("ARS")), 1.0);
    }
}

TEST(CurrencyTable, UnknownCodeLeavesTheTableUnchanged)
{
    CurrencyStoreGuard guard;
    Store &store = Store::shared();
    store.setUpCurrencies(QStringLiteral("USD"));
    // Both copies are taken after setUpCurrencies, which rebuilds the derived rates, so that only
    // the two calls below can make a difference.
    const auto euroRatesBefore = ratesPerEuro();
    const auto derivedBefore = derivedRates();

    // The text is a usable rate, so it is the code alone that gets the call ignored.
    store.setExchangeRateFor(QStringLiteral("XYZ"), QStringLiteral("2.5"));
    store.recalculateRates();

    EXPECT_EQ(store.supportedCurrencies.size(), 31);
    EXPECT_FALSE(store.supportedCurrencies.contains(QStringLiteral("XYZ")));
    EXPECT_EQ(ratesPerEuro(), euroRatesBefore);
    EXPECT_EQ(derivedRates(), derivedBefore);
}

TEST(CurrencyTable, UserRateTextIsReadInTheUsersLocale)
{
    struct Case
    {
        const char *locale;
        const char *text;
        double rate;
    };
    const Case cases[] = {
        {"en_US", "1.25", 1.25},
        {"en_US", "1,250.5", 1250.5},
        {"de_DE", "1,25", 1.25},
        {"de_DE", "1.250,5", 1250.5},
        // a point that cannot be grouping is the C form's decimal point
        {"de_DE", "1.25", 1.25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.text);
        // Made anew for each case: it puts USD back to 1.1915, which the check before
        // recalculateRates expects. Declared first, it is destroyed last, after the pinned locale.
        CurrencyStoreGuard guard;
        const FakeLocaleProvider locale{QLocale(QString::fromLatin1(c.locale))};
        const ScopedLocaleProvider pinned(locale);
        Store &store = Store::shared();
        store.setUpCurrencies(QStringLiteral("EUR"));

        store.setExchangeRateFor(QStringLiteral("USD"), QString::fromLatin1(c.text));
        EXPECT_EQ(store.supportedCurrencies.value(QStringLiteral("USD"))->exchangeRate, c.rate);
        // The derived rates follow only when asked to.
        EXPECT_DOUBLE_EQ(store.getExchangeRateFor(QStringLiteral("USD")), 1.0 / 1.1915);
        store.recalculateRates();
        // For the text "1.25" the derived rate goes from about 0.839 to 1 / 1.25 = 0.8.
        EXPECT_DOUBLE_EQ(store.getExchangeRateFor(QStringLiteral("USD")), 1.0 / c.rate);
    }
}

TEST(CurrencyTable, SetExchangeRate_UnusableText_KeepsRateAndDerivedRatesFinite)
{
    struct Case
    {
        const char *locale;
        const char *text;
    };
    // Each of these once became a rate of 0 or worse, and every derived rate infinite.
    const Case cases[] = {
        {"en_US", "abc"}, {"en_US", ""},    {"en_US", "0"},     {"en_US", "-1.5"},
        {"en_US", "inf"}, {"en_US", "nan"}, {"en_US", "1e999"}, {"de_DE", "1,19,15"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " '" + c.text + "'");
        CurrencyStoreGuard guard;
        const FakeLocaleProvider locale{QLocale(QString::fromLatin1(c.locale))};
        const ScopedLocaleProvider pinned(locale);
        Store &store = Store::shared();
        // With USD as the local currency, its euro rate is the dividend of every derived rate, so
        // a bad value would spread to all of them.
        store.setUpCurrencies(QStringLiteral("USD"));

        store.setExchangeRateFor(QStringLiteral("USD"), QString::fromLatin1(c.text));
        store.recalculateRates();

        EXPECT_EQ(store.supportedCurrencies.value(QStringLiteral("USD"))->exchangeRate, 1.1915);
        for (auto it = store.exchangeRates.cbegin(); it != store.exchangeRates.cend(); ++it)
            EXPECT_TRUE(std::isfinite(it.value()->exchangeRate)) << it.key().toStdString();
        // A euro rate of 0 for USD would make the derived rates 0, which is finite, so this figure
        // catches what the loop above cannot.
        EXPECT_DOUBLE_EQ(store.getExchangeRateFor(QStringLiteral("EUR")), 1.1915);
    }
}
