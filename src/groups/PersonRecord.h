#pragma once

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// A postal address of a person as an address book holds it.
struct PostalAddress
{
    QStringList street;
    QString locality;
    QString region;
    QString postalCode;
    QString country;
};

// A person of the user's address book, as far as the contact editor copies it.
struct PersonRecord
{
    QString givenName;
    QString familyName;
    QStringList phoneNumbers;
    QStringList emailAddresses;
    QList<PostalAddress> postalAddresses;
    // The picture file's bytes; empty for none.
    QByteArray imageData;
};

namespace PersonFormat {

// The number without its formatting characters: its digits, after a leading "+" when it has one.
QString digitsOf(const QString &phoneNumber);
// Mailing text of one or more lines: the street lines, then "locality, region postal-code" in
// the United States and Canada and "postal-code locality" elsewhere, then the country. An
// address without a country follows the conventions of `userLocale`.
QString mailingText(const PostalAddress &address, const QLocale &userLocale);
// True when every typed word begins some word of the person's given or family name, ignoring
// case and accents; an empty text matches nobody.
bool nameMatches(const PersonRecord &person, const QString &text);

} // namespace PersonFormat
