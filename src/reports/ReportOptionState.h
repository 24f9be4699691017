#pragma once

#include <QDateTime>
#include <QString>

// The option controls of the report screen, as plain values: segment indexes, check-box
// states (on or off) and texts. The screen copies its controls into this when a report is
// made; making the report reads nothing else of the screen.
struct ReportOptionState
{
    // Item list (also read by the warranty, loan and packing-list reports and, for the
    // title, the insurance report).
    QString r1_CustomTitle;
    int r1_SortCtl = 0;
    int r1_AscendingCtl = 0;
    bool r1_LocationCheck = true;
    bool r1_RoomCheck = true;
    int r1_SerialOrValue = 0;
    bool r1_ValueCheck = true;
    int r1_customFieldSegment = 0;
    bool r1_Quantities = false;
    bool r1_ShowColumnNames = true;
    bool r1_ReplacementValueCheck = false;
    // Comprehensive.
    QString r2_CustomTitle;
    int r2_SortCtl = 0;
    int r2_AscendingCtl = 0;
    bool r2_ImageCheck = true;
    bool r2_totalCheck = true;
    bool r2_appendInvoice = false;
    bool r2_TwoItemsPerPageCheck = false;
    int r2_NumPhotosCtl = 0; // selected index, -1 for none
    // Warranty.
    QString r3_CustomTitle;
    bool r3_ExpiredCheck = false;
    bool r3_LocationCheck = true;
    bool r3_RoomCheck = true;
    bool r3_SerialNumCheck = true;
    bool r3_ValueCheck = true;
    // Summary.
    QString r4_CustomTitle;
    // Photos and documents.
    QString r5_CustomTitle;
    int r5_documentTypeCtl = 0;
    bool r5_includePhotoNameCheck = true;
    bool r5_Quantity = false;
    bool r5_PageBreaks = false;
    int r5_photoQuality = 0;
    int r5_groupBy = 0;
    // Estate.
    QString r6_CustomTitle;
    int r6_documentTypeCtl = 0;
    bool heirReportItemCheck = false;
    bool r6_includeItemPhoto = false;
    // Insurance or claims.
    int R8_typeCtl = 0;
    QDateTime R8_dateFrom, R8_dateTo;
    // Loaned items.
    bool onlyOverdueItemsBtn = false;
    QString r9_CustomTitle;
    // Packing list.
    QString r8_CustomTitle;
    int packingSegment = 0;
    bool groupByLocationCheck = false;
    bool showTwoCheckboxes = false;
};
