/*
 * Checks the plain item list: which items become rows, what enters the total, how wide columns get
 * and when a new page starts. The tests read rows, totals and column positions from the report
 * object first, then compare them with the text of the written pages. The last test stands apart
 * and covers the line records that SummaryPDFReportLineInfo builds.
 */
#include "PagesHousehold.h"
#include "ReportHelpers.h"

#include "reports/pages/GenericListReport.h"
#include "reports/pages/ReportNumbers.h"
#include "reports/pages/SummaryPDFReportLineInfo.h"

#include <gtest/gtest.h>

TEST(GenericListReport, ListsTheStoreOrderAndTotalsValuesAboveHalfAUnit)
{
    PagesHousehold home;
    const auto house = home.location("Home");
    const auto kitchen = home.room("Kitchen");
    // Exactly 0.5 is still left out of the total. What counts is 0.51 plus the 200 of "valued",
    // hence 200.51; the negative and the empty price add nothing, and the archived item has no
    // row.
    home.item("zebra", house->ID, kitchen->ID, 0.5);
    home.item("apple", house->ID, {}, 0.51);
    home.item("negative", {}, {}, -4);
    home.item("none");
    home.item("gone", house->ID, {}, 99)->archived = true;
    const auto valued = home.item("valued", house->ID, kitchen->ID, 1);
    // The monthly value takes the place of the purchase price 1.
    home.monthlyValue(*valued, 200);

    ReportRequest request = sampleRequest();
    request.subTitle = "All items";
    // All five rows still appear below with this filter set, so the report does not apply it.
    request.filters.collectionID = "ignored";
    const GenericListReport report(request, {0, true, true, true, true}, Store::shared());
    QStringList names;
    for (const auto &row : report.rows())
        names << row.Name;
    EXPECT_EQ(names, QStringList({"zebra", "apple", "negative", "none", "valued"}));
    EXPECT_DOUBLE_EQ(report.totalValue(), 200.51);
    // Stops the test before the null pointers would be dereferenced.
    ASSERT_TRUE(report.rTable() && report.rTable()->Columns);
    ASSERT_EQ(report.rTable()->Columns->size(), 3u);
    EXPECT_EQ(report.rTable()->Columns->at(2).Name, "Value");
    EXPECT_DOUBLE_EQ(report.rTable()->RowSeparatorLineThickness, 0.1);

    const QStringList pages = writtenPages(report);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pdfHas(pages[0], "Kitchen @ Home"));
    EXPECT_TRUE(pdfHas(pages[0], "Location, Room, SN"));
    EXPECT_TRUE(pdfHas(pages[0], "Total value:" + ReportNumbers::currency(200.51)));
    EXPECT_FALSE(pdfHas(pages[0], ReportNumbers::currency(-4)));
    EXPECT_TRUE(endsOnLastFooter(pages));
}

TEST(GenericListReport, NoItemShowsHeadingsAndAZeroTotalInNarrowColumns)
{
    PagesHousehold home;
    const GenericListReport report(sampleRequest(), {0, false, false, false, true},
                                   Store::shared());
    EXPECT_DOUBLE_EQ(report.ColumnW_NAME(), 410);
    EXPECT_DOUBLE_EQ(report.totalLabelX(), report.valueX() - 210);
    const QStringList pages = writtenPages(report);
    ASSERT_EQ(pages.size(), 1);
    // The headings are matched as one run, which shows that no location column stands between name
    // and value.
    EXPECT_TRUE(pdfHas(pages[0], "#Item nameValue"));
    EXPECT_TRUE(pdfHas(pages[0], "Total value:" + ReportNumbers::currency(0)));
    EXPECT_TRUE(pdfHas(pages[0], "Page 1 of 1"));
}

TEST(GenericListReport, PagesFollowTheMeasuredRowsOnBothPapers)
{
    PagesHousehold home;
    // Each name is repeated 20 times, so the page count depends on measured row heights. With 90
    // items worth 1 each, the total is 90 on either paper.
    for (int i = 0; i < 90; ++i)
        home.item(QString("Long name %1 ").arg(i).repeated(20), {}, {}, 1);
    for (const QString paper : {"A4", "Letter"}) {
        const GenericListReport report(sampleRequest(paper), {0, true, true, true, true},
                                       Store::shared());
        const QStringList pages = writtenPages(report);
        ASSERT_EQ(pages.size(), report.pageCount());
        ASSERT_GE(pages.size(), 2);
        EXPECT_TRUE(endsOnLastFooter(pages));
        EXPECT_TRUE(pdfHas(pages.last(), "Total value:" + ReportNumbers::currency(90)));
    }
}

TEST(SummaryPDFReportLineInfo, LinesAreThoseOfTheDetailBlockWithoutStrips)
{
    const SummaryPDFReportLineInfo gap = SummaryPDFReportLineInfo::initWithGap(8);
    EXPECT_EQ(gap.type, PDFReportLineType::Gap);
    EXPECT_DOUBLE_EQ(gap.height, 8);
    for (const QString *text :
         {&gap.column1Prompt, &gap.column1Value, &gap.column2Prompt, &gap.column2Value}) {
        EXPECT_FALSE(text->isNull());
        EXPECT_TRUE(text->isEmpty());
    }
    // The value comes before its prompt in each pair. A null QString passed as the second value
    // must come out empty but not null.
    const auto pair = SummaryPDFReportLineInfo::initWithDouble("v", "p", QString(), "p2", 12);
    EXPECT_EQ(pair.type, PDFReportLineType::Double);
    EXPECT_EQ(pair.column1Value, "v");
    EXPECT_FALSE(pair.column2Value.isNull());
    EXPECT_EQ(SummaryPDFReportLineInfo::initWithParagraph("t", "p", 30, 3).numParagraphLines, 3);
    EXPECT_EQ(SummaryPDFReportLineInfo::initWithImage("/a.png", 90).imagePath, "/a.png");
}
