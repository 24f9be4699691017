#pragma once

#include "model/Record.h"

// A packing list of items.
class KSP_PackingList : public Record
{
    STOWBOOK_RECORD

    QString ID;
    QString name;
    QString note;
    IdentifierList itemList;
    RawJson itemCountList;
};
