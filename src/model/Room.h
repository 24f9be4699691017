#pragma once

#include "model/Record.h"
#include "model/StoredText.h"

// A room by which items are grouped.
class Room : public Record
{
    STOWBOOK_RECORD

    QString ID;
    StoredText name;
    StoredText desc;
    int sortOrder = 0;
};
