/*
 * Checks how the state of the report screen's controls becomes a report request. Each build takes
 * a kind, the options, the chosen filter rows and the filters remembered from before, and gives
 * back both the request and the filters to remember next. The tests change one control at a time
 * and read the titles, the options of the kind and the filters. Paper, date and locale are fixed,
 * so the results do not depend on the machine or the day.
 */
#include "reports/ReportRequestBuilder.h"

#include <gtest/gtest.h>

namespace {

// The size is in points, 72 to the inch: 8.5 by 11 inches are 612 by 792.
const PrintSettings letter{"Letter", {612, 792}};
const QDate today(2026, 3, 14);

// Every filter has a row, and its ID differs from its name, so a field filled from the wrong row
// or the wrong half of a row shows up.
ReportFilterRows allRows()
{
    ReportFilterRows rows;
    rows.location = ReportRecordRef{"LOC", "Home"};
    rows.room = ReportRecordRef{"ROOM", "Kitchen"};
    rows.collection = ReportRecordRef{"COL", "Art"};
    rows.tag = ReportRecordRef{"TAG", "Red"};
    rows.heir = ReportRecordRef{"HEIR", "Ann"};
    rows.packing = ReportRecordRef{"PACK", "Move 2026"};
    return rows;
}

// Month names in titles and footers follow the locale: these tests read English ones.
struct EnglishLocale
{
    // The object is a global, so the locale is set before main runs the first test and goes back
    // to the C locale at exit.
    EnglishLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~EnglishLocale() { QLocale::setDefault(QLocale::c()); }
} englishLocale;

// Left to the defaults, a build has a row chosen for each filter and nothing remembered from an
// earlier report.
ReportRequestBuilder::Result build(ReportKind kind, const ReportOptionState &options,
                                   const ReportFilterRows &rows = allRows(),
                                   const RememberedFilters &remembered = {})
{
    return ReportRequestBuilder::build(kind, options, rows, remembered, letter, today);
}

} // namespace

TEST(ReportRequestBuilder, EveryKindGetsItsTitlesAndCustomTitleField)
{
    ReportOptionState o;
    // Each field has a text of its own, so the table below shows which one a kind reads: insurance
    // shares the item list's r1 field, loans read r9 and packing lists r8.
    o.r1_CustomTitle = "t1";
    o.r2_CustomTitle = "t2";
    o.r3_CustomTitle = "t3";
    o.r4_CustomTitle = "t4";
    o.r5_CustomTitle = "t5";
    o.r6_CustomTitle = "t6";
    o.r9_CustomTitle = "t9";
    o.r8_CustomTitle = "t8";
    // These dates appear in the insurance subtitle alone, without their time of day.
    o.R8_dateFrom = QDateTime(QDate(2025, 9, 15), QTime(10, 0));
    o.R8_dateTo = QDateTime(QDate(2026, 9, 11), QTime(10, 0));
    const struct
    {
        ReportKind kind;
        const char *mainTitle;
        const char *subTitle;
        const char *customTitle;
    } cases[] = {
        {ReportKind::ItemList, "Stowbook Report", "Item List Report", "t1"},
        {ReportKind::Comprehensive, "Stowbook Report", "Comprehensive Report", "t2"},
        {ReportKind::Warranty, "Stowbook Report", "Warranty Report", "t3"},
        {ReportKind::Summary, "Stowbook Report", "Summary Report", "t4"},
        {ReportKind::PhotoList, "Stowbook Report", "Photo/Document Report", "t5"},
        {ReportKind::Estate, "Stowbook Report", "Estate Report - Item List", "t6"},
        {ReportKind::Insurance, "Stowbook Report",
         "Insurance Report:   Sep 15, 2025 - Sep 11, 2026", "t1"},
        {ReportKind::Loan, "Stowbook Report", "Loaned Items", "t9"},
        {ReportKind::PackingList, "Packing List Report", "Move 2026", "t8"},
    };
    for (const auto &c : cases) {
        const ReportRequest r = build(c.kind, o).request;
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.mainTitle, c.mainTitle) << int(c.kind);
        // The packing list takes its subtitle from the packing row, "Move 2026", and not from a
        // fixed text.
        EXPECT_EQ(r.subTitle, c.subTitle) << int(c.kind);
        EXPECT_EQ(r.customTitle, c.customTitle) << int(c.kind);
        EXPECT_EQ(r.today, today);
        EXPECT_EQ(r.printSettings.paperSize, QSizeF(612, 792));
    }
}

