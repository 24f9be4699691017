// Hostile and odd data files: each is refused with a message or read correctly, and reading
// from memory and from a file always agree.

#include "model/RecordMapper.h"
#include "model/StoreRoot.h"

#include <gtest/gtest.h>
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

namespace {

// Everything one read gives back. A null model means the data was refused and error says why; with
// a model, log and issues tell what was not taken as it stood, the one as messages and the other
// as counts by kind.
struct Outcome
{
    std::shared_ptr<StoreRoot> model;
    QString error;
    QStringList log;
    RecordMapper::ReadIssues issues;
};

Outcome readBytes(const QByteArray &json)
{
    Outcome out;
    out.model = RecordMapper::fromJson<StoreRoot>(json, &out.error, &out.log, &out.issues);
    return out;
}

// Writes the bytes to a temporary file and reads them from there. The folder is removed when the
// function returns, so the model has to hold its data without the file.
Outcome readFile(const QByteArray &json)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("data.json"));
    QFile file(path);
    // A short write counts as a failure too. The outcome then carries an error that the read from
    // memory does not have, so readBothWays reports the difference.
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size())
        return {nullptr, QStringLiteral("cannot write the fixture"), {}, {}};
    // The bytes may still sit in QFile's buffer, and the reader opens the path on its own.
    file.close();
    Outcome out;
    out.model = RecordMapper::fromFile<StoreRoot>(path, &out.error, &out.log, &out.issues);
    return out;
}

// Reads both ways and checks that both agree; returns the read from memory.
Outcome readBothWays(const QByteArray &json, const char *name)
{
    Outcome bytes = readBytes(json);
    const Outcome file = readFile(json);
    EXPECT_EQ(bool(bytes.model), bool(file.model)) << name;
    EXPECT_EQ(bytes.error, file.error) << name;
    EXPECT_EQ(bytes.log, file.log) << name;
    // Either model may be null when the data is refused, and then there is nothing to compare but
    // the messages above.
    if (bytes.model && file.model) {
        EXPECT_TRUE(bytes.model->isEqual(*file.model)) << name;
    }
    // Issue counts that a test checks afterwards are thus those of the read from memory.
    return bytes;
}

// Puts the lists into a member the reader does not know. nested(2, true) gives {"a_unknown":
// [[]]}; without closing, the text stops after the opening brackets and the object's own brace is
// left open too.
QByteArray nested(int depth, bool closed)
{
    QByteArray json = R"({"a_unknown": )" + QByteArray(depth, '[');
    if (closed)
        json += QByteArray(depth, ']') + '}';
    return json;
}

// The number is pasted in as raw bytes without quotes, so a test can put malformed text where a
// number belongs.
QByteArray priceFile(const QByteArray &number)
{
    return R"({"a_cat": [{"ID": "A", "purchase_price": )" + number + "}]}";
}

// Comparing bits tells -0.0 from 0.0, which == treats as equal.
std::uint64_t bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

} // namespace

TEST(RecordReader, HostileStructureIsRefusedWithAMessage)
{
    struct Case
    {
        const char *name;
        QByteArray json;
        // Only a part of the message is compared, so the rest of its wording may change.
        const char *errorPart;
    };
    // A field that carries raw JSON is known to the mapper, unlike a_unknown, so the depth limit
    // is tested there as well.
    const QByteArray deepCarried =
        R"({"packing": [{"ID": "P", "item_count_list": )" + QByteArray(45000, '[');
    // The cases with a NUL give their length, as QByteArray would otherwise stop at the first NUL
    // and the test would see a valid file. "{}\0" with length 3 has its NUL at byte 2, which the
    // message must name. The 45,000 closed lists are well-formed JSON and are refused for their
    // depth alone.
    const Case cases[] = {
        {"45,000 open lists", nested(45000, false), "nests more than 1000 levels"},
        {"45,000 closed lists", nested(45000, true), "nests more than 1000 levels"},
        {"deep carried JSON", deepCarried, "nests more than 1000 levels"},
        {"deep objects", R"({"a_unknown": )" + QByteArray("{\"k\":").repeated(5000), "nests"},
        {"NUL after the object", QByteArray("{}\0", 3), "NUL character (at byte 2)"},
        {"NUL and junk after the object", QByteArray("{\"tags\": []}\0junk", 17), "NUL"},
        {"NUL between members", QByteArray("{\"tags\": [],\0 \"rooms\": []}", 26), "valid JSON"},
        {"NUL inside a text", QByteArray("{\"version\": \"a\0b\"}", 18), "valid JSON"},
        {"junk after the object", "{} x", "valid JSON"},
        {"a second object", "{}{}", "valid JSON"},
        {"a lone surrogate escape", R"({"version": "\ud800"})", "valid JSON"},
        {"a top-level list", "[{}]", "not a JSON object"},
        {"a top-level text", "\"abc\" ", "not a JSON object"},
        {"a top-level number", "12 ", "not a JSON object"},
        {"empty", "", "valid JSON"},
    };
    for (const Case &c : cases) {
        const Outcome out = readBothWays(c.json, c.name);
        EXPECT_FALSE(out.model) << c.name;
        EXPECT_TRUE(out.error.contains(QLatin1String(c.errorPart)))
            << c.name << ": " << out.error.toStdString();
    }
}

