/*
 * Carries what one report is made from as plain values: settings, titles, colours and filters that
 * the kinds share, and one struct of options for the kind itself. That struct travels in a
 * variant, so a request holds the options of one kind at a time. The kind is also stored beside
 * the variant and neither follows from the other here, so code that fills a request sets both.
 */
#pragma once

#include "reports/PrintSettings.h"
#include "reports/ReportKind.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <variant>

// The filters a report is made with: record identifiers and their display names, copied when
// the report is made. A null identifier means no restriction.
struct ReportFilters
{
    // A default-constructed QString is null, so an identifier left unset restricts nothing.
    QString locationID, roomID, collectionID, tagID;
    QString locationName, roomName, collectionName, tagName;
};

struct ItemListOptions
{
    int firstSortBy = 0;
    bool isAscending = true;
    // Unset flags read as off here, though r1_LocationCheck and r1_RoomCheck start on in
    // ReportOptionState.
    bool includeLocation = false;
    bool includeRoom = false;
    bool includeSN = false;
    bool includeTotalValue = false;
    bool includeValue = false;
    bool includeCustom = false;
    int customValueID = 0;
    bool includeQuantities = false;
    bool showColumnNames = false;
    bool replacementValues = false;
};

struct ComprehensiveOptions
{
    int firstSortBy = 0;
    bool isAscending = true;
    bool includeImage = false;
    bool includeTotals = false;
    bool appendInvoice = false;
    bool includeTwoPerPage = false;
    // Starts at 1, whereas r2_NumPhotosCtl is a selected index that starts at 0 and may be -1.
    int numOfPhotos = 1;
};

struct WarrantyOptions
{
    int firstSortBy = 0;
    bool isAscending = true;
    bool includeExpired = false;
    bool includeLocation = false;
    bool includeRoom = false;
    bool includeSN = false;
    bool includeValue = false;
};

// Has no fields, but gives the variant a distinct alternative for the summary report.
struct SummaryOptions
{
};

struct PhotoOptions
{
    int documentType = 0;
    bool includePhotoName = false;
    bool includeQuantity = false;
    bool includePageBreakForRooms = false;
    int photoQuality = 0;
    int groupBy = 0;
};

enum class EstateVariant { ItemList = 0, HeirsWithItems = 1, HeirsOnly = 2 };

struct EstateOptions
{
    // Decides which fields below count: with HeirsOnly, heirID and heirName do, while
    // addInventoryItemList and showItemPhoto do not.
    EstateVariant variant = EstateVariant::ItemList;
    bool includeAll = false;           // item list variant
    bool includeTotalValue = false;    // item list variant
    QString heirID, heirName;          // heir variants
    bool addInventoryItemList = false; // heirs with items
    bool showItemPhoto = false;        // heirs with items
};

struct InsuranceOptions
{
    bool isInsurance = true;
    // Both are null, and so not valid, until set.
    QDateTime dateFrom, dateTo;
};

struct LoanOptions
{
    int firstSortBy = 0;
    bool isAscending = true;
    bool includeLocation = false;
    bool includeRoom = false;
    bool onlyOverdue = false;
};

struct PackingOptions
{
    int firstSortBy = 0;
    bool isAscending = true;
    bool includeLocation = false;
    bool includeRoom = false;
    bool groupByLocation = false;
    // Kept here because ReportFilters covers just location, room, collection and tag.
    QString filterByPackingID;
    bool includeWeight = false;
    bool includeValue = false;
    bool showTwoBoxes = false;
};

using ReportKindOptions =
    std::variant<ItemListOptions, ComprehensiveOptions, WarrantyOptions, SummaryOptions,
                 PhotoOptions, EstateOptions, InsuranceOptions, LoanOptions, PackingOptions>;

// Everything one report is made from: copies only, no live record.
struct ReportRequest
{
    // The default agrees with the variant, which starts with its first alternative,
    // ItemListOptions. Changing the kind alone leaves those options in place, and std::get for
    // another type then throws.
    ReportKind kind = ReportKind::ItemList;
    PrintSettings printSettings;
    QString mainTitle, subTitle, customTitle;
    QColor titleColor{255, 128, 0};
    // 0.4 of full intensity, or 102 of 255 in each channel.
    QColor subTitleColor = QColor::fromRgbF(0.4f, 0.4f, 0.4f);
    ReportFilters filters;
    QDate today;
    ReportKindOptions options;
};
