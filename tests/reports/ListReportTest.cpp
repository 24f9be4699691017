/*
 * Checks the grouped item list and the shorter estate list: which value an item shows and adds to
 * the total, how items are grouped and sorted, and where pages break. Most tests inspect the laid
 * out report through its rows, groups and placed lines, and some also write a PDF to confirm the
 * printed text. Two orders matter: rows() holds the items, while placedLines() gives the order in
 * which they are printed and refers back to rows by index. Each report is built after its
 * household is complete, and records removed from the model are announced with noteRecordsChanged
 * first.
 */
#include "PagesHousehold.h"
#include "ReportHelpers.h"

#include "reports/ReportPdfWriter.h"
#include "reports/pages/EstateListReport.h"
#include "reports/pages/ListReport.h"
#include "reports/pages/ReportNumbers.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Replaces the sample request's options as a whole, so a test states each option that matters to
// it and leaves the others at their defaults.
ReportRequest listRequest(const ItemListOptions &options, const QString &paper = "A4")
{
    ReportRequest request = sampleRequest(paper);
    request.options = options;
    return request;
}

// Walks the placed lines instead of rows(), because grouping and sorting show only in the printed
// order. Headings and other lines are skipped, as index is used here to look up an item's row.
QStringList namesInRoomOrder(const ListReport &report)
{
    QStringList names;
    for (const auto &line : report.placedLines()) {
        if (line.kind == GroupedListReport::LineKind::Item)
            names << report.rows()[std::size_t(line.index)].name;
    }
    return names;
}

} // namespace

TEST(ListReport, ValueRules)
{
    // Each case holds one item and what is expected of it. A monthly entry beats the price even
    // when it is 0, and without an entry the price of 500 is used. Replacement cost overrides
    // both, with -5 shown and summed as 0. Custom A brings its own amount, 1234.5, into the total.
    // The serial number column shows SN-1, but the total is still the monthly 40.
    const struct
    {
        const char *name;
        // An empty Number means that no value was entered, which is not the same as 0.
        Number price, monthly, replacement, customA;
        bool hasMonthlyEntry;
        ItemListOptions options;
        // Looked up as a part of the third column, so the surrounding currency format is left
        // open; the exact amount is checked through summed.
        const char *shown;
        double summed;
    } cases[] = {
        {"monthly zero over the price",
         500,
         0,
         {},
         {},
         true,
         {0, true, false, false, false, false, true},
         "0",
         0},
        {"no monthly entry: the price",
         500,
         {},
         {},
         {},
         false,
         {0, true, false, false, false, false, true},
         "500",
         500},
        {"missing price counts 0",
         {},
         {},
         {},
         {},
         false,
         {0, true, false, false, false, false, true},
         "0",
         0},
        {"replacement",
         500,
         40,
         900,
         {},
         true,
         {0, true, false, false, false, true, true, false, 0, false, false, true},
         "900",
         900},
        {"replacement zero",
         500,
         40,
         0,
         {},
         true,
         {0, true, false, false, false, true, true, false, 0, false, false, true},
         "0",
         0},
        {"replacement negative",
         500,
         40,
         -5,
         {},
         true,
         {0, true, false, false, false, true, true, false, 0, false, false, true},
         "0",
         0},
        {"custom A as a decimal",
         500,
         40,
         {},
         1234.5,
         true,
         {0, true, false, false, false, true, false, true, 0},
         "1,234.5",
         1234.5},
        {"serial column still totals values",
         500,
         40,
         {},
         {},
         true,
         {0, true, false, false, true, true},
         "SN-1",
         40},
    };
    // A new household for each case keeps the report at a single row, so the total belongs to that
    // case's item alone.
    for (const auto &c : cases) {
        PagesHousehold home;
        const auto item = home.item("Chair", {}, {}, c.price);
        item->replacementCost = c.replacement;
        item->customA = c.customA;
        item->serialNumber = "SN-1";
        // The entry is made even for a monthly value of 0, because an entry of 0 and no entry lead
        // to different results.
        if (c.hasMonthlyEntry)
            home.monthlyValue(*item, c.monthly);
        const ListReport report(listRequest(c.options), Store::shared());
        // Has to be an ASSERT, since the next line reads the first row.
        ASSERT_EQ(report.rows().size(), 1u) << c.name;
        const QString shown = report.rows()[0].thirdColumn;
        EXPECT_TRUE(shown.contains(QString(c.shown))) << c.name << ": " << qPrintable(shown);
        EXPECT_DOUBLE_EQ(report.totalValue(), c.summed) << c.name;
    }
}

