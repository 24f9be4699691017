#pragma once

#include "model/Record.h"

// A trip with its packing lists.
class KSP_Trip : public Record
{
    STOWBOOK_RECORD

    QString ID;
    QString name;
    QString note;
    IdentifierList packingList;
};
