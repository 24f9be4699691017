/*
 * Holds the data of one item as plain members, which staticClass() maps to their stored form.
 * Other records point to an item by its identifier, not by pointer, so changing ID cuts it off
 * from its events, loans, documents and monthly values.
 */
#pragma once

#include "model/CompanionItem.h"
#include "model/Record.h"
#include "model/StoredText.h"

// An inventory item; liability categories are records of this class too.
class InventoryItem : public Record
{
    STOWBOOK_RECORD

    QString ID;
    StoredText Name;
    StoredText desc;
    IdentifierList tags;
    // A plain int, so unlike the Number members it cannot be without a value.
    int sortOrder = 0;
    QString locationID;
    QString roomID;
    QString collectionID;
    StoredText serialNumber;
    StoredText notes;
    Number quantity;
    Number weight;
    Number yearBuilt;
    StoredText make;
    StoredText model;
    StoredText condition;
    StoredText warrantyIssuer;
    StoredText warrantyContract;
    StoredText purchasedFrom;
    QDateTime purchaseTS;
    Number purchasePrice;
    bool isDepreciable = false;
    Number depreciationRate;
    Number warrantyTerm;
    StoredText zillowID;
    StoredText zillowURL;
    StoredText propertyAddress;
    IdentifierList documentList;
    QString PrimaryDocumentID;
    QString InvoiceDocumentID;
    Number zoomLevel;
    StoredText managerInfo;
    StoredText floorArea;
    StoredText lotArea;
    QString heirID;
    Number customA;
    Number customB;
    StoredText customC;
    StoredText customD;
    // Off in a new item until something turns it on, as updateFromIOS() does.
    bool trackValues = false;
    QDateTime createTS;
    bool syncked = false;
    bool archived = false;
    Number replacementCost;
    QDateTime updateTS;
    // Takes over the fields a companion device sends back and starts tracking the value.
    void updateFromIOS(const CompanionItem &r);
};
