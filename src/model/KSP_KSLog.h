#pragma once

#include "model/KSP_CategoryLog.h"
#include "model/Record.h"
#include "model/StoredText.h"

// The values of every tracked item and liability for one calendar month.
class KSP_KSLog : public Record
{
    STOWBOOK_RECORD

    Number year;
    Number month;
    Number TS;
    StoredText note;
    Number assets;
    Number liabilities;
    Number ks;
    RecordList<KSP_CategoryLog> assetLogs;
    RecordList<KSP_CategoryLog> liabilityLogs;
};
