#pragma once

#include "model/Record.h"
#include "model/StoredText.h"

// A photo, document or receipt of an item or a location.
class ItemDocument : public Record
{
    STOWBOOK_RECORD

    QString ID;
    QString itemID;
    StoredText name;
    StoredText desc;
    StoredText path;
    StoredText thumbnail;
    QDateTime dateAdded;
    Number type;
};
