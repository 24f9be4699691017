/*
 * Ties the members of KSP_Tags to their stored keys for the shared Record code.
 */
#include "model/KSP_Tags.h"

using namespace RecordFields;

const RecordClass &KSP_Tags::staticClass()
{
    // Keys are matched exactly, case included, so hexColorString must keep its mixed case.
    static const RecordClass &cls = *new RecordClass(
        "KSP_Tags", []() -> std::shared_ptr<Record> { return std::make_shared<KSP_Tags>(); },
        {
            field<&KSP_Tags::ID, FieldKind::Identifier>("ID"),
            field<&KSP_Tags::name, FieldKind::Text>("name"),
            field<&KSP_Tags::desc, FieldKind::Text>("desc"),
            field<&KSP_Tags::hexColorString, FieldKind::Text>("hexColorString"),
        });
    return cls;
}
