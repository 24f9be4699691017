#pragma once

#include "model/Record.h"

// A collection by which items are grouped.
class KSP_Collections : public Record
{
    STOWBOOK_RECORD

    QString ID;
    QString name;
    QString desc;
    int sortOrder = 0;
};
