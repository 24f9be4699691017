/*
 * Feeds lines of cells to the importer and compares the records that appear in the store: numbers,
 * money and dates in several locales, related records, tag colours, copied files and a round trip
 * through the export. The fixture's import() proposes a mapping from the header and passes it on;
 * tests that need a mapping of their own or the count of skipped files call CSVImporter directly.
 * An import that went through returns nullopt, a refused one its message. Where a person would be
 * told something first, CSVCellAudit is asked about the same lines before they are imported.
 */
#include "exchange/CSVImporter.h"
#include "exchange/CSVCellAudit.h"
#include "exchange/CSVCellReader.h"
#include "exchange/CSVColumnMapping.h"
#include "exchange/CSVItemExport.h"
#include "media/DocumentFileScheme.h"
#include "model/CurrencyFormatter.h"
#include "model/InventoryItem.h"
#include "model/ItemDocument.h"
#include "model/StoreRoot.h"
#include "model/Tag.h"
#include "platform/LocaleProvider.h"
#include "support/StoreFixture.h"
#include "support/TypedAmountCases.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using Lines = QList<QStringList>;

// Runs under en_US with USD unless a test puts another provider over m_english for its own scope.
// The first of the lines is always the header.
class CSVImport : public StoreFixture
{
protected:
    // Imports `lines`, mapped as the panel proposes, without saving.
    std::optional<QString> import(const Lines &lines, bool overwrite = false,
                                  const QString &dateFormat = QStringLiteral("yyyy-MM-dd"),
                                  const QString &imageFolder = QString())
    {
        // value(0) gives an empty list when there are no lines at all, so import({}) reaches the
        // importer instead of failing here. The labels go in the order A to D, by which a matching
        // column is tied to its custom field.
        const CSVColumnMapping mapping = CSVColumnMapping::propose(
            lines.value(0), store().dvColumns,
            {model().customA, model().customB, model().customC, model().customD});
        return CSVImporter(store()).importRecords(lines, mapping.inputColumns, mapping.mappedArray,
                                                  imageFolder, dateFormat, overwrite);
    }
    // A reference into the model, not a copy: fetch it again after an import that replaces the
    // data.
    static const QList<std::shared_ptr<InventoryItem>> &items()
    {
        return listOrEmpty(model().items);
    }
    // Keeps the item's order and its repeats, so a tag carried twice is listed twice. Each ID must
    // belong to a tag in the store, as the one found is used directly.
    static QStringList tagNames(const InventoryItem &item)
    {
        QStringList names;
        for (const QString &ID : item.tags.value_or(QStringList()))
            names.append(store().getTagFromID(ID)->name.toString());
        return names;
    }

