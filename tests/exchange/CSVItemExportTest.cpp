/*
 * Exports a small in-memory store to a CSV file in a temporary directory and compares the bytes
 * with expected text. A test fills the store first, then exports through the fixture, which
 * demands success and hands back the file or its item lines. Because each export reads the store
 * afresh and writes to the same path, a test can change the model and export again. Failure cases
 * call the exporter directly, since the fixture's helper treats a returned value as a test
 * failure.
 */
#include "exchange/CSVItemExport.h"
#include "model/InventoryItem.h"
#include "model/StoreRoot.h"
#include "platform/LocaleProvider.h"
#include "support/FileSizeLimit.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

#include <charconv>

#include <QDir>
#include <QTemporaryDir>

namespace {

// The custom labels fit between the two constants, hence the trailing comma here and the leading
// one below. That makes 20 + 4 + 14 = 38 columns, so a line without commas inside its cells has
// 37.
const QByteArray fixedHeader =
    "DV_Name,Description,Serial number,Quantity,Year built,Make,Model,Condition,Warranty issuer,"
    "Warranty contract,Warranty term,Purchased from,Purchase date,Replacement cost,Price,"
    "Property address,Property manager,Floor area,Lot area,Notes,";
const QByteArray relatedHeader =
    ",Location,Room,Collection,Heir,Tag1,Tag2,Tag3,Tag4,Tag5,Tag6,Tag7,Tag8,Tag9,Tag10\n";

class CSVExport : public StoreFixture
{
protected:
    QByteArray exported()
    {
        // `nullopt` is the result for a written file. An optional holding an empty string is a
        // different result, which a store without a root gives.
        EXPECT_EQ(CSVItemExport::exportToCSV(store(), m_path), std::nullopt);
        return readFile(m_path);
    }
    // The file's lines after the header, each with its "\n".
    QList<QByteArray> itemLines()
    {
        // Splits at each "\n", so one list entry is one item only while no cell keeps a line break
        // of its own.
        QList<QByteArray> lines = exported().split('\n');
        EXPECT_EQ(lines.takeLast(), QByteArray()); // the last line ends with "\n" too
        lines.removeFirst();
        return lines;
    }

    // Order matters from here on: the provider must exist before the scope that installs it and
    // outlive it, and the path is built from the directory.
    FakeLocaleProvider m_english{QLocale(QLocale::English, QLocale::UnitedStates),
                                 QStringLiteral("USD")};
    ScopedLocaleProvider m_locale{m_english};
    QTemporaryDir m_dir;
    QString m_path = m_dir.filePath(CSVItemExport::fileName());
};

} // namespace

TEST_F(CSVExport, HeaderNamesTheCustomLabelsOrTheirFallbacks)
{
    EXPECT_EQ(exported(), fixedHeader + "Custom_A,Custom_B,Custom_C,Custom_D" + relatedHeader);
    model().customA = QStringLiteral("Weight");
    model().customC = QStringLiteral("Shelf");
    // A label is escaped like a cell: the comma forces quotes around it and its inner quotes are
    // doubled. The label for B stays unset, so its fallback remains.
    model().customD = QStringLiteral("Size, \"inches\"");
    EXPECT_EQ(exported(),
              fixedHeader + "Weight,Custom_B,Shelf,\"Size, \"\"inches\"\"\"" + relatedHeader);
}

