#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// Dates written out in a locale's own order and words, without the weekday: "December 14,
// 2026" and "Dec 14, 2026" in American English, "14. Dezember 2026" and "14. Dez. 2026" in
// German.
namespace LocaleDates {

QString longDate(const QLocale &locale, const QDate &date);
// With abbreviated month names.
QString mediumDate(const QLocale &locale, const QDate &date);

} // namespace LocaleDates