TEST(ReportRequestBuilder, ItemListOptionsFollowTheControls)
{
    const struct
    {
        // The column choice sets at most one of the three include flags: 0 the serial number, 1
        // the value, 2 the custom field, and 3 none of them.
        int serialOrValue;
        bool replacementCheck;
        bool includeSN, includeValue, includeCustom, replacementValues;
    } cases[] = {
        {0, true, true, false, false, false},
        {1, true, false, true, false, true},
        {1, false, false, true, false, false},
        // The replacement check box is hidden for the other columns and counts for nothing.
        {2, true, false, false, true, false},
        {3, true, false, false, false, false},
    };
    for (const auto &c : cases) {
        ReportOptionState o;
        o.r1_SerialOrValue = c.serialOrValue;
        o.r1_ReplacementValueCheck = c.replacementCheck;
        o.r1_SortCtl = 2;
        // The control counts its segments from 0 with ascending first, so 1 has to come out as
        // isAscending false.
        o.r1_AscendingCtl = 1;
        o.r1_customFieldSegment = 3;
        const auto options =
            std::get<ItemListOptions>(build(ReportKind::ItemList, o).request.options);
        EXPECT_EQ(options.includeSN, c.includeSN) << c.serialOrValue;
        EXPECT_EQ(options.includeValue, c.includeValue) << c.serialOrValue;
        EXPECT_EQ(options.includeCustom, c.includeCustom) << c.serialOrValue;
        EXPECT_EQ(options.replacementValues, c.replacementValues) << c.serialOrValue;
        EXPECT_EQ(options.firstSortBy, 2);
        EXPECT_FALSE(options.isAscending);
        EXPECT_EQ(options.customValueID, 3);
    }
}

TEST(ReportRequestBuilder, KindSpecificOptions)
{
    ReportOptionState o;
    // The control's index is one less than the number of photos: -1, nothing selected, gives 0
    // photos and index 0 gives 1.
    o.r2_NumPhotosCtl = -1;
    EXPECT_EQ(std::get<ComprehensiveOptions>(build(ReportKind::Comprehensive, o).request.options)
                  .numOfPhotos,
              0);
    o.r2_NumPhotosCtl = 0;
    EXPECT_EQ(std::get<ComprehensiveOptions>(build(ReportKind::Comprehensive, o).request.options)
                  .numOfPhotos,
              1);

    // The warranty report follows the item list's sort and is always ascending.
    o.r1_SortCtl = 1;
    // This value makes the item list descending, so the true expected below shows that the
    // warranty report does not read it.
    o.r1_AscendingCtl = 1;
    const auto warranty = std::get<WarrantyOptions>(build(ReportKind::Warranty, o).request.options);
    EXPECT_EQ(warranty.firstSortBy, 1);
    EXPECT_TRUE(warranty.isAscending);

    // The same kind of report serves policies and claims; 1 switches both the subtitle and the
    // isInsurance flag to claims.
    o.R8_typeCtl = 1;
    // QDateTime puts midnight in place of an invalid time when the date is valid, so the range
    // still has proper ends.
    o.R8_dateFrom = QDateTime(QDate(2026, 1, 2), QTime());
    o.R8_dateTo = QDateTime(QDate(2026, 12, 31), QTime());
    const ReportRequest claims = build(ReportKind::Insurance, o).request;
    EXPECT_EQ(claims.subTitle, "Claims Report:   Jan 2, 2026 - Dec 31, 2026");
    EXPECT_FALSE(std::get<InsuranceOptions>(claims.options).isInsurance);

    o.onlyOverdueItemsBtn = true;
    const ReportRequest loans = build(ReportKind::Loan, o).request;
    EXPECT_EQ(loans.subTitle, "Loaned Items - overdue");
    EXPECT_TRUE(std::get<LoanOptions>(loans.options).onlyOverdue);

    const struct
    {
        // Weight and value exclude each other, and the third segment shows neither.
        int segment;
        bool weight, value;
    } packingCases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
    for (const auto &c : packingCases) {
        o.packingSegment = c.segment;
        const auto packing =
            std::get<PackingOptions>(build(ReportKind::PackingList, o).request.options);
        EXPECT_EQ(packing.includeWeight, c.weight);
        EXPECT_EQ(packing.includeValue, c.value);
        EXPECT_EQ(packing.filterByPackingID, "PACK");
    }
    // A packing list can be asked for with no packing chosen; the subtitle is then empty and the
    // build still succeeds.
    ReportFilterRows noPacking = allRows();
    noPacking.packing.reset();
    EXPECT_EQ(build(ReportKind::PackingList, o, noPacking).request.subTitle, "");
}

