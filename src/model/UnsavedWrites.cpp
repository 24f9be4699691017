#include "model/UnsavedWrites.h"

#include "model/RecordFieldCopy.h"
#include "model/RecordReferences.h"
#include "model/Store.h"

#include <algorithm>
#include <utility>

namespace {

bool holds(const std::vector<const FieldInfo *> &fields, const FieldInfo *field)
{
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

// An identifier list another route changed since the edit wrote it: the members the edit added
// go, the members it removed come back; the other route's members stay.
void putBackMembers(IdentifierList &now, const IdentifierList &was, const IdentifierList &written)
{
    const QStringList before = was.value_or(QStringList());
    const QStringList edited = written.value_or(QStringList());
    QStringList result = now.value_or(QStringList());
    for (const QString &member : edited) {
        if (!before.contains(member))
            result.removeAll(member);
    }
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (!edited.contains(before[i]) && !result.contains(before[i]))
            result.insert(std::min(i, result.size()), before[i]);
    }
    if (result == now.value_or(QStringList()))
        return;
    if (result.isEmpty() && !was)
        now.reset();
    else
        now = result;
}

qsizetype indexOfEqual(const FieldInfo &field, const Record &holder, const Record &element)
{
    const qsizetype size = field.listSize(holder);
    for (qsizetype i = 0; i < size; ++i) {
        if (field.elementAt(holder, i).isEqual(element))
            return i;
    }
    return -1;
}

// The same for a list of nested records, each told by its stored fields.
void putBackElements(const FieldInfo &field, Record &record, const Record &was,
                     const Record &written)
{
    std::vector<std::shared_ptr<Record>> result;
    for (qsizetype i = 0; i < std::max<qsizetype>(0, field.listSize(record)); ++i)
        result.push_back(field.elementAt(record, i).clone());
    bool changed = false;
    for (qsizetype i = 0; i < std::max<qsizetype>(0, field.listSize(written)); ++i) {
        const Record &element = field.elementAt(written, i);
        if (indexOfEqual(field, was, element) >= 0)
            continue;
        const auto found = std::find_if(result.begin(), result.end(),
                                        [&](const auto &held) { return held->isEqual(element); });
        if (found != result.end()) {
            result.erase(found);
            changed = true;
        }
    }
    for (qsizetype i = 0; i < std::max<qsizetype>(0, field.listSize(was)); ++i) {
        const Record &element = field.elementAt(was, i);
        if (indexOfEqual(field, written, element) >= 0 ||
            std::any_of(result.begin(), result.end(),
                        [&](const auto &held) { return held->isEqual(element); }))
            continue;
        result.insert(result.begin() + std::min<qsizetype>(i, qsizetype(result.size())),
                      element.clone());
        changed = true;
    }
    if (!changed)
        return;
    field.setListPresent(record, field.listSize(was) >= 0 || field.listSize(record) >= 0 ||
                                     !result.empty());
    for (std::shared_ptr<Record> &element : result)
        field.appendElement(record, std::move(element));
}

void putBackField(const FieldInfo &field, Record &record, const Record &was, const Record &written)
{
    // Untouched since the edit wrote it: as before the edit, whole.
    if (storedFieldEqual(field, record, written)) {
        copyStoredField(field, was, record);
        return;
    }
    // Another route wrote the field since: its value stays, but for the list members that are
    // still the edit's own.
    if (field.kind == FieldKind::IdentifierList)
        putBackMembers(field.valueIn<IdentifierList>(record), field.valueIn<IdentifierList>(was),
                       field.valueIn<IdentifierList>(written));
    else if (field.kind == FieldKind::RecordList)
        putBackElements(field, record, was, written);
}

} // namespace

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
    if (!m_steps.empty() && m_root.lock() != root) {
        m_steps.clear();
        m_stepAt.clear();
        m_takenBack = false;
    }
    if (m_steps.empty())
        m_root = root;
}

UnsavedWrites::Step *UnsavedWrites::stepOf(const Record *record)
{
    beginStep();
    const auto found = m_stepAt.constFind(record);
    return found == m_stepAt.cend() ? nullptr : &m_steps[*found];
}

UnsavedWrites::Step &UnsavedWrites::addStep(Step step)
{
    if (step.record)
        m_stepAt.insert(step.record.get(), m_steps.size());
    return m_steps.emplace_back(std::move(step));
}

void UnsavedWrites::indexSteps()
{
    m_stepAt.clear();
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        if (m_steps[i].record)
            m_stepAt.insert(m_steps[i].record.get(), i);
    }
}

