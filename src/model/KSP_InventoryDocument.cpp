#include "model/KSP_InventoryDocument.h"

using namespace RecordFields;

const RecordClass &KSP_InventoryDocument::staticClass()
{
    static const RecordClass &cls = *new RecordClass(
        "KSP_InventoryDocument",
        []() -> std::shared_ptr<Record> { return std::make_shared<KSP_InventoryDocument>(); },
        {
            field<&KSP_InventoryDocument::ID, FieldKind::Identifier>("ID"),
            field<&KSP_InventoryDocument::itemID, FieldKind::Identifier>("item_id"),
            field<&KSP_InventoryDocument::name, FieldKind::Text>("name"),
            field<&KSP_InventoryDocument::desc, FieldKind::Text>("desc"),
            field<&KSP_InventoryDocument::path, FieldKind::Text>("path"),
            field<&KSP_InventoryDocument::thumbnail, FieldKind::Text>("thumbnail"),
            field<&KSP_InventoryDocument::dateAdded, FieldKind::Date>("date_added"),
            field<&KSP_InventoryDocument::type, FieldKind::WholeNumber>("type"),
        });
    return cls;
}
