#include "model/KSP_CategoryLog.h"

using namespace RecordFields;

const RecordClass &KSP_CategoryLog::staticClass()
{
    static const RecordClass &cls = *new RecordClass(
        "KSP_CategoryLog",
        []() -> std::shared_ptr<Record> { return std::make_shared<KSP_CategoryLog>(); },
        {
            field<&KSP_CategoryLog::categoryID, FieldKind::Identifier>("cat"),
            field<&KSP_CategoryLog::year, FieldKind::WholeNumber>("year"),
            field<&KSP_CategoryLog::month, FieldKind::WholeNumber>("month"),
            field<&KSP_CategoryLog::value, FieldKind::Amount>("value"),
            field<&KSP_CategoryLog::exchangeRate, FieldKind::Amount>("exch"),
            field<&KSP_CategoryLog::foreignValue, FieldKind::Amount>("fvalue"),
        });
    return cls;
}