    FakeLocaleProvider m_english{QLocale(QLocale::English, QLocale::UnitedStates),
                                 QStringLiteral("USD")};
    ScopedLocaleProvider m_locale{m_english};
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(CSVImport, AHeaderAloneChangesNothing)
{
    store().insertNewItem(QStringLiteral("kept"), {});
    // The item "kept" has to outlive the replacing pass as well, so the check for lines to import
    // must come before the old data is cleared.
    for (const bool overwrite : {false, true}) {
        EXPECT_EQ(import({{"DV_Name"}}, overwrite), CSVImporter::nothingToImportWarning());
        EXPECT_EQ(import({}, overwrite), CSVImporter::nothingToImportWarning());
        ASSERT_EQ(items().size(), 1);
    }
}

TEST_F(CSVImport, TypedCellsAreRead)
{
    // Custom field B holds a number and C a text, so "2.5" under Weight becomes 2.5 while "1.5"
    // under Shelf stays as typed.
    model().customB = QStringLiteral("Weight");
    model().customC = QStringLiteral("Shelf");
    // The second line holds cells that give no value, "x" and "twelve", a date that does not fit
    // yyyy-MM-dd, and an amount in parentheses, which is negative: ($12) gives -12. In the first,
    // "1,985" is a year with a grouping comma and reads as 1985.
    ASSERT_EQ(import({{"DV_Name", "Quantity", "Year built", "Price", "Replacement cost",
                       "Purchase date", "Weight", "Shelf", "Make", "Notes"},
                      {"a", "3.7", "1,985", "$1,234.50", "12.50", "2021-03-04T10:00:00", "2.5",
                       "1.5", "say \"hi\"", ""},
                      {"b", "x", "", "($12)", "twelve", "03/04/2021", "", "", "", ""},
                      {"c"}}),
              std::nullopt);
    ASSERT_EQ(items().size(), 3);
    const InventoryItem &a = *items().at(0);
    EXPECT_EQ(a.quantity, 3.7); // a whole-number field's fraction is kept, not cut
    EXPECT_EQ(a.yearBuilt, 1985.0);
    EXPECT_EQ(a.purchasePrice, 1234.5);
    EXPECT_EQ(a.replacementCost, 12.5); // a plain decimal, as spreadsheets write money
    // Only the day is kept: the cell's 10:00 is dropped and the time is midnight.
    EXPECT_EQ(a.purchaseTS, QDateTime(QDate(2021, 3, 4), QTime(0, 0)));
    EXPECT_EQ(a.customB, 2.5);
    EXPECT_EQ(a.customC, QStringLiteral("1.5"));
    EXPECT_EQ(a.make, QStringLiteral("say \"hi\"")); // the quotes the reader left stay
    // No column mentions it; the importer switches it on for the item itself.
    EXPECT_TRUE(a.trackValues);
    const InventoryItem &b = *items().at(1);
    EXPECT_EQ(b.quantity, std::nullopt);
    EXPECT_EQ(b.purchasePrice, -12.0);
    EXPECT_EQ(b.replacementCost, std::nullopt);
    EXPECT_TRUE(b.purchaseTS.isNull());
    // A short line reads its missing cells as unmapped: empty texts, no values.
    const InventoryItem &c = *items().at(2);
    EXPECT_EQ(c.make, QLatin1String(""));
    // Empty and null are different states here: a missing text cell leaves an empty text, while a
    // missing amount leaves no value.
    EXPECT_FALSE(c.make.isNull());
    EXPECT_EQ(c.purchasePrice, std::nullopt);
    EXPECT_EQ(c.locationID, QLatin1String(""));
}

// Amounts written in the session's money form with all their decimals, as the export writes
// them (a leading minus behind the spreadsheet's apostrophe guard), read back as the value.
TEST_F(CSVImport, MoneyInTheSessionsFormReadsBackExactly)
{
    using namespace TypedAmounts;
    // Amounts on both sides of the grouping mark and of zero. Each fits in three decimals, so
    // formatting loses nothing and the values can be compared exactly.
    const double amounts[] = {1234.567, -1234.567, 0.005, -0.5, 987654321.125};
    for (int s = 0; s < sessionCount; ++s) {
        const ScopedSession session(TypedAmounts::sessions[s]);
        // Stops if the session could not be set up, and names its locale; going on would test some
        // other locale under this one's name.
        ASSERT_TRUE(session.applied()) << TypedAmounts::sessions[s].cLibraryLocale;
        // Negative amounts are written in two ways, in the session's own format and in
        // parentheses, and both have to be read back.
        for (const QString &negative : {QString(), CurrencyFormatter::parenthesesNegativeFormat}) {
            const CurrencyFormatter formatter(3, negative);
            Lines lines{{"DV_Name", "Price", "Replacement cost"}};
            for (const double amount : amounts) {
                const QString text = formatter.stringFromNumber(amount);
                // Price gets the text as formatted, Replacement cost the same text with an
                // apostrophe in front if it begins with a minus. Both columns must give the same
                // number.
                const QString guarded =
                    text.startsWith(QLatin1Char('-')) ? QLatin1Char('\'') + text : text;
                lines.append({QString::number(amount), text, guarded});
            }
            // Each round replaces the items of the one before, so item i always belongs to
            // amounts[i] and, behind the header, to line i + 1.
            ASSERT_EQ(import(lines, true), std::nullopt);
            ASSERT_EQ(items().size(), qsizetype(std::size(amounts)));
            for (qsizetype i = 0; i < items().size(); ++i) {
                const std::string where =
                    std::string(TypedAmounts::sessions[s].name) + " " + lines.at(i + 1).at(1).toStdString();
                EXPECT_EQ(items().at(i)->purchasePrice, amounts[i]) << where;
                EXPECT_EQ(items().at(i)->replacementCost, amounts[i]) << where;
            }
        }
    }
}

// The export writes its numbers as plain decimals; a column it writes reads them so in any
// locale, whether the header is the export's whole, was edited or renamed and mapped by hand,
// and reads the cells a spreadsheet or a person wrote in the locale's form in that form; a
// column that mixes both is told before the import.
TEST_F(CSVImport, TheExportsOwnNumbersReadInTheirFormInEveryLocale)
{
    FakeLocaleProvider german(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("EUR"));
    ScopedLocaleProvider scoped(german);
    // The header line ends in a line break, which is cut off so that it does not stick to the last
    // name. Splitting at commas will do because no custom label is set here that could contain
    // one.
    const QStringList exported =
        CSVItemExport::headerLine(store()).chopped(1).split(QLatin1Char(','));
    // The same cells under de_DE: 1.234 is kept as the export's decimal, not 1234; 2,5 is no plain
    // decimal and so is read the German way; 1,234.5 fits neither form and gives no value.
    const struct
    {
        const char *cell;
        Number value;
    } cases[] = {
        {"1.234", 1.234}, {"1e-05", 0.00001}, {"1e+21", 1e21},
        {"-2.5", -2.5},   {"2,5", 2.5},       {"1,234.5", Number()},
    };
    enum class Header { Whole, Edited, Renamed };
    for (const Header kind : {Header::Whole, Header::Edited, Header::Renamed}) {
        QStringList header = exported;
        // One foreign name is enough to make this no longer the export's whole header, while the
        // two number columns under test keep their names.
        if (kind == Header::Edited)
            header[37] = QStringLiteral("Tag 10");
        // Here the two columns under test lose their own names, so only the target they are mapped
        // to says that they hold exported numbers.
        if (kind == Header::Renamed) {
            header[3] = QStringLiteral("Menge");
            header[20] = QStringLiteral("Gewicht");
        }
        // Puts one number into two columns, a built-in field and a custom one, and a name into the
        // first cell, without which the line would make no item.
        const auto line = [&header](const QString &number) {
            QStringList cells(header.size());
            cells[0] = QStringLiteral("x");
            cells[3] = number;  // Quantity
            cells[20] = number; // the first custom field
            return cells;
        };
        Lines lines{header};
        for (const auto &c : cases)
            lines.append(line(QString::fromUtf8(c.cell)));
        // As the person maps the renamed columns.
        const QStringList targets = CSVItemExport::columnTargets();
        const CSVCellAudit audit =
            CSVCellAudit::find(lines, header, targets, QStringLiteral("yyyy-MM-dd"), {});
        // One doubt for each of the two number columns. 1e-05 speaks for the plain form and 2,5
        // for the locale's, hence mixed; 1.234 is the cell whose value hangs on the choice, 1.234
        // or 1234.
        ASSERT_EQ(audit.doubts.size(), 2);
        for (const CSVNumberForms::Doubt &doubt : audit.doubts) {
            EXPECT_TRUE(doubt.mixed);
            EXPECT_EQ(doubt.plainCell, QStringLiteral("1e-05"));
            EXPECT_EQ(doubt.localCell, QStringLiteral("2,5"));
            EXPECT_EQ(doubt.cell, QStringLiteral("1.234"));
            EXPECT_EQ(doubt.plain, 1.234);
            EXPECT_EQ(doubt.local, 1234.0);
        }
        ASSERT_EQ(CSVImporter(store()).importRecords(lines, header, targets, QString(),
                                                     QStringLiteral("yyyy-MM-dd"), true),
                  std::nullopt);
        ASSERT_EQ(items().size(), qsizetype(std::size(cases)));
        for (qsizetype i = 0; i < items().size(); ++i) {
            // Each cell is settled by itself: 2,5 still becomes 2.5 in a column whose 1.234 was
            // read as a plain decimal.
            EXPECT_EQ(items().at(i)->quantity, cases[i].value) << cases[i].cell << int(kind);
            EXPECT_EQ(items().at(i)->customA, cases[i].value) << cases[i].cell << int(kind);
        }
    }
}

// Only the cells the import reads decide a column's form: a row without a name, which it
// passes over (a total a spreadsheet added in the locale's form), leaves the exported amounts
// as written, and is not the example the report gives.
TEST_F(CSVImport, ARowWithoutANameDoesNotDecideAColumnsForm)
{
    FakeLocaleProvider german(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("EUR"));
    ScopedLocaleProvider scoped(german);
    // Only the total on the nameless line is in German form. If it counted, the column would be
    // reported as mixed. The last amount carries the apostrophe guard before its minus and reads
    // as -2.125.
    const Lines lines = {{"DV_Name", "Price", "Comment"},
                         {"Clock", "447.004", ""},
                         {"Vase", "12.125", ""},
                         {"", "1.698,254", "total"},
                         {"Lamp", "'-2.125", ""}};
    const CSVColumnMapping mapping = CSVColumnMapping::propose(lines.at(0), store().dvColumns, {});
    const CSVCellAudit audit = CSVCellAudit::find(lines, mapping.inputColumns, mapping.mappedArray,
                                                  QStringLiteral("yyyy-MM-dd"), {});
    // The doubt remains because 447.004 would be 447004 in German, but it is settled for the plain
    // form, as Price is a name the export writes. The line passed over is counted apart, in
    // namelessCount.
    ASSERT_EQ(audit.doubts.size(), 1);
    EXPECT_TRUE(audit.doubts.at(0).plainForm);
    EXPECT_FALSE(audit.doubts.at(0).mixed);
    EXPECT_EQ(audit.doubts.at(0).cell, QStringLiteral("447.004"));
    EXPECT_EQ(audit.namelessCount, 1);
    ASSERT_EQ(import(lines, true), std::nullopt);
    ASSERT_EQ(items().size(), 3);
    EXPECT_EQ(items().at(0)->purchasePrice, 447.004);
    EXPECT_EQ(items().at(1)->purchasePrice, 12.125);
    EXPECT_EQ(items().at(2)->purchasePrice, -2.125);
}

// Date cells of every length, each read with the pattern as a whole, else as the export's
// yyyy-MM-dd, else by its first ten characters; a cell none of these reads is reported.
TEST_F(CSVImport, DateCellsReadWholeThenByTheirFirstTenCharacters)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Why the odd ones end as they do: "31 Dec 2024 10:00" does not fit as a whole, and its first
    // ten characters, "31 Dec 202", cut the year short. "12/31/2021 9:00 PM" is rescued by the
    // cut, which leaves "12/31/2021". "September 30, 2024" must be read whole, as ten characters
    // would hold little more than the month. The locales are held by reference and outlive the
    // table.
    const struct
    {
        const QLocale &locale;
        const char *pattern;
        const char *cell;
        QDate date;
    } cases[] = {
        {english, "dd MMM yyyy", "31 Dec 2024", QDate(2024, 12, 31)},
        {english, "dd MMM yyyy", "  05 Mar 2024 ", QDate(2024, 3, 5)},
        {english, "dd MMM yyyy", "31 Dec 2024 10:00", QDate()},
        {english, "dd MMM yyyy", "2024-03-05", QDate(2024, 3, 5)},
        {english, "MMMM d, yyyy", "March 5, 2024", QDate(2024, 3, 5)},
        {english, "MMMM d, yyyy", "September 30, 2024", QDate(2024, 9, 30)},
        {english, "MMMM d, yyyy", "March 5", QDate()},
        {german, "d. MMMM yyyy", "5. M\u00e4rz 2024", QDate(2024, 3, 5)},
        {german, "d. MMMM yyyy", "31. Dezember 2024", QDate(2024, 12, 31)},
        {german, "d. MMMM yyyy", "2024-12-31T23:59:59", QDate(2024, 12, 31)},
        {german, "dd.MM.yyyy", "31.12.2024 12:00", QDate(2024, 12, 31)},
        {english, "yyyy-MM-dd", "2021-03-04T10:00:00", QDate(2021, 3, 4)},
        {english, "yyyy-MM-dd", "2021-03-04", QDate(2021, 3, 4)},
        {english, "yyyy-MM-dd", "2021-3-4", QDate()},
        {english, "yyyy-MM-dd", "2021", QDate()},
        {english, "yyyy-MM-dd", "x", QDate()},
        {english, "M/d/yyyy", "3/4/2021", QDate(2021, 3, 4)},
        {english, "M/d/yyyy", "12/31/2021 9:00 PM", QDate(2021, 12, 31)},
    };
    for (const auto &c : cases) {
        const std::string where = std::string(c.pattern) + " " + c.cell;
        // Month names belong to the locale, so every case runs under its own provider. No money is
        // read, so the currency stays empty.
        FakeLocaleProvider provider(c.locale, QString());
        ScopedLocaleProvider scoped(provider);
        const Lines lines = {{"DV_Name", "Purchase date"}, {"x", QString::fromUtf8(c.cell)}};
        const QString pattern = QString::fromLatin1(c.pattern);
        const CSVCellReader read(lines.at(0), pattern);
        const QDateTime day = read.findCSVDateColumn(QStringLiteral("Purchase date"), lines.at(1));
        EXPECT_EQ(day.date(), c.date) << where;
        // A cell that could not be read has no time to compare, so midnight is put in for it; one
        // that was read must fall exactly on midnight.
        EXPECT_EQ(day.isValid() ? day.time() : QTime(0, 0), QTime(0, 0)) << where;
        // The header serves as both columns and targets, since these names are the target
        // identifiers too. An unread date adds exactly one to the total, a date that was read adds
        // nothing.
        const CSVCellAudit audit = CSVCellAudit::find(lines, lines.at(0), lines.at(0), pattern, {});
        EXPECT_EQ(audit.total(), c.date.isValid() ? 0 : 1) << where;
    }
}

