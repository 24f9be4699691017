/*
 * Describes the tag record to the generic record code: a factory and four keyed fields, in a table
 * built once and never destroyed.
 */
#include "model/Tag.h"

using namespace RecordFields;

const RecordClass &Tag::staticClass()
{
    static const RecordClass &cls = *new RecordClass(
        "KSP_Tags", []() -> std::shared_ptr<Record> { return std::make_shared<Tag>(); },
        {
            field<&Tag::ID, FieldKind::Identifier>("ID"),
            field<&Tag::name, FieldKind::Text>("name"),
            field<&Tag::desc, FieldKind::Text>("desc"),
            field<&Tag::hexColorString, FieldKind::Text>("hexColorString"),
        });
    return cls;
}
