/*
 * Describes the root record to the generic record code and gives access to its newest month. The
 * table ties each key to a member and a field kind, and the factory lets a root be created without
 * naming its type. Keys and member names are independent, so renaming a member leaves its key as
 * it is.
 */
#include "model/StoreRoot.h"

using namespace RecordFields;

const RecordClass &StoreRoot::staticClass()
{
    // Built once, on the first call, and never destroyed, so the reference stays valid even while
    // the program shuts down. Mind two similar entries: the key "documents" belongs to
    // listedDocuments, while the member documents has the key "documentsarray".
    static const RecordClass &cls = *new RecordClass(
        "KSP_Model", []() -> std::shared_ptr<Record> { return std::make_shared<StoreRoot>(); },
        {
            field<&StoreRoot::version, FieldKind::Text>("version"),
            field<&StoreRoot::items, FieldKind::RecordList>("a_cat"),
            field<&StoreRoot::liabilityCategories, FieldKind::RecordList>("l_cat"),
            field<&StoreRoot::monthlyValues, FieldKind::RecordList>("ks_logs"),
            field<&StoreRoot::tags, FieldKind::RecordList>("tags"),
            field<&StoreRoot::rooms, FieldKind::RecordList>("rooms"),
            field<&StoreRoot::collections, FieldKind::RecordList>("collections"),
            field<&StoreRoot::locations, FieldKind::RecordList>("locations"),
            field<&StoreRoot::listedDocuments, FieldKind::RecordList>("documents"),
            field<&StoreRoot::journal, FieldKind::RecordList>("journal"),
            field<&StoreRoot::insurance, FieldKind::RecordList>("insurance"),
            field<&StoreRoot::claims, FieldKind::RecordList>("claims"),
            field<&StoreRoot::events, FieldKind::RecordList>("events"),
            field<&StoreRoot::documents, FieldKind::RecordList>("documentsarray"),
            field<&StoreRoot::locationDocuments, FieldKind::RecordList>("locdocs"),
            field<&StoreRoot::contacts, FieldKind::RecordList>("contacts"),
            field<&StoreRoot::loans, FieldKind::RecordList>("loans"),
            field<&StoreRoot::packing, FieldKind::RecordList>("packing"),
            field<&StoreRoot::trips, FieldKind::RecordList>("trips"),
            field<&StoreRoot::customA, FieldKind::Text>("custom_a"),
            field<&StoreRoot::customB, FieldKind::Text>("custom_b"),
            field<&StoreRoot::customC, FieldKind::Text>("custom_c"),
            field<&StoreRoot::customD, FieldKind::Text>("custom_d"),
            field<&StoreRoot::weightUnit, FieldKind::Text>("weight_unit"),
            field<&StoreRoot::unitPrice, FieldKind::Flag>("unit_price"),
        });
    return cls;
}
std::shared_ptr<MonthlyValues> StoreRoot::currentLog() const
{
    // Relies on the newest-first order of monthlyValues and compares no dates, so the list must be
    // sorted after a month is added.
    const auto &logs = listOrEmpty(monthlyValues);
    return logs.isEmpty() ? nullptr : logs.first();
}
