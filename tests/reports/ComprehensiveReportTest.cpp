/*
 * Builds small households in the shared store and checks the comprehensive report at three depths:
 * the page plan and sort order held by the print view, the list of lines built for one item's
 * sheet, and the text read back from a written PDF. Each test fills its household first and builds
 * the view or sheet afterwards, since both take their data from the store. Plans and lines are
 * flattened to strings, so a failed comparison shows the whole layout.
 */
#include "PagesHousehold.h"
#include "ReportHelpers.h"

#include "reports/ReportPdfWriter.h"
#include "reports/pages/ComprehensiveReportPrintView.h"
#include "reports/pages/ComprehensiveSheetFit.h"
#include "reports/pages/ReportItemSelection.h"
#include "reports/pages/ReportNumbers.h"
#include "reports/pages/ReportValueIndex.h"

#include <gtest/gtest.h>

#include "StowbookTestPaths.h"
#include <QFile>

namespace {

const QString fixtures = QStringLiteral(STOWBOOK_FIXTURES "/reports/");

// Only the kind and the options differ from sampleRequest(), so differences between the reports
// built in a test come from the options or the household.
ReportRequest comprehensiveRequest(const ComprehensiveOptions &options)
{
    ReportRequest request = sampleRequest();
    request.kind = ReportKind::Comprehensive;
    request.options = options;
    return request;
}

// Writes the plan as one word a page: "3" is a sheet alone, "0+1" two sheets on a page, "inv2" the
// invoice of item 2. Negative indexes mean "none", and invoiceOf is tested first because an
// invoice page is named by that field alone.
QString planText(const ComprehensiveReportPrintView &report)
{
    QStringList pages;
    for (const auto &page : report.pagePlan()) {
        if (page.invoiceOf >= 0)
            pages << QString("inv%1").arg(page.invoiceOf);
        else if (page.second >= 0)
            pages << QString("%1+%2").arg(page.first).arg(page.second);
        else
            pages << QString::number(page.first);
    }
    return pages.join(' ');
}

// The item is looked up again by its ID, so it must already be in the store. The documents and
// values are indexed anew on each call, which lets a test change the item and build the sheet
// again. With photos at 0 pictures are switched off.
QList<PDFReportLineInfo> sheetOf(const InventoryItem &item, bool twoPerPage = false, int photos = 0)
{
    const SelectedItem entry{Store::shared().getInventoryFromID(item.ID), {}, {}, {}};
    const ReportValueIndex values(*Store::shared().appData);
    return ComprehensiveItemSheet::build(entry, Store::shared(),
                                         ComprehensiveItemSheet::indexDocuments(Store::shared()),
                                         values, {twoPerPage, photos > 0, photos, 559});
}

// Keeps the value lines and skips titles, images, gaps and paragraphs. A double line becomes
// "Make: =x|Model: =y" and an empty value leaves nothing after the "=", so "Location: =|Room: ="
// is a line with two blanks.
QStringList promptsOf(const QList<PDFReportLineInfo> &lines)
{
    QStringList prompts;
    for (const auto &line : lines) {
        if (line.type == PDFReportLineType::Single || line.type == PDFReportLineType::Double)
            prompts << line.column1Prompt + "=" + line.column1Value +
                           (line.type == PDFReportLineType::Double
                                ? "|" + line.column2Prompt + "=" + line.column2Value
                                : QString());
    }
    return prompts;
}

} // namespace

