/*
 * Describes a document record to the record layer: one table pairs each member with its stored
 * name and field kind, and a factory makes empty records for it.
 */
#include "model/ItemDocument.h"

using namespace RecordFields;

const RecordClass &ItemDocument::staticClass()
{
    // Built on the first call and never freed, so references to it stay valid through program
    // exit.
    static const RecordClass &cls = *new RecordClass(
        "KSP_InventoryDocument",
        []() -> std::shared_ptr<Record> { return std::make_shared<ItemDocument>(); },
        {
            field<&ItemDocument::ID, FieldKind::Identifier>("ID"),
            field<&ItemDocument::itemID, FieldKind::Identifier>("item_id"),
            field<&ItemDocument::name, FieldKind::Text>("name"),
            field<&ItemDocument::desc, FieldKind::Text>("desc"),
            field<&ItemDocument::path, FieldKind::Text>("path"),
            field<&ItemDocument::thumbnail, FieldKind::Text>("thumbnail"),
            field<&ItemDocument::dateAdded, FieldKind::Date>("date_added"),
            field<&ItemDocument::type, FieldKind::WholeNumber>("type"),
        });
    return cls;
}
