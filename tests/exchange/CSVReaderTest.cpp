/*
 * Writes small CSV files byte by byte and checks what CSVImporter::importCSVFromFilePath makes of
 * them: the lines, the separator it picks and the error text. The fixture's write() puts the bytes
 * on disk and read() passes that path to the importer, folding success and failure into one
 * comparable value. Tests that need the separator, or a list that already holds lines, call the
 * importer directly.
 */
#include "exchange/CSVImporter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

class CSVReading : public ::testing::Test
{
protected:
    // Each call overwrites the same items.csv, so a path from an earlier call shows the newest
    // bytes. The QFile closes, and so flushes, as it goes out of scope, before the caller can open
    // the path.
    QString write(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("items.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // The lines read, or the error text as a one-cell line marked "error:".
    QList<QStringList> read(const QByteArray &bytes)
    {
        QList<QStringList> lines;
        if (const auto error = CSVImporter::importCSVFromFilePath(write(bytes), lines)) {
            EXPECT_TRUE(lines.isEmpty());
            return {{QStringLiteral("error:") + *error}};
        }
        return lines;
    }

    QTemporaryDir m_dir;
};

using Lines = QList<QStringList>;

} // namespace

TEST_F(CSVReading, QuotingLineBreaksAndSpacesAreReadAsWritten)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        Lines expected;
    };
    // A quote opens a quoted cell only at the cell's start: in `12" pipe` it is plain text. The
    // byte-order mark stands in its own literal because the D of DV_Name would otherwise be taken
    // as another digit of the \xBF escape.
    const Case cases[] = {
        {"LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"CRLF", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"CR", "a,b\r1,2\r", {{"a", "b"}, {"1", "2"}}},
        {"no final break", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"empty lines", "a\n\n\r\n1\n", {{"a"}, {"1"}}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "DV_Name\nx\n",
         {{"DV_Name"}, {"x"}}},
        {"spaces kept", " a , b \n", {{" a ", " b "}}},
        {"quoted comma and break", "\"x, y\",\"1\n2\"\n", {{"x, y", "1\n2"}}},
        {"doubled quotes", "\"say \"\"hi\"\"\",12\" pipe\n", {{"say \"hi\"", "12\" pipe"}}},
        {"empty cells", "a,,\n", {{"a", "", ""}}},
        {"accents", "Caf\xC3\xA9\n", {{QStringLiteral("Café")}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(read(c.bytes), c.expected) << c.name;
}

// The header line's most frequent separator outside quotes splits every line.
TEST_F(CSVReading, TheHeaderLineChoosesTheSeparator)
{
    using Separator = CSVReader::Separator;
    // In `a;b,c;d` two semicolons beat one comma, so `b,c` stays one cell. Later lines need not
    // match the header's width: below the single cell `Name`, `x;y,z` gives two cells.
    const struct
    {
        const char *name;
        QByteArray bytes;
        Separator separator;
        Lines expected;
    } cases[] = {
        {"semicolons", "a;b;c\n\"1;2\";\"x\"\"y\";3,5\n", Separator::Semicolon,
         {{"a", "b", "c"}, {"1;2", "x\"y", "3,5"}}},
        {"tabs", "a\tb\n1,5\t\"2\t3\"\n", Separator::Tab, {{"a", "b"}, {"1,5", "2\t3"}}},
        {"quoted separators do not count", "\"a;b;c\",d\n1,2\n", Separator::Comma,
         {{"a;b;c", "d"}, {"1", "2"}}},
        {"the most frequent wins", "a;b,c;d\n1;2,3;4\n", Separator::Semicolon,
         {{"a", "b,c", "d"}, {"1", "2,3", "4"}}},
        {"a tie is a comma", "a,b;c\n1,2;3\n", Separator::Comma, {{"a", "b;c"}, {"1", "2;3"}}},
        {"none is one column", "Name\nx;y,z\n", Separator::Comma, {{"Name"}, {"x;y", "z"}}},
        {"after a byte-order mark, CRLF", "\xEF\xBB\xBF" "a;b\r\n1;2\r\n", Separator::Semicolon,
         {{"a", "b"}, {"1", "2"}}},
    };
    for (const auto &c : cases) {
        Lines lines;
        // Starts as a value that the comma and semicolon cases do not expect, so those pass only
        // if the importer sets it.
        Separator separator = Separator::Tab;
        ASSERT_EQ(CSVImporter::importCSVFromFilePath(write(c.bytes), lines, &separator),
                  std::nullopt)
            << c.name;
        EXPECT_EQ(separator, c.separator) << c.name;
        EXPECT_EQ(lines, c.expected) << c.name;
    }
}

TEST_F(CSVReading, BadInputGivesAnErrorAndNoLines)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *error;
    };
    const Case cases[] = {
        {"invalid UTF-8", "a,b\n\xC3\x28,x\n", "Line 2 is not UTF-8 text."},
        {"cut sequence", "a,\xE2\x82\n", "Line 1 is not UTF-8 text."},
        {"binary", QByteArray("a,b\nx\0y,z\n", 10), "Line 2 holds binary data"},
        {"unterminated quote", "a,b\n\"open,x\n1,2\n", "Line 2 has a quote that is never closed."},
    };
    for (const Case &c : cases) {
        const Lines lines = read(c.bytes);
        // Stops here if the input was read after all, since an empty list would make at(0)
        // invalid.
        ASSERT_EQ(lines.size(), 1) << c.name;
        EXPECT_TRUE(lines.at(0).at(0).startsWith(QStringLiteral("error:") + c.error))
            << c.name << ": " << lines.at(0).at(0).toStdString();
    }
}

TEST_F(CSVReading, AMissingFileIsNamedSoAndAppendsNothing)
{
    // The list starts with a line so that a failed open which cleared it would show.
    QList<QStringList> lines{{QStringLiteral("kept")}};
    EXPECT_EQ(CSVImporter::importCSVFromFilePath(m_dir.filePath(QStringLiteral("none.csv")), lines),
              QStringLiteral("Unable to open selected file!"));
    EXPECT_EQ(lines, Lines{{QStringLiteral("kept")}});
}

TEST_F(CSVReading, ManyColumnsAndAHugeCellAreRead)
{
    QByteArray header;
    for (int i = 0; i < 10000; ++i)
        header += (i ? "," : "") + QByteArray::number(i);
    const QByteArray huge(5 * 1024 * 1024, 'x');
    // The second line is one quoted cell of 5 MiB followed by a short one, which shows that
    // reading goes on correctly after the huge cell.
    const Lines lines = read(header + "\n\"" + huge + "\",last\n");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0).size(), 10000);
    EXPECT_EQ(lines.at(0).last(), QStringLiteral("9999"));
    ASSERT_EQ(lines.at(1).size(), 2);
    EXPECT_EQ(lines.at(1).at(0).size(), huge.size());
    EXPECT_EQ(lines.at(1).at(1), QStringLiteral("last"));
}