void UnsavedWrites::keep(const std::shared_ptr<Record> &record)
{
    if (!record)
        return;
    Step *step = stepOf(record.get());
    if (!step) {
        addStep({record, nullptr, nullptr, {}, record->clone(), {}, false, {}});
        return;
    }
    if (step->inserted) {
        keepInsertedAgain(*step);
        return;
    }
    if (!step->kept) {
        step->kept = record->clone();
        step->keptFields.clear();
        return;
    }
    // Kept in part in this round: the fields not kept yet were not written, and are kept as
    // they are.
    for (const FieldInfo &field : record->recordClass().fields) {
        if (!holds(step->keptFields, &field))
            copyStoredField(field, *record, *step->kept);
    }
    step->keptFields.clear();
}

void UnsavedWrites::keepField(const std::shared_ptr<Record> &record, const FieldInfo *field)
{
    if (!field)
        return;
    Step *step = stepOf(record.get());
    if (!step) {
        step =
            &addStep({record, nullptr, nullptr, {}, record->recordClass().create(), {}, false, {}});
    } else if (step->inserted) {
        keepInsertedAgain(*step);
        return;
    } else if (!step->kept) {
        step->kept = record->recordClass().create();
        step->keptFields.clear();
    } else if (step->keptFields.empty() || holds(step->keptFields, field)) {
        return;
    }
    copyStoredField(*field, *record, *step->kept);
    step->keptFields.push_back(field);
}

void UnsavedWrites::leaveField(const Record *record, const FieldInfo *field)
{
    if (!field || m_takenBack || !stepOf(record))
        return;
    // Writes not noted yet are noted now, so that the put-back cannot take the field for the
    // edit's again.
    noteWrites(false);
    Step *step = stepOf(record);
    if (!step)
        return;
    if (step->inserted) {
        // It names another route's file now: no longer the edit's to take out, and nothing
        // else of it goes back.
        step->inserted = false;
        step->changedElsewhere = true;
        step->fields.clear();
        return;
    }
    std::erase(step->fields, field);
}

void UnsavedWrites::keepInsertedAgain(Step &step)
{
    if (step.written && !step.kept)
        step.kept = step.record->clone();
}

void UnsavedWrites::keepInserted(const std::shared_ptr<Record> &record,
                                 std::function<void()> takeOut)
{
    if (!record || stepOf(record.get()))
        return;
    addStep({record, nullptr, nullptr, {}, nullptr, {}, true, std::move(takeOut)});
}

void UnsavedWrites::noteInserted(const Record *record)
{
    Step *step = record ? stepOf(record) : nullptr;
    if (step && step->inserted && !step->written)
        step->written = step->record->clone();
}

void UnsavedWrites::keepUndo(std::function<void()> undo)
{
    beginStep();
    addStep({nullptr, nullptr, nullptr, {}, nullptr, {}, false, std::move(undo)});
}

void UnsavedWrites::keepUndo(const std::shared_ptr<Record> &inserted, std::function<void()> undo)
{
    Step *step = inserted ? stepOf(inserted.get()) : nullptr;
    if (!step || !step->inserted)
        return;
    step->undo = [takeOut = std::move(step->undo), undo = std::move(undo)] {
        takeOut();
        undo();
    };
}

void UnsavedWrites::noteWritten()
{
    noteWrites(true);
}

void UnsavedWrites::noteWrites(bool editorSaves)
{
    beginStep();
    // New writes since a put back that did not reach the disk: they are the ones to take back.
    m_takenBack = false;
    for (Step &step : m_steps) {
        if (!step.record)
            continue;
        if (step.inserted) {
            // What the editor's own save wrote into the new record: a change another route
            // makes since uses it, and is never taken for the edit's. One made between two of
            // the edit's saves is in the record when the edit writes again, and stays.
            if (!editorSaves || !step.kept || !step.written || step.kept->isEqual(*step.written)) {
                step.kept = nullptr;
                if (editorSaves || !step.written)
                    step.written = step.record->clone();
                continue;
            }
            // Another route changed it between two of the edit's saves: no longer the edit's to
            // take out, it is kept from now on as any record the edit writes into, and only
            // the edit's writes since go back.
            step.inserted = false;
            step.changedElsewhere = true;
            step.was = nullptr;
            step.written = nullptr;
            step.fields.clear();
            step.keptFields.clear();
        }
        if (!step.kept)
            continue;
        const std::shared_ptr<Record> kept = std::exchange(step.kept, nullptr);
        const std::vector<const FieldInfo *> keptFields = std::exchange(step.keptFields, {});
        if (!step.was) {
            step.was = step.record->recordClass().create();
            step.written = step.record->recordClass().create();
        }
        for (const FieldInfo &field : step.record->recordClass().fields) {
            if (!keptFields.empty() && !holds(keptFields, &field))
                continue;
            if (storedFieldEqual(field, *step.record, *kept))
                continue;
            if (holds(step.fields, &field)) {
                // Written before: what another route wrote since (and may have saved) is the
                // value before, with what is left of the edit's earlier write taken out.
                putBackField(field, *kept, *step.was, *step.written);
            } else {
                step.fields.push_back(&field);
            }
            copyStoredField(field, *kept, *step.was);
            copyStoredField(field, *step.record, *step.written);
        }
    }
}

