#pragma once

#include "model/Record.h"
#include "model/StoredText.h"

// An insurance claim of an item or a location; names its policy by number.
class Claim : public Record
{
    STOWBOOK_RECORD

    QString ID;
    QString itemID;
    StoredText title;
    StoredText desc;
    StoredText policyNo;
    QDateTime date;
    Number claimAmount;
    Number paidAmount;
    std::shared_ptr<Claim> deepCopy() const;
};
