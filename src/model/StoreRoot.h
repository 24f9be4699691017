/*
 * Holds the lists and settings that make up the stored data, one member for each entry of the
 * field table in StoreRoot.cpp. A new member needs an entry there as well, or the generic record
 * code will not know of it.
 */
#pragma once

#include "model/Claim.h"
#include "model/Collection.h"
#include "model/Contact.h"
#include "model/InsurancePolicy.h"
#include "model/InventoryItem.h"
#include "model/ItemDocument.h"
#include "model/ItemEvent.h"
#include "model/JournalEntry.h"
#include "model/ListedDocument.h"
#include "model/Loan.h"
#include "model/Location.h"
#include "model/MonthlyValues.h"
#include "model/PackingList.h"
#include "model/Record.h"
#include "model/Room.h"
#include "model/StoredText.h"
#include "model/Tag.h"
#include "model/Trip.h"

// The root record of all stored data.
class StoreRoot : public Record
{
    STOWBOOK_RECORD

    StoredText version;
    RecordList<InventoryItem> items;
    // Liabilities use the same record type as items; what tells them apart is the list they are
    // in.
    RecordList<InventoryItem> liabilityCategories;
    // Kept newest month first; currentLog() takes the first entry, and the chart series depend on
    // this order.
    RecordList<MonthlyValues> monthlyValues;
    RecordList<Tag> tags;
    RecordList<Room> rooms;
    RecordList<Collection> collections;
    RecordList<Location> locations;
    RecordList<ListedDocument> listedDocuments;
    RecordList<JournalEntry> journal;
    RecordList<InsurancePolicy> insurance;
    RecordList<Claim> claims;
    RecordList<ItemEvent> events;
    RecordList<ItemDocument> documents;
    RecordList<ItemDocument> locationDocuments;
    RecordList<Contact> contacts;
    RecordList<Loan> loans;
    RecordList<PackingList> packing;
    RecordList<Trip> trips;
    StoredText customA;
    StoredText customB;
    StoredText customC;
    StoredText customD;
    StoredText weightUnit;
    bool unitPrice = false;
    // The newest monthly value record, or null when there is none.
    std::shared_ptr<MonthlyValues> currentLog() const;
};
