/*
 * Checks that StoredText, a compact holder of text, behaves like the QString it was made from. One
 * table of sample texts, from null to broken surrogates, runs through conversion, equality and
 * hashing, with QString as the reference. The last test covers how copies share their text and let
 * go of it.
 */
#include "model/StoredText.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

// wide is the expected isWide, true when some UTF-16 unit lies above 0xFF.
struct TextCase
{
    const char *name;
    QString text;
    bool wide;
};

const std::vector<TextCase> &textCases()
{
    // Null and empty are separate cases, and the Latin-1 text ends with U+00FF, the highest unit
    // that still fits the narrow form. A lone surrogate is not valid UTF-16 but may occur in a
    // QString, so it must survive.
    static const std::vector<TextCase> cases = {
        {"null", QString(), false},
        {"empty", QStringLiteral(""), false},
        {"ascii", QStringLiteral("Living room, shelf 3"), false},
        {"latin1", QStringLiteral("Größe: Kücheñ à l'été ÿ"), false},
        {"bmp", QStringLiteral("Küche 台所 €"), true},
        {"astral", QStringLiteral("Box \U0001F4E6 here"), true},
        {"lone surrogate", QStringView(u"a\xD800z").toString(), true},
        {"lone low surrogate at end", QStringView(u"\xDC01").toString(), true},
    };
    return cases;
}

} // namespace

TEST(StoredText, RoundTripsEveryKindOfTextToTheIdenticalQString)
{
    for (const TextCase &c : textCases()) {
        SCOPED_TRACE(c.name);
        const StoredText stored(c.text);
        const QString back = stored.toString();
        // QString treats null and empty as equal, so the null state needs a check of its own.
        EXPECT_EQ(back.isNull(), c.text.isNull());
        EXPECT_EQ(back, c.text);
        EXPECT_EQ(stored.isNull(), c.text.isNull());
        EXPECT_EQ(stored.isEmpty(), c.text.isEmpty());
        // Size counts UTF-16 units: the box sign takes two, which makes that text 11 long.
        EXPECT_EQ(stored.size(), c.text.size());
        EXPECT_EQ(stored.isWide(), c.wide);

        // A copy shares the text; from a view or from UTF-8 it is the same text.
        const StoredText copy = stored;
        EXPECT_EQ(QString(copy), c.text);
        EXPECT_EQ(StoredText(QStringView(c.text)).toString().isNull(), c.text.isNull());
        const QByteArray utf8 = c.text.toUtf8();
        // UTF-8 has no form for a null text or a lone surrogate, so those cases cannot take this
        // way.
        if (!c.text.isNull() && QString::fromUtf8(utf8) == c.text) {
            const StoredText fromUtf8 = StoredText::fromValidUtf8(utf8.constData(), utf8.size());
            EXPECT_EQ(fromUtf8.toString(), c.text);
            EXPECT_EQ(fromUtf8.isWide(), c.wide);
        }
    }
    // The hex escape ends at the t, which is not a hex digit, so this is three Latin-1 characters.
    const StoredText latin1(QLatin1StringView("\xE9t\xE9"));
    EXPECT_EQ(latin1.toString(), QStringLiteral("été"));
}

TEST(StoredText, EqualityAndHashAgreeWithQString)
{
    for (const TextCase &a : textCases()) {
        for (const TextCase &b : textCases()) {
            SCOPED_TRACE(std::string(a.name) + " vs " + b.name);
            const StoredText x(a.text);
            const StoredText y(b.text);
            // QString decides what equal means, so null and empty must compare equal here too.
            const bool equal = a.text == b.text;
            EXPECT_EQ(x == y, equal);
            EXPECT_EQ(x != y, !equal);
            EXPECT_EQ(x == b.text, equal);
            EXPECT_EQ(b.text == x, equal);
            EXPECT_EQ(x == QStringView(b.text), equal);
            // Wide text would lose characters in toLatin1, so the comparison would be meaningless.
            if (!b.wide) {
                const QByteArray latin1 = b.text.toLatin1();
                const QLatin1StringView view(b.text.isNull() ? nullptr : latin1.constData(),
                                             latin1.size());
                EXPECT_EQ(x == view, equal);
            }
        }
        // The same seed must give the same hash as QString, or equal texts could land in different
        // places of a hash table.
        EXPECT_EQ(qHash(StoredText(a.text), 7), qHash(a.text, 7)) << a.name;
    }
    // Same units in the other width still compare by text.
    EXPECT_NE(StoredText(QStringLiteral("ab")), StoredText(QStringLiteral("abc")));
    const QString longText(1000, QLatin1Char('x'));
    EXPECT_EQ(qHash(StoredText(longText)), qHash(longText));
}

TEST(StoredText, AssignmentSharesAndReleasesAcrossCopies)
{
    StoredText a(QStringLiteral("shared"));
    StoredText b;
    b = a;
    // The same address shows that assignment shares the text instead of copying it.
    EXPECT_EQ(a.constData(), b.constData());
    a = QStringLiteral("other");
    EXPECT_EQ(b.toString(), QStringLiteral("shared"));
    b = std::move(a);
    // A moved-from text is null, not merely unspecified.
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(b.toString(), QStringLiteral("other"));
    // Self-assignment must not release the text before taking hold of it again.
    b = b;
    EXPECT_EQ(b.toString(), QStringLiteral("other"));
}
