#pragma once

#include <QList>
#include <QLocale>
#include <QString>

#include <memory>

class Currency;

// Currencies as a locale names and orders them: "US-Dollar" in German, "US Dollar" in English.
namespace CurrencyNames {

// ICU's name of the currency in `locale`; the built-in English name where ICU has none.
QString name(const Currency &currency, const QLocale &locale);
// Sorts by name in the locale's alphabetical order.
void sortByName(QList<std::shared_ptr<Currency>> &currencies, const QLocale &locale);

} // namespace CurrencyNames
