#include "model/UnsavedWrites.h"

#include "model/RecordFieldCopy.h"
#include "model/Store.h"

#include <algorithm>
#include <utility>

const FieldInfo *UnsavedWrites::fieldAt(const Record &record, const void *member)
{
    for (const FieldInfo &field : record.recordClass().fields) {
        if (field.constAddress(record) == member)
            return &field;
    }
    Q_ASSERT_X(false, "UnsavedWrites", "the member is no stored field");
    return nullptr;
}

void UnsavedWrites::beginStep()
{
    const std::shared_ptr<StoreRoot> &root = Store::shared().appData;
    // Writes kept for records that were replaced since are nobody's to put back.
    if (!m_steps.empty() && m_root.lock() != root)
        m_steps.clear();
    if (m_steps.empty())
        m_root = root;
}

UnsavedWrites::Step *UnsavedWrites::stepOf(const Record *record)
{
    beginStep();
    const auto found = std::find_if(m_steps.begin(), m_steps.end(), [record](const Step &step) {
        return step.record.get() == record;
    });
    return found == m_steps.end() ? nullptr : &*found;
}

void UnsavedWrites::keep(const std::shared_ptr<Record> &record)
{
    if (!record)
        return;
    Step *step = stepOf(record.get());
    if (!step) {
        m_steps.push_back({record, record->clone(), {}, false, {}});
        return;
    }
    if (step->inserted || step->fields.empty())
        return;
    // Kept in part before: the fields not kept yet were not written, and are kept as they are.
    for (const FieldInfo &field : record->recordClass().fields) {
        if (std::find(step->fields.begin(), step->fields.end(), &field) == step->fields.end())
            copyStoredField(field, *record, *step->was);
    }
    step->fields.clear();
}

void UnsavedWrites::keepField(const std::shared_ptr<Record> &record, const FieldInfo *field)
{
    if (!field)
        return;
    Step *step = stepOf(record.get());
    if (!step) {
        m_steps.push_back({record, record->recordClass().create(), {}, false, {}});
        step = &m_steps.back();
    } else if (step->inserted || step->fields.empty() ||
               std::find(step->fields.begin(), step->fields.end(), field) != step->fields.end()) {
        return;
    }
    copyStoredField(*field, *record, *step->was);
    step->fields.push_back(field);
}

void UnsavedWrites::keepInserted(const std::shared_ptr<Record> &record,
                                 std::function<void()> takeOut)
{
    if (!record || stepOf(record.get()))
        return;
    m_steps.push_back({record, nullptr, {}, true, std::move(takeOut)});
}

void UnsavedWrites::keepUndo(std::function<void()> undo)
{
    beginStep();
    m_steps.push_back({nullptr, nullptr, {}, false, std::move(undo)});
}

void UnsavedWrites::drop()
{
    m_steps.clear();
    m_root.reset();
}

bool UnsavedWrites::putBack()
{
    std::vector<Step> steps = std::exchange(m_steps, {});
    const std::shared_ptr<StoreRoot> root = std::exchange(m_root, {}).lock();
    Store &store = Store::shared();
    if (steps.empty() || !root || root != store.appData)
        return false;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (step->undo) {
            step->undo();
        } else if (step->fields.empty()) {
            step->record->copyStoredFields(*step->was);
        } else {
            for (const FieldInfo *field : step->fields)
                copyStoredField(*field, *step->was, *step->record);
        }
    }
    // Identifiers, owners and nested values may have gone back to what they were: lookups and
    // document lists look again.
    store.noteRecordsChanged();
    store.noteDocumentsEdited();
    // Another editor's save may have written the given-up values since the failed one: what
    // was put back reaches the disk as every change does. A failure is in the save log.
    store.saveInBackground();
    return true;
}
