#pragma once

#include "model/Record.h"

// A location: a home or another property.
class KSPAssetLocation : public Record
{
    STOWBOOK_RECORD

    QString ID;
    QString name;
    QString desc;
    QString address;
    Number longitude;
    Number latitude;
    Number zoomLevel;
    bool useGeoLocation = false;
    QDateTime purchaseTS;
    Number purchasePrice;
    Number estimatedValue;
    Number mortgageAmount;
    Number interestRate;
    QString zillowID;
    QString zillowURL;
    QString managerInfo;
    QString tenantInfo;
    QString bankInfo;
    QString floorArea;
    QString lotArea;
    QString PrimaryDocumentID;
    QString propertyTypeID;
    QString tenantID;
    QString managerID;
    QString hoaInfo;
    Number hoaFee;
    Number hoaPeriod;
};
