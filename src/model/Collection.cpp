/*
 * Builds, on the first call, the RecordClass that pairs Collection's members with text keys and
 * field kinds and can make a new Collection.
 */
#include "model/Collection.h"

using namespace RecordFields;

const RecordClass &Collection::staticClass()
{
    // Never deleted, so references to it hold until the process ends.
    static const RecordClass &cls =
        *new RecordClass("KSP_Collections",
                         []() -> std::shared_ptr<Record> { return std::make_shared<Collection>(); },
                         {
                             field<&Collection::ID, FieldKind::Identifier>("ID"),
                             field<&Collection::name, FieldKind::Text>("name"),
                             field<&Collection::desc, FieldKind::Text>("desc"),
                             field<&Collection::sortOrder, FieldKind::Position>("sort_order"),
                         });
    return cls;
}
