#pragma once

#include "model/Record.h"
#include "model/StoredText.h"

// A contact: an heir or a borrower.
class Contact : public Record
{
    STOWBOOK_RECORD

    QString ID;
    StoredText name;
    StoredText notes;
    StoredText address;
    StoredText email;
    StoredText phone;
    StoredText photo;
};
