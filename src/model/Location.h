/*
 * Holds the stored values of one property, which Location.cpp ties to their keys. Numbers start
 * out missing, which is distinct from 0, so an unknown price is not a price of nothing.
 */
#pragma once

#include "model/Record.h"
#include "model/StoredText.h"

// A location: a home or another property.
class Location : public Record
{
    STOWBOOK_RECORD

    QString ID;
    StoredText name;
    StoredText desc;
    StoredText address;
    Number longitude;
    Number latitude;
    Number zoomLevel;
    // A bool has no missing state, so it needs a definite start value.
    bool useGeoLocation = false;
    QDateTime purchaseTS;
    Number purchasePrice;
    Number estimatedValue;
    Number mortgageAmount;
    Number interestRate;
    StoredText zillowID;
    StoredText zillowURL;
    StoredText managerInfo;
    StoredText tenantInfo;
    StoredText bankInfo;
    StoredText floorArea;
    StoredText lotArea;
    QString PrimaryDocumentID;
    QString propertyTypeID;
    QString tenantID;
    QString managerID;
    StoredText hoaInfo;
    Number hoaFee;
    Number hoaPeriod;
};
