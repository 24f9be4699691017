/*
 * Ties the members of KSP_PackingList to their stored keys for the shared Record code.
 */
#include "model/KSP_PackingList.h"

using namespace RecordFields;

const RecordClass &KSP_PackingList::staticClass()
{
    // The item counts are compared as raw bytes, so {"a":1} and {"a": 1} count as different even
    // though they mean the same JSON.
    static const RecordClass &cls = *new RecordClass(
        "KSP_PackingList",
        []() -> std::shared_ptr<Record> { return std::make_shared<KSP_PackingList>(); },
        {
            field<&KSP_PackingList::ID, FieldKind::Identifier>("ID"),
            field<&KSP_PackingList::name, FieldKind::Text>("name"),
            field<&KSP_PackingList::note, FieldKind::Text>("note"),
            field<&KSP_PackingList::itemList, FieldKind::IdentifierList>("item_list"),
            field<&KSP_PackingList::itemCountList, FieldKind::RawJson>("item_count_list"),
        });
    return cls;
}
