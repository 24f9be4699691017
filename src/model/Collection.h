#pragma once

#include "model/Record.h"
#include "model/StoredText.h"

// A collection by which items are grouped.
class Collection : public Record
{
    STOWBOOK_RECORD

    QString ID;
    StoredText name;
    StoredText desc;
    int sortOrder = 0;
};
