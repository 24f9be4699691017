/*
 * Drives the import panel with files shaped as spreadsheets save them and compares the resulting
 * items, the panel's messages and the stored data with what is expected. Each pass sets up a
 * household, installs a session locale, hands the bytes to the panel through CSVPanelDriver and
 * presses import. From there a file is refused, reported on first, or imported at once. The items
 * made are flattened by summary() into one string each, so a whole import compares as a list. A
 * fixed clock keeps the reading of two-digit years independent of the day the tests run.
 */
#include "CSVPanelDriver.h"
#include "model/InventoryItem.h"
#include "model/RecordMapper.h"
#include "model/StoreRoot.h"
#include "platform/Clock.h"
#include "platform/LocaleProvider.h"
#include "support/StoreFixture.h"
#include "support/TimeZoneGuard.h"

#include <gtest/gtest.h>

#include <QLineEdit>

namespace {

// Name|price|purchase day|quantity|notes of an item, absent values empty.
QString summary(const InventoryItem &item)
{
    // Seventeen digits tell any two doubles apart, but values without an exact binary form print
    // long: 0.1 gives 0.10000000000000001. Expected numbers in the cases are therefore exact ones
    // such as 1234.5 or -12.5.
    const auto number = [](const Number &value) {
        return value ? QString::number(*value, 'g', 17) : QString();
    };
    // There are always four bars, so an item with only a name and a price of 5 reads `Lamp|5|||`.
    // A missing purchase date gives an empty string, because an invalid date formats to nothing.
    return QStringList{item.Name.toString(), number(item.purchasePrice),
                       item.purchaseTS.date().toString(Qt::ISODate), number(item.quantity),
                       item.notes.toString()}
        .join(QLatin1Char('|'));
}

class CSVSpreadsheetFiles : public StoreFixture
{
protected:
    // A household with one item and one tag, saved.
    void keepAHousehold()
    {
        // Starts from a new root, so nothing imported by the previous pass is left in the model.
        store().appData = std::make_shared<StoreRoot>();
        store().insertNewItem(QStringLiteral("Piano"), {})->purchasePrice = 3858.04;
        store().insertNewTag(QStringLiteral("Music"), {}, QStringLiteral("RED"));
        ASSERT_EQ(store().saveData(false), std::nullopt);
        // The test reads the data file's bytes right after this helper, so the save has to be
        // complete by then.
        store().finishSaves();
    }

    // The year 2026 decides the expected two-digit years: they run up to 2027, so 27 is 2027 while
    // 28 is 1928. The clock must be declared before the ScopedClock that refers to it, as members
    // are built in this order and destroyed in reverse.
    FakeClock m_clock{QDateTime(QDate(2026, 6, 1), QTime(12, 0))};
    ScopedClock m_scopedClock{m_clock};
};

const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);

} // namespace

