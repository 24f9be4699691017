#pragma once

#include "model/Record.h"

// A photo, document or receipt of an item or a location.
class KSP_InventoryDocument : public Record
{
    STOWBOOK_RECORD

    QString ID;
    QString itemID;
    QString name;
    QString desc;
    QString path;
    QString thumbnail;
    QDateTime dateAdded;
    Number type;
};
