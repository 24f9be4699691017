/*
 * Binds the top-level lists, texts and flag of KSP_Model to their stored keys, and gives access to
 * the log at the head of the log list. The shared Record code walks the table, and the element
 * class of a record list brings a table of its own, so comparing or cloning a model descends into
 * the records of its lists.
 */
#include "model/KSP_Model.h"

using namespace RecordFields;

const RecordClass &KSP_Model::staticClass()
{
    // Keys and members do not always share a name: "documents" belongs to documentsArray, while
    // "documentsarray" belongs to documents. Swapping them to match would tie each list to the
    // other's stored data.
    static const RecordClass &cls = *new RecordClass(
        "KSP_Model", []() -> std::shared_ptr<Record> { return std::make_shared<KSP_Model>(); },
        {
            field<&KSP_Model::version, FieldKind::Text>("version"),
            field<&KSP_Model::assetscat, FieldKind::RecordList>("a_cat"),
            field<&KSP_Model::liabilitycat, FieldKind::RecordList>("l_cat"),
            field<&KSP_Model::ksLogArray, FieldKind::RecordList>("ks_logs"),
            field<&KSP_Model::tags, FieldKind::RecordList>("tags"),
            field<&KSP_Model::rooms, FieldKind::RecordList>("rooms"),
            field<&KSP_Model::collections, FieldKind::RecordList>("collections"),
            field<&KSP_Model::locationsArray, FieldKind::RecordList>("locations"),
            field<&KSP_Model::documentsArray, FieldKind::RecordList>("documents"),
            field<&KSP_Model::journal, FieldKind::RecordList>("journal"),
            field<&KSP_Model::insurance, FieldKind::RecordList>("insurance"),
            field<&KSP_Model::claims, FieldKind::RecordList>("claims"),
            field<&KSP_Model::events, FieldKind::RecordList>("events"),
            field<&KSP_Model::documents, FieldKind::RecordList>("documentsarray"),
            field<&KSP_Model::locdocs, FieldKind::RecordList>("locdocs"),
            field<&KSP_Model::contacts, FieldKind::RecordList>("contacts"),
            field<&KSP_Model::loans, FieldKind::RecordList>("loans"),
            field<&KSP_Model::packing, FieldKind::RecordList>("packing"),
            field<&KSP_Model::trips, FieldKind::RecordList>("trips"),
            field<&KSP_Model::customA, FieldKind::Text>("custom_a"),
            field<&KSP_Model::customB, FieldKind::Text>("custom_b"),
            field<&KSP_Model::customC, FieldKind::Text>("custom_c"),
            field<&KSP_Model::customD, FieldKind::Text>("custom_d"),
            field<&KSP_Model::weightUnit, FieldKind::Text>("weight_unit"),
            field<&KSP_Model::unitPrice, FieldKind::Flag>("unit_price"),
        });
    return cls;
}
// Takes the log at index 0 without looking at its year or month, so it relies on the list being
// kept with the current log first. The result is null both for a missing list and for an empty
// one.
std::shared_ptr<KSP_KSLog> KSP_Model::currentLog() const
{
    const auto &logs = listOrEmpty(ksLogArray);
    return logs.isEmpty() ? nullptr : logs.first();
}