TEST(RecordReader, ANumberNoDoubleHoldsSpoilsOnlyItsOwnValue)
{
    // Two sorts stand here: words that JSON has no syntax for, and well-formed numbers too large
    // for a double. 1.7976931348623159e308 is just far enough above the largest double to round to
    // infinity.
    const QByteArray numbers[] = {
        "NaN", "Infinity", "-Infinity", "1e309", "-1e400", "1.7976931348623159e308", "-Inf"};
    for (const QByteArray &number : numbers) {
        // The number is placed twice, once in a known price and once in a list under an unknown
        // member, so both the stored and the skipped value are tried.
        const QByteArray json = R"({"a_cat": [{"ID": "A", "purchase_price": )" + number +
                                R"(, "name": "Lamp"}, {"ID": "B", "purchase_price": 12.5}],)"
                                R"( "a_unknown": [)" +
                                number + R"(], "tags": []})";
        const Outcome out = readBothWays(json, number.constData());
        ASSERT_TRUE(out.model) << number.constData() << ": " << out.error.toStdString();
        ASSERT_EQ(out.model->items->size(), 2) << number.constData();
        const auto &first = *out.model->items->first();
        // The price reads as missing, not as zero or infinity, and the name behind it and the next
        // item are untouched.
        EXPECT_FALSE(first.purchasePrice) << number.constData();
        EXPECT_EQ(first.Name.toString(), QStringLiteral("Lamp")) << number.constData();
        EXPECT_EQ(out.model->items->at(1)->purchasePrice, Number(12.5)) << number.constData();
        // Counted, so that the file is kept aside before the next save writes it.
        EXPECT_TRUE(out.issues.any()) << number.constData();
    }
    // A zero with a huge exponent is a zero.
    EXPECT_EQ(readBothWays(priceFile("0e400"), "0e400").model->items->first()->purchasePrice,
              Number(0.0));
}

TEST(RecordReader, DeepButReasonableNestingIsRead)
{
    // 900 lists stay below the limit of 1000 levels that the refused files exceed.
    Outcome out = readBothWays(nested(900, true), "900 levels");
    EXPECT_TRUE(out.model) << out.error.toStdString();
    // The nesting lies in a member no key map lists, which is told as such and nothing else.
    EXPECT_EQ(out.issues.unknown, 1);
    EXPECT_EQ(out.issues.unknownNames, QStringList{QStringLiteral("a_unknown")});
    // With the expected count cleared, any() answers for the other kinds of issue alone.
    out.issues.unknown = 0;
    EXPECT_FALSE(out.issues.any());
}

TEST(RecordReader, NumbersReadAsTheNearestDouble)
{
    // This is 1e-351, far below half of the smallest subnormal, so the nearest double is zero
    // although a digit other than zero is present.
    const QByteArray manyZeros = "0." + QByteArray(350, '0') + "1";
    struct Case
    {
        QByteArray text;
        double value;
    };
    // Ties go to the even neighbour: 9007199254740995 lies halfway between ...994 and ...996 and
    // becomes ...996. The value 2.4703282292062328e-324 is slightly more than half the smallest
    // subnormal and so rounds up to it instead of to zero. The exponent with twenty nines does not
    // fit a 64-bit integer, so the exponent must not overflow while it is being read.
    const Case cases[] = {
        {manyZeros, 0.0},
        {"1e-331", 0.0},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"1e-99999999999999999999", 0.0},
        {"0e308", 0.0},
        {"-0", -0.0},
        {"-0.0e5", -0.0},
        {"1e308", 1e308},
        {"1.7976931348623157e308", DBL_MAX},
        {"2.2250738585072011e-308", 2.2250738585072011e-308}, // largest subnormal
        {"2.2250738585072014e-308", DBL_MIN},
        {"4.9406564584124654e-324", 4.9406564584124654e-324}, // smallest subnormal
        {"2.4703282292062328e-324", 4.9406564584124654e-324}, // rounds up to it
        {"1e-320", 1e-320},
        {"9007199254740993", 9007199254740992.0}, // 2^53 + 1 rounds to even
        {"9007199254740995", 9007199254740996.0},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"0.1", 0.1},
        {"12345678901234.5", 12345678901234.5},
        {"1E+2", 100.0},
        {"1625.45", 1625.45},
        {"-0.25", -0.25},
        {"0.000000000000001", 1e-15},
        {"999999999999.999", 999999999999.999},
        {"0.30000000000000004", 0.30000000000000004},
    };
    for (const Case &c : cases) {
        const Outcome out = readBothWays(priceFile(c.text), c.text.constData());
        ASSERT_TRUE(out.model) << c.text.constData() << ": " << out.error.toStdString();
        const Number &price = out.model->items->first()->purchasePrice;
        // A price of zero is a value; a number too small for a double must not turn into a missing
        // one.
        ASSERT_TRUE(price) << c.text.constData();
        EXPECT_EQ(bits(*price), bits(c.value))
            << c.text.constData() << " read as " << *price << ", not " << c.value;
        // Rounding to the nearest double, even down to zero, is normal reading and raises no
        // issue.
        EXPECT_FALSE(out.issues.any()) << c.text.constData();
    }
}

