#pragma once

#include "model/Record.h"

// A document that items list in their document list.
class KSP_CategoryDocument : public Record
{
    STOWBOOK_RECORD

    QString ID;
    QString name;
    QString desc;
    QString path;
    QString thumbnail;
    QDateTime dateAdded;
};
