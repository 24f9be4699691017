#pragma once

#include <QDateTime>
#include <QString>

// One year's values, for a yearly trend.
struct YearValues
{
    bool isTrendPoint = false;
    int year = 0;
    double assets = 0;
    double liabilities = 0;
    QDateTime date;
    QString note;
};