// The reader never looks past the bytes it is given: the sanitizer build catches a read of
// the byte after a buffer that has no terminating NUL.
TEST(RecordReader, ReadsOnlyTheBytesItIsGiven)
{
    // The texts end in different states: after a complete object, within trailing blanks, directly
    // after a number, before any value, and inside an open text. Each is a place where a scanner
    // could be led to look one byte further.
    const QByteArray texts[] = {
        R"({"version": "1.0"})",
        "{}                                            ",
        R"({"a_cat": [{"ID": "A", "name": "a text long enough for a vector scan", "sort_order": 3}]})",
        R"({"a_cat": [{"ID": "A", "purchase_price": 12.5)",
        "   ",
        "{\"version\": \"unterminated",
    };
    for (const QByteArray &text : texts) {
        // The allocation is exactly as long as the text. A QByteArray keeps a NUL behind its own
        // data, which would hide a read past the end.
        const auto exact = std::make_unique<char[]>(std::size_t(text.size()));
        std::copy(text.cbegin(), text.cend(), exact.get());
        // fromRawData does not copy, so the reader works on this very buffer, and the buffer has
        // to outlive the view.
        const QByteArray view = QByteArray::fromRawData(exact.get(), text.size());
        const Outcome out = readBytes(view);
        // The second read has a NUL behind its bytes, and the verdict must not depend on it.
        EXPECT_EQ(bool(out.model), bool(readBytes(text).model)) << text.constData();
    }
}

