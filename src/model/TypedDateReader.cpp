/*
 * Parses a typed date with the pattern as given, then, if that fails, without direction marks.
 */
#include "model/TypedDateReader.h"

#include "model/DirectionMarks.h"

namespace TypedDateReader {

QDate read(const QLocale &locale, const QString &text, const QString &pattern)
{
    const QDate date = locale.toDate(text, pattern);
    if (date.isValid())
        return date;
    const QString bareText = DirectionMarks::removed(text);
    const QString barePattern = DirectionMarks::removed(pattern);
    // No marks were removed from either, so the invalid date is returned without a second parse.
    if (bareText == text && barePattern == pattern)
        return date;
    return locale.toDate(bareText.trimmed(), barePattern);
}

} // namespace TypedDateReader