// The date box proposes the locale's short pattern, in ar_EG with a direction mark after the
// day and the month: dates typed without them, and in the locale's digits, read with it.
TEST_F(CSVImport, TheProposedArabicPatternReadsDatesWithoutItsDirectionMarks)
{
    const QLocale arabic(QStringLiteral("ar_EG"));
    FakeLocaleProvider provider(arabic, QStringLiteral("EGP"));
    ScopedLocaleProvider scoped(provider);
    const QString pattern = arabic.dateFormat(QLocale::ShortFormat);
    // The test rests on Qt's locale data putting the right-to-left mark U+200F into this pattern;
    // without it the lines below would prove nothing.
    ASSERT_TRUE(pattern.contains(QChar(0x200f)));
    // The same day in four spellings: without marks, in Arabic-Indic digits, as Qt writes it with
    // the pattern and its marks, and in the export's form. 29 cannot be a month, so a swap of day
    // and month would show.
    const Lines lines = {{"DV_Name", "Purchase date"},
                         {"a", "29/2/2024"},
                         {"b", "\u0662\u0669/\u0662/\u0662\u0660\u0662\u0664"},
                         {"c", arabic.toString(QDate(2024, 2, 29), pattern)},
                         {"d", "2024-02-29"}};
    EXPECT_TRUE(CSVCellAudit::find(lines, lines.at(0), lines.at(0), pattern, {}).isEmpty());
    ASSERT_EQ(import(lines, true, pattern), std::nullopt);
    ASSERT_EQ(items().size(), 4);
    for (const auto &item : items())
        EXPECT_EQ(item->purchaseTS.date(), QDate(2024, 2, 29))
            << item->Name.toString().toStdString();
}

