#pragma once

#include "model/Record.h"
#include "model/StoredText.h"

// A journal entry of an item.
class JournalEntry : public Record
{
    STOWBOOK_RECORD

    QString ID;
    QString itemID;
    StoredText name;
    StoredText desc;
    QDateTime date;
    Number amount;
};
