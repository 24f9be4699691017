#pragma once

#include "model/Record.h"
#include "model/StoredText.h"

// A document that items list in their document list.
class ListedDocument : public Record
{
    STOWBOOK_RECORD

    QString ID;
    StoredText name;
    StoredText desc;
    StoredText path;
    StoredText thumbnail;
    QDateTime dateAdded;
};