TEST(RecordReader, WhatIsNotTakenInWholeIsCountedAndLogged)
{
    struct Case
    {
        const char *name;
        QByteArray json;
        struct
        {
            // The six numbers in each row below are in this order.
            int leftOut, changed, duplicated, damagedText, damagedNames, unknown;
        } expected;
    };
    // Each faulty row raises a single kind of issue, which shows that the kinds are not mixed up.
    // A damaged member name, for instance, counts as damagedNames and not as unknown as well, and
    // a member name inside carried JSON is not looked up at all.
    const Case cases[] = {
        {"a clean file",
         R"({"a_cat": [{"ID": "A", "archived": 1, "sort_order": 2}]})",
         {0, 0, 0, 0, 0, 0}},
        {"items as an object",
         R"({"a_cat": {"ID": "A"}, "tags": [{"ID": "T"}]})",
         {1, 0, 0, 0, 0, 0}},
        {"items twice", R"({"a_cat": [{"ID": "A"}], "a_cat": [{"ID": "B"}]})", {0, 0, 1, 0, 0, 0}},
        {"a key twice in an item",
         R"({"a_cat": [{"ID": "A", "name": "x", "name": "y"}]})",
         {0, 0, 1, 0, 0, 0}},
        {"an element that is not an object", R"({"a_cat": [{"ID": "A"}, 7]})", {1, 0, 0, 0, 0, 0}},
        {"a number in a text", R"({"version": 1.50})", {0, 1, 0, 0, 0, 0}},
        {"a text in a number", R"({"a_cat": [{"quantity": "3"}]})", {0, 1, 0, 0, 0, 0}},
        {"a boolean in a number", R"({"a_cat": [{"quantity": true}]})", {0, 1, 0, 0, 0, 0}},
        {"a fraction in a position", R"({"a_cat": [{"sort_order": 2.5}]})", {0, 1, 0, 0, 0, 0}},
        {"a huge position", R"({"a_cat": [{"sort_order": 1e300}]})", {0, 1, 0, 0, 0, 0}},
        {"a flag of 2", R"({"a_cat": [{"archived": 2}]})", {0, 1, 0, 0, 0, 0}},
        {"damaged UTF-8 in a name", "{\"a_cat\": [{\"name\": \"L\xe4mp\"}]}", {0, 0, 0, 1, 0, 0}},
        {"an overlong form", "{\"version\": \"\xc0\xaf\"}", {0, 0, 0, 1, 0, 0}},
        {"an encoded surrogate", "{\"tags\": [{\"ID\": \"\xed\xa0\x80\"}]}", {0, 0, 0, 1, 0, 0}},
        {"damaged UTF-8 in carried JSON",
         "{\"packing\": [{\"item_count_list\": [{\"n\\u00e4me\": \"\xff\"}]}]}",
         {0, 0, 0, 1, 0, 0}},
        {"damaged UTF-8 in a member name",
         "{\"a_cat\": [{\"na\xffme\": \"Lamp\"}]}",
         {0, 0, 0, 0, 1, 0}},
        {"an unknown member, twice",
         R"({"a_cat": [{"colour": 1}, {"colour": {"a": [2]}}]})",
         {0, 0, 0, 0, 0, 2}},
        {"a text in carried JSON that looks like a member name",
         R"({"packing": [{"item_count_list": {"colour": 1}}]})",
         {0, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        const Outcome out = readBothWays(c.json, c.name);
        ASSERT_TRUE(out.model) << c.name << ": " << out.error.toStdString();
        EXPECT_EQ(out.issues.leftOut, c.expected.leftOut) << c.name;
        EXPECT_EQ(out.issues.changed, c.expected.changed) << c.name;
        EXPECT_EQ(out.issues.duplicated, c.expected.duplicated) << c.name;
        EXPECT_EQ(out.issues.damagedText, c.expected.damagedText) << c.name;
        EXPECT_EQ(out.issues.damagedNames, c.expected.damagedNames) << c.name;
        EXPECT_EQ(out.issues.unknown, c.expected.unknown) << c.name;
        // An unknown member is logged once wherever it stands.
        const int total = c.expected.leftOut + c.expected.changed + c.expected.duplicated +
                          c.expected.damagedText + c.expected.damagedNames +
                          std::min(c.expected.unknown, 1);
        // The unknown member that stands in two items has a count of 2 but a total of 1, so one
        // message is expected.
        EXPECT_EQ(out.log.size(), total) << c.name << ": " << out.log.join('\n').toStdString();
    }
}

TEST(RecordReader, ConvertedValuesAndTheLaterOfTwoKeys)
{
    // The two a_cat lists and the two names test the same rule at different depths: the later
    // value replaces the earlier one.
    const Outcome out = readBothWays(R"({"version": 1.50, "a_cat": [{"ID": "A"}],
        "a_cat": [{"ID": "B", "name": "x", "name": "y", "sort_order": 1e300,
                   "custom_a": 0.1}]})",
                                     "converted");
    ASSERT_TRUE(out.model) << out.error.toStdString();
    // A number in a text keeps its digits as written.
    EXPECT_EQ(out.model->version, QStringLiteral("1.50"));
    // One item and not two: the second list takes the place of the first and is not appended to
    // it.
    ASSERT_EQ(out.model->items->size(), 1);
    const auto &item = out.model->items->first();
    EXPECT_EQ(item->ID, QStringLiteral("B"));
    EXPECT_EQ(item->Name, QStringLiteral("y"));
    // A position too large for an int is held at the largest int, so such a record still sorts
    // towards the end.
    EXPECT_EQ(item->sortOrder, INT_MAX);
    // Replacing a whole list loses records, so the message has to name the key.
    EXPECT_TRUE(out.log.join('\n').contains(QLatin1String("\"a_cat\" stands twice")));
}