// Items 0, 2 and 4 name an invoice in every case, so the rows without invoices also show that the
// option alone decides. With three items, two a page, the plan is "0+1 inv0 2 inv2": an invoice
// follows the page that holds its item's sheet, and an odd last item gets a page to itself.
TEST(ComprehensiveReport, PagePlansCountItemsAndInvoices)
{
    const struct
    {
        int items;
        bool twoPerPage, invoices;
        const char *plan;
    } cases[] = {
        {0, false, false, ""},
        {5, false, false, "0 1 2 3 4"},
        {5, true, false, "0+1 2+3 4"},
        {3, false, true, "0 inv0 1 2 inv2"},
        {3, true, true, "0+1 inv0 2 inv2"},
    };
    for (const auto &c : cases) {
        PagesHousehold home;
        for (int i = 0; i < c.items; ++i) {
            const auto item = home.item(QString("Item %1").arg(i));
            if (i % 2 == 0)
                item->InvoiceDocumentID = "GONE"; // a missing document still gets its page
        }
        ComprehensiveOptions options;
        options.includeTwoPerPage = c.twoPerPage;
        options.appendInvoice = c.invoices;
        const ComprehensiveReportPrintView report(comprehensiveRequest(options), Store::shared());
        EXPECT_EQ(planText(report), QString(c.plan)) << c.items << c.twoPerPage << c.invoices;
        // One page comes on top of the plan, so an empty household still counts one page.
        EXPECT_EQ(report.pageCount(), 1 + int(report.pagePlan().size()));
        EXPECT_DOUBLE_EQ(report.pageHeight(), 772);
    }
}

// Items in the same room keep the order they were added in: "C" comes first through Attic, then
// "b" before "a", both in kitchen.
TEST(ComprehensiveReport, SortsByTheChosenKeyIgnoringCase)
{
    PagesHousehold home;
    const auto kitchen = home.room("kitchen");
    const auto attic = home.room("Attic");
    home.item("b", {}, kitchen->ID);
    home.item("C", {}, attic->ID);
    home.item("a", {}, kitchen->ID);
    ComprehensiveOptions options;
    options.firstSortBy = 2;
    const ComprehensiveReportPrintView byRoom(comprehensiveRequest(options), Store::shared());
    QStringList names;
    for (const auto &record : byRoom.records())
        names << record.name;
    EXPECT_EQ(names, QStringList({"C", "b", "a"}));
    // This order shows that case is ignored: compared by character code, descending, "b" would
    // come first and "C" last.
    options.firstSortBy = 0;
    options.isAscending = false;
    const ComprehensiveReportPrintView byName(comprehensiveRequest(options), Store::shared());
    EXPECT_EQ(byName.records().front().name, "C");
}

// Nine lines are three of heading, together 49 high, and six of values. The exact count also
// proves that no warranty, heir, property or notes line is added for blank fields.
TEST(ComprehensiveItemSheet, ANameOnlyItemGetsTheSixDoubleLines)
{
    PagesHousehold home;
    const auto item = home.item("Bare");
    const auto lines = sheetOf(*item);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0].type, PDFReportLineType::Title);
    EXPECT_DOUBLE_EQ(lines[0].height + lines[1].height + lines[2].height, 49);
    // Numbers that were not set print as 0 and the price as a zero amount, while the current value
    // stays blank for an item without any recorded value.
    EXPECT_EQ(
        promptsOf(lines),
        QStringList(
            {"Location: =|Room: =", "Quantity: =0|Serial number: =", "Year made: =0|Condition: =",
             "Purchase date: =|Make: =", "Purchased from: =|Model: =",
             "Purchase price: =" + ReportNumbers::currency(0) + "|Current value: ="}));
}

// Fills the optional fields one by one and looks for the lines they add, by content and not by
// position, so the order of the lines is left open here.
TEST(ComprehensiveItemSheet, WarrantyHeirPropertyNotesAndCustomLines)
{
    PagesHousehold home;
    const auto ann = home.contact("Ann");
    home.model->customA = QString(50, 'L');
    const auto item = home.item("Full");
    item->warrantyTerm = 12;
    item->heirID = ann->ID;
    item->propertyAddress = "1 Road";
    item->notes = "Notes";
    item->customA = 1234.5;
    const auto lines = sheetOf(*item);
    const QStringList prompts = promptsOf(lines);
    EXPECT_TRUE(prompts.contains("Warranty issuer: ="));
    EXPECT_TRUE(prompts.contains("Warranty term: =12 month(s)|Heir: =Ann"));
    EXPECT_TRUE(prompts.contains("Lot area: =|Floor area: ="));
    // The label of 50 letters is cut to 35 before the colon is added, and the number gets its
    // thousands separator. The free second column still prints its colon, hence the "|:=" at the
    // end.
    EXPECT_TRUE(prompts.contains(QString(35, 'L') + ":=1,234.5|:="));
    const auto notes = std::find_if(lines.begin(), lines.end(), [](const auto &l) {
        return l.type == PDFReportLineType::Paragraph && l.column1Value == "Notes";
    });
    ASSERT_NE(notes, lines.end());
    EXPECT_DOUBLE_EQ(notes->numParagraphLines, 2); // property lines and a custom label

    // Without a term the heir no longer shares a line with it and moves to a single line, which
    // promptsOf writes without a "|".
    item->warrantyTerm = 0;
    EXPECT_TRUE(promptsOf(sheetOf(*item)).contains("Heir: =Ann"));
}