TEST_F(CSVImport, RelatedRecordsAreMadeOnceAndTagsCycleColours)
{
    // Put in by hand before the import, so it sits at index 0 and its colour is not one the import
    // hands out.
    const auto existing = store().insertNewTag(QStringLiteral("Kept"), {}, QStringLiteral("PINK"));
    Lines lines{{"DV_Name", "Tag1", "Tag2", "Room", "Location", "Collection", "Heir"}};
    // Every line names one tag in both tag columns. That makes a single tag, but the item carries
    // its ID twice.
    for (int i = 1; i <= 9; ++i)
        lines.append({QStringLiteral("item %1").arg(i), QStringLiteral("t%1").arg(i),
                      QStringLiteral("t%1").arg(i), "Attic", "Home", "Clocks", "Ann"});
    // Without a name the line makes no item, yet its related records are still made: the tag
    // "late", the room Cellar, the location Barn, the collection Coins and the contact Bo. Hence
    // two of each below.
    lines.append({"", "Kept", "late", "Cellar", "Barn", "Coins", "Bo"});
    ASSERT_EQ(import(lines), std::nullopt);

    ASSERT_EQ(items().size(), 9); // the nameless line made no item
    EXPECT_EQ(tagNames(*items().at(0)), QStringList({"t1", "t1"}));
    const QList<std::shared_ptr<Tag>> &tags = listOrEmpty(model().tags);
    ASSERT_EQ(tags.size(), 1 + 9 + 1);
    // Eight colours are given out in turn and then start over: t1 gets BLUE, t8 WHITE and t9 BLUE
    // again.
    const char *colors[] = {"BLUE", "RED",  "YELLOW", "ORANGE", "GREEN",
                            "PINK", "GRAY", "WHITE",  "BLUE"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(tags.at(1 + i)->hexColorString, QLatin1String(colors[i])) << i;
    // "Kept" was reused, so "late" (a Tag2 name, met after every Tag1 name) takes the tenth.
    EXPECT_EQ(tags.at(0), existing);
    EXPECT_EQ(tags.at(10)->name, QStringLiteral("late"));
    EXPECT_EQ(tags.at(10)->hexColorString, QStringLiteral("RED"));
    EXPECT_EQ(listOrEmpty(model().rooms).size(), 2);
    EXPECT_EQ(listOrEmpty(model().locations).size(), 2);
    EXPECT_EQ(listOrEmpty(model().collections).size(), 2);
    EXPECT_EQ(listOrEmpty(model().contacts).size(), 2);
    // The last of the nine items points at the one Attic and the one Ann that all of them share.
    EXPECT_EQ(items().at(8)->roomID, store().getRoomFromName(QStringLiteral("Attic"))->ID);
    EXPECT_EQ(items().at(8)->heirID, store().getHeirFromName(QStringLiteral("Ann"))->ID);
}

TEST_F(CSVImport, OverwriteReplacesEverythingButTheCustomLabels)
{
    model().customA = QStringLiteral("Weight");
    store().insertNewItem(QStringLiteral("old"), {});
    store().insertNewTag(QStringLiteral("t"), {}, QStringLiteral("GRAY"));
    ASSERT_EQ(import({{"DV_Name", "Tag1"}, {"new", "t"}}, true), std::nullopt);
    ASSERT_EQ(items().size(), 1);
    EXPECT_EQ(items().at(0)->Name, QStringLiteral("new"));
    ASSERT_EQ(listOrEmpty(model().tags).size(), 1);
    // The old "t" was GRAY. BLUE, the first colour of the cycle, shows that the tag was made anew
    // and not taken over, and that the count of colours started again.
    EXPECT_EQ(listOrEmpty(model().tags).at(0)->hexColorString, QStringLiteral("BLUE"));
    EXPECT_EQ(model().customA, QStringLiteral("Weight"));
}

TEST_F(CSVImport, ExportImportExportGivesTheSameText)
{
    // Two labels contain a comma or quotes, so the header line needs quoting as well, and the
    // columns must still find their custom fields when it is read back.
    model().customA = QStringLiteral("Weight, kg");
    model().customB = QStringLiteral("Width");
    model().customC = QStringLiteral("Shelf");
    model().customD = QStringLiteral("Note \"D\"");
    const auto location = store().insertNewLocation(QStringLiteral("Lake \"house\""), {}, {});
    const auto room = store().insertNewRoom(QStringLiteral("Attic, north"), {});
    const auto collection = store().insertNewCollection(QStringLiteral("Clocks"), {});
    const auto heir = store().insertNewContact(QStringLiteral("Ann"), {});
    const auto old = store().insertNewTag(QStringLiteral("Old"), {}, QStringLiteral("RED"));
    const auto fine = store().insertNewTag(QStringLiteral("Fine, \"rare\""), {}, {});
    // The texts are chosen to strain the quoting: commas, quotes and line breaks inside cells.
    // Name, serial number, quantity and date differ from item to item, so a swapped or repeated
    // line would show in the text.
    for (int i = 0; i < 3; ++i) {
        const auto item = store().insertNewItem(QStringLiteral("Clock \"%1\", brass").arg(i),
                                                QStringLiteral("Two\nlines, \"q\""));
        item->serialNumber = QStringLiteral("SN,%1").arg(i);
        item->quantity = i + 1;
        item->yearBuilt = 1887;
        item->make = QStringLiteral("Make\nwith break");
        item->model = QStringLiteral("B 12");
        item->condition = QStringLiteral("Good");
        item->warrantyIssuer = QStringLiteral("Shop");
        item->warrantyContract = QStringLiteral("W-9");
        item->warrantyTerm = 2;
        item->purchasedFrom = QStringLiteral("Market, stall 4");
        item->purchaseTS = QDateTime(QDate(2021, 3, 4 + i), QTime(0, 0));
        item->replacementCost = 1234;
        // A negative amount, which has to come back from the export's text with its sign.
        item->purchasePrice = -12;
        item->propertyAddress = QStringLiteral("1 Main St\nTown");
        item->managerInfo = QStringLiteral("Bob");
        // The area is a text field, so "1,200" must return with its comma and not as a number.
        item->floorArea = QStringLiteral("1,200");
        item->lotArea = QStringLiteral("4\"");
        // The carriage return inside the cell has to survive too; turning it into a bare line feed
        // would change the second export.
        item->notes = QStringLiteral("a\r\nb");
        item->customA = 1.25;
        item->customB = 7;
        item->customC = QStringLiteral("C");
        item->customD = QStringLiteral("D, d");
        item->locationID = location->ID;
        item->roomID = room->ID;
        item->collectionID = collection->ID;
        item->heirID = heir->ID;
        item->tags = QStringList{old->ID, fine->ID};
    }
    const QString path = m_dir.filePath(QStringLiteral("first.csv"));
    ASSERT_EQ(CSVItemExport::exportToCSV(store(), path), std::nullopt);
    const QByteArray first = readFile(path);

    Lines lines;
    // Unlike the other tests here, this one takes its lines from a file through the CSV reader, so
    // quoting and embedded line breaks are tested in both directions.
    ASSERT_EQ(CSVImporter::importCSVFromFilePath(path, lines), std::nullopt);
    ASSERT_EQ(import(lines, true), std::nullopt);
    ASSERT_EQ(items().size(), 3);
    // Two tags, not six: the three items name the same pair, and each name is made once.
    EXPECT_EQ(listOrEmpty(model().tags).size(), 2);
    // The records behind this text are new ones, made from the names in the file, so the texts can
    // agree only if the export writes what the import reads, byte for byte.
    EXPECT_EQ(CSVItemExport::exportText(store()).toStdString(), first.toStdString());
}

TEST_F(CSVImport, PhotoAndReceiptCellsCopyTheirFilesIn)
{
    const QString jpeg = m_dir.filePath(QStringLiteral("front.jpg"));
    // A real picture, because the import also has to make a thumbnail from it.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(jpeg, "JPEG"));
    const QString pdf = m_dir.filePath(QStringLiteral("bill.pdf"));
    // Not a valid PDF, and it need not be: a receipt is copied as it is.
    writeFile(pdf, "%PDF-1.4 not really");
    ASSERT_TRUE(QFile::copy(jpeg, m_dir.filePath(QStringLiteral("folder.png"))));

    const QString photos = QStringLiteral("Photo Labels and Filenames");
    const QString receipts = QStringLiteral("Receipt Labels and Filenames");
    // These cells hold a label, a comma and a path. On line b the photo cell names a PDF, which is
    // refused, and the receipt cell has no comma, so no path; its only document comes from
    // "folder.png", looked up in the image folder. Lines c and d name files that are not there,
    // and their items are made all the same.
    ASSERT_EQ(import({{"DV_Name", photos, receipts, "Image name"},
                      {"a", "Front view," + jpeg, "Bill," + pdf, ""},
                      {"b", "Bill," + pdf, "no comma", "folder.png"},
                      {"c", "", "", "missing.png"},
                      {"d", "", "", "notes.txt"}},
                     false, QStringLiteral("yyyy-MM-dd"), m_dir.path()),
              std::nullopt);
    ASSERT_EQ(items().size(), 4);
    const QList<std::shared_ptr<ItemDocument>> &documents = listOrEmpty(model().documents);
    ASSERT_EQ(documents.size(), 3); // a's photo and receipt, b's folder image

    const InventoryItem &a = *items().at(0);
    const auto photo = store().getDocumentfromID(a.PrimaryDocumentID);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->name, QStringLiteral("Front view"));
    // The type tells the two kinds of document apart: 0 for the photo, 2 for the receipt below.
    EXPECT_EQ(photo->type, 0.0);
    EXPECT_EQ(photo->itemID, a.ID);
    // The copy's path follows from the document's ID and the source file, so it can be worked out
    // again here; the bytes must equal the original's.
    EXPECT_EQ(photo->path, DocumentFileScheme::copyPath(photo->ID, jpeg));
    EXPECT_EQ(readFile(photo->path.toString()), readFile(jpeg));
    EXPECT_TRUE(QFile::exists(photo->thumbnail.toString()));
    const auto receipt = store().getDocumentfromID(a.InvoiceDocumentID);
    ASSERT_NE(receipt, nullptr);
    EXPECT_EQ(receipt->type, 2.0);
    EXPECT_TRUE(QFile::exists(receipt->path.toString()));

    // A PDF is no photo; the folder's image has the item's name.
    const InventoryItem &b = *items().at(1);
    const auto folderImage = store().getDocumentfromID(b.PrimaryDocumentID);
    ASSERT_NE(folderImage, nullptr);
    EXPECT_EQ(folderImage->name, QStringLiteral("b"));
    EXPECT_TRUE(b.InvoiceDocumentID.isEmpty());
}