TEST(RecordReader, CarriedJsonStaysValidUtf8AndKeepsNumbersAsWritten)
{
    // The bytes FF and FE cannot occur in UTF-8, and 1e400000 is beyond a double. Both stand
    // inside carried JSON, which is otherwise kept as text.
    const QByteArray json =
        "{\"packing\": [{\"ID\": \"P\", \"item_count_list\": [{\"a\": [1.50, -0, 1e400000]}, "
        "\"ok\", \"\xff\xfe\"]}]}";
    // A number beyond double reads as missing wherever it stands, carried JSON included, and
    // is never written back.
    const Outcome spoilt = readBothWays(json, "carried beyond double");
    ASSERT_TRUE(spoilt.model) << spoilt.error.toStdString();
    // Spaces between the values are dropped, but 1.50 keeps its last zero and -0 its sign, which a
    // round trip through double would not ensure for the digits. Each of the two bad bytes becomes
    // its own replacement character, EF BF BD in UTF-8.
    EXPECT_EQ(*spoilt.model->packing->first()->itemCountList,
              QByteArray("[{\"a\":[1.50,-0,null]},\"ok\",\"\xef\xbf\xbd\xef\xbf\xbd\"]"));

    const QByteArray readable =
        "{\"packing\": [{\"ID\": \"P\", \"item_count_list\": [{\"a\": [1.50, -0, 2.5e-4]}, "
        "\"ok\", \"\xff\xfe\", \"\xc3\xa4\"]}, {\"item_count_list\": \"\xff\"}]}";
    const Outcome out = readBothWays(readable, "carried");
    ASSERT_TRUE(out.model) << out.error.toStdString();
    // Damage is counted by text and not by byte: the text with two bad bytes counts once, and the
    // one in the second record makes two.
    EXPECT_EQ(out.issues.damagedText, 2);
    const RawJson &carried = out.model->packing->first()->itemCountList;
    ASSERT_TRUE(carried);
    EXPECT_EQ(*carried, QByteArray("[{\"a\":[1.50,-0,2.5e-4]},\"ok\",\"\xef\xbf\xbd\xef\xbf\xbd\","
                                   "\"\xc3\xa4\"]"));
    const RawJson &scalar = out.model->packing->at(1)->itemCountList;
    ASSERT_TRUE(scalar);
    // A single text is carried as JSON too, so its quotes belong to the stored bytes.
    EXPECT_EQ(*scalar, QByteArray("\"\xef\xbf\xbd\""));
    // Null is the missing value, as the writer writes it.
    EXPECT_FALSE(readBytes(R"({"packing": [{"item_count_list": null}]})")
                     .model->packing->first()
                     ->itemCountList);
    // The brackets make a single text into a list, since a JSON document in Qt has a list or an
    // object at its top level.
    for (const QByteArray &raw : {*carried, *scalar}) {
        QJsonParseError error;
        QJsonDocument::fromJson("[" + raw + "]", &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << raw.constData();
    }
}

// Texts are copied many bytes at a time up to the next quote, escape or control character:
// wherever such a byte stands, and across the file's read chunks, the text reads as a
// byte-by-byte reading takes it.
TEST(RecordReader, TextsReadTheSameWhereverTheirSpecialBytesStand)
{
    // A mix of escapes, a two-byte letter, a space, the byte 0x7F, which JSON allows unescaped,
    // and raw control characters, which it does not.
    const QByteArray specials[] = {"\\\"",     "\\\\", "\\n",  "\\u00e4", "\\/",  "\x7f",
                                   "\xc3\xa4", " ",    "\x1f", "\x1a",    "\x01", "\t"};
    for (const QByteArray &special : specials) {
        // With 0 to 34 letters in front, the special byte takes each position in two 16-byte
        // blocks and a few beyond, so a scan that handles the edge of a block wrongly is found.
        for (int before = 0; before <= 34; ++before) {
            // The tail runs from 0 to 6 letters, so the closing quote moves against the special
            // byte as well.
            const QByteArray text = QByteArray(before, 'a') + special + QByteArray(before % 7, 'b');
            const QByteArray json = R"({"a_cat": [{"ID": "A", "name": ")" + text + "\"}]}";
            // The byte is shown in hex because several of them cannot be printed in a failure
            // message.
            const QByteArray name =
                "\\x" + special.toHex() + " after " + QByteArray::number(before);
            const Outcome out = readBothWays(json, name.constData());
            // A control character must be escaped.
            const bool valid = static_cast<unsigned char>(special[0]) >= 0x20;
            // Escapes begin with a backslash and the letter ä with 0xC3, both above 0x20. The four
            // raw control characters, the tab among them, must make the whole file unreadable.
            ASSERT_EQ(bool(out.model), valid) << name.constData();
            if (valid) {
                // Qt's parser gives the expected text, which covers the different escapes without
                // a table of results.
                EXPECT_EQ(out.model->items->first()->Name,
                          QJsonDocument::fromJson(json)["a_cat"][0]["name"].toString())
                    << name.constData();
            }
            // The same bytes once more from a buffer without a NUL behind them, as a block scan
            // near the end is the likeliest to read too far.
            const auto exact = std::make_unique<char[]>(std::size_t(json.size()));
            std::copy(json.cbegin(), json.cend(), exact.get());
            const Outcome unterminated =
                readBytes(QByteArray::fromRawData(exact.get(), json.size()));
            ASSERT_EQ(bool(unterminated.model), bool(out.model)) << name.constData();
            if (out.model) {
                EXPECT_TRUE(unterminated.model->isEqual(*out.model)) << name.constData();
            }
        }
    }

    QByteArray longText;
    QString expected;
    // The runs between the special bytes grow from 0 to 996 letters and then start over, so
    // escapes and two-byte letters fall at shifting offsets of the buffer while the text grows
    // past 300,000 bytes.
    for (int i = 0; longText.size() < 300000; ++i) {
        longText += QByteArray(i % 997, 'x') + "\\n\xc3\xa4";
        // Built step by step beside the JSON: the escape \n becomes one newline, and the bytes C3
        // A4 become the one character U+00E4.
        expected += QString(i % 997, u'x') + u'\n' + QChar(0xe4);
    }
    const Outcome out =
        readBothWays(R"({"a_cat": [{"ID": "A", "name": ")" + longText + "\"}]}", "long text");
    ASSERT_TRUE(out.model) << out.error.toStdString();
    EXPECT_EQ(out.model->items->first()->Name, expected);
}

