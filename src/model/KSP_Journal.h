#pragma once

#include "model/Record.h"

// A journal entry of an item.
class KSP_Journal : public Record
{
    STOWBOOK_RECORD

    QString ID;
    QString itemID;
    QString name;
    QString desc;
    QDateTime date;
    Number amount;
};
