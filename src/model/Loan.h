#pragma once

#include "model/Record.h"
#include "model/StoredText.h"

// A loan of an item to a contact.
class Loan : public Record
{
    STOWBOOK_RECORD

    QString ID;
    QString itemID;
    QString loanedToID;
    StoredText name;
    StoredText note;
    QDateTime loanDate;
    bool returnDateSet = false;
    QDateTime returnDate;
    bool returned = false;
    Number numItemsLoaned;
    Number numItemsReturned;
};