// Files in the shapes spreadsheets write, each read through the panel with its proposals and
// its locale's date pattern, replacing the household and adding to it: the items and values
// they give, and what the panel says. Where nothing imports, the store stays byte for byte.
TEST_F(CSVSpreadsheetFiles, EachShapeImportsOrIsTold)
{
    const QString cellsUnread = QStringLiteral(
        "1 cell(s) cannot be read, and their fields would stay empty:\n");
    // Row numbers in the messages count the header as row 1, so the first item is row 2. Among the
    // rows without a name, row 4 is a lone comma with nothing in its cells and is skipped without
    // a word, while rows 3 and 5 are reported. Row 5 also has `Red` as its cost, but only the
    // missing name is told.
    const struct
    {
        const char *what;
        // A reference, so the locale must outlive the table; the two used are constants at
        // namespace scope.
        const QLocale &locale;
        QByteArray file;
        const char *separator;
        // The cells the panel reports before the import, or the refusal when no item comes.
        QString message;
        // Summaries of the items made, in file order; an empty list marks a file that is refused.
        // A cell that cannot be read does not cost the item: `Lampe||||` comes in with its price
        // empty. An apostrophe comes off before a number or a formula sign, so `'$5` is 5 and
        // `'=x` is `=x`, but `'Lamp` keeps its own.
        QStringList items;
    } cases[] = {
        {"comma, US money and dates", english,
         "Item,Cost,Purchase Date,Quantity\nLamp,\"$1,234.50\",12/31/2024,2\nDesk,$5,12/31/24,1.5\n",
         "commas", {}, {"Lamp|1234.5|2024-12-31|2|", "Desk|5|2024-12-31|1.5|"}},
        {"semicolons, German money and dates", german,
         "Name;Cost;Purchase Date;Quantity\nLampe;1.234,50 \xE2\x82\xAC;31.12.2024;2,5\n"
         "Tisch;5 \xE2\x82\xAC;31.12.24;1\n",
         "semicolons", {}, {"Lampe|1234.5|2024-12-31|2.5|", "Tisch|5|2024-12-31|1|"}},
        {"byte-order mark and CRLF", english, "\xEF\xBB\xBFItem,Cost\r\nLamp,$5\r\n", "commas",
         {}, {"Lamp|5|||"}},
        {"quoted line breaks", english, "Item,Notes\r\n\"Desk\",\"two\r\nlines; \"\"A\"\"\"\r\n",
         "commas", {}, {"Desk||||two\r\nlines; \"A\""}},
        {"tabs", english, "Item\tCost\nLamp\t$5\n", "tabs", {}, {"Lamp|5|||"}},
        {"German money in an en_US session", english, "Name;Cost\nLampe;1.234,50 \xE2\x82\xAC\n",
         "semicolons",
         cellsUnread + QStringLiteral("\u201cCost\u201d into Price: 1 cell(s), row 2: "
                                      "\u201c1.234,50 \u20ac\u201d"),
         {"Lampe||||"}},
        {"US money in a de_DE session", german, "Item,Cost\nLamp,\"$1,234.50\"\n", "commas",
         cellsUnread + QStringLiteral("\u201cCost\u201d into Price: 1 cell(s), row 2: "
                                      "\u201c$1,234.50\u201d"),
         {"Lamp||||"}},
        {"a German date in an en_US session", english,
         "Item,Purchase Date\nLamp,31.12.2024\nDesk,2016-06-29\n", "commas",
         cellsUnread + QStringLiteral("\u201cPurchase Date\u201d into Purchase date: 1 cell(s), "
                                      "row 2: \u201c31.12.2024\u201d"),
         {"Lamp||||", "Desk||2016-06-29||"}},
        {"two-digit years, in 2026", english,
         "Item,Purchase Date\nA,1/1/28\nB,12/31/27\nC,2/29/00\nD,12/31/99\n", "commas", {},
         {"A||1928-01-01||", "B||2027-12-31||", "C||2000-02-29||", "D||1999-12-31||"}},
        {"names of spaces", english, "Item,Tag1\n   ,Red\n\" \",Blue\n", "commas",
         QStringLiteral("Nothing was imported: no line of the file has a name in the column "
                        "mapped to the item name (DV_Name)."),
         {}},
        {"rows without a name among named ones", english,
         "Item,Cost\nLamp,$5\n   ,$6\n,\n\"\",Red\n", "commas",
         QStringLiteral("row 3: no name: not imported\nrow 5: no name: not imported"),
         {"Lamp|5|||"}},
        {"another program's columns", english, "Title;Worth\nLamp;5\n", "semicolons",
         QStringLiteral("Nothing was imported: no column of the file is mapped to the item name "
                        "(DV_Name). The file's columns are: \u201cTitle\u201d, \u201cWorth\u201d."),
         {}},
        {"cells beginning with an apostrophe", english,
         "Item,Cost,Notes\n'Lamp,'$5,'=x\nDesk,'-12.50,'+1 555\n", "commas", {},
         {"'Lamp|5|||=x", "Desk|-12.5|||+1 555"}},
    };
    for (const auto &c : cases) {
        for (const bool replace : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (replace ? ", replacing" : ", adding"));
            keepAHousehold();
            // Both the file and the model are recorded before the panel exists, to compare with
            // after a refusal or after going back from the report.
            const QByteArray savedFile = readFile(store().dataFilePath());
            const QByteArray inMemory = RecordMapper::toJson(model());
            FakeLocaleProvider provider(c.locale, QString());
            // Installed before the driver is built, so the panel sees this locale from its
            // construction until it is destroyed.
            ScopedLocaleProvider scoped(provider);
            CSVPanelDriver driver;
            driver.chooseBytes(c.file);
            EXPECT_EQ(driver.panel()->separatorLabel()->text(),
                      QStringLiteral("Cells separated by ") + QLatin1String(c.separator));
            driver.panel()->overwriteAllData()->setChecked(replace);
            driver.pressImport();
            // A refusal appears in the message label and ends the attempt; unread cells or
            // nameless rows appear in the report, which waits for a choice. A case with items and
            // no message does neither and is already importing.
            if (c.items.isEmpty()) {
                EXPECT_EQ(driver.panel()->messageLabel()->text(), c.message);
            } else if (!c.message.isEmpty()) {
                ASSERT_TRUE(driver.reportShown());
                EXPECT_EQ(driver.panel()->cellReportLabel()->text(), c.message);
                // Going back changes nothing; importing without the cells goes on.
                driver.click(driver.panel()->backToMappingButton());
                EXPECT_FALSE(driver.reportShown());
            }
            if (c.items.isEmpty() || !c.message.isEmpty()) {
                // Nothing has changed yet.
                EXPECT_EQ(RecordMapper::toJson(model()), inMemory);
                EXPECT_EQ(readFile(store().dataFilePath()), savedFile);
            }
            if (c.items.isEmpty())
                continue;
            // Going back dropped the report, so import is pressed again and must report again
            // before it can go on without those cells.
            if (!c.message.isEmpty()) {
                driver.pressImport();
                ASSERT_TRUE(driver.reportShown());
                driver.click(driver.panel()->importWithoutButton());
            }
            ASSERT_FALSE(driver.reportShown()) << driver.panel()->cellReportLabel()->text().toStdString();
            ASSERT_TRUE(driver.waitForImport(1));
            store().finishSaves();
            QStringList made;
            const auto &items = listOrEmpty(model().items);
            // When adding, the piano keeps index 0 and the file's items start at 1; when
            // replacing, they start at 0.
            for (qsizetype i = replace ? 0 : 1; i < items.size(); ++i)
                made.append(summary(*items.at(i)));
            EXPECT_EQ(made, c.items);
            if (!replace) {
                EXPECT_EQ(items.at(0)->Name, QStringLiteral("Piano"));
            }
        }
    }
}

