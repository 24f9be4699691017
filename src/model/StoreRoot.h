#pragma once

#include "model/DV_InventoryItem.h"
#include "model/KSPAssetLocation.h"
#include "model/KSP_CategoryDocument.h"
#include "model/KSP_Claim.h"
#include "model/KSP_Collections.h"
#include "model/KSP_Contact.h"
#include "model/KSP_Event.h"
#include "model/KSP_Insurance.h"
#include "model/KSP_InventoryDocument.h"
#include "model/KSP_Journal.h"
#include "model/KSP_KSLog.h"
#include "model/KSP_Loan.h"
#include "model/KSP_PackingList.h"
#include "model/KSP_Rooms.h"
#include "model/KSP_Tags.h"
#include "model/KSP_Trip.h"
#include "model/Record.h"
#include "model/StoredText.h"

// The root record of all stored data.
class StoreRoot : public Record
{
    STOWBOOK_RECORD

    StoredText version;
    RecordList<DV_InventoryItem> assetscat;
    RecordList<DV_InventoryItem> liabilitycat;
    RecordList<KSP_KSLog> ksLogArray;
    RecordList<KSP_Tags> tags;
    RecordList<KSP_Rooms> rooms;
    RecordList<KSP_Collections> collections;
    RecordList<KSPAssetLocation> locationsArray;
    RecordList<KSP_CategoryDocument> documentsArray;
    RecordList<KSP_Journal> journal;
    RecordList<KSP_Insurance> insurance;
    RecordList<KSP_Claim> claims;
    RecordList<KSP_Event> events;
    RecordList<KSP_InventoryDocument> documents;
    RecordList<KSP_InventoryDocument> locdocs;
    RecordList<KSP_Contact> contacts;
    RecordList<KSP_Loan> loans;
    RecordList<KSP_PackingList> packing;
    RecordList<KSP_Trip> trips;
    StoredText customA;
    StoredText customB;
    StoredText customC;
    StoredText customD;
    StoredText weightUnit;
    bool unitPrice = false;
    // The newest monthly value record, or null when there is none.
    std::shared_ptr<KSP_KSLog> currentLog() const;
};
