#pragma once

#include <QDateTime>
#include <QString>

// One entry of the loaned-items report.
struct LoanReportRecord
{
    QString ItemName;
    QString ContactName;
    QString ContactInfo;
    QDateTime LoanDate;
    QDateTime ReturnDate;
    bool ReturnDateSpecified = false;
};
