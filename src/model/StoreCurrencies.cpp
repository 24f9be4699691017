/*
 * Keeps the supported currencies with their rates against the euro and derives from them the rates
 * between the local currency and the others. buildSupportedCurrencies has to fill the map before
 * setUpCurrencies looks up the local currency in it and has the rates calculated.
 * setExchangeRateFor changes a euro rate only, so recalculateRates must run afterwards before
 * getExchangeRateFor reflects the change.
 */
#include "model/Store.h"

#include "model/TypedNumberReader.h"
#include "platform/LocaleProvider.h"

#include <QLocale>

#include <cmath>
#include <iterator>

namespace {
struct BuiltInCurrency
{
    const char *code;
    const char *symbol; // UTF-8
    const char *fullName;
    // Units of the currency for one euro: 1.1915 means that one euro equals 1.1915 US dollars.
    double ratePerEuro;
};

// The euro reference rates in force until a feed replaces them. Names are shown as they stand.
constexpr BuiltInCurrency builtInCurrencies[] = {
    {"EUR", "€", "Euro", 1.0},
    {"USD", "$", "US dollar", 1.1915},
    {"JPY", "¥", "Japanese yen", 143.0},
    {"BGN", "лв.", "Bulgarian lev", 1.9558},
    {"CZK", "Kč", "Czech koruna", 27.676},
    {"DKK", "kr", "Danish krone", 7.441},
    {"GBP", "£", "Pound sterling", 0.7827},
    {"HUF", "Ft", "Hungarian forint", 318.32},
    {"PLN", "zł", "Polish zloty", 4.2979},
    {"RON", "L", "Romanian leu", 4.4975},
    {"SEK", "kr", "Swedish krona", 9.4882},
    {"CHF", "CHF", "Swiss franc", 1.2016},
    {"NOK", "kr", "Norwegian krone", 9.1075},
    {"HRK", "kn", "Croatian kuna", 7.6738},
    {"RUB", "₽", "Russian rouble", 70.388},
    {"TRY", "₺", "Turkish lira", 2.7869},
    {"AUD", "$", "Australian dollar", 1.4755},
    {"BRL", "R$", "Brasilian real", 3.2334},
    {"CAD", "$", "Canadian dollar", 1.4041},
    {"CNY", "¥", "Chinese yuan renminbi", 7.4111},
    {"HKD", "HK$", "Hong Kong dollar", 9.2409},
    {"ILS", "₪", "Israeli shekel", 4.712},
    {"INR", "₹", "Indian rupee", 75.6156},
    {"KRW", "₩", "South Korean won", 1323.73},
    {"MXN", "Mex$", "Mexican peso", 17.695},
    {"MYR", "RM", "Malaysian ringgit", 4.2215},
    {"NZD", "$", "New Zealand", 1.5515},
    {"PHP", "₱", "Philippine peso", 53.674},
    {"SGD", "S$", "Singapore dollar", 1.592},
    {"THB", "฿", "Thai baht", 39.297},
    {"ZAR", "R", "South African rand", 13.9739},
};
// Adding or dropping a row stops the build until this count is changed too. It does not notice a
// repeated code, whose later row would replace the earlier one in the map.
static_assert(std::size(builtInCurrencies) == 31);
} // namespace

void Store::buildSupportedCurrencies()
{
    // Starts again from the built-in rates, so rates set through setExchangeRateFor are lost; the
    // derived rates stay as they were until they are recalculated.
    supportedCurrencies.clear();
    for (const BuiltInCurrency &entry : builtInCurrencies) {
        const QString code = QString::fromLatin1(entry.code);
        supportedCurrencies.insert(code,
                                   std::make_shared<Currency>(QString::fromUtf8(entry.symbol), code,
                                                              QString::fromUtf8(entry.fullName),
                                                              code, entry.ratePerEuro));
    }
}

void Store::setUpCurrencies(const QString &localCode)
{
    localCurrencyCode = localCode;
    localCurrency = supportedCurrencies.value(localCode);
    // Cleared here as well because recalculateRates returns before its own clearing when the code
    // is unknown, which would leave the rates of the previous local currency in place.
    exchangeRates.clear();
    // Must be set before the call below, which does nothing while it is false.
    supportsForeignCurrencies = localCurrency != nullptr;
    recalculateRates();
    exchangeRateIsUpToDate = false;
}

void Store::recalculateRates()
{
    if (!supportsForeignCurrencies)
        return;
    exchangeRates.clear();
    const std::shared_ptr<Currency> local = supportedCurrencies.value(localCurrencyCode);
    if (!local)
        return;
    const double localPerEuro = local->exchangeRate;
    for (auto it = supportedCurrencies.cbegin(); it != supportedCurrencies.cend(); ++it) {
        // The local currency gets no entry; getExchangeRateFor answers 1.0 for it through its
        // fallback.
        if (it.key() == localCurrencyCode)
            continue;
        // Gives the local amount for one unit of the foreign currency, by way of the euro. With
        // pounds as local currency, a US dollar comes to 0.7827 / 1.1915, about 0.657 pounds.
        exchangeRates.insert(it.key(), std::make_shared<ExchangeRate>(
                                           it.key(), localPerEuro / it.value()->exchangeRate));
    }
}

double Store::getExchangeRateFor(const QString &code) const
{
    const std::shared_ptr<ExchangeRate> rate = exchangeRates.value(code);
    // An unknown code also gets 1.0, so a caller cannot tell a missing rate from a rate of one.
    return rate ? rate->exchangeRate : 1.0;
}

void Store::setExchangeRateFor(const QString &code, const QString &rateText)
{
    const std::shared_ptr<Currency> currency = supportedCurrencies.value(code);
    if (!currency)
        return;
    // A rate of zero, below zero or not a number would turn every derived rate into
    // infinity or nonsense, so text that does not give a usable rate keeps the old one.
    const TypedNumberReader::Result rate = TypedNumberReader().readDecimal(rateText);
    if (!rate || rate.value <= 0.0)
        return;
    // The pointer is shared with the map, so this updates the supported currency in place.
    currency->exchangeRate = rate.value;
}
