/*
 * Fills a Currency from its arguments, moving the texts in instead of copying them again.
 */
#include "model/Currency.h"

Currency::Currency(QString symbol, QString shortName, QString fullName, QString imageName,
                   double exchRate)
    : Symbol(std::move(symbol)), ShortName(std::move(shortName)), FullName(std::move(fullName)),
      ImageName(std::move(imageName)), exchangeRate(exchRate)
{
}
