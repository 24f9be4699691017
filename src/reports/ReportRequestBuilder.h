#pragma once

#include "reports/ReportOptionState.h"
#include "reports/ReportOptions.h"

#include <optional>

// A record chosen in a filter popup: its identifier and name, copied.
struct ReportRecordRef
{
    QString ID;
    QString name;
};

// The records chosen in the six filter popups when the report is made; nothing means "all"
// (for packing lists: no list).
struct ReportFilterRows
{
    std::optional<ReportRecordRef> location, room, collection, tag, heir, packing;
};

// The filters of the last report made, from which the popups are restored.
struct RememberedFilters
{
    QString filterLocationID, filterRoomID, filterCollectionID, filterTagID, filterHeirID,
        filterPackingID;
};

// Turns the screen's options and filter choices into the request for one report and the
// filters to remember. Needs no widget.
class ReportRequestBuilder
{
public:
    struct Result
    {
        ReportRequest request;
        RememberedFilters remembered;
    };

    static Result build(ReportKind kind, const ReportOptionState &options,
                        const ReportFilterRows &rows, const RememberedFilters &remembered,
                        const PrintSettings &settings, const QDate &today);
};
