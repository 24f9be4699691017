#pragma once

#include "model/Record.h"

// A contact: an heir or a borrower.
class KSP_Contact : public Record
{
    STOWBOOK_RECORD

    QString ID;
    QString name;
    QString notes;
    QString address;
    QString email;
    QString phone;
    QString photo;
};
