#include "model/KSP_Contact.h"

using namespace RecordFields;

const RecordClass &KSP_Contact::staticClass()
{
    static const RecordClass &cls = *new RecordClass(
        "KSP_Contact", []() -> std::shared_ptr<Record> { return std::make_shared<KSP_Contact>(); },
        {
            field<&KSP_Contact::ID, FieldKind::Identifier>("ID"),
            field<&KSP_Contact::name, FieldKind::Text>("name"),
            field<&KSP_Contact::notes, FieldKind::Text>("notes"),
            field<&KSP_Contact::address, FieldKind::Text>("address"),
            field<&KSP_Contact::email, FieldKind::Text>("email"),
            field<&KSP_Contact::phone, FieldKind::Text>("phone"),
            field<&KSP_Contact::photo, FieldKind::Text>("photo"),
        });
    return cls;
}
