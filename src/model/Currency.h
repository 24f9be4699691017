#pragma once

#include <QString>

// One supported currency and its reference rate against the euro. Kept in memory only.
class Currency
{
public:
    Currency(QString symbol, QString shortName, QString fullName, QString imageName,
             double exchRate);

    QString Symbol;
    // ISO 4217 code; also the key in the store's currency table.
    QString ShortName;
    QString FullName;
    QString ImageName;
    // Units of this currency per one euro.
    double exchangeRate = 1.0;
};
