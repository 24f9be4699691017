#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// Reads a date as a person types it with a pattern of the locale: the one place where typed
// dates become days, for the editors and the CSV import alike. Some locales put invisible
// direction marks between the parts of their patterns (ar_EG's "d\u200f/M\u200f/yyyy"); a
// keyboard types none, a copied text may hold them, so the text reads with or without them.
namespace TypedDateReader {

QDate read(const QLocale &locale, const QString &text, const QString &pattern);

} // namespace TypedDateReader
