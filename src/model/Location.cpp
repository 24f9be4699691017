/*
 * Describes a property record to the shared Record code by pairing each stored key with a member
 * of Location and a field kind. Comparing, copying and cloning a location all go through this one
 * table, so a new member takes part in them only once it has an entry here. The kind must fit the
 * member's type, which field() checks at compile time.
 */
#include "model/Location.h"

using namespace RecordFields;

const RecordClass &Location::staticClass()
{
    // The table's name and some keys differ from the C++ names, as with "_manager_id", whose
    // leading underscore is part of the key. The two areas are kept as text, not numbers. Zoom
    // level and fee period are whole numbers by kind, yet they are held in a Number like the
    // amounts and are compared and copied the same way.
    static const RecordClass &cls = *new RecordClass(
        "KSPAssetLocation",
        []() -> std::shared_ptr<Record> { return std::make_shared<Location>(); },
        {
            field<&Location::ID, FieldKind::Identifier>("ID"),
            field<&Location::name, FieldKind::Text>("name"),
            field<&Location::desc, FieldKind::Text>("desc"),
            field<&Location::address, FieldKind::Text>("address"),
            field<&Location::longitude, FieldKind::Amount>("longitude"),
            field<&Location::latitude, FieldKind::Amount>("latitude"),
            field<&Location::zoomLevel, FieldKind::WholeNumber>("zoom_level"),
            field<&Location::useGeoLocation, FieldKind::Flag>("use_geo_loc"),
            field<&Location::purchaseTS, FieldKind::Date>("purchase_ts"),
            field<&Location::purchasePrice, FieldKind::Amount>("purchase_price"),
            field<&Location::estimatedValue, FieldKind::Amount>("estimated_value"),
            field<&Location::mortgageAmount, FieldKind::Amount>("mortgage_amount"),
            field<&Location::interestRate, FieldKind::Amount>("interest_rate"),
            field<&Location::zillowID, FieldKind::Text>("zillow_id"),
            field<&Location::zillowURL, FieldKind::Text>("zillow_url"),
            field<&Location::managerInfo, FieldKind::Text>("manager_info"),
            field<&Location::tenantInfo, FieldKind::Text>("tenant_info"),
            field<&Location::bankInfo, FieldKind::Text>("bank_info"),
            field<&Location::floorArea, FieldKind::Text>("floor_area"),
            field<&Location::lotArea, FieldKind::Text>("lot_area"),
            field<&Location::PrimaryDocumentID, FieldKind::Identifier>("primary_doc_id"),
            field<&Location::propertyTypeID, FieldKind::Identifier>("prop_type_id"),
            field<&Location::tenantID, FieldKind::Identifier>("tenant_id"),
            field<&Location::managerID, FieldKind::Identifier>("_manager_id"),
            field<&Location::hoaInfo, FieldKind::Text>("hoa_info"),
            field<&Location::hoaFee, FieldKind::Amount>("hoa_fee"),
            field<&Location::hoaPeriod, FieldKind::WholeNumber>("hoa_period"),
        });
    return cls;
}