// The panel says how a two-digit year reads; a day whose midnight the clocks skip begins
// when the day does.
TEST_F(CSVSpreadsheetFiles, TwoDigitYearsAreExplainedAndSkippedMidnightsRead)
{
    FakeLocaleProvider provider(german, QStringLiteral("EUR"));
    ScopedLocaleProvider scoped(provider);
    CSVPanelDriver driver;
    EXPECT_EQ(driver.panel()->dateFormatLabel()->text(), QStringLiteral("dd.MM.yy"));
    EXPECT_EQ(driver.panel()->dateHintLabel()->text(),
              QStringLiteral("Two-digit years are read as 1928 to 2027. Dates written as "
                             "2024-12-31 are read too."));
    // With a four-digit year in the pattern the sentence about two-digit years no longer applies,
    // and the hint must follow the edit at once.
    driver.panel()->dateFormatLabel()->setText(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(driver.panel()->dateHintLabel()->text(),
              QStringLiteral("Dates written as 2024-12-31 are read too."));

    // In this zone the clocks went from 00:00 straight to 01:00 on 4 November 2018, so that day
    // begins at 01:00. One row writes the day in the panel's pattern and the other as 2018-11-04,
    // and both must give that same moment. The guard stays in force to the end of the test, so the
    // expected local time is built in the same zone.
    const TimeZoneGuard zone("America/Sao_Paulo");
    driver.chooseBytes("DV_Name,Purchase date\nA,04.11.2018\nB,2018-11-04\n");
    driver.pressImport();
    ASSERT_TRUE(driver.waitForImport(1));
    const auto &items = listOrEmpty(model().items);
    ASSERT_EQ(items.size(), 2);
    for (const auto &item : items)
        EXPECT_EQ(item->purchaseTS, QDateTime(QDate(2018, 11, 4), QTime(1, 0))) << item->Name.toString().toStdString();
}
