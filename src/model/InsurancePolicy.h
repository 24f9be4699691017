/*
 * Holds the terms, dates and amounts of one policy, which staticClass() maps to their stored form.
 */
#pragma once

#include "model/Record.h"
#include "model/StoredText.h"

// An insurance policy of an item or a location.
class InsurancePolicy : public Record
{
    STOWBOOK_RECORD

    QString ID;
    // ItemDeletion removes the policy along with the item that has this identifier.
    QString itemID;
    StoredText company;
    StoredText desc;
    StoredText contactInfo;
    StoredText web;
    StoredText policyNo;
    QDateTime dateFrom;
    QDateTime dateTo;
    Number policyLimit;
    Number policyPremium;
    Number policyDeductible;
    Number liability;
    Number liabilityPremium;
    Number liabilityDeductible;
    Number payPeriod;
    bool isCanceled = false;
    std::shared_ptr<InsurancePolicy> deepCopy() const;
};