TEST_F(CSVExport, EachKindOfCellIsWrittenInItsForm)
{
    const auto location = store().insertNewLocation(QStringLiteral("Lake house"), {}, {});
    const auto room = store().insertNewRoom(QStringLiteral("Attic"), {});
    const auto collection = store().insertNewCollection(QStringLiteral("Clocks"), {});
    const auto heir = store().insertNewContact(QStringLiteral("Ann"), {});
    const auto old = store().insertNewTag(QStringLiteral("Old"), {}, QStringLiteral("RED"));
    const auto brass = store().insertNewTag(QStringLiteral("Brass"), {}, QStringLiteral("RED"));
    const auto item =
        store().insertNewItem(QStringLiteral("Mantel clock"), QStringLiteral("Two\nlines"));
    item->serialNumber = QStringLiteral("SN-1");
    item->quantity = 3;
    item->yearBuilt = 1887;
    item->make = QStringLiteral("Junghans");
    item->model = QStringLiteral("B 12");
    item->condition = QStringLiteral("Good");
    item->warrantyIssuer = QStringLiteral("Shop");
    item->warrantyContract = QStringLiteral("W-9");
    item->warrantyTerm = 2.5;
    item->purchasedFrom = QStringLiteral("Market");
    // Late in the evening on purpose: a date taken in UTC would become 5 March in a time zone west
    // of Greenwich, while the cell must keep the local day.
    item->purchaseTS = QDateTime(QDate(2021, 3, 4), QTime(23, 30));
    item->replacementCost = 1234.7;
    // A negative amount gets an apostrophe in front, inside the quotes: '-12.
    item->purchasePrice = -12;
    item->propertyAddress = QStringLiteral("1 Main St");
    item->managerInfo = QStringLiteral("Bob");
    item->floorArea = QStringLiteral("120");
    item->lotArea = QStringLiteral("400");
    // The pair "\r\n" becomes a single space, not two.
    item->notes = QStringLiteral("a\r\nb");
    item->customA = 1.25;
    item->customB = 7;
    item->customC = QStringLiteral("C");
    item->customD = QStringLiteral("D");
    item->locationID = location->ID;
    item->roomID = room->ID;
    item->collectionID = collection->ID;
    item->heirID = heir->ID;
    // The middle ID belongs to no tag. Its cell stays empty and keeps its place, so Brass lands in
    // Tag3 rather than moving up to Tag2.
    item->tags = QStringList{old->ID, QStringLiteral("gone"), brass->ID};
    // Nothing set at all: empty cells without quotes.
    store().insertNewItem(QString(), QString());

    const QList<QByteArray> lines = itemLines();
    ASSERT_EQ(lines.size(), 2);
    // Serial number, quantity, year, warranty term and the two areas stand bare here, while the
    // other filled cells are quoted. The seven commas at the end are the empty Tag4 to Tag10.
    EXPECT_EQ(lines.at(0).toStdString(),
              std::string("\"Mantel clock\",\"Two lines\",SN-1,3,1887,\"Junghans\","
                          "\"B 12\",\"Good\",\"Shop\",\"W-9\",2.5,\"Market\","
                          "\"2021-03-04\",\"1234.7\",\"'-12\",\"1 Main St\",\"Bob\","
                          "120,400,\"a b\",\"1.25\",\"7\",\"C\",\"D\",\"Lake house\","
                          "\"Attic\",\"Clocks\",\"Ann\",\"Old\",,\"Brass\",,,,,,,"));
    // 38 empty cells have 37 commas between them; an unset number is left empty, not written as 0.
    EXPECT_EQ(lines.at(1), QByteArray(37, ','));
}

TEST_F(CSVExport, OnlyTheFirstTenTagsAreWrittenAndTheItemsLeftShortAreCounted)
{
    QStringList tagIDs;
    for (int i = 1; i <= 12; ++i)
        tagIDs.append(store().insertNewTag(QStringLiteral("t%1").arg(i), {}, {})->ID);
    store().insertNewItem(QStringLiteral("x"), {})->tags = tagIDs;
    // Counts items, not tags: two of the twelve tags are dropped, yet the result is 1.
    EXPECT_EQ(CSVItemExport::itemsWithTagsLeftOut(store()), 1);
    // Exactly ten is the boundary: this item fits, so the count stays the same.
    store().insertNewItem(QStringLiteral("ten"), {})->tags = tagIDs.first(10);
    EXPECT_EQ(CSVItemExport::itemsWithTagsLeftOut(store()), 1);
    const QList<QByteArray> lines = itemLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.at(0).endsWith(",\"t1\",\"t2\",\"t3\",\"t4\",\"t5\",\"t6\",\"t7\",\"t8\","
                                     "\"t9\",\"t10\""));
}

TEST_F(CSVExport, CommasQuotesAndBreaksAreEscaped)
{
    const auto item =
        store().insertNewItem(QStringLiteral("12\" \"ruler\""), QStringLiteral("desc"));
    item->serialNumber = QStringLiteral("A,B");
    item->floorArea = QStringLiteral("5\" x 6\"");
    // Make keeps its line break, unlike the description, so this one item covers two pieces of the
    // split text below.
    item->make = QStringLiteral("two\nlines");
    const QList<QByteArray> lines = exported().split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines.at(1).startsWith("\"12\"\" \"\"ruler\"\"\",\"desc\",\"A,B\",,,\"two"));
    // Twelve commas lead from Make, column 6, to Floor area, column 18. That cell is normally bare
    // but is quoted here because it contains quotes.
    EXPECT_TRUE(lines.at(2).startsWith("lines\",,,,,,,,,,,,\"5\"\" x 6\"\"\","));
}

