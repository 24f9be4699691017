/*
 * Formats dates with the locale's own long pattern minus its weekday; an invalid date gives a null
 * string.
 */
#include "platform/LocaleDates.h"

namespace {

QString longFormatWithoutWeekday(const QLocale &locale)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    // The separator must go with the weekday: "dddd, MMMM d, yyyy" becomes "MMMM d, yyyy", while
    // removing "dddd" first would leave a leading comma.
    format.remove(QStringLiteral("dddd, ")).remove(QStringLiteral("dddd "));
    format.remove(QStringLiteral("dddd"));
    return format.trimmed();
}

} // namespace

QString LocaleDates::longDate(const QLocale &locale, const QDate &date)
{
    if (!date.isValid())
        return QString();
    return locale.toString(date, longFormatWithoutWeekday(locale));
}

QString LocaleDates::mediumDate(const QLocale &locale, const QDate &date)
{
    if (!date.isValid())
        return QString();
    QString format = longFormatWithoutWeekday(locale);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return locale.toString(date, format);
}