TEST(ListReport, GroupsByNameInPlainOrderAndSortsItemsIgnoringCase)
{
    PagesHousehold home;
    const auto upper = home.location("Zed");
    const auto lower = home.location("alpha");
    // Two locations with different IDs but the same name end up in one group with two items,
    // because groups are keyed by name.
    const auto twin1 = home.location("Barn");
    const auto twin2 = home.location("Barn");
    const auto gone = home.location("Gone");
    const auto kitchen = home.room("Kitchen");
    home.item("cherry", upper->ID, kitchen->ID);
    home.item("apple", upper->ID, kitchen->ID);
    home.item("Banana", upper->ID, kitchen->ID);
    home.item("in lower", lower->ID);
    home.item("barn one", twin1->ID);
    home.item("barn two", twin2->ID);
    home.item("lost", gone->ID);
    // Removed after "lost" was stored in it, so the item keeps an ID that leads nowhere and lands
    // in the "(undefined)" group.
    home.model->locations->removeAll(gone);
    Store::shared().noteRecordsChanged();

    ItemListOptions options;
    options.includeQuantities = true;
    const ListReport ascending(listRequest(options), Store::shared());
    QStringList keys;
    // Keys follow plain character order: the bracket comes before letters and capitals before
    // small letters, so "Zed" precedes "alpha". Items within a group ignore case instead, which
    // puts "Banana" between "apple" and "cherry".
    for (const auto &[key, info] : ascending.groups().locationDictionary())
        keys << key;
    EXPECT_EQ(keys, QStringList({"(undefined)", "Barn", "Zed", "alpha"}));
    EXPECT_EQ(ascending.groups().locationDictionary().at("Barn").numberOfItems, 2);
    EXPECT_EQ(namesInRoomOrder(ascending), QStringList({"lost", "barn one", "barn two", "apple",
                                                        "Banana", "cherry", "in lower"}));

    options.isAscending = false;
    const ListReport descending(listRequest(options), Store::shared());
    // Skips "lost" and the two barn items. That Zed's items are still found at position 3 shows
    // that only the items are reversed there, not the order of the locations.
    EXPECT_EQ(namesInRoomOrder(descending).mid(3, 3), QStringList({"cherry", "Banana", "apple"}));
}

TEST(ListReport, NewPagesStartWhereTheAdvanceRuleSays)
{
    // One location, one room: the first item row is at y 78, then one every 23 points.
    const struct
    {
        // On A4 the 30th row lies at 78 + 29 * 23 = 745, on Letter the 28th lies at 78 + 27 * 23 =
        // 699. The row after it opens the next page at y 25.
        const char *paper;
        int itemsOnFirstPage;
    } cases[] = {{"A4", 30}, {"Letter", 28}};
    for (const auto &c : cases) {
        PagesHousehold home;
        const auto house = home.location("House");
        const auto room = home.room("Hall");
        // The number is padded to three digits, as in "Item 007", so that sorting by name matches
        // the order of creation.
        for (int i = 0; i < 100; ++i)
            home.item(QString("Item %1").arg(i, 3, 10, QChar('0')), house->ID, room->ID, 10);
        const ListReport report(listRequest({}, c.paper), Store::shared());
        int onFirst = 0;
        // A negative value stands for "not seen yet", so only the first item of page 2 is
        // recorded.
        double firstOnSecond = -1;
        for (const auto &line : report.placedLines()) {
            if (line.kind != GroupedListReport::LineKind::Item)
                continue;
            if (line.page == 1)
                ++onFirst;
            else if (line.page == 2 && firstOnSecond < 0)
                firstOnSecond = line.y;
            // Holds for each item on each page: 20 points below its y must still fit on the sheet.
            EXPECT_LE(line.y + 20, report.pageHeight());
        }
        EXPECT_EQ(onFirst, c.itemsOnFirstPage) << c.paper;
        EXPECT_DOUBLE_EQ(firstOnSecond, 25) << c.paper;
        // Placed lines count pages from 1 after the title page, so line page 1 is the second page
        // of the report.
        EXPECT_EQ(report.placedLines().back().page + 1, report.pageCount()) << c.paper;
    }
}

TEST(ListReport, TotalsAreTheSumsOfTheRowsAcrossPageBreaks)
{
    PagesHousehold home;
    const QList<std::shared_ptr<Location>> places{home.location("A"), home.location("B")};
    const auto room = home.room("R");
    double expected = 0;
    for (int i = 0; i < 150; ++i) {
        // Items alternate between both locations and are worth their own number. A receives 5550
        // and B 5625, together 11175.
        const auto item = home.item(QString("Item %1").arg(i), places[i % 2]->ID, room->ID, i);
        item->serialNumber = QString("S%1").arg(i);
        expected += i;
    }
    ItemListOptions options;
    options.includeSN = true;
    options.includeTotalValue = true;
    const ListReport report(listRequest(options), Store::shared());
    double sum = 0;
    // The total is checked level by level: rooms against their location, then locations against
    // the whole report. An item lost or counted twice at a page break would show up in one of
    // them.
    for (const auto &[key, info] : report.groups().locationDictionary()) {
        double rooms = 0;
        for (const auto &[roomKey, r] : info.roomDictionary)
            rooms += r.totalValue;
        EXPECT_DOUBLE_EQ(rooms, info.totalValue);
        sum += info.totalValue;
    }
    EXPECT_DOUBLE_EQ(sum, expected);
    EXPECT_DOUBLE_EQ(report.totalValue(), expected);
    EXPECT_GT(report.pageCount(), 4);

    QTemporaryDir dir;
    const QString path = dir.filePath("ItemListReport.pdf");
    ASSERT_EQ(ReportPdfWriter::write(report, path, "Stowbook Item List Report"), std::nullopt);
    const QStringList pages = pdfPageTexts(path);
    ASSERT_EQ(pages.size(), report.pageCount());
    EXPECT_TRUE(pdfHas(pages.last(), QString("Page %1 of %1").arg(pages.size())));
    // The total stands on the title page, ahead of the rows it sums, so it has to be known before
    // the list is drawn.
    EXPECT_TRUE(pdfHas(pages.first(), "Total value of listed items:"));
    EXPECT_TRUE(pdfHas(pages.first(), ReportNumbers::currency(expected)));
}

