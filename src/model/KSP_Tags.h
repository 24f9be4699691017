#pragma once

#include "model/Record.h"

// A coloured tag; its colour is a key of the store's tag colour table.
class KSP_Tags : public Record
{
    STOWBOOK_RECORD

    QString ID;
    QString name;
    QString desc;
    QString hexColorString;
};
