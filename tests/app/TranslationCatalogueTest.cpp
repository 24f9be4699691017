// Every text the sources pass to tr() has a finished German translation in the catalogue.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include "StowbookTestPaths.h"

namespace {

// Texts that go through tr() yet stay English in every language, as "context|source". Texts
// that must never be translated are better kept out of tr() altogether.
const QSet<QString> staysEnglish = {};

// One text of the catalogue. It counts as finished when it is not marked unfinished and none of
// its forms is blank.
struct Message
{
    QString context;
    QString source;
    bool finished = true;
};

// Reads the catalogue as a stream. A context's name comes before its messages, so it is remembered
// and copied into each of them. A message is appended only at its translation element, so its
// source must come first. A file that cannot be opened gives an empty list, which the caller has
// to reject.
QList<Message> readCatalogue(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = Message{context, QString(), true};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // Read before the inner loop, because readNext() moves on and the attributes are gone.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            // A numerus message holds one form a count, each of which must be there.
            bool empty = true;
            // One flag asks whether there is no text at all, the other whether a single form is
            // blank. With the forms "%n Dateien" and "", empty ends false but emptyForm true, so
            // the message is unfinished.
            bool emptyForm = false;
            while (!xml.atEnd() &&
                   !(xml.isEndElement() && xml.name() == QLatin1String("translation"))) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("numerusform")) {
                    const bool blank = xml.readElementText().isEmpty();
                    emptyForm = emptyForm || blank;
                    empty = empty && blank;
                } else if (xml.isCharacters() && !xml.isWhitespace()) {
                    // Text of a translation without forms. Whitespace is passed over, so the
                    // indentation between numerus forms does not count as text.
                    empty = false;
                }
            }
            if (type == QLatin1String("vanished") || type == QLatin1String("obsolete"))
                continue;
            message.finished = type != QLatin1String("unfinished") && !empty && !emptyForm;
            messages.append(message);
        }
    }
    // A malformed file also ends the loop, with only the messages up to the error.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

TEST(TranslationCatalogueTest, EverySourceTextHasAFinishedGermanTranslation)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString catalogue = folder.filePath(QStringLiteral("stowbook_de.ts"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(STOWBOOK_CATALOGUE), catalogue));
    // The copy takes over the permissions of the source, which may be read-only, and lupdate has
    // to write to it.
    QFile::setPermissions(catalogue, QFile::ReadOwner | QFile::WriteOwner);

    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    // Updating the copy adds texts that the catalogue does not have yet as unfinished entries, so
    // a forgotten text is reported just like an untranslated one. The catalogue in the source tree
    // stays as it is.
    lupdate.start(QStringLiteral(STOWBOOK_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-no-obsolete"),
                   QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-tr-function-alias"),
                   QStringLiteral(STOWBOOK_TR_FUNCTION_ALIASES), QStringLiteral("-I"),
                   QStringLiteral(STOWBOOK_SOURCE_DIR), QStringLiteral(STOWBOOK_SOURCE_DIR),
                   QStringLiteral("-ts"), catalogue});
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();

    const QList<Message> messages = readCatalogue(catalogue);
    // With no messages the loop below would find nothing missing and the test would pass.
    ASSERT_FALSE(messages.isEmpty());
    QStringList missing;
    for (const Message &m : messages) {
        if (!m.finished && !staysEnglish.contains(m.context + QLatin1Char('|') + m.source))
            missing.append(m.context + QStringLiteral(": \"") + m.source + QLatin1Char('"'));
    }
    EXPECT_TRUE(missing.isEmpty())
        << missing.size()
        << " texts lack a finished German translation; build the update_translations target "
           "and translate them in resources/translations/stowbook_de.ts:\n"
        << missing.join(QLatin1Char('\n')).toStdString();
}

} // namespace