TEST(ReportRequestBuilder, FiltersAreCopiedAndRemembered)
{
    const ReportOptionState o;
    const auto item = build(ReportKind::ItemList, o);
    EXPECT_EQ(item.request.filters.locationName, "Home");
    EXPECT_EQ(item.request.filters.tagID, "TAG");
    EXPECT_EQ(item.remembered.filterLocationID, "LOC");
    EXPECT_EQ(item.remembered.filterCollectionID, "COL");
    // An heir row was given, but the item list does not filter by heir and so does not remember
    // it.
    EXPECT_TRUE(item.remembered.filterHeirID.isNull());

    // "All" everywhere clears what the last report remembered.
    RememberedFilters before{"OLDLOC", "OLDROOM", "OLDCOL", "OLDTAG", "OLDHEIR", "OLDPACK"};
    // The empty braces are rows with nothing chosen, against a full set of old values. The four
    // filters the item list uses are cleared, while OLDHEIR stays because this kind has no say in
    // it.
    const auto cleared = build(ReportKind::ItemList, o, {}, before);
    EXPECT_TRUE(cleared.remembered.filterLocationID.isNull());
    EXPECT_TRUE(cleared.request.filters.locationName.isNull());
    EXPECT_EQ(cleared.remembered.filterHeirID, "OLDHEIR");

    // The heir variants of the estate report leave the four filters as they were.
    ReportOptionState estate;
    // 2 stands for heirs alone, 1 for heirs with their items and 0 for the plain item list.
    estate.r6_documentTypeCtl = 2;
    const auto heirs = build(ReportKind::Estate, estate, allRows(), before);
    EXPECT_EQ(heirs.remembered.filterLocationID, "OLDLOC");
    // A location row was passed in, yet the request leaves it out: heir reports are not narrowed
    // by location, and the remembered value waits for the next report that is.
    EXPECT_TRUE(heirs.request.filters.locationID.isNull());
    EXPECT_EQ(heirs.remembered.filterHeirID, "HEIR");
    EXPECT_EQ(heirs.request.subTitle, "Estate Report - Heirs");
    const auto heirsOnly = std::get<EstateOptions>(heirs.request.options);
    EXPECT_FALSE(heirsOnly.addInventoryItemList);
    EXPECT_FALSE(heirsOnly.showItemPhoto);
    EXPECT_EQ(heirsOnly.heirName, "Ann");

    estate.r6_documentTypeCtl = 1;
    estate.r6_includeItemPhoto = true;
    const auto withItems = build(ReportKind::Estate, estate, allRows(), before);
    EXPECT_EQ(withItems.request.subTitle, "Estate Report - Heirs & Items");
    EXPECT_TRUE(std::get<EstateOptions>(withItems.request.options).showItemPhoto);

    estate.r6_documentTypeCtl = 0;
    const auto itemList = build(ReportKind::Estate, estate, allRows(), before);
    // Back on the item list the rules turn round: the location is taken from the rows again, and
    // the heir row no longer reaches the options.
    EXPECT_EQ(itemList.remembered.filterLocationID, "LOC");
    EXPECT_TRUE(std::get<EstateOptions>(itemList.request.options).heirID.isNull());
}
