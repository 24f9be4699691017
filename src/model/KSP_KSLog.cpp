#include "model/KSP_KSLog.h"

using namespace RecordFields;

const RecordClass &KSP_KSLog::staticClass()
{
    static const RecordClass &cls = *new RecordClass(
        "KSP_KSLog", []() -> std::shared_ptr<Record> { return std::make_shared<KSP_KSLog>(); },
        {
            field<&KSP_KSLog::year, FieldKind::WholeNumber>("year"),
            field<&KSP_KSLog::month, FieldKind::WholeNumber>("month"),
            field<&KSP_KSLog::TS, FieldKind::WholeNumber>("TS"),
            field<&KSP_KSLog::note, FieldKind::Text>("note"),
            field<&KSP_KSLog::assets, FieldKind::Amount>("assets"),
            field<&KSP_KSLog::liabilities, FieldKind::Amount>("liabilities"),
            field<&KSP_KSLog::ks, FieldKind::Amount>("ks"),
            field<&KSP_KSLog::assetLogs, FieldKind::RecordList>("a_logs"),
            field<&KSP_KSLog::liabilityLogs, FieldKind::RecordList>("l_logs"),
        });
    return cls;
}
