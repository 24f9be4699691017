/*
 * Ties each stored member of a trip to its key, such as packingList to "packing_list".
 */
#include "model/Trip.h"

using namespace RecordFields;

const RecordClass &Trip::staticClass()
{
    // Allocated once and never deleted, so the returned reference stays valid even during static
    // destruction.
    static const RecordClass &cls = *new RecordClass(
        "KSP_Trip", []() -> std::shared_ptr<Record> { return std::make_shared<Trip>(); },
        {
            field<&Trip::ID, FieldKind::Identifier>("ID"),
            field<&Trip::name, FieldKind::Text>("name"),
            field<&Trip::note, FieldKind::Text>("note"),
            field<&Trip::packingList, FieldKind::IdentifierList>("packing_list"),
        });
    return cls;
}
