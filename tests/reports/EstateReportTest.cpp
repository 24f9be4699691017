/*
 * Builds estate reports from a small household and checks who counts as an heir, where pages break
 * and what text reaches the PDF. Each test fills a PagesHousehold first, then constructs
 * EstateReport from a request and Store::shared(), because the layout is read from the finished
 * report. Most checks go through the placed texts and pictures; the last test also writes a PDF
 * and compares its pages with the layout.
 */
#include "PagesHousehold.h"
#include "ReportHelpers.h"

#include "reports/ReportPdfWriter.h"
#include "reports/pages/EstateReport.h"

#include "StowbookTestPaths.h"
#include <gtest/gtest.h>

namespace {

// An empty heirID asks for every heir, a set one narrows the report to that contact. The item list
// flag is derived from the variant, so the two cannot disagree.
ReportRequest heirsRequest(EstateVariant variant, const QString &heirID = {},
                           const QString &heirName = {}, bool photos = false)
{
    ReportRequest request = sampleRequest();
    request.kind = ReportKind::Estate;
    EstateOptions options;
    options.variant = variant;
    options.heirID = heirID;
    options.heirName = heirName;
    options.addInventoryItemList = variant == EstateVariant::HeirsWithItems;
    options.showItemPhoto = photos;
    request.options = options;
    return request;
}

// Page numbers start at 1, and pictures are skipped because they carry no text to compare.
QStringList textsOnPage(const EstateReport &report, int page)
{
    QStringList texts;
    for (const auto &placed : report.placed()) {
        if (placed.page == page && placed.kind == EstateReport::Placed::Kind::Text)
            texts << placed.text;
    }
    return texts;
}

} // namespace

TEST(EstateReport, HeirsAreContactsWithUnarchivedItems)
{
    PagesHousehold home;
    const auto ann = home.contact("Ann");
    const auto bob = home.contact("Bob");
    home.contact("Nobody");
    home.item("Ring")->heirID = ann->ID;
    home.item("Old clock")->heirID = bob->ID;
    // Has to follow the clock's creation directly, since last() picks the newest item. It leaves
    // Bob with archived property only, so just Ann is counted.
    home.model->items->last()->archived = true;

    const EstateReport all(heirsRequest(EstateVariant::HeirsWithItems), Store::shared());
    EXPECT_EQ(all.heirCount(), 1);
    EXPECT_FALSE(textsOnPage(all, 1).contains("Old clock"));

    const EstateReport onlyBob(heirsRequest(EstateVariant::HeirsOnly, bob->ID, "Bob"),
                               Store::shared());
    EXPECT_EQ(onlyBob.heirCount(), 0);
    EXPECT_EQ(onlyBob.pageCount(), 1);
}

TEST(EstateReport, ItemsVariantStartsEveryHeirOnANewPageCardsDoNot)
{
    PagesHousehold home;
    const auto house = home.location("House");
    const auto hall = home.room("Hall");
    for (const char *name : {"Ann", "Bob", "Cy"}) {
        const auto heir = home.contact(name);
        heir->address = "1 Road\nTown";
        home.item(QString("%1's ring").arg(name), house->ID, hall->ID, 100)->heirID = heir->ID;
    }
    // A room without a location: its line reads "Hall" alone, while Ann's ring gives "Hall -
    // House".
    home.item("Loose", {}, hall->ID)->heirID = home.model->contacts->first()->ID;

    const EstateReport items(heirsRequest(EstateVariant::HeirsWithItems), Store::shared());
    // Ann is on page 1 and Cy on page 3, so one more page follows the last heir. The cards need
    // two pages for the same three heirs.
    EXPECT_EQ(items.pageCount(), 4);
    const QStringList first = textsOnPage(items, 1);
    EXPECT_TRUE(first.contains("Address: 1 Road, Town"));
    EXPECT_TRUE(
        first.contains(ReportText::isolated("Hall") + " - " + ReportText::isolated("House")));
    EXPECT_TRUE(first.contains("Hall"));
    EXPECT_TRUE(textsOnPage(items, 3).contains("Cy"));

    const EstateReport cards(heirsRequest(EstateVariant::HeirsOnly), Store::shared());
    EXPECT_EQ(cards.pageCount(), 2);
    EXPECT_TRUE(textsOnPage(cards, 1).contains("1 Road, Town"));
    EXPECT_TRUE(textsOnPage(cards, 1).contains("Cy"));
}

TEST(EstateReport, PicturesMoveToTheNextPageAndThePdfCountsItsPages)
{
    PagesHousehold home;
    const auto ann = home.contact("Ann");
    for (int i = 0; i < 12; ++i) {
        const auto item = home.item(QString("Thing %1").arg(i), {}, {}, 10);
        item->heirID = ann->ID;
        item->PrimaryDocumentID =
            home.document(*item, QStringLiteral(STOWBOOK_FIXTURES "/reports/chair.png"))->ID;
    }
    const EstateReport report(heirsRequest(EstateVariant::HeirsWithItems, ann->ID, "Ann", true),
                              Store::shared());
    for (const auto &placed : report.placed()) {
        if (placed.kind == EstateReport::Placed::Kind::Picture) {
            EXPECT_LE(placed.y + placed.height + 20, report.pageHeight());
            EXPECT_DOUBLE_EQ(placed.width, 559 - 60);
        }
    }
    // The directory is deleted with this object, so the PDF must be read back within the scope.
    QTemporaryDir dir;
    const QString path = dir.filePath("EstateReport.pdf");
    ASSERT_EQ(ReportPdfWriter::write(report, path, "Stowbook Estate Report"), std::nullopt);
    const QStringList pages = pdfPageTexts(path);
    ASSERT_EQ(pages.size(), report.pageCount());
    EXPECT_GT(pages.size(), 3);
    EXPECT_TRUE(pdfHas(pages.first(), "Ann"));
    EXPECT_FALSE(pdfHas(pages.first(), "Applied filters"));
    // arg() replaces both %1 markers with the page count, which gives "Page 4 of 4" for four
    // pages.
    EXPECT_TRUE(pdfHas(pages.last(), QString("Page %1 of %1").arg(pages.size())));
    EXPECT_TRUE(pdfHas(pages.last(), "Heir signature:"));
}
