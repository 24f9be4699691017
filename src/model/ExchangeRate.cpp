/*
 * Keeps a currency's short name and rate exactly as passed in.
 */
#include "model/ExchangeRate.h"

ExchangeRate::ExchangeRate(QString shortName, double exchRate)
    : ShortName(std::move(shortName)), exchangeRate(exchRate)
{
}
