#include "model/KSPAssetLocation.h"

using namespace RecordFields;

const RecordClass &KSPAssetLocation::staticClass()
{
    static const RecordClass &cls = *new RecordClass(
        "KSPAssetLocation",
        []() -> std::shared_ptr<Record> { return std::make_shared<KSPAssetLocation>(); },
        {
            field<&KSPAssetLocation::ID, FieldKind::Identifier>("ID"),
            field<&KSPAssetLocation::name, FieldKind::Text>("name"),
            field<&KSPAssetLocation::desc, FieldKind::Text>("desc"),
            field<&KSPAssetLocation::address, FieldKind::Text>("address"),
            field<&KSPAssetLocation::longitude, FieldKind::Amount>("longitude"),
            field<&KSPAssetLocation::latitude, FieldKind::Amount>("latitude"),
            field<&KSPAssetLocation::zoomLevel, FieldKind::WholeNumber>("zoom_level"),
            field<&KSPAssetLocation::useGeoLocation, FieldKind::Flag>("use_geo_loc"),
            field<&KSPAssetLocation::purchaseTS, FieldKind::Date>("purchase_ts"),
            field<&KSPAssetLocation::purchasePrice, FieldKind::Amount>("purchase_price"),
            field<&KSPAssetLocation::estimatedValue, FieldKind::Amount>("estimated_value"),
            field<&KSPAssetLocation::mortgageAmount, FieldKind::Amount>("mortgage_amount"),
            field<&KSPAssetLocation::interestRate, FieldKind::Amount>("interest_rate"),
            field<&KSPAssetLocation::zillowID, FieldKind::Text>("zillow_id"),
            field<&KSPAssetLocation::zillowURL, FieldKind::Text>("zillow_url"),
            field<&KSPAssetLocation::managerInfo, FieldKind::Text>("manager_info"),
            field<&KSPAssetLocation::tenantInfo, FieldKind::Text>("tenant_info"),
            field<&KSPAssetLocation::bankInfo, FieldKind::Text>("bank_info"),
            field<&KSPAssetLocation::floorArea, FieldKind::Text>("floor_area"),
            field<&KSPAssetLocation::lotArea, FieldKind::Text>("lot_area"),
            field<&KSPAssetLocation::PrimaryDocumentID, FieldKind::Identifier>("primary_doc_id"),
            field<&KSPAssetLocation::propertyTypeID, FieldKind::Identifier>("prop_type_id"),
            field<&KSPAssetLocation::tenantID, FieldKind::Identifier>("tenant_id"),
            field<&KSPAssetLocation::managerID, FieldKind::Identifier>("_manager_id"),
            field<&KSPAssetLocation::hoaInfo, FieldKind::Text>("hoa_info"),
            field<&KSPAssetLocation::hoaFee, FieldKind::Amount>("hoa_fee"),
            field<&KSPAssetLocation::hoaPeriod, FieldKind::WholeNumber>("hoa_period"),
        });
    return cls;
}
