#pragma once

#include "model/Record.h"

// An item record sent back by a companion device.
class BACKSYNC_InventoryItem
{
public:
    QString ID;
    QString Name;
    QString desc;
    QString locationID;
    QString roomID;
    QString collectionID;
    QString serialNumber;
    Number quantity;
    Number yearBuilt;
    QString make;
    QString model;
    QDateTime purchaseTS;
    Number purchasePrice;
    QStringList photos;
    QString PrimaryDocumentID;
};
