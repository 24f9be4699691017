/*
 * Ties the members of PackingList to their stored keys for the shared Record code.
 */
#include "model/PackingList.h"

using namespace RecordFields;

const RecordClass &PackingList::staticClass()
{
    // The item list is compared in order, so the same identifiers in another order make the
    // records unequal, as does a missing list against an empty one.
    static const RecordClass &cls = *new RecordClass(
        "KSP_PackingList",
        []() -> std::shared_ptr<Record> { return std::make_shared<PackingList>(); },
        {
            field<&PackingList::ID, FieldKind::Identifier>("ID"),
            field<&PackingList::name, FieldKind::Text>("name"),
            field<&PackingList::note, FieldKind::Text>("note"),
            field<&PackingList::itemList, FieldKind::IdentifierList>("item_list"),
            field<&PackingList::itemCountList, FieldKind::RawJson>("item_count_list"),
        });
    return cls;
}
