/*
 * Turns address-book entries into plain text and tests names against typed text. mailingText picks
 * its layout with isNorthAmerican and skips blank parts through joinNonEmpty. nameMatches sends
 * typed text and stored names through the same wordsOf, so both sides are folded and split alike.
 */
#include "groups/PersonRecord.h"

#include "model/TextFolding.h"

#include <QRegularExpression>

namespace PersonFormat {

namespace {

bool isNorthAmerican(const PostalAddress &address, const QLocale &userLocale)
{
    const QString country = address.country.trimmed();
    // Without a country the user's locale decides; a given country overrules it, so "Canada" gives
    // true under a German locale too.
    if (country.isEmpty())
        return userLocale.territory() == QLocale::UnitedStates ||
               userLocale.territory() == QLocale::Canada;
    static const QStringList names{QStringLiteral("us"), QStringLiteral("usa"),
                                   QStringLiteral("united states"), QStringLiteral("ca"),
                                   QStringLiteral("canada")};
    return names.contains(country.toLower());
}

QString joinNonEmpty(const QStringList &parts, const QString &separator)
{
    QStringList kept;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            kept.append(part);
    }
    return kept.join(separator);
}

QStringList wordsOf(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[^\\w]+"));
    return TextFolding::forSearch(text).split(separators, Qt::SkipEmptyParts);
}

} // namespace

QString digitsOf(const QString &phoneNumber)
{
    QString digits;
    const QString trimmed = phoneNumber.trimmed();
    // Only a leading plus is kept, as the loop takes digits alone: "+1 (23) 45-6" becomes
    // "+123456".
    if (trimmed.startsWith(QLatin1Char('+')))
        digits.append(QLatin1Char('+'));
    for (const QChar c : trimmed) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits;
}

QString mailingText(const PostalAddress &address, const QLocale &userLocale)
{
    QStringList lines;
    for (const QString &line : address.street) {
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    }
    const QString locality = address.locality.trimmed();
    const QString region = address.region.trimmed();
    const QString code = address.postalCode.trimmed();
    QString cityLine;
    if (isNorthAmerican(address, userLocale)) {
        // The inner join keeps the comma right when parts are missing: "Springfield", "IL",
        // "62701" give "Springfield, IL 62701", and without the locality "IL 62701".
        cityLine = joinNonEmpty({locality, joinNonEmpty({region, code}, QStringLiteral(" "))},
                                QStringLiteral(", "));
    } else {
        cityLine = joinNonEmpty({code, locality}, QStringLiteral(" "));
        // Outside North America the region gets its own line below the city, or stands alone when
        // code and locality are both blank.
        if (!region.isEmpty())
            cityLine = cityLine.isEmpty() ? region : cityLine + QLatin1Char('\n') + region;
    }
    if (!cityLine.isEmpty())
        lines.append(cityLine);
    if (!address.country.trimmed().isEmpty())
        lines.append(address.country.trimmed());
    return lines.join(QLatin1Char('\n'));
}

bool nameMatches(const PersonRecord &person, const QString &text)
{
    const QStringList typed = wordsOf(text);
    // Without this test, text with no words would pass the loop below and match everybody.
    if (typed.isEmpty())
        return false;
    const QStringList words = wordsOf(person.givenName) + wordsOf(person.familyName);
    // Word order is free: "sm jo" matches John Smith, while "jo x" fails on its second word.
    for (const QString &word : typed) {
        const bool begun = std::any_of(words.begin(), words.end(),
                                       [&](const QString &w) { return w.startsWith(word); });
        if (!begun)
            return false;
    }
    return true;
}

} // namespace PersonFormat
