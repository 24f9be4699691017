#pragma once

#include <QLocale>

// The sessions a CSV file travels between: a locale and its currency, with a point, a comma,
// a narrow space, an apostrophe, a yen and Arabic digits and direction marks among them.
namespace CSVSessions {

struct Session
{
    QLocale locale;
    const char *currency;
};

inline const Session sessions[] = {
    {QLocale(QLocale::English, QLocale::UnitedStates), "USD"},
    {QLocale(QLocale::German, QLocale::Germany), "EUR"},
    {QLocale(QLocale::French, QLocale::France), "EUR"},
    {QLocale(QLocale::German, QLocale::Switzerland), "CHF"},
    {QLocale(QLocale::Japanese, QLocale::Japan), "JPY"},
    {QLocale(QLocale::Arabic, QLocale::Egypt), "EGP"},
};

} // namespace CSVSessions
