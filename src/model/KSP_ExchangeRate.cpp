#include "model/KSP_ExchangeRate.h"

KSP_ExchangeRate::KSP_ExchangeRate(QString shortName, double exchRate)
    : ShortName(std::move(shortName)), exchangeRate(exchRate)
{
}
