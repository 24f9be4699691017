#pragma once

#include "reports/PaperSource.h"
#include "reports/ReportRequestBuilder.h"

#include <QDate>

// A request for `kind` as the report screen makes it, on A4 and for today, with the screen's
// default options; a benchmark then sets the options it measures.
inline ReportRequest benchReportRequest(ReportKind kind)
{
    return ReportRequestBuilder::build(
               kind, ReportOptionState(), {}, {},
               PrintSettings::getPrinterInfo(FixedPaperSource(QStringLiteral("A4"))),
               QDate::currentDate())
        .request;
}

// The item list report as the benchmarks make it: values, quantities, the total and the
// column names.
inline ReportRequest benchItemListRequest()
{
    ReportRequest request = benchReportRequest(ReportKind::ItemList);
    ItemListOptions options;
    options.includeValue = true;
    options.includeQuantities = true;
    options.includeTotalValue = true;
    options.showColumnNames = true;
    request.options = options;
    return request;
}