// Short texts are set into their records a few texts late, while their shared copy is fetched:
// the later of two values for one field still wins, whatever kinds the two are, and a list
// replaced meanwhile is not written into.
TEST(RecordReader, TheLaterValueWinsThoughShortTextsAreSetLate)
{
    struct Case
    {
        const char *name;
        // Members that are placed after the ID in the first item, so a case can give the same key
        // twice.
        QByteArray item;
        QString expectedName;
        // No value means the item must have no tag list, which is not the same as an empty one.
        std::optional<QStringList> expectedTags;
    };
    // At 70 characters this is the long text of the cases below, there to be mixed with short ones
    // in both orders.
    const QString longName(70, u'l');
    const Case cases[] = {
        {"text then null", R"("name": "x", "name": null)", QString(), std::nullopt},
        {"text then number", R"("name": "x", "name": 5)", QStringLiteral("5"), std::nullopt},
        {"text then long text", R"("name": "x", "name": ")" + longName.toLatin1() + "\"", longName,
         std::nullopt},
        {"long text then text", R"("name": ")" + longName.toLatin1() + R"(", "name": "y")",
         QStringLiteral("y"), std::nullopt},
        {"text then non-ASCII text", "\"name\": \"x\", \"name\": \"\xc3\xa4\"", QStringLiteral("ä"),
         std::nullopt},
        {"tags twice", R"("tags": ["a", "b"], "tags": ["c"])", QString(),
         QStringList{QStringLiteral("c")}},
        {"tags then null", R"("tags": ["a", "b"], "tags": null)", QString(), std::nullopt},
        {"mixed tags", "\"tags\": [\"a\", \"\xc3\xa4\", \"" + longName.toLatin1() + "\", \"b\"]",
         QString(),
         QStringList{QStringLiteral("a"), QStringLiteral("ä"), longName, QStringLiteral("b")}},
    };
    for (const Case &c : cases) {
        // The second item follows directly, so a text set late into the wrong record would show in
        // one of the two.
        const QByteArray json = R"({"a_cat": [{"ID": "A", )" + c.item + R"(}, {"ID": "B"}]})";
        const Outcome out = readBothWays(json, c.name);
        ASSERT_TRUE(out.model) << c.name << ": " << out.error.toStdString();
        const auto &item = out.model->items->first();
        EXPECT_EQ(item->Name, c.expectedName) << c.name;
        // A null and an empty name compare equal, so a null that came after a text is checked by
        // itself.
        EXPECT_EQ(item->Name.isNull(), c.expectedName.isNull()) << c.name;
        EXPECT_EQ(item->tags, c.expectedTags) << c.name;
        EXPECT_EQ(out.model->items->at(1)->ID, QStringLiteral("B")) << c.name;
    }
    // The texts of the first list may still be waiting when the second a_cat replaces it. They
    // must not reach the new item, nor a record that no longer exists.
    const Outcome replaced = readBothWays(
        R"({"a_cat": [{"ID": "A", "name": "x", "tags": ["t"]}], "a_cat": [{"ID": "B"}]})",
        "items replaced");
    ASSERT_TRUE(replaced.model);
    ASSERT_EQ(replaced.model->items->size(), 1);
    EXPECT_EQ(replaced.model->items->first()->ID, QStringLiteral("B"));
}

// Identifiers and other texts that repeat are read into one shared copy: at 100,000 items
// that is a good part of the memory a store takes. Texts beyond ASCII are shared too, damaged
// ones are still repaired and noted.
TEST(RecordReader, RepeatedTextsShareOneCopy)
{
    QByteArray json = R"({"tags": [{"ID": "T-0001"}, {"ID": "Küche"}], "a_cat": [)";
    for (int i = 0; i < 300; ++i) {
        // The raw string is interrupted for "\xff" because escapes have no effect inside a raw
        // string. That byte makes each item's model a damaged text.
        json += (i ? "," : "") + QByteArray(R"({"ID": "I-)") + QByteArray::number(i) +
                R"(", "condition": "Good", "make": "Müller & Söhne", "model": "M)"
                "\xff"
                R"(", "tags": ["T-0001", "Küche"]})";
    }
    json += "]}";
    const Outcome out = readBothWays(json, "shared");
    ASSERT_TRUE(out.model);
    // The tag list stands before the items in the file, so these strings are the first copies,
    // which the items' tags are expected to share.
    const QString &tag = out.model->tags->first()->ID;
    const QString &kitchen = out.model->tags->at(1)->ID;
    const InventoryItem &first = *out.model->items->first();
    EXPECT_EQ(kitchen, QStringLiteral("Küche"));
    EXPECT_EQ(first.make, QStringLiteral("Müller & Söhne"));
    EXPECT_EQ(first.model, QStringLiteral("M") + QChar::ReplacementCharacter);
    // One damaged model in each of the 300 items: a text that repeats is still counted each time
    // it occurs.
    EXPECT_EQ(out.issues.damagedText, 300);
    for (const auto &item : *out.model->items) {
        // constData() gives the address of the characters. Equal addresses mean one shared buffer,
        // whereas two separate copies of the same text would fail here.
        EXPECT_EQ(item->tags->first().constData(), tag.constData());
        EXPECT_EQ(item->tags->at(1).constData(), kitchen.constData());
        EXPECT_EQ(item->condition.constData(), first.condition.constData());
        EXPECT_EQ(item->make.constData(), first.make.constData());
        // The repaired text is compared by value only; sharing is not required of it.
        EXPECT_EQ(item->model, first.model);
    }
}

