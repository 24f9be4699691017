/*
 * Checks which documents the photo report lists, where it places their pictures and how its groups
 * break over pages. A test fills a PagesHousehold, which installs itself as the shared store, and
 * then builds a PhotoReport from that store, so the household has to come first. Results are read
 * from the report through rows() and placedLines(), and in two tests also from a PDF that
 * writtenPages() writes and reads back.
 */
#include "PagesHousehold.h"
#include "ReportHelpers.h"

#include "model/Collection.h"
#include "reports/pages/PhotoReport.h"

#include <gtest/gtest.h>
#include "StowbookTestPaths.h"

namespace {

// sampleRequest() asks for an item list, so the kind, the subtitle and the options are replaced
// together here; the paper and the fixed day stay.
ReportRequest photoRequest(const PhotoOptions &options, const QString &paper = "A4")
{
    ReportRequest request = sampleRequest(paper);
    request.kind = ReportKind::PhotoList;
    request.subTitle = "Photo/Document Report";
    request.options = options;
    return request;
}

// document() copies a fixture from outside the documents folder under a name that starts with the
// document's ID, so one lamp can serve many documents.
const QString lamp = QStringLiteral(STOWBOOK_FIXTURES "/reports/lamp.jpg");

// Keeps the order of placedLines() and drops headings and captions, so index n is the nth picture
// printed.
std::vector<PhotoReport::PlacedLine> pictures(const PhotoReport &report)
{
    std::vector<PhotoReport::PlacedLine> out;
    for (const auto &line : report.placedLines())
        if (line.kind == PhotoReport::LineKind::Picture)
            out.push_back(line);
    return out;
}

} // namespace

TEST(PhotoReport, ThreeCellsARowAndAPathlessRowKeepsItsPlaceInTheCount)
{
    PagesHousehold home;
    const auto house = home.location("House");
    const auto item = home.item("Lamp", house->ID);
    for (const QString &path : {lamp, lamp, QString(), lamp, lamp})
        home.document(*item, path);
    const PhotoReport report(photoRequest({}), Store::shared());
    // Neighbouring cells are one image width and a 10 point gap apart: 30 + 164.67 + 10 = 204.67.
    EXPECT_NEAR(report.maxImageW(), 164.67, 0.01);
    const auto cells = pictures(report);
    // Five documents, one without a path, leave four pictures; the assertion guards the indexing
    // below.
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_DOUBLE_EQ(cells[0].x, 30);
    EXPECT_NEAR(cells[1].x, 204.67, 0.01);
    // The third row has no file: the next picture starts the second row of three.
    EXPECT_DOUBLE_EQ(cells[2].x, 30);
    EXPECT_DOUBLE_EQ(cells[2].y, cells[0].y + 188);
    EXPECT_NEAR(cells[3].x, 204.67, 0.01);
}

TEST(PhotoReport, DocumentTypesAndMainPictures)
{
    PagesHousehold home;
    const auto chair = home.item("Chair");
    const auto photo = home.document(*chair, lamp);
    const auto untyped = home.document(*chair, lamp);
    const auto receipt = home.document(*chair, lamp);
    // The stored types run one below the option's: option 1 finds stored type 0 and option 3 finds
    // stored type 2.
    photo->type = 0;
    receipt->type = 2;
    home.item("Bare");
    const auto stale = home.item("Stale");
    stale->PrimaryDocumentID = "gone";
    home.document(*stale, lamp)->name = "first";
    const auto main = home.item("Main");
    home.document(*main, lamp);
    const auto chosen = home.document(*main, lamp);
    chosen->name = "chosen";
    main->PrimaryDocumentID = chosen->ID;

    auto count = [](int type) {
        PhotoOptions options;
        options.documentType = type;
        return PhotoReport(photoRequest(options), Store::shared()).rows().size();
    };
    // Three documents of Chair, one of Stale and two of Main make 6. Option 1 drops only the
    // receipt, and the unknown option 9 filters nothing.
    EXPECT_EQ(count(0), 6u);
    EXPECT_EQ(count(1), 5u); // photos, untyped documents among them
    EXPECT_EQ(count(3), 1u);
    EXPECT_EQ(count(9), 6u);
    PhotoOptions mains;
    mains.documentType = 4;
    const PhotoReport report(photoRequest(mains), Store::shared());
    QStringList names;
    for (const auto &row : report.rows())
        names << row.ItemName + ":" + row.name;
    // Option 4 gives one row an item: the chosen document, or another one when no choice is set or
    // its ID matches nothing. Bare has no documents and so no row.
    EXPECT_EQ(names, QStringList({"Chair:", "Stale:first", "Main:chosen"}));
}

