#pragma once

#include "model/Record.h"
#include "model/StoredText.h"

// A packing list of items.
class PackingList : public Record
{
    STOWBOOK_RECORD

    QString ID;
    StoredText name;
    StoredText note;
    IdentifierList itemList;
    RawJson itemCountList;
};
