/*
 * Checks the summary report through its totals, its grouping by location and room, and the text of
 * the PDF pages written from it. Each test first fills a household with items, then constructs the
 * view on the shared store and reads numbers and pages from that one view. The last test compares
 * the announced page count with the pages actually written, on two paper sizes.
 */
#include "PagesHousehold.h"
#include "ReportHelpers.h"

#include "reports/ReportPdfWriter.h"
#include "reports/pages/ReportNumbers.h"
#include "reports/pages/SummaryReportPrintView.h"

#include <gtest/gtest.h>

namespace {

// The options type has to go with the kind, so both are set here together; the other fields stay
// as sampleRequest fills them.
ReportRequest summaryRequest(const QString &paper = "A4")
{
    ReportRequest request = sampleRequest(paper);
    request.kind = ReportKind::Summary;
    request.subTitle = "Summary Report";
    request.options = SummaryOptions{};
    return request;
}

} // namespace

TEST(SummaryReportPrintView, CountsItemRecordsAndSumsMonthlyValuesElsePrices)
{
    PagesHousehold home;
    const auto house = home.location("House");
    // A second location with the same name. Groups are keyed by name, so both end up in one
    // "House" entry with three items: two from house and one from twin.
    const auto twin = home.location("House");
    const auto kitchen = home.room("Kitchen");
    const auto five = home.item("five of them", house->ID, kitchen->ID, 100);
    // Quantity does not multiply anything: this record adds 1 to the count and 100, not 500, to
    // the value.
    five->quantity = 5;
    const auto valued = home.item("valued", twin->ID, kitchen->ID, 900);
    // The monthly value replaces the price, so this item adds 40 instead of 900.
    home.monthlyValue(*valued, 40);
    home.item("no room", house->ID, {}, 7);
    home.item("nowhere", {}, {}, {});
    home.item("archived", house->ID, kitchen->ID, 1000)->archived = true;

    const SummaryReportPrintView report(summaryRequest(), Store::shared());
    EXPECT_DOUBLE_EQ(report.pageHeight(), 772);
    // 100 + 40 + 7 = 147. The item without a price adds nothing, and the archived 1000 is left
    // out.
    EXPECT_DOUBLE_EQ(report.totalValue(), 147);
    const auto &locations = report.groups().locationDictionary();
    // One group for "House" and one for the item that has no location.
    ASSERT_EQ(locations.size(), 2u);
    const SummaryLocationInfo &houseGroup = locations.at("House");
    EXPECT_EQ(houseGroup.numberOfItems, 3);
    EXPECT_DOUBLE_EQ(houseGroup.totalValue, 147);
    EXPECT_EQ(houseGroup.roomDictionary.at("Kitchen").numberOfItems, 2);
    // The room keeps its count, but this report collects no items under it.
    EXPECT_TRUE(houseGroup.roomDictionary.at("Kitchen").itemDictionary.isEmpty());

    const QStringList pages = writtenPages(report);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pdfHas(pages[0], "Total value of listed items:"));
    EXPECT_TRUE(pdfHas(pages[0], ReportNumbers::currency(147)));
    EXPECT_TRUE(pdfHas(pages[1], "(items with unspecified location) - 1 item(s)"));
    EXPECT_TRUE(pdfHas(pages[1], "House - 3 item(s)"));
    EXPECT_TRUE(pdfHas(pages[1], "Kitchen - (2)"));
    EXPECT_TRUE(pdfHas(pages[1], "(not specified) - (1)"));
    EXPECT_TRUE(pdfHas(pages[1], "Page 2 of 2"));
}

TEST(SummaryReportPrintView, NoItemIsTheTitlePageWithAZeroTotal)
{
    PagesHousehold home;
    // An archived item is the only record, so the report has to behave as for an empty household.
    home.item("archived", {}, {}, 5)->archived = true;
    const SummaryReportPrintView report(summaryRequest(), Store::shared());
    EXPECT_EQ(report.pageCount(), 1);
    const QStringList pages = writtenPages(report);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pdfHas(pages[0], ReportNumbers::currency(0)));
    EXPECT_TRUE(pdfHas(pages[0], "Page 1 of 1"));
}

TEST(SummaryReportPrintView, PageCountMatchesTheDrawnPagesAcrossBreaks)
{
    PagesHousehold home;
    for (int l = 0; l < 12; ++l) {
        const auto location = home.location(QString("Place %1").arg(l, 2, 10, QChar('0')));
        for (int r = 0; r < 6; ++r)
            home.item("thing", location->ID, home.room(QString("Room %1").arg(r))->ID, 10);
    }
    for (const QString paper : {"A4", "Letter"}) {
        const SummaryReportPrintView report(summaryRequest(paper), Store::shared());
        const QStringList pages = writtenPages(report);
        ASSERT_GT(pages.size(), 2);
        EXPECT_EQ(pages.size(), report.pageCount());
        EXPECT_TRUE(endsOnLastFooter(pages));
        EXPECT_DOUBLE_EQ(report.totalValue(), 12 * 6 * 10);
        // Every location total is drawn, wherever its page ends.
        int totals = 0;
        for (const auto &line : report.placedLines())
            totals += line.kind == GroupedListReport::LineKind::LocationTotal;
        EXPECT_EQ(totals, 12);
    }
}