TEST(PhotoReport, GroupsBreakPagesAndFootersMatchThePdf)
{
    PagesHousehold home;
    const auto house = home.location("House");
    const auto art = home.named(home.model->collections, "Art");
    for (int r = 0; r < 3; ++r) {
        const auto room = home.room(QString("Room %1").arg(r));
        for (int i = 0; i < 4; ++i) {
            const auto item = home.item(QString("Item %1-%2").arg(r).arg(i), house->ID, room->ID);
            if (i == 0)
                item->collectionID = art->ID;
            // A name of 240 characters makes the captions long, which puts the page breaks under
            // strain.
            home.document(*item, lamp)->name = QString("Photo ").repeated(40);
        }
    }
    home.document(*home.item("Nowhere"), lamp);
    // A JSON file holds no picture, yet the item's name must still be printed.
    home.document(*home.item("Broken", house->ID), STOWBOOK_FIXTURES "/reports/Stowbook.json");

    for (const QString paper : {"A4", "Letter"}) {
        PhotoOptions options;
        options.includePhotoName = true;
        options.includeQuantity = true;
        options.includePageBreakForRooms = true;
        const PhotoReport report(photoRequest(options, paper), Store::shared());
        // The first group follows its heading; every later group of a location starts a page.
        std::vector<int> groupPages;
        for (const auto &line : report.placedLines())
            if (line.kind == PhotoReport::LineKind::GroupHeading)
                groupPages.push_back(line.page);
        ASSERT_EQ(groupPages.size(), 5u); // unspecified, then room-less, Room 0, 1, 2
        // Headings 0 and 1 each open a location, so the check starts at 2. A step of exactly one
        // page also means that a room's four pictures fit on a page.
        for (std::size_t g = 2; g < groupPages.size(); ++g)
            EXPECT_EQ(groupPages[g], groupPages[g - 1] + 1);
        const QStringList pages = writtenPages(report);
        // Guards pages[1] below: writtenPages() returns an empty list when the writing or the
        // loading fails.
        ASSERT_EQ(pages.size(), report.pageCount());
        EXPECT_TRUE(endsOnLastFooter(pages));
        EXPECT_TRUE(pdfHas(pages[1], "(items with unspecified location)"));
        EXPECT_TRUE(pdfHas(pages.join(""), "quantity: 0"));
        EXPECT_TRUE(pdfHas(pages.join(""), "Broken"));
        for (const auto &line : report.placedLines())
            EXPECT_LE(line.y, report.pageHeight() - 20);

        // Only the first item of each room is in Art, so both the named group and the one for
        // items without a collection appear.
        options.groupBy = 1;
        options.includePageBreakForRooms = false;
        const QStringList byCollection =
            writtenPages(PhotoReport(photoRequest(options, paper), Store::shared()));
        EXPECT_TRUE(pdfHas(byCollection.join(""), "(collection not specified)"));
        EXPECT_TRUE(pdfHas(byCollection.join(""), "Art"));
    }
}

// An item without documents adds no page, so the title page stands alone and still carries its
// footer.
TEST(PhotoReport, NothingToShowIsTheTitlePage)
{
    PagesHousehold home;
    home.item("Bare");
    const PhotoReport report(photoRequest({}), Store::shared());
    EXPECT_EQ(report.pageCount(), 1);
    const QStringList pages = writtenPages(report);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pdfHas(pages[0], "Page 1 of 1"));
}
