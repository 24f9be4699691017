#pragma once

#include <QString>

// What one unit of a foreign currency is worth in the local currency.
class ExchangeRate
{
public:
    ExchangeRate(QString shortName, double exchRate);

    QString ShortName;
    double exchangeRate = 1.0;
};