// A read makes its records many to an allocation: a record held outside the store stays whole
// and can be changed after the store, and every other record of its block, is gone.
TEST(RecordReader, ARecordHeldOutlivesTheStoreItWasReadInto)
{
    QByteArray json = R"({"a_cat": [)";
    for (int i = 0; i < 1000; ++i) {
        json += (i ? "," : "") + QByteArray(R"({"ID": "I-)") + QByteArray::number(i) +
                R"(", "name": "Item )" + QByteArray::number(i) + R"(", "tags": ["t"]})";
    }
    // The second part nests a thousand records two levels down, so another record class and a list
    // inside a list element are covered too.
    json += R"(], "ks_logs": [{"year": 2024, "month": 3, "a_logs": [)";
    for (int i = 0; i < 1000; ++i) {
        json += (i ? "," : "") + QByteArray(R"({"cat": "I-)") + QByteArray::number(i) +
                R"(", "value": )" + QByteArray::number(i) + "}";
    }
    json += "]}]}";
    std::shared_ptr<StoreRoot> model = readBothWays(json, "many").model;
    ASSERT_TRUE(model);
    // One record from the middle of its list and one from the end of another, so that neither test
    // depends on a first element.
    std::shared_ptr<InventoryItem> item = model->items->at(500);
    std::shared_ptr<ItemMonthValue> log = model->monthlyValues->first()->assetLogs->at(999);
    // The clone is made while the store still exists and must afterwards depend neither on the
    // store nor on the item.
    const std::shared_ptr<Record> copy = item->clone();
    model->items->removeAt(500);
    // Drops the store, so the two records are now kept alive by the pointers held here.
    model.reset();

    EXPECT_EQ(item->ID, QStringLiteral("I-500"));
    EXPECT_EQ(item->Name, QStringLiteral("Item 500"));
    EXPECT_EQ(item->tags, QStringList{QStringLiteral("t")});
    EXPECT_TRUE(copy->isEqual(*item));
    // Writing after the store is gone shows that the memory still belongs to the record, and the
    // clone must not follow the change.
    item->Name = item->Name.toString() + QStringLiteral(" (kept)");
    EXPECT_FALSE(copy->isEqual(*item));
    EXPECT_EQ(log->categoryID, QStringLiteral("I-999"));
    EXPECT_EQ(log->value, 999.0);
    // Letting go of one held record must leave the other one whole.
    item.reset();
    EXPECT_EQ(log->value, 999.0);
}

