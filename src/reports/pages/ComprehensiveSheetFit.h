#pragma once

#include "reports/PDFReportLineInfo.h"

#include <QList>

// Makes an item's detail sheet fit the room it has on its page, so that nothing of it is lost
// off the page and every value line is printed. In order, until the sheet fits:
//  1. pictures shrink to half their height,
//  2. description and notes are cut to one line each (they end in "…"),
//  3. pictures shrink to the smallest picture worth printing,
//  4. the whole sheet is drawn smaller, down to `smallestScale`;
//  5. below that the pictures are left out and the rest is drawn smaller as far as it must.
namespace ComprehensiveSheetFit {

struct Fitted
{
    QList<PDFReportLineInfo> lines;
    double scale = 1;  // drawn at this size; every height in `lines` is before scaling
    double height = 0; // the room it takes on the page, after scaling
};

inline constexpr double smallestPicture = 40;
inline constexpr double smallestScale = 0.8;

// The room a sheet's lines take from the baseline of its first line down.
double heightOf(const QList<PDFReportLineInfo> &lines);
Fitted fit(QList<PDFReportLineInfo> lines, double room);

} // namespace ComprehensiveSheetFit
