/*
 * Turns the state of the report screen into one self-contained request: titles, filters and an
 * options value whose type depends on the kind. Values common to the kinds are set first, then the
 * switch fills in the options and may replace the subtitle. Alongside, it carries the remembered
 * filters forward, changing just those the chosen kind uses. Nothing is stored between calls; the
 * caller passes the remembered filters in and takes the new ones from the result.
 */
#include "reports/ReportRequestBuilder.h"

#include "platform/LocaleDates.h"
#include "platform/LocaleProvider.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

// Looks the text up under one fixed context; without a translation, Qt gives back the English text
// itself.
QString trReport(const char *text)
{
    return QCoreApplication::translate("ReportRequestBuilder", text);
}

QString idOf(const std::optional<ReportRecordRef> &row)
{
    return row ? row->ID : QString();
}

QString nameOf(const std::optional<ReportRecordRef> &row)
{
    return row ? row->name : QString();
}

// The values are matched by position: four identifiers, then the four names in the same order. A
// popup without a choice gives null strings for both.
ReportFilters filtersFrom(const ReportFilterRows &rows)
{
    return {idOf(rows.location),   idOf(rows.room),   idOf(rows.collection),   idOf(rows.tag),
            nameOf(rows.location), nameOf(rows.room), nameOf(rows.collection), nameOf(rows.tag)};
}

// Only the calendar day is used; the time of day is dropped.
QString insuranceDate(const QDateTime &date)
{
    return LocaleDates::mediumDate(LocaleProvider::current().locale(), date.date());
}

} // namespace

