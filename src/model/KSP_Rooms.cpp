/*
 * Ties the members of KSP_Rooms to their stored keys for the shared Record code.
 */
#include "model/KSP_Rooms.h"

using namespace RecordFields;

const RecordClass &KSP_Rooms::staticClass()
{
    // Lookup by key gives the position in this list, so indexOf("sort_order") is 3.
    static const RecordClass &cls = *new RecordClass(
        "KSP_Rooms", []() -> std::shared_ptr<Record> { return std::make_shared<KSP_Rooms>(); },
        {
            field<&KSP_Rooms::ID, FieldKind::Identifier>("ID"),
            field<&KSP_Rooms::name, FieldKind::Text>("name"),
            field<&KSP_Rooms::desc, FieldKind::Text>("desc"),
            field<&KSP_Rooms::sortOrder, FieldKind::Position>("sort_order"),
        });
    return cls;
}
