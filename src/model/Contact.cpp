/*
 * Builds the RecordClass for Contact on the first call: a factory for new contacts and a table
 * from members to text keys and field kinds.
 */
#include "model/Contact.h"

using namespace RecordFields;

const RecordClass &Contact::staticClass()
{
    // Never deleted, so references to it hold until the process ends.
    static const RecordClass &cls = *new RecordClass(
        "KSP_Contact", []() -> std::shared_ptr<Record> { return std::make_shared<Contact>(); },
        {
            field<&Contact::ID, FieldKind::Identifier>("ID"),
            field<&Contact::name, FieldKind::Text>("name"),
            field<&Contact::notes, FieldKind::Text>("notes"),
            field<&Contact::address, FieldKind::Text>("address"),
            field<&Contact::email, FieldKind::Text>("email"),
            field<&Contact::phone, FieldKind::Text>("phone"),
            field<&Contact::photo, FieldKind::Text>("photo"),
        });
    return cls;
}
