/*
 * Holds one inventory item as plain values, with links to other records kept as identifiers rather
 * than pointers. The fields are filled and read directly, and the class description in the source
 * file names each of them for generic record code.
 */
#pragma once

#include "model/BACKSYNC_InventoryItem.h"
#include "model/Record.h"

// An inventory item; liability categories are records of this class too.
class DV_InventoryItem : public Record
{
    // Also declares staticClass(), which the source file defines.
    STOWBOOK_RECORD

    QString ID;
    QString Name;
    QString desc;
    IdentifierList tags;
    int sortOrder = 0;
    // Only the identifier is held; DV_InventoryItemEx has separate members for the location, room
    // and collection names.
    QString locationID;
    QString roomID;
    QString collectionID;
    QString serialNumber;
    QString notes;
    Number quantity;
    Number weight;
    Number yearBuilt;
    QString make;
    QString model;
    QString condition;
    QString warrantyIssuer;
    QString warrantyContract;
    QString purchasedFrom;
    QDateTime purchaseTS;
    Number purchasePrice;
    bool isDepreciable = false;
    // Can be without a value: the report copy resets it and clears isDepreciable with it.
    Number depreciationRate;
    Number warrantyTerm;
    QString zillowID;
    QString zillowURL;
    QString propertyAddress;
    IdentifierList documentList;
    QString PrimaryDocumentID;
    QString InvoiceDocumentID;
    Number zoomLevel;
    QString managerInfo;
    QString floorArea;
    QString lotArea;
    QString heirID;
    Number customA;
    Number customB;
    QString customC;
    QString customD;
    bool trackValues = false;
    QDateTime createTS;
    bool syncked = false;
    bool archived = false;
    Number replacementCost;
    QDateTime updateTS;
    // Takes over the fields a companion device sends back and starts tracking the value.
    void updateFromIOS(const BACKSYNC_InventoryItem &r);
};
