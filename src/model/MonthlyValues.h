#pragma once

#include "model/ItemMonthValue.h"
#include "model/Record.h"
#include "model/StoredText.h"

// The values of every tracked item and liability for one calendar month.
class MonthlyValues : public Record
{
    STOWBOOK_RECORD

    Number year;
    Number month;
    Number TS;
    StoredText note;
    Number assets;
    Number liabilities;
    Number ks;
    RecordList<ItemMonthValue> assetLogs;
    RecordList<ItemMonthValue> liabilityLogs;
};
