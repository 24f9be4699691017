#include "model/KSP_Journal.h"

using namespace RecordFields;

const RecordClass &KSP_Journal::staticClass()
{
    static const RecordClass &cls = *new RecordClass(
        "KSP_Journal", []() -> std::shared_ptr<Record> { return std::make_shared<KSP_Journal>(); },
        {
            field<&KSP_Journal::ID, FieldKind::Identifier>("ID"),
            field<&KSP_Journal::itemID, FieldKind::Identifier>("item_id"),
            field<&KSP_Journal::name, FieldKind::Text>("name"),
            field<&KSP_Journal::desc, FieldKind::Text>("desc"),
            field<&KSP_Journal::date, FieldKind::Date>("date"),
            field<&KSP_Journal::amount, FieldKind::Amount>("amount"),
        });
    return cls;
}