TEST_F(CSVImport, AFileThatCannotBeCopiedMakesNoDocumentAndIsCounted)
{
    // The importer is kept in a variable, unlike in import(), because the count of skipped files
    // is asked of it after the run.
    CSVImporter importer(store());
    const Lines lines{{"DV_Name", "Image name"}, {"a", "missing.png"}, {"b", "gone.jpg"}};
    ASSERT_EQ(
        importer.importRecords(lines, lines.at(0), lines.at(0), m_dir.path(), QString(), false),
        std::nullopt);
    // One for each missing image. The import as a whole still succeeds, and both items exist
    // without a document.
    EXPECT_EQ(importer.filesSkipped(), 2);
    EXPECT_TRUE(listOrEmpty(model().documents).isEmpty());
    EXPECT_TRUE(items().at(0)->PrimaryDocumentID.isEmpty());
}

TEST_F(CSVImport, OneOfTheTwoFileHeadersAloneImportsNoFiles)
{
    const QString jpeg = m_dir.filePath(QStringLiteral("front.jpg"));
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(jpeg, "JPEG"));
    // The file exists and is a proper picture; it is left out only because the header has no
    // receipt column beside the photo column.
    ASSERT_EQ(import({{"DV_Name", "Photo Labels and Filenames"}, {"a", "Front," + jpeg}}),
              std::nullopt);
    EXPECT_TRUE(listOrEmpty(model().documents).isEmpty());
}

