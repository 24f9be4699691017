/*
 * Ties the members of ListedDocument to their stored keys for the shared Record code.
 */
#include "model/ListedDocument.h"

using namespace RecordFields;

const RecordClass &ListedDocument::staticClass()
{
    // The table's name differs from the C++ class name. Path and thumbnail are plain texts here,
    // so a clone refers to the same path.
    static const RecordClass &cls = *new RecordClass(
        "KSP_CategoryDocument",
        []() -> std::shared_ptr<Record> { return std::make_shared<ListedDocument>(); },
        {
            field<&ListedDocument::ID, FieldKind::Identifier>("ID"),
            field<&ListedDocument::name, FieldKind::Text>("name"),
            field<&ListedDocument::desc, FieldKind::Text>("desc"),
            field<&ListedDocument::path, FieldKind::Text>("path"),
            field<&ListedDocument::thumbnail, FieldKind::Text>("thumbnail"),
            field<&ListedDocument::dateAdded, FieldKind::Date>("date_added"),
        });
    return cls;
}
