/*
 * Ties the members of KSP_Trip to their stored keys for the shared Record code.
 */
#include "model/KSP_Trip.h"

using namespace RecordFields;

const RecordClass &KSP_Trip::staticClass()
{
    // A trip holds only the identifiers of its packing lists, so cloning one does not clone the
    // lists.
    static const RecordClass &cls = *new RecordClass(
        "KSP_Trip", []() -> std::shared_ptr<Record> { return std::make_shared<KSP_Trip>(); },
        {
            field<&KSP_Trip::ID, FieldKind::Identifier>("ID"),
            field<&KSP_Trip::name, FieldKind::Text>("name"),
            field<&KSP_Trip::note, FieldKind::Text>("note"),
            field<&KSP_Trip::packingList, FieldKind::IdentifierList>("packing_list"),
        });
    return cls;
}
