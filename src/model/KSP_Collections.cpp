#include "model/KSP_Collections.h"

using namespace RecordFields;

const RecordClass &KSP_Collections::staticClass()
{
    static const RecordClass &cls = *new RecordClass(
        "KSP_Collections",
        []() -> std::shared_ptr<Record> { return std::make_shared<KSP_Collections>(); },
        {
            field<&KSP_Collections::ID, FieldKind::Identifier>("ID"),
            field<&KSP_Collections::name, FieldKind::Text>("name"),
            field<&KSP_Collections::desc, FieldKind::Text>("desc"),
            field<&KSP_Collections::sortOrder, FieldKind::Position>("sort_order"),
        });
    return cls;
}