TEST(ListReport, WithoutItemsTheTitlePageShowsAZeroTotal)
{
    PagesHousehold home;
    ItemListOptions options;
    options.includeTotalValue = true;
    // Changes the label of the total to "Total replacement value", which is printed even though
    // there is nothing to add up.
    options.replacementValues = true;
    options.includeValue = true;
    const ListReport report(listRequest(options), Store::shared());
    EXPECT_EQ(report.pageCount(), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.pdf");
    ASSERT_EQ(ReportPdfWriter::write(report, path, "t"), std::nullopt);
    const QStringList pages = pdfPageTexts(path);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pdfHas(pages[0], "Page 1 of 1"));
    EXPECT_TRUE(pdfHas(pages[0], "Total replacement value of listed items:"));
    EXPECT_TRUE(pdfHas(pages[0], ReportNumbers::currency(0)));
}

TEST(ListReport, HeadingsCountItemsAndLongNamesAreCut)
{
    PagesHousehold home;
    const auto house = home.location("House");
    // The name has 300 characters and must be cut with an ellipsis. The quantity of 3 must not
    // affect the headings, which count entries: "House - 2 item(s)".
    home.item(QString("Long ").repeated(60), house->ID, {}, 5)->quantity = 3;
    home.item("Short", house->ID, {}, 5);
    home.model->customC = "Tag no";
    ItemListOptions options;
    options.includeQuantities = true;
    options.includeCustom = true;
    // Selects the third custom field, whose heading is the household's own name for it, customC.
    options.customValueID = 2;
    options.showColumnNames = true;
    const ListReport report(listRequest(options), Store::shared());
    QTemporaryDir dir;
    const QString path = dir.filePath("list.pdf");
    ASSERT_EQ(ReportPdfWriter::write(report, path, "t"), std::nullopt);
    // Index 1 is the first page after the title. value() returns an empty string if that page does
    // not exist, so the checks fail instead of reading out of range.
    const QString page = pdfPageTexts(path).value(1);
    EXPECT_TRUE(pdfHas(page, "House - 2 item(s)"));
    EXPECT_TRUE(pdfHas(page, "(room not specified) - 2 item(s)"));
    EXPECT_TRUE(pdfHas(page, "Item name"));
    EXPECT_TRUE(pdfHas(page, "Quantity"));
    EXPECT_TRUE(pdfHas(page, "Tag no"));
    EXPECT_TRUE(pdfHas(page, QString::fromUtf8("Long Long")));
    EXPECT_TRUE(pdfHas(page, QString::fromUtf8("…")));
    EXPECT_FALSE(pdfHas(page, QString("Long ").repeated(30)));
}

TEST(EstateListReport, ListsHeirsInStoreOrderOnWholePointPages)
{
    PagesHousehold home;
    const auto house = home.location("House");
    const auto ann = home.contact("Ann");
    const auto gone = home.contact("Gone");
    home.item("zebra", house->ID)->heirID = ann->ID;
    // The heir is removed below while the item keeps the ID. It stays in the list with an empty
    // heir name, because having an heirID is enough to be listed.
    home.item("apple", house->ID)->heirID = gone->ID;
    home.item("no heir", house->ID);
    home.model->contacts->removeAll(gone);
    Store::shared().noteRecordsChanged();

    for (const bool all : {false, true}) {
        ReportRequest request = sampleRequest();
        EstateOptions options;
        // Adds items that have no heirID at all. The rows keep the order of the store in both
        // cases, so "zebra" stays ahead of "apple".
        options.includeAll = all;
        request.options = options;
        const EstateListReport report(request, Store::shared());
        EXPECT_DOUBLE_EQ(report.pageHeight(), 772);
        QStringList rows;
        for (const auto &row : report.rows())
            rows << row.name + "|" + row.heir;
        QStringList expected{"zebra|Ann", "apple|"};
        if (all)
            expected << "no heir|";
        EXPECT_EQ(rows, expected);
    }
}