TEST_F(CSVImport, FileCellsTakeOnlyRegularFilesAndNeverWait)
{
    const QString fifo = m_dir.filePath(QStringLiteral("pipe.jpg"));
    // Opening a FIFO for reading blocks until something opens it for writing, and nothing here
    // does. The .jpg ending makes it look like a photo by name.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = m_dir.filePath(QStringLiteral("album.jpg"));
    ASSERT_TRUE(QDir().mkpath(folder));
    writeFile(QDir(folder).filePath(QStringLiteral("inner.jpg")), "inside a folder");
    const QString receipt = m_dir.filePath(QStringLiteral("bill.txt"));
    writeFile(receipt, "a real receipt");
    // Links are followed to what they name, and judged by that.
    const QString linkToPipe = m_dir.filePath(QStringLiteral("link-pipe.jpg"));
    // /dev/zero never reaches an end, so a copy of it would never finish. Through the link it
    // bears an ordinary picture name, which is why the file behind the link has to be examined and
    // not the name.
    const QString linkToZero = m_dir.filePath(QStringLiteral("link-zero.jpg"));
    ASSERT_TRUE(QFile::link(fifo, linkToPipe));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), linkToZero));

    const QString photos = QStringLiteral("Photo Labels and Filenames");
    const QString receipts = QStringLiteral("Receipt Labels and Filenames");
    // A reader that waited on the FIFO would hang here until the test's time runs out.
    ASSERT_EQ(import({{"DV_Name", photos, receipts},
                      {"a", "Pipe," + fifo, "Zero,/dev/zero"},
                      {"b", "Folder," + folder, "Bill," + receipt},
                      {"c", "Linked pipe," + linkToPipe, "Linked zero," + linkToZero}}),
              std::nullopt);
    // The receipt elsewhere on the disk is taken: a cell may name any file the user can read.
    const QList<std::shared_ptr<ItemDocument>> &documents = listOrEmpty(model().documents);
    // Of the six cells only the plain text receipt names a regular file. The pipe, the device, the
    // folder and both links give no document, while the import itself still succeeds.
    ASSERT_EQ(documents.size(), 1);
    EXPECT_EQ(readFile(documents.first()->path.toString()), QByteArray("a real receipt"));
}
