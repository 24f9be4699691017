#include "model/KSP_CategoryDocument.h"

using namespace RecordFields;

const RecordClass &KSP_CategoryDocument::staticClass()
{
    static const RecordClass &cls = *new RecordClass(
        "KSP_CategoryDocument",
        []() -> std::shared_ptr<Record> { return std::make_shared<KSP_CategoryDocument>(); },
        {
            field<&KSP_CategoryDocument::ID, FieldKind::Identifier>("ID"),
            field<&KSP_CategoryDocument::name, FieldKind::Text>("name"),
            field<&KSP_CategoryDocument::desc, FieldKind::Text>("desc"),
            field<&KSP_CategoryDocument::path, FieldKind::Text>("path"),
            field<&KSP_CategoryDocument::thumbnail, FieldKind::Text>("thumbnail"),
            field<&KSP_CategoryDocument::dateAdded, FieldKind::Date>("date_added"),
        });
    return cls;
}
