#pragma once

#include "model/Record.h"

// A room by which items are grouped.
class KSP_Rooms : public Record
{
    STOWBOOK_RECORD

    QString ID;
    QString name;
    QString desc;
    int sortOrder = 0;
};
