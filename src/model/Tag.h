#pragma once

#include "model/Record.h"
#include "model/StoredText.h"

// A coloured tag; its colour is a key of the store's tag colour table.
class Tag : public Record
{
    STOWBOOK_RECORD

    QString ID;
    StoredText name;
    StoredText desc;
    StoredText hexColorString;
};