// The paths need not exist, because building a sheet only chooses them. The main picture leads
// whatever its type. Then a.jpeg and b.tiff are passed over though they were added before c.jpg,
// d.JPG counts despite its capitals, and e.png finds the three places taken.
TEST(ComprehensiveItemSheet, PicksMainPictureThenJpgPngHeicDocuments)
{
    PagesHousehold home;
    const auto item = home.item("Pictured");
    const auto main = home.document(*item, "/p/main.png");
    item->PrimaryDocumentID = main->ID;
    for (const char *path : {"/p/a.jpeg", "/p/b.tiff", "/p/c.jpg", "/p/d.JPG", "/p/e.png"})
        home.document(*item, path);

    const auto one = sheetOf(*item, false, 1);
    ASSERT_EQ(one[2].type, PDFReportLineType::Image);
    EXPECT_EQ(one[2].imagePath, "/p/main.png");
    EXPECT_DOUBLE_EQ(one[2].height, 150);

    const auto three = sheetOf(*item, false, 3);
    const auto strip = std::find_if(three.begin(), three.end(), [](const auto &l) {
        return l.type == PDFReportLineType::ImageStrip;
    });
    ASSERT_NE(strip, three.end());
    EXPECT_EQ(*strip->imagePathArray, QStringList({"/p/main.png", "/p/c.jpg", "/p/d.JPG"}));
    EXPECT_DOUBLE_EQ(strip->maxH, 300);
    // Three pictures share the width left after 30 points are taken off: 499 / 3, about 166.3
    // each.
    EXPECT_DOUBLE_EQ(strip->maxW, (529 - 30) / 3.0);

    // Without a main picture there is no strip at all, even though the item still has jpg
    // documents.
    item->PrimaryDocumentID.clear();
    for (const auto &line : sheetOf(*item, false, 3))
        EXPECT_NE(line.type, PDFReportLineType::ImageStrip);
}

// Item 0 has a name of 300 characters and all three have equally long descriptions and notes. The
// third document points at a file that does not exist, and the report has to be written all the
// same.
TEST(ComprehensiveReport, WritesPhotosInvoicesAndLongTextsWithinThePages)
{
    PagesHousehold home;
    const QString longText = QString("word ").repeated(60);
    const QString longDescription = QString("alpha ").repeated(50);
    for (int i = 0; i < 3; ++i) {
        const auto item = home.item(i == 0 ? longText : QString("Item %1").arg(i));
        item->desc = longDescription;
        item->notes = longText;
        item->PrimaryDocumentID = home.document(*item, fixtures + "chair.png")->ID;
        home.document(*item, fixtures + "lamp.jpg");
        home.document(*item, "/missing/broken.jpg");
        item->InvoiceDocumentID = home.document(*item, fixtures + "invoice.pdf")->ID;
    }
    QTemporaryDir dir;
    for (const bool two : {false, true}) {
        ComprehensiveOptions options;
        options.includeImage = true;
        options.numOfPhotos = two ? 1 : 3;
        options.includeTwoPerPage = two;
        options.appendInvoice = true;
        options.includeTotals = true;
        const ComprehensiveReportPrintView report(comprehensiveRequest(options), Store::shared());
        const QString path = dir.filePath(two ? "two.pdf" : "one.pdf");
        // write() returns an error text or nothing, so nullopt means the PDF was written.
        ASSERT_EQ(ReportPdfWriter::write(report, path, "t"), std::nullopt);
        const QStringList pages = pdfPageTexts(path);
        // One page in front, then the sheets (two pages for three items when paired, otherwise
        // three), then one invoice page an item: 6 or 7 in all.
        ASSERT_EQ(pages.size(), two ? 1 + 2 + 3 : 1 + 3 + 3);
        // arg() replaces both %1 marks with the same number, giving "Page 7 of 7" for the longer
        // report.
        EXPECT_TRUE(pdfHas(pages.last(), QString("Page %1 of %1").arg(pages.size())));
        EXPECT_TRUE(pdfHas(pages.join(' '), "Invoice for: Item 1"));
        // pages[1] is the first sheet page, the one with the long name. An ellipsis must be there
        // and the full description must not.
        EXPECT_TRUE(pdfHas(pages[1], QString::fromUtf8("…")));
        EXPECT_FALSE(pdfHas(pages[1], longDescription.trimmed())); // cut, not overprinted
    }
}