void UnsavedWrites::drop()
{
    m_steps.clear();
    m_stepAt.clear();
    m_root.reset();
    m_takenBack = false;
}

namespace {

QString identifierOf(const Record &record)
{
    const int at = record.recordClass().indexOf("ID");
    return at < 0 ? QString()
                  : record.recordClass().fields[std::size_t(at)].valueIn<QString>(record);
}

// A reference the edit wrote to a record it inserted that stays (changed elsewhere since) stays
// with it; the rest of the field goes back.
void putBackKeepingReferences(const FieldInfo &field, Record &record, const Record &was,
                              const Record &written, const QSet<QString> &staying)
{
    if (field.kind == FieldKind::Identifier && storedFieldEqual(field, record, written) &&
        staying.contains(field.valueIn<QString>(written)))
        return;
    const IdentifierList before = field.kind == FieldKind::IdentifierList
                                      ? field.valueIn<IdentifierList>(record)
                                      : IdentifierList();
    putBackField(field, record, was, written);
    if (field.kind != FieldKind::IdentifierList || staying.isEmpty())
        return;
    IdentifierList &now = field.valueIn<IdentifierList>(record);
    const QStringList edited = field.valueIn<IdentifierList>(written).value_or(QStringList());
    for (const QString &member : before.value_or(QStringList())) {
        if (staying.contains(member) && edited.contains(member) &&
            !now.value_or(QStringList()).contains(member))
            now = now.value_or(QStringList()) << member;
    }
}

} // namespace

bool UnsavedWrites::staysChanged(const Step &step)
{
    return step.changedElsewhere ||
           (step.inserted && step.written && !step.record->isEqual(*step.written));
}

bool UnsavedWrites::putBackStep(Step &step, const Record &root, const QSet<QString> &staying)
{
    if (!step.record) {
        step.undo();
        return true;
    }
    if (step.inserted) {
        if (staysChanged(step) ||
            RecordReferences::isReferenced(root, identifierOf(*step.record), step.record.get()))
            return false;
        step.undo();
        return true;
    }
    for (const FieldInfo *field : step.fields)
        putBackKeepingReferences(*field, *step.record, *step.was, *step.written, staying);
    return true;
}

UnsavedWrites::PutBack UnsavedWrites::putBack()
{
    Store &store = Store::shared();
    const std::shared_ptr<StoreRoot> root = m_root.lock();
    if ((m_steps.empty() && !m_takenBack) || !root || root != store.appData) {
        drop();
        return {};
    }
    PutBack done{true, 0};
    if (m_takenBack)
        return done;
    // Writes not noted yet (an editor that kept and wrote, then gave up at once) are the edit's;
    // what another route wrote since into a record the edit inserted is not.
    noteWrites(false);
    m_takenBack = true;
    // Inserted records another route changed since stay, and so do the edit's references to
    // them.
    QSet<QString> staying;
    for (const Step &step : m_steps) {
        if (step.record && staysChanged(step))
            staying.insert(identifierOf(*step.record));
    }
    staying.remove(QString());
    // The latest first, and the inserted records last: the references to them the edit wrote
    // are gone by the time they are looked at.
    for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step) {
        if (!step->inserted)
            putBackStep(*step, *root, staying);
    }
    // An inserted record that refers to another (a new item to the tag it added) goes first,
    // whatever the order they were kept in.
    std::vector<Step *> inserted;
    for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step) {
        if (step->inserted)
            inserted.push_back(&*step);
    }
    for (bool tookOut = true; tookOut;) {
        tookOut = false;
        std::erase_if(inserted, [&](Step *step) {
            const bool out = putBackStep(*step, *root, staying);
            tookOut = tookOut || out;
            return out;
        });
    }
    done.keptInserted = int(inserted.size()) +
                        int(std::count_if(m_steps.cbegin(), m_steps.cend(),
                                          [](const Step &step) { return step.changedElsewhere; }));
    // Undone once and for all: what stays kept are the fields, which a later Save may write
    // again, and which then go back to what the disk held before the edit.
    std::erase_if(m_steps, [](const Step &step) { return !step.record || step.inserted; });
    indexSteps();
    // Identifiers, owners and nested values may have gone back to what they were: lookups and
    // document lists look again.
    store.noteRecordsChanged();
    store.noteDocumentsEdited();
    return done;
}

void UnsavedWrites::putBackSaved(bool written)
{
    if (written && m_takenBack)
        drop();
}