TEST_F(CSVExport, AStoreWithoutRootWritesNothing)
{
    store().appData.reset();
    EXPECT_EQ(CSVItemExport::exportToCSV(store(), m_path), QString());
    EXPECT_FALSE(QFile::exists(m_path));
}

TEST_F(CSVExport, ALargeExportIsTheSameTextWrittenInBlocks)
{
    // Enough rows, with texts of two- and three-byte characters, for many blocks of the writer.
    for (int i = 0; i < 30000; ++i) {
        // The number grows from one to five digits, so row lengths vary and multi-byte characters
        // fall at shifting offsets in the blocks.
        const auto item = store().insertNewItem(
            QStringLiteral("Caf\u00e9 \u20ac%1, \"Nr.\"").arg(i), QStringLiteral("line\nbreak"));
        item->make = QStringLiteral("\u00c4\u00d6\u00dc");
    }
    const QByteArray file = exported();
    // A row takes about 83 bytes, so 30000 rows give roughly 2.5 million, above the 2097152 asked
    // for here.
    EXPECT_GT(file.size(), 2 << 20);
    // The reference is converted in one go, so a character damaged at a block's edge would show as
    // a difference.
    EXPECT_EQ(file, CSVItemExport::exportText(store()).toUtf8());
}

TEST_F(CSVExport, AFailedWriteSaysSoAndLeavesTheOldFile)
{
    for (int i = 0; i < 20; ++i)
        store().insertNewItem(QStringLiteral("Item %1").arg(i), QStringLiteral("desc"));
    writeFile(m_path, "old");
    std::optional<QString> error;
    {
        // The limit lasts only for this block, and the old file is written before it starts. The
        // header alone exceeds 64 bytes, so the export cannot fit.
        const FileSizeLimit limit(64);
        ASSERT_TRUE(limit.isActive());
        error = CSVItemExport::exportToCSV(store(), m_path);
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->isEmpty());
    EXPECT_EQ(readFile(m_path), QByteArray("old"));
    // The target must be the only file left, so a partly written temporary file would fail this.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{m_path.section('/', -1)});
}

// Every number and amount is a plain decimal that reads back as the same double: never an
// exponent, which a person misreads and a spreadsheet keeps as text.
TEST_F(CSVExport, NumbersAreWrittenAsPlainDecimalsNeverInExponentForm)
{
    // A null `text` skips the exact comparison and checks only the missing exponent and the way
    // back to the same double; written out, the largest double has 309 digits.
    const struct
    {
        double value;
        const char *text;
    } cases[] = {
        {1e6, "1000000"},
        {0.00001, "0.00001"},
        {1e21, "1000000000000000000000"},
        {-447.004, "-447.004"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1234567.891, "1234567.891"},
        {5e-324, nullptr},
        {1.7976931348623157e308, nullptr},
    };
    for (const auto &c : cases) {
        const QString text = CSVItemExport::plainNumberText(c.value);
        if (c.text) {
            EXPECT_EQ(text, QLatin1String(c.text));
        }
        EXPECT_FALSE(text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) << c.value;
        const std::string digits = text.toStdString();
        double back = 0;
        // `from_chars` ignores the locale and stops at the first character it cannot use, so the
        // end pointer must also be checked to prove the whole text was read.
        const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), back);
        EXPECT_TRUE(read.ec == std::errc() && read.ptr == digits.data() + digits.size()) << digits;
        EXPECT_EQ(back, c.value) << digits;
    }
    const auto item = store().insertNewItem(QStringLiteral("Big"), {});
    item->purchasePrice = 1e6;
    item->replacementCost = 0.00001;
    item->quantity = 1e21;
    item->customA = 1e-7;
    item->customB = -2.5e9;
    const QList<QByteArray> lines = itemLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_FALSE(lines.at(0).contains("e+")) << lines.at(0).toStdString();
    EXPECT_FALSE(lines.at(0).contains("e-")) << lines.at(0).toStdString();
    // The surrounding quotes and commas pin the whole cell, so a longer number containing these
    // digits would not match.
    EXPECT_TRUE(lines.at(0).contains(",\"1000000\",")) << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(0).contains(",\"'-2500000000\",")) << lines.at(0).toStdString();
}