ReportRequestBuilder::Result
ReportRequestBuilder::build(ReportKind kind, const ReportOptionState &o,
                            const ReportFilterRows &rows, const RememberedFilters &remembered,
                            const PrintSettings &settings, const QDate &today)
{
    // Starts from the earlier filters, so those this kind does not use come out unchanged.
    Result result{{}, remembered};
    ReportRequest &r = result.request;
    r.kind = kind;
    r.printSettings = settings;
    r.today = today;
    r.mainTitle = ReportKinds::mainTitle(kind);
    r.subTitle = ReportKinds::subTitle(kind);

    // An estate report takes the four place and tag filters only as an item list. In its other
    // variants the request's filters stay at their defaults and the remembered four are left
    // alone.
    const bool usesLocationFilters =
        kind != ReportKind::Estate || o.r6_documentTypeCtl == int(EstateVariant::ItemList);
    if (usesLocationFilters) {
        r.filters = filtersFrom(rows);
        // A popup without a choice overwrites the remembered identifier with a null one, so "all"
        // is remembered too.
        result.remembered.filterLocationID = r.filters.locationID;
        result.remembered.filterRoomID = r.filters.roomID;
        result.remembered.filterCollectionID = r.filters.collectionID;
        result.remembered.filterTagID = r.filters.tagID;
    }

    switch (kind) {
    case ReportKind::ItemList:
        r.customTitle = o.r1_CustomTitle;
        // The sort direction control counts 0 as ascending. r1_SerialOrValue is one choice spread
        // over three flags: a 2 gives false, false and true, and also drops a ticked replacement
        // value check, which counts only with 1.
        r.options = ItemListOptions{o.r1_SortCtl, o.r1_AscendingCtl == 0, o.r1_LocationCheck,
                                    o.r1_RoomCheck, o.r1_SerialOrValue == 0, o.r1_ValueCheck,
                                    o.r1_SerialOrValue == 1, o.r1_SerialOrValue == 2,
                                    o.r1_customFieldSegment, o.r1_Quantities, o.r1_ShowColumnNames,
                                    // A hidden check box counts for nothing.
                                    o.r1_ReplacementValueCheck && o.r1_SerialOrValue == 1};
        break;
    case ReportKind::Comprehensive:
        r.customTitle = o.r2_CustomTitle;
        // The photo control counts from zero and the option from one: position 0 asks for 1 photo,
        // position 2 for 3.
        r.options = ComprehensiveOptions{
            o.r2_SortCtl,       o.r2_AscendingCtl == 0,    o.r2_ImageCheck,      o.r2_totalCheck,
            o.r2_appendInvoice, o.r2_TwoItemsPerPageCheck, o.r2_NumPhotosCtl + 1};
        break;
    case ReportKind::Warranty:
        r.customTitle = o.r3_CustomTitle;
        // Sorts by the control shared with the item list, but the direction is fixed, so
        // r1_AscendingCtl has no effect here.
        r.options = WarrantyOptions{o.r1_SortCtl,       true,           o.r3_ExpiredCheck,
                                    o.r3_LocationCheck, o.r3_RoomCheck, o.r3_SerialNumCheck,
                                    o.r3_ValueCheck};
        break;
    case ReportKind::Summary:
        r.customTitle = o.r4_CustomTitle;
        r.options = SummaryOptions{};
        break;
    case ReportKind::PhotoList:
        r.customTitle = o.r5_CustomTitle;
        r.options = PhotoOptions{o.r5_documentTypeCtl, o.r5_includePhotoNameCheck, o.r5_Quantity,
                                 o.r5_PageBreaks,      o.r5_photoQuality,          o.r5_groupBy};
        break;
    case ReportKind::Estate: {
        r.customTitle = o.r6_CustomTitle;
        // Remembered for every estate variant, though an item list does not put the heir into its
        // request.
        result.remembered.filterHeirID = idOf(rows.heir);
        EstateOptions estate;
        if (o.r6_documentTypeCtl == 0) {
            estate.variant = EstateVariant::ItemList;
            estate.includeAll = o.heirReportItemCheck;
            r.subTitle = trReport("Estate Report - Item List");
        } else {
            estate.heirID = idOf(rows.heir);
            estate.heirName = nameOf(rows.heir);
            // 1 selects heirs with their items; any value other than 0 and 1 ends as heirs only.
            if (o.r6_documentTypeCtl == 1) {
                estate.variant = EstateVariant::HeirsWithItems;
                estate.addInventoryItemList = true;
                estate.showItemPhoto = o.r6_includeItemPhoto;
                r.subTitle = trReport("Estate Report - Heirs & Items");
            } else {
                estate.variant = EstateVariant::HeirsOnly;
                r.subTitle = trReport("Estate Report - Heirs");
            }
        }
        r.options = estate;
        break;
    }
    case ReportKind::Insurance: {
        r.customTitle = o.r1_CustomTitle;
        const bool claims = o.R8_typeCtl == 1;
        // Both dates go into a single arg call, which fills %1 and %2 in one pass, so text in the
        // first date is not searched for placeholders.
        r.subTitle = (claims ? trReport("Claims Report:   %1 - %2")
                             : trReport("Insurance Report:   %1 - %2"))
                         .arg(insuranceDate(o.R8_dateFrom), insuranceDate(o.R8_dateTo));
        r.options = InsuranceOptions{!claims, o.R8_dateFrom, o.R8_dateTo};
        break;
    }
    case ReportKind::Loan:
        r.customTitle = o.r9_CustomTitle;
        r.subTitle =
            o.onlyOverdueItemsBtn ? trReport("Loaned Items - overdue") : trReport("Loaned Items");
        r.options = LoanOptions{o.r1_SortCtl, o.r1_AscendingCtl == 0, o.r1_LocationCheck,
                                o.r1_RoomCheck, o.onlyOverdueItemsBtn};
        break;
    case ReportKind::PackingList: {
        r.customTitle = o.r8_CustomTitle;
        if (rows.packing)
            result.remembered.filterPackingID = rows.packing->ID;
        r.subTitle = rows.packing ? rows.packing->name : QLatin1String("");
        PackingOptions packing;
        packing.firstSortBy = o.r1_SortCtl;
        packing.isAscending = o.r1_AscendingCtl == 0;
        packing.includeLocation = o.r1_LocationCheck;
        packing.includeRoom = o.r1_RoomCheck;
        packing.groupByLocation = o.groupByLocationCheck;
        packing.filterByPackingID = result.remembered.filterPackingID;
        // The segment chooses one extra at most: 0 shows the weight, 1 the value, anything else
        // neither.
        packing.includeWeight = o.packingSegment == 0;
        packing.includeValue = o.packingSegment == 1;
        packing.showTwoBoxes = o.showTwoCheckboxes;
        r.options = packing;
        break;
    }
    }
    // Done after the switch because every case assigns the title; a null one becomes empty,
    // whatever the kind.
    if (r.customTitle.isNull())
        r.customTitle = QLatin1String("");
    return result;
}
