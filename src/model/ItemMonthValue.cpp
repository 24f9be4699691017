/*
 * Maps one month's value to its stored fields; there is no identifier of its own among them, so
 * `categoryID` with the year and month tells which value it is.
 */
#include "model/ItemMonthValue.h"

using namespace RecordFields;

const RecordClass &ItemMonthValue::staticClass()
{
    // Stored names such as `cat` and `fvalue` differ from the members'.
    static const RecordClass &cls = *new RecordClass(
        "KSP_CategoryLog",
        []() -> std::shared_ptr<Record> { return std::make_shared<ItemMonthValue>(); },
        {
            field<&ItemMonthValue::categoryID, FieldKind::Identifier>("cat"),
            field<&ItemMonthValue::year, FieldKind::WholeNumber>("year"),
            field<&ItemMonthValue::month, FieldKind::WholeNumber>("month"),
            field<&ItemMonthValue::value, FieldKind::Amount>("value"),
            field<&ItemMonthValue::exchangeRate, FieldKind::Amount>("exch"),
            field<&ItemMonthValue::foreignValue, FieldKind::Amount>("fvalue"),
        });
    return cls;
}
