// The vCard reader, the mailing-address format and the name search of the contact import.
#include "groups/VCardReader.h"
#include "groups/PersonRecord.h"

#include <gtest/gtest.h>

#include "StowbookTestPaths.h"
#include <QFile>
#include <QImage>

namespace {

// The checks in here are EXPECT and not ASSERT because gtest's ASSERT macros return without a
// value and so need a void function. If the file can't be read, the caller gets an empty list, and
// its own check of the size stops the test.
QList<PersonRecord> fixturePeople()
{
    QFile file(QStringLiteral(STOWBOOK_FIXTURES "/groups/people.vcf"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const auto people = VCardReader::readPeople(file.readAll());
    EXPECT_TRUE(people.has_value());
    return people.value_or(QList<PersonRecord>());
}

TEST(VCardReaderTest, ReadsEveryFieldOfTheThreeVersions)
{
    const QList<PersonRecord> people = fixturePeople();
    // This has to be an ASSERT: the blocks below index people[0] to people[3], which would run
    // past the end of a shorter list.
    ASSERT_EQ(people.size(), 4);

    // 2.1: QUOTED-PRINTABLE in two character sets, a soft line break, bare parameters and
    // BASE64 data running over lines until an empty line.
    const PersonRecord &juergen = people[0];
    EXPECT_EQ(juergen.givenName, QStringLiteral("Jürgen"));
    EXPECT_EQ(juergen.familyName, QStringLiteral("Müller"));
    // Phone numbers keep the punctuation they were written with, and the comparison of lists also
    // fixes their order. Reducing a number to its digits is left to PersonFormat::digitsOf.
    EXPECT_EQ(juergen.phoneNumbers, (QStringList{"(030) 123 45-67", "0170 1234567"}));
    EXPECT_EQ(juergen.emailAddresses, QStringList{"juergen@example.de"});
    ASSERT_EQ(juergen.postalAddresses.size(), 1);
    EXPECT_EQ(juergen.postalAddresses[0].street,
              (QStringList{QStringLiteral("Hauptstraße 5"), "Hinterhaus"}));
    EXPECT_EQ(juergen.postalAddresses[0].locality, "Berlin");
    EXPECT_EQ(juergen.postalAddresses[0].postalCode, "10115");
    EXPECT_EQ(juergen.postalAddresses[0].country, "Germany");
    // Data that doesn't decode gives a null QImage of size 0 x 0, so the size alone shows that the
    // BASE64 text was put together into a usable picture. Each photo in the fixture has its own
    // size, which would also reveal a photo given to the wrong person.
    EXPECT_EQ(QImage::fromData(juergen.imageData).size(), QSize(40, 20));

    // 3.0: folded lines, a group prefix, escapes and ENCODING=b.
    const PersonRecord &jane = people[1];
    EXPECT_EQ(jane.givenName, "Jane");
    EXPECT_EQ(jane.familyName, "Doe");
    EXPECT_EQ(jane.phoneNumbers, (QStringList{"+1 (555) 010-2000", "555 010 3000"}));
    EXPECT_EQ(jane.emailAddresses, (QStringList{"jane@example.com", "jane.doe@example.org"}));
    ASSERT_EQ(jane.postalAddresses.size(), 2);
    EXPECT_EQ(jane.postalAddresses[0].street, (QStringList{"1 Main St", "Apt 2"}));
    EXPECT_EQ(jane.postalAddresses[0].region, "IL");
    EXPECT_EQ(jane.postalAddresses[1].country, "Canada");
    EXPECT_EQ(QImage::fromData(jane.imageData).size(), QSize(20, 40));

    // 4.0: a quoted parameter with a comma, a tel: URI and a data: photo.
    const PersonRecord &elsa = people[2];
    EXPECT_EQ(elsa.givenName, "Elsa");
    EXPECT_EQ(elsa.familyName, QStringLiteral("Åström"));
    // The value loses its tel: scheme but keeps its hyphens.
    EXPECT_EQ(elsa.phoneNumbers, QStringList{"+46-8-123-456"});
    EXPECT_EQ(elsa.emailAddresses, QStringList{"elsa@example.se"});
    EXPECT_EQ(QImage::fromData(elsa.imageData).size(), QSize(30, 30));

    // A photo given by a link is left out.
    const PersonRecord &cher = people[3];
    EXPECT_EQ(cher.givenName, "Cher");
    EXPECT_TRUE(cher.familyName.isEmpty());
    EXPECT_TRUE(cher.imageData.isEmpty());
    EXPECT_TRUE(cher.phoneNumbers.isEmpty());
}

TEST(VCardReaderTest, UnreadableFilesGiveNobody)
{
    QFile file(QStringLiteral(STOWBOOK_FIXTURES "/groups/people.vcf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    // One bad part makes the whole result nullopt; a file cut in half doesn't hand back the people
    // read before the cut. The PNG header needs its length of 16 spelled out, since the
    // constructor would otherwise stop at the first NUL, after 8 bytes. The byte \xfc alone is not
    // valid UTF-8, and the last case opens a second card before the first has ended.
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("just some text\n"),
        QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
        good.left(good.size() / 2),
        QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:M\xfcller;J\r\nEND:VCARD\r\n"),
        QByteArray("BEGIN:VCARD\r\nBEGIN:VCARD\r\nEND:VCARD\r\n"),
    };
    for (const QByteArray &bytes : cases)
        EXPECT_FALSE(VCardReader::readPeople(bytes).has_value()) << bytes.left(40).toStdString();
}

TEST(VCardReaderTest, FormattedNameStandsInWithoutStructuredName)
{
    // The lines end in a bare \n here, which the reader takes as well as \r\n. With no N line, the
    // whole FN text becomes the given name and is not split.
    const auto people = VCardReader::readPeople("BEGIN:VCARD\nVERSION:3.0\nFN:Prince\nEND:VCARD\n");
    ASSERT_TRUE(people.has_value());
    ASSERT_EQ(people->size(), 1);
    EXPECT_EQ(people->first().givenName, "Prince");
}

TEST(PersonFormatTest, MailingTextFollowsTheCountry)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    struct Case
    {
        // The cases fill this by position: street lines, locality, region, postal code, country.
        // Reordering the members of PostalAddress would silently shift the values, as most of them
        // are strings.
        PostalAddress address;
        QLocale locale;
        QString text;
    };
    // Where a country is given, the locale is deliberately the other one, so the layout can only
    // come from the address: "USA" with a German locale still gives "Springfield, IL 62701". The
    // country is recognised in lower case too, but printed as it was typed. In the last case the
    // empty region and postal code leave no stray comma or space after "Boston".
    const Case cases[] = {
        {{{"1 Main St", "Apt 2"}, "Springfield", "IL", "62701", "USA"},
         de,
         "1 Main St\nApt 2\nSpringfield, IL 62701\nUSA"},
        {{{"500 Market St"}, "Toronto", "ON", "M5V 2T6", "canada"},
         de,
         "500 Market St\nToronto, ON M5V 2T6\ncanada"},
        {{{"Hauptstraße 5"}, "Berlin", "", "10115", "Germany"},
         us,
         QStringLiteral("Hauptstraße 5\n10115 Berlin\nGermany")},
        // No country: the user's conventions, and no country line.
        {{{"22 Elm Road"}, "Portland", "OR", "97201", ""}, us, "22 Elm Road\nPortland, OR 97201"},
        {{{"Hauptstraße 5"}, "Berlin", "", "10115", ""},
         de,
         QStringLiteral("Hauptstraße 5\n10115 Berlin")},
        {{{}, "Boston", "", "", "United States"}, de, "Boston\nUnited States"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PersonFormat::mailingText(c.address, c.locale), c.text);
}

TEST(PersonFormatTest, DigitsAndNameSearch)
{
    // Only a leading plus survives beside the digits; spaces, brackets and hyphens go. The second
    // number shows that a leading zero is kept, so the result has to stay text.
    EXPECT_EQ(PersonFormat::digitsOf("+1 (555) 010-2000"), "+15550102000");
    EXPECT_EQ(PersonFormat::digitsOf("(030) 123 45-67"), "0301234567");

    PersonRecord person;
    person.givenName = QStringLiteral("Jürgen");
    person.familyName = QStringLiteral("Müller-Åström");
    struct Case
    {
        QString text;
        bool matches;
    };
    // Each typed word must begin some word of the name, in any order and ignoring case and
    // accents. "ast" matches because a hyphen starts a new word, "urgen" fails because it sits
    // inside one, and "jurgen x" fails on its second word. Blank text matches nobody.
    const Case cases[] = {
        {"jur", true},   {"MULL", true},   {"ast", true},       {"jürgen müller", true},
        {"mu ju", true}, {"urgen", false}, {"jurgen x", false}, {"", false},
        {"   ", false},  {"j", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PersonFormat::nameMatches(person, c.text), c.matches) << c.text.toStdString();
}

} // namespace

TEST(VCardReaderTest, AddressesReadStreetFirstThenTheExtendedPart)
{
    QFile file(QStringLiteral(STOWBOOK_FIXTURES "/groups/addresses.vcf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto people = VCardReader::readPeople(file.readAll());
    ASSERT_TRUE(people.has_value());
    ASSERT_EQ(people->size(), 3);
    const QLocale de(QLocale::German, QLocale::Germany);
    const auto mailing = [&](int person, int address) {
        return PersonFormat::mailingText(people->at(person).postalAddresses.at(address), de);
    };
    ASSERT_EQ(people->at(0).postalAddresses.size(), 2);
    EXPECT_EQ(mailing(0, 0), "221 Baker Street\nFlat B\nNW1 6XE London\nUnited Kingdom");
    // A vCard address lists the post office box, the extended part and then the street; the
    // mailing text has the street first, then the suite, then the box. The German locale plays no
    // part, as the address names its country.
    EXPECT_EQ(mailing(0, 1), "500 Market St\nSuite 400\nPO Box 12\nToronto, ON M5V 2T6\nCanada");
    EXPECT_EQ(mailing(1, 0), "Rua Augusta 10\n3. Esq\n1100-053 Lisboa\nPortugal");
    // The comma within the extended part doesn't split it: it stays a single line of the address.
    EXPECT_EQ(mailing(2, 0), QStringLiteral("Gartenstraße 7\nHinterhaus, 2. OG\n8001 Zürich\n"
                                            "Schweiz"));
}

TEST(VCardReaderTest, AFoldedPhotoOfAnySizeIsReadWhole)
{
    // Lines folded every 74 characters, as every writer does: each physical line must not make
    // the reader go over the whole value again.
    for (const int size : {1, 75, 300'000}) {
        QByteArray photo(size, Qt::Uninitialized);
        // Stepping by 7 goes through all 256 byte values before repeating, so the large photo
        // holds every byte, and a lost or swapped piece shows in the comparison.
        for (int i = 0; i < size; ++i)
            photo[i] = char(i * 7 + 3);
        QByteArray card =
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Big;Photo\r\nPHOTO;ENCODING=b;TYPE=JPEG:";
        const QByteArray encoded = photo.toBase64();
        // A fold is a line end and one space, neither of which belongs to the value. The first
        // piece gets none because it continues the PHOTO line itself.
        for (qsizetype at = 0; at < encoded.size(); at += 74)
            card += (at ? QByteArray("\r\n ") : QByteArray()) + encoded.mid(at, 74);
        card += "\r\nEND:VCARD\r\n";
        const auto people = VCardReader::readPeople(card);
        ASSERT_TRUE(people.has_value()) << size;
        ASSERT_EQ(people->size(), 1);
        EXPECT_EQ(people->first().imageData, photo) << size;
    }
}