// Fills nearly every field with two sheets a page, so that the space runs short, and checks that
// the amounts, heir and manager are still printed in full.
TEST(ComprehensiveReport, TwoSheetsAPagePrintEveryValueLineWhateverOverflows)
{
    PagesHousehold home;
    home.model->customA = "Insured for";
    home.model->customB = "Appraised at";
    home.model->customC = "Colour";
    home.model->customD = "Finish";
    const auto heir = home.contact("Ann");
    const QString longText =
        QString("Bought at the Springfield fair, repaired twice. ").repeated(12);
    QStringList prices, values;
    for (int i = 0; i < 5; ++i) {
        // Prices run 10000, 10111, 10222 and values 5000, 5007, 5014, so that an amount found on a
        // page belongs to one item only.
        const auto item = home.item(QString("Item %1").arg(i), {}, {}, 10000 + 111 * i);
        item->desc = longText;
        item->notes = longText;
        item->serialNumber = "SN-1";
        item->make = "Make";
        item->model = "Model";
        item->condition = "Good";
        item->purchasedFrom = "Shop";
        item->warrantyIssuer = "Issuer";
        item->warrantyContract = "Contract";
        item->warrantyTerm = 24;
        item->heirID = heir->ID;
        item->propertyAddress = "1 Road";
        item->lotArea = "1 acre";
        item->floorArea = "200 m2";
        item->zillowURL = "https://example.com/1";
        item->managerInfo = "Manager";
        item->customA = 1;
        item->customC = "Red";
        item->PrimaryDocumentID = home.document(*item, fixtures + "chair.png")->ID;
        home.document(*item, fixtures + "lamp.jpg");
        home.monthlyValue(*item, 5000 + 7 * i);
        prices << ReportNumbers::currency(10000 + 111 * i);
        values << ReportNumbers::currency(5000 + 7 * i);
    }
    for (const int photos : {1, 3}) {
        ComprehensiveOptions options;
        options.includeTwoPerPage = true;
        options.includeImage = true;
        options.numOfPhotos = photos;
        const ComprehensiveReportPrintView report(comprehensiveRequest(options), Store::shared());
        const QStringList pages = writtenPages(report);
        ASSERT_EQ(pages.size(), 1 + 3) << photos;
        for (int i = 0; i < 5; ++i) {
            // Whole-number division pairs the items: 0 and 1 are on pages[1], 2 and 3 on pages[2],
            // and 4 alone on pages[3].
            const QString &page = pages[1 + i / 2];
            EXPECT_TRUE(pdfHas(page, "Purchase price: " + prices[i])) << photos << " item " << i;
            EXPECT_TRUE(pdfHas(page, "Current value: " + values[i])) << photos << " item " << i;
            EXPECT_TRUE(pdfHas(page, "Heir: Ann")) << photos << " item " << i;
            EXPECT_TRUE(pdfHas(page, "Property manager: Manager")) << photos << " item " << i;
        }
        // The scale may fall below smallestScale, since a sheet that has already given up its
        // picture shrinks its text further, but by less than 0.2.
        for (const auto &record : report.records())
            EXPECT_GT(record.scale, ComprehensiveSheetFit::smallestScale - 0.2) << photos;
    }
}
