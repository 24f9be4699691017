/*
 * Describes the inventory item record to the generic Record code and merges in what a companion
 * device sends back. The description is one table, made on first use, that ties each data member
 * to a field kind and an outside name, together with a factory for empty items. The merge works on
 * an existing item and overwrites a fixed subset of its members by plain assignment. The two share
 * nothing but the members themselves, so they can be called in any order.
 */
#include "model/DV_InventoryItem.h"

using namespace RecordFields;

// Each entry binds a member pointer to a kind and a name, and that name need not match the member:
// warrantyIssuer goes by "war_issuer" and Name by "name". Renaming a member therefore leaves the
// outside name alone, while editing the string changes it. A member added to the class is not part
// of this description until it gets an entry here.
const RecordClass &DV_InventoryItem::staticClass()
{
    // The static is a reference to an object that is never deleted, so the description stays valid
    // even while other statics are destroyed at exit. The language makes the first call build it
    // once, also when several threads arrive together.
    static const RecordClass &cls = *new RecordClass(
        "DV_InventoryItem",
        []() -> std::shared_ptr<Record> { return std::make_shared<DV_InventoryItem>(); },
        {
            field<&DV_InventoryItem::ID, FieldKind::Identifier>("ID"),
            field<&DV_InventoryItem::Name, FieldKind::Text>("name"),
            field<&DV_InventoryItem::desc, FieldKind::Text>("desc"),
            field<&DV_InventoryItem::tags, FieldKind::IdentifierList>("tags"),
            field<&DV_InventoryItem::sortOrder, FieldKind::Position>("sort_order"),
            field<&DV_InventoryItem::locationID, FieldKind::Identifier>("location_id"),
            field<&DV_InventoryItem::roomID, FieldKind::Identifier>("room_id"),
            field<&DV_InventoryItem::collectionID, FieldKind::Identifier>("collection_id"),
            field<&DV_InventoryItem::serialNumber, FieldKind::Text>("serial_number"),
            field<&DV_InventoryItem::notes, FieldKind::Text>("notes"),
            field<&DV_InventoryItem::quantity, FieldKind::WholeNumber>("quantity"),
            field<&DV_InventoryItem::weight, FieldKind::Amount>("weight"),
            field<&DV_InventoryItem::yearBuilt, FieldKind::WholeNumber>("year_built"),
            field<&DV_InventoryItem::make, FieldKind::Text>("make"),
            field<&DV_InventoryItem::model, FieldKind::Text>("model"),
            field<&DV_InventoryItem::condition, FieldKind::Text>("condition"),
            field<&DV_InventoryItem::warrantyIssuer, FieldKind::Text>("war_issuer"),
            field<&DV_InventoryItem::warrantyContract, FieldKind::Text>("war_contract"),
            field<&DV_InventoryItem::purchasedFrom, FieldKind::Text>("purchased_from"),
            field<&DV_InventoryItem::purchaseTS, FieldKind::Date>("purchase_ts"),
            field<&DV_InventoryItem::purchasePrice, FieldKind::Amount>("purchase_price"),
            field<&DV_InventoryItem::isDepreciable, FieldKind::Flag>("is_depreciable"),
            field<&DV_InventoryItem::depreciationRate, FieldKind::Amount>("depr_rate"),
            field<&DV_InventoryItem::warrantyTerm, FieldKind::WholeNumber>("war_term"),
            field<&DV_InventoryItem::zillowID, FieldKind::Text>("zillow_id"),
            field<&DV_InventoryItem::zillowURL, FieldKind::Text>("zillow_url"),
            field<&DV_InventoryItem::propertyAddress, FieldKind::Text>("property_addr"),
            field<&DV_InventoryItem::documentList, FieldKind::IdentifierList>("document_list"),
            field<&DV_InventoryItem::PrimaryDocumentID, FieldKind::Identifier>("primary_doc_id"),
            field<&DV_InventoryItem::InvoiceDocumentID, FieldKind::Identifier>("invoice_doc_id"),
            field<&DV_InventoryItem::zoomLevel, FieldKind::WholeNumber>("zoom_level"),
            field<&DV_InventoryItem::managerInfo, FieldKind::Text>("manager_info"),
            field<&DV_InventoryItem::floorArea, FieldKind::Text>("floor_area"),
            field<&DV_InventoryItem::lotArea, FieldKind::Text>("lot_area"),
            field<&DV_InventoryItem::heirID, FieldKind::Identifier>("heir_id"),
            field<&DV_InventoryItem::customA, FieldKind::Amount>("custom_a"),
            field<&DV_InventoryItem::customB, FieldKind::Amount>("custom_b"),
            field<&DV_InventoryItem::customC, FieldKind::Text>("custom_c"),
            field<&DV_InventoryItem::customD, FieldKind::Text>("custom_d"),
            field<&DV_InventoryItem::trackValues, FieldKind::Flag>("track_values"),
            field<&DV_InventoryItem::createTS, FieldKind::Date>("create_ts"),
            field<&DV_InventoryItem::syncked, FieldKind::Flag>("syncked"),
            field<&DV_InventoryItem::archived, FieldKind::Flag>("archived"),
            field<&DV_InventoryItem::replacementCost, FieldKind::Amount>("replacement_cost"),
            field<&DV_InventoryItem::updateTS, FieldKind::Date>("update_ts"),
        });
    return cls;
}
// The item keeps its own ID, and members not assigned here, such as notes, tags, weight and
// condition, keep their values.
void DV_InventoryItem::updateFromIOS(const BACKSYNC_InventoryItem &r)
{
    // Nothing is compared or merged: an empty text or number in `r` replaces what the item held.
    Name = r.Name;
    desc = r.desc;
    locationID = r.locationID;
    roomID = r.roomID;
    collectionID = r.collectionID;
    serialNumber = r.serialNumber;
    quantity = r.quantity;
    yearBuilt = r.yearBuilt;
    make = r.make;
    model = r.model;
    purchasePrice = r.purchasePrice;
    purchaseTS = r.purchaseTS;
    // Set whatever the item had before, so an item with tracking switched off has it on after this
    // call.
    trackValues = true;
}
