#pragma once

#include "model/Record.h"
#include "model/StoredText.h"

// A journal entry of an item.
class KSP_Journal : public Record
{
    STOWBOOK_RECORD

    QString ID;
    QString itemID;
    StoredText name;
    StoredText desc;
    QDateTime date;
    Number amount;
};
