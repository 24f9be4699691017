/*
 * Describes an inventory item to the record code and merges in what a companion device sends.
 * staticClass() holds the table that gives each member its stored name and kind, while
 * updateFromIOS() copies a fixed set of members and leaves the others as they were. A new member
 * therefore needs a row in the table to be described there, and a line in updateFromIOS() only if
 * the device may change it.
 */
#include "model/InventoryItem.h"

using namespace RecordFields;

const RecordClass &InventoryItem::staticClass()
{
    // Built once, on the first call, even when several threads arrive together, and not deleted,
    // so references to it hold until the program ends. The kind is chosen by hand where the type
    // leaves it open: quantity and weight are both Number, yet one is a WholeNumber and the other
    // an Amount.
    static const RecordClass &cls = *new RecordClass(
        "DV_InventoryItem",
        []() -> std::shared_ptr<Record> { return std::make_shared<InventoryItem>(); },
        {
            field<&InventoryItem::ID, FieldKind::Identifier>("ID"),
            field<&InventoryItem::Name, FieldKind::Text>("name"),
            field<&InventoryItem::desc, FieldKind::Text>("desc"),
            field<&InventoryItem::tags, FieldKind::IdentifierList>("tags"),
            field<&InventoryItem::sortOrder, FieldKind::Position>("sort_order"),
            field<&InventoryItem::locationID, FieldKind::Identifier>("location_id"),
            field<&InventoryItem::roomID, FieldKind::Identifier>("room_id"),
            field<&InventoryItem::collectionID, FieldKind::Identifier>("collection_id"),
            field<&InventoryItem::serialNumber, FieldKind::Text>("serial_number"),
            field<&InventoryItem::notes, FieldKind::Text>("notes"),
            field<&InventoryItem::quantity, FieldKind::WholeNumber>("quantity"),
            field<&InventoryItem::weight, FieldKind::Amount>("weight"),
            field<&InventoryItem::yearBuilt, FieldKind::WholeNumber>("year_built"),
            field<&InventoryItem::make, FieldKind::Text>("make"),
            field<&InventoryItem::model, FieldKind::Text>("model"),
            field<&InventoryItem::condition, FieldKind::Text>("condition"),
            field<&InventoryItem::warrantyIssuer, FieldKind::Text>("war_issuer"),
            field<&InventoryItem::warrantyContract, FieldKind::Text>("war_contract"),
            field<&InventoryItem::purchasedFrom, FieldKind::Text>("purchased_from"),
            field<&InventoryItem::purchaseTS, FieldKind::Date>("purchase_ts"),
            field<&InventoryItem::purchasePrice, FieldKind::Amount>("purchase_price"),
            field<&InventoryItem::isDepreciable, FieldKind::Flag>("is_depreciable"),
            field<&InventoryItem::depreciationRate, FieldKind::Amount>("depr_rate"),
            field<&InventoryItem::warrantyTerm, FieldKind::WholeNumber>("war_term"),
            field<&InventoryItem::zillowID, FieldKind::Text>("zillow_id"),
            field<&InventoryItem::zillowURL, FieldKind::Text>("zillow_url"),
            field<&InventoryItem::propertyAddress, FieldKind::Text>("property_addr"),
            field<&InventoryItem::documentList, FieldKind::IdentifierList>("document_list"),
            field<&InventoryItem::PrimaryDocumentID, FieldKind::Identifier>("primary_doc_id"),
            field<&InventoryItem::InvoiceDocumentID, FieldKind::Identifier>("invoice_doc_id"),
            field<&InventoryItem::zoomLevel, FieldKind::WholeNumber>("zoom_level"),
            field<&InventoryItem::managerInfo, FieldKind::Text>("manager_info"),
            field<&InventoryItem::floorArea, FieldKind::Text>("floor_area"),
            field<&InventoryItem::lotArea, FieldKind::Text>("lot_area"),
            field<&InventoryItem::heirID, FieldKind::Identifier>("heir_id"),
            field<&InventoryItem::customA, FieldKind::Amount>("custom_a"),
            field<&InventoryItem::customB, FieldKind::Amount>("custom_b"),
            field<&InventoryItem::customC, FieldKind::Text>("custom_c"),
            field<&InventoryItem::customD, FieldKind::Text>("custom_d"),
            field<&InventoryItem::trackValues, FieldKind::Flag>("track_values"),
            field<&InventoryItem::createTS, FieldKind::Date>("create_ts"),
            field<&InventoryItem::syncked, FieldKind::Flag>("syncked"),
            field<&InventoryItem::archived, FieldKind::Flag>("archived"),
            field<&InventoryItem::replacementCost, FieldKind::Amount>("replacement_cost"),
            field<&InventoryItem::updateTS, FieldKind::Date>("update_ts"),
        });
    return cls;
}
// Overwrites without comparing, so the incoming values win over edits made here, and an empty
// serial number in `r` clears a filled one. The identifier, tags, notes and documents are not
// touched. Neither are syncked and updateTS, so a caller that wants them to reflect the merge must
// set them itself.
void InventoryItem::updateFromIOS(const CompanionItem &r)
{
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
    // Set whatever it was before, so an item whose tracking was switched off is tracked again
    // after a merge.
    trackValues = true;
}