// Texts and numbers of the usual form are taken where they stand in the reader's buffer; others,
// and those across the end of a file's read chunk, go the parser's own way. Both ways read the
// same values and refuse the same bytes with the parser's error.
TEST(RecordReader, ValuesReadTheSameWhereverTheyStandInTheBuffer)
{
    // 65,536 bytes; the paddings below are computed from it so that the values fall on the end of
    // a chunk of this size.
    constexpr int Chunk = 1 << 16;
    const QByteArray record = R"("a_cat": [{"ID": "A", "name": "a name of 22 bytes", )"
                              R"("purchase_price": 1234.5678, "sort_order": 7}])";
    // The record begins at byte Chunk - 79 + shift. At shift 0 the chunk ends directly after
    // 1234.5678, at shift 9 directly before it, further shifts move the end back through the name,
    // and from 79 on the whole record lies in the next chunk.
    for (int shift = 0; shift <= 100; ++shift) {
        // Spaces move the record's values across the chunk's end, one byte a step; those after
        // it fill the next chunk whole.
        const QByteArray json =
            "{" + QByteArray(Chunk - 80 + shift, ' ') + record + QByteArray(Chunk, ' ') + "}";
        const QByteArray name = "shifted by " + QByteArray::number(shift);
        const Outcome out = readBothWays(json, name.constData());
        ASSERT_TRUE(out.model) << name.constData() << ": " << out.error.toStdString();
        const auto &item = out.model->items->first();
        EXPECT_EQ(item->Name, QStringLiteral("a name of 22 bytes")) << name.constData();
        EXPECT_EQ(item->purchasePrice, 1234.5678) << name.constData();
        EXPECT_EQ(item->sortOrder, 7) << name.constData();
    }

    // A number no double holds, split by the chunk's end at every byte, known or kept unread:
    // only that value is lost.
    const QByteArray thousands = "1" + QByteArray(2000, '0');
    // The last of these is 1 with 2000 zeros, a plain whole number without an exponent that is
    // still beyond a double.
    for (const QByteArray &bad :
         {QByteArray("NaN"), QByteArray("-Infinity"), QByteArray("1e309"), thousands}) {
        const QByteArray spoiled = R"("a_cat": [{"ID": "A", "purchase_price": )" + bad +
                                   R"(, "name": "Lamp", "a_unknown_member": [)" + bad +
                                   R"(], "sort_order": 7}, {"ID": "B", "name": "Desk"}])";
        // The first place is the known price, the last is the list in the unknown member, whose
        // value is skipped.
        for (const qsizetype at : {spoiled.indexOf(bad), spoiled.lastIndexOf(bad)}) {
            for (qsizetype cut = 0; cut <= bad.size(); ++cut) {
                // The number begins at byte Chunk - cut, so exactly cut of its bytes lie before
                // the chunk's end. With NaN and a cut of 1, the N ends one chunk and aN begins the
                // next; a cut of 0 or of the full length puts the end right beside the number.
                const QByteArray json = "{" + QByteArray(Chunk - 1 - at - cut, ' ') + spoiled +
                                        QByteArray(Chunk, ' ') + "}";
                const QByteArray name = bad + " cut after " + QByteArray::number(cut);
                const Outcome out = readBothWays(json, name.constData());
                ASSERT_TRUE(out.model) << name.constData() << ": " << out.error.toStdString();
                ASSERT_EQ(out.model->items->size(), 2) << name.constData();
                const auto &item = out.model->items->first();
                EXPECT_FALSE(item->purchasePrice) << name.constData();
                EXPECT_EQ(item->Name, QStringLiteral("Lamp")) << name.constData();
                EXPECT_EQ(item->sortOrder, 7) << name.constData();
                EXPECT_EQ(out.model->items->at(1)->Name, QStringLiteral("Desk"));
                EXPECT_TRUE(out.issues.any()) << name.constData();
            }
        }
    }

    // A number longer than the reader looks back, split at every byte, reads as it does whole.
    const QByteArray one = thousands + "e-2000";
    const QByteArray exact =
        R"("a_cat": [{"ID": "A", "purchase_price": )" + one + R"(, "sort_order": 7}])";
    const qsizetype at = exact.indexOf(one);
    for (qsizetype cut = 0; cut <= one.size(); ++cut) {
        const QByteArray json =
            "{" + QByteArray(Chunk - 1 - at - cut, ' ') + exact + QByteArray(Chunk, ' ') + "}";
        const Outcome out = readBothWays(json, "long");
        ASSERT_TRUE(out.model) << "cut after " << cut << ": " << out.error.toStdString();
        // A digit lost at the cut would change the power of ten: with one zero fewer the result
        // would be 0.1.
        EXPECT_EQ(out.model->items->first()->purchasePrice, 1.0) << "cut after " << cut;
        EXPECT_EQ(out.model->items->first()->sortOrder, 7) << "cut after " << cut;
    }

    // Malformed numbers and sound ones are mixed, since the loop below does not say which is which
    // but asks the parser. "1," is a sound number followed by a comma that may not stand before
    // the closing brace.
    const char *numbers[] = {
        "0123",
        "-",
        "-a",
        "1.",
        "1.e5",
        "1.5.3",
        "1e",
        "1e+",
        "00",
        "-01",
        "1x",
        "+1",
        ".5",
        "-.",
        "0x1",
        "1.5e3",
        "-0.5",
        "7",
        "-1E-2",
        "0.0f",
        "1,",
        "123456789012345",                  // the longest whole number taken in place
        "1234567890123456",                 // one digit more
        "123456789012345.123456789012345",  // the longest fraction taken in place
        "123456789012345.1234567890123456", // one digit more
    };
    for (const char *number : numbers) {
        const QByteArray json = priceFile(number);
        const Outcome out = readBothWays(json, number);
        // The parser's own verdict on the same bytes.
        rapidjson::Reader parser;
        // This stream reads up to a NUL, which a QByteArray provides behind its data.
        rapidjson::StringStream in(json.constData());
        rapidjson::BaseReaderHandler<> dropped;
        // With numbers passed as strings the parser checks their form without converting them, and
        // the handler discards all events, so only the verdict is left.
        const rapidjson::ParseResult verdict =
            parser.Parse<rapidjson::kParseNumbersAsStringsFlag>(in, dropped);
        // A parse result converts to true when there was no error.
        if (verdict) {
            ASSERT_TRUE(out.model) << number << ": " << out.error.toStdString();
            // The expected value comes from Qt's parser, so a slip in the digits taken in place is
            // found by independent code.
            EXPECT_EQ(out.model->items->first()->purchasePrice,
                      QJsonDocument::fromJson(json)["a_cat"][0]["purchase_price"].toDouble())
                << number;
        } else {
            // Both the wording and the byte offset must be the parser's own, so a number taken in
            // place must not move the position at which an error is reported.
            EXPECT_EQ(out.error,
                      QStringLiteral("The data is not valid JSON: %1 (at byte %2).")
                          .arg(QLatin1String(rapidjson::GetParseError_En(verdict.Code())))
                          .arg(verdict.Offset()))
                << number;
        }
    }
}
