#pragma once

#include "model/Record.h"
#include "model/StoredText.h"

// A trip with its packing lists.
class Trip : public Record
{
    STOWBOOK_RECORD

    QString ID;
    StoredText name;
    StoredText note;
    IdentifierList packingList;
};
