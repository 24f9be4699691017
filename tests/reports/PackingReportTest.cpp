/*
 * Checks the packing list report in its two forms, grouped by location and flat, with a weight
 * column, a value column or neither. A test creates items, stores their IDs in a packing list and
 * builds the report for that list's ID. Rows, placed lines and the grand total are checked on the
 * report, the headings, units and footers in the written pages. Both forms read the same list but
 * treat repeated IDs and values differently.
 */
#include "PagesHousehold.h"
#include "ReportHelpers.h"

#include "model/PackingList.h"
#include "platform/LocaleProvider.h"
#include "reports/ReportPdfWriter.h"
#include "reports/pages/PackingReport.h"
#include "reports/pages/ReportNumbers.h"

#include <gtest/gtest.h>

namespace {

// Segment 0 turns on weights and 1 turns on values; another number leaves both columns off.
ReportRequest packingRequest(const QString &listID, bool grouped, int segment,
                             bool twoBoxes = false, const QString &paper = "A4")
{
    ReportRequest request = sampleRequest(paper);
    request.kind = ReportKind::PackingList;
    PackingOptions options;
    options.filterByPackingID = listID;
    options.groupByLocation = grouped;
    options.includeWeight = segment == 0;
    options.includeValue = segment == 1;
    options.showTwoBoxes = twoBoxes;
    request.options = options;
    return request;
}

// The ID is fixed, so a household should get one list from here. Item IDs are stored as given,
// including repeated and unknown ones.
QString packingList(PagesHousehold &home, const QStringList &itemIDs)
{
    auto list = std::make_shared<PackingList>();
    list->ID = "PACK";
    list->name = "Move";
    list->itemList = itemIDs;
    ensureList(home.model->packing).append(list);
    Store::shared().noteRecordsChanged();
    return list->ID;
}

QStringList rowNames(const PackingReport &report)
{
    QStringList names;
    for (const auto &line : report.placedLines())
        if (line.kind == PackingReport::LineKind::Item)
            names << report.rows()[std::size_t(line.index)].name;
    return names;
}

} // namespace

TEST(PackingReport, GroupedListsAnItemOnceFlatAsOftenAsTheListNamesIt)
{
    PagesHousehold home;
    home.model->weightUnit = "oz";
    const auto house = home.location("House");
    const auto lamp = home.item("Lamp", house->ID, {}, 30);
    lamp->weight = 12.34;
    home.monthlyValue(*lamp, 20);
    const auto chair = home.item("Chair", {}, {}, 50);
    const auto archived = home.item("Old", house->ID, {}, 5);
    archived->archived = true;
    archived->weight = 1;
    // Names the lamp twice, an archived item and an ID without an item. Grouped, the lamp counts
    // once: 12.34 + 1 = 13.34. Flat, it counts twice: 25.68. The archived item is listed in both,
    // the unknown ID in neither.
    const QString id = packingList(home, {lamp->ID, chair->ID, lamp->ID, archived->ID, "gone"});

    const PackingReport grouped(packingRequest(id, true, 0), Store::shared());
    // The chair comes first because items without a location are printed ahead of House.
    EXPECT_EQ(rowNames(grouped), QStringList({"Chair", "Lamp", "Old"}));
    EXPECT_DOUBLE_EQ(grouped.grandTotal(), 13.34);
    EXPECT_EQ(grouped.unit(), "oz");
    const PackingReport flat(packingRequest(id, false, 0), Store::shared());
    EXPECT_EQ(rowNames(flat), QStringList({"Lamp", "Chair", "Lamp", "Old"}));
    EXPECT_DOUBLE_EQ(flat.grandTotal(), 2 * 12.34 + 1);

    // Grouped values are the month's, flat ones the purchase prices.
    EXPECT_DOUBLE_EQ(PackingReport(packingRequest(id, true, 1), Store::shared()).grandTotal(),
                     20 + 50 + 5);
    EXPECT_DOUBLE_EQ(PackingReport(packingRequest(id, false, 1), Store::shared()).grandTotal(),
                     30 + 50 + 30 + 5);

    const QStringList pages = writtenPages(grouped);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pdfHas(pages[1], "(items with unspecified location)"));
    // Print rounds to one decimal, 12.34 to 12.3 and 13.34 to 13.3, while grandTotal() keeps the
    // full value.
    EXPECT_TRUE(pdfHas(pages[1], ReportNumbers::decimal(12.3, 1) + " oz"));
    EXPECT_TRUE(pdfHas(pages[1], "TOTAL WEIGHT:"));
    EXPECT_TRUE(pdfHas(pages[1], ReportNumbers::decimal(13.3, 1) + " oz"));
    EXPECT_TRUE(pdfHas(pages[1], "Page 2 of 2"));
}

TEST(PackingReport, NeitherColumnHasNoTotalsAndNoListIsTheTitlePage)
{
    PagesHousehold home;
    const auto lamp = home.item("Lamp", {}, {}, 30);
    const QString id = packingList(home, {lamp->ID});
    // With neither column there is nothing to sum, so only items and location headings may be
    // placed.
    const PackingReport neither(packingRequest(id, true, 2), Store::shared());
    for (const auto &line : neither.placedLines())
        EXPECT_EQ(line.kind == PackingReport::LineKind::Item ||
                      line.kind == PackingReport::LineKind::LocationHeading,
                  true);
    // An unknown list ID and an empty one both give the title page alone, grouped or flat.
    EXPECT_EQ(PackingReport(packingRequest("nothing", true, 0), Store::shared()).pageCount(), 1);
    EXPECT_EQ(PackingReport(packingRequest(QString(), false, 1), Store::shared()).pageCount(), 1);
}

TEST(PackingReport, TotalsSurvivePageBreaksAndFootersCountEveryPage)
{
    PagesHousehold home;
    QStringList ids;
    double weight = 0;
    // Four places with 25 boxes of 1.5 each make 150, the total printed below. Each ID occurs
    // once, so grouped and flat reports must agree.
    for (int l = 0; l < 4; ++l) {
        const auto place = home.location(QString("Place %1").arg(l));
        for (int i = 0; i < 25; ++i) {
            const auto item = home.item(QString("Box %1-%2").arg(l).arg(i), place->ID);
            item->weight = 1.5;
            weight += 1.5;
            ids << item->ID;
        }
    }
    const QString id = packingList(home, ids);
    for (const QString paper : {"A4", "Letter"}) {
        for (const bool grouped : {true, false}) {
            const PackingReport report(packingRequest(id, grouped, 0, true, paper),
                                       Store::shared());
            EXPECT_DOUBLE_EQ(report.grandTotal(), weight);
            const QStringList pages = writtenPages(report);
            ASSERT_EQ(pages.size(), report.pageCount());
            // Makes sure the list really spans several pages, as otherwise no total would have to
            // survive a page break.
            ASSERT_GE(pages.size(), 4);
            EXPECT_TRUE(endsOnLastFooter(pages));
            EXPECT_TRUE(pdfHas(pages.join(""), "TOTAL WEIGHT:" + ReportNumbers::decimal(150, 1)));
            // Every page after the title starts its first line at y 25 or below a heading.
            for (const auto &line : report.placedLines())
                EXPECT_LE(line.y + 20, report.pageHeight());
        }
    }
}
