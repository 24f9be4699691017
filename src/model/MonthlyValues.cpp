/*
 * Supplies the field table for one month's totals and its two lists of item values, under the
 * table name KSP_KSLog.
 */
#include "model/MonthlyValues.h"

using namespace RecordFields;

const RecordClass &MonthlyValues::staticClass()
{
    // The totals are stored fields of their own and are not summed from the lists here. The list
    // elements are compared and cloned through the table of ItemMonthValue.
    static const RecordClass &cls = *new RecordClass(
        "KSP_KSLog", []() -> std::shared_ptr<Record> { return std::make_shared<MonthlyValues>(); },
        {
            field<&MonthlyValues::year, FieldKind::WholeNumber>("year"),
            field<&MonthlyValues::month, FieldKind::WholeNumber>("month"),
            field<&MonthlyValues::TS, FieldKind::WholeNumber>("TS"),
            field<&MonthlyValues::note, FieldKind::Text>("note"),
            field<&MonthlyValues::assets, FieldKind::Amount>("assets"),
            field<&MonthlyValues::liabilities, FieldKind::Amount>("liabilities"),
            field<&MonthlyValues::ks, FieldKind::Amount>("ks"),
            field<&MonthlyValues::assetLogs, FieldKind::RecordList>("a_logs"),
            field<&MonthlyValues::liabilityLogs, FieldKind::RecordList>("l_logs"),
        });
    return cls;
}
