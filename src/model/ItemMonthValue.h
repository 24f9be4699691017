#pragma once

#include "model/Record.h"

// One item's (or liability category's) value in one month.
class ItemMonthValue : public Record
{
    STOWBOOK_RECORD

    QString categoryID;
    Number year;
    Number month;
    Number value;
    Number exchangeRate;
    Number foreignValue;
};
