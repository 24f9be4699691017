#pragma once

#include "model/Record.h"
#include "model/Store.h"

#include <QHash>
#include <QSet>
#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What an editor's save wrote into the records in memory before the save reached the disk:
// for each field it wrote (and each member of a list), the value before the edit and the
// value the edit wrote. A failed save leaves the records holding the edit; when the user then
// gives the edit up, putBack() takes back exactly what the edit wrote, and only where the
// record still holds it: what another route (another editor, a command, the timer) wrote
// since stays. A save that succeeds drops what was kept.
//
// An editor keeps a record before it writes into it, and calls noteWritten() once its writes
// are done, before it saves: the fields then differing are the edit's.
class UnsavedWrites
{
public:
    // Before writing into `record`: any of its stored fields may be written.
    void keep(const std::shared_ptr<Record> &record);
    // Before writing only the field `member` of `record`: nothing else of it is this edit's
    // (a file path a stored file already answers to, a field other screens change).
    template <typename R, typename T> void keep(const std::shared_ptr<R> &record, T R::*member)
    {
        if (record)
            keepField(record, fieldAt(*record, &((*record).*member)));
    }
    // `record` was put into the store by the save: giving up runs `takeOut`, which removes it,
    // unless another record now refers to it or another route changed it since.
    void keepInserted(const std::shared_ptr<Record> &record, std::function<void()> takeOut);
    // `record` was appended to the store's `list` by the save: giving up takes it out of the
    // list as above, and nothing else (a file copied in for it stays where it is).
    template <typename T>
    void keepInserted(const std::shared_ptr<T> &record, RecordList<T> StoreRoot::*list)
    {
        keepInserted(record, [record, list] {
            Store &store = Store::shared();
            RecordList<T> &records = (*store.appData).*list;
            store.removeFrom(records,
                             [&](bool wanted) { return takeOut(records, record.get(), wanted); });
        });
    }
    // The same for `record` inserted before the edit's save (a tag made while typing), noted as
    // it is now: what another route changes in it before the save is never taken for the edit's.
    template <typename T>
    void keepInsertedAsItIs(const std::shared_ptr<T> &record, RecordList<T> StoreRoot::*list)
    {
        keepInserted(record, list);
        noteInserted(record.get());
    }
    // A write of another kind (records moved in an order), with what takes it back.
    void keepUndo(std::function<void()> undo);
    // The same for a write that belongs to the record `inserted` kept by keepInserted() (the
    // others moved down for it): taken back only when that record is taken out.
    void keepUndo(const std::shared_ptr<Record> &inserted, std::function<void()> undo);
    // The edit's writes since the records were kept are done: what the kept fields hold now,
    // where it differs from what they held when kept, is the edit's, and so is what a record
    // the edit inserted holds now.
    void noteWritten();

    // Before a give-up: another route took the field `member` of `record` over since the edit
    // wrote it (its own file under the name the field holds), whatever the value. Giving up
    // leaves the field as it stands, and a record the edit inserted stays.
    template <typename R, typename T>
    void leaveTakenOver(const std::shared_ptr<R> &record, T R::*member)
    {
        if (record)
            leaveField(record.get(), fieldAt(*record, &((*record).*member)));
    }

    bool isEmpty() const { return m_steps.empty() && !m_takenBack; }
    // A save holding every kept write reached the disk: nothing is to be put back.
    void drop();

    struct PutBack
    {
        // Anything was kept: the caller saves, and tells putBackSaved() how that went.
        bool any = false;
        // Records the edit inserted that stay, because another record refers to them now or
        // another route changed them since: the user is told.
        int keptInserted = 0;
    };
    // Takes back what the edit wrote, the latest write first, the records it inserted last.
    // Records a restore or a replacing
    // import took away since stay as they are. What was kept stays kept until putBackSaved():
    // a second putBack after a failed save only asks for the save again.
    PutBack putBack();
    // The save after putBack() ended: written, nothing is left to put back; failed, the next
    // putBack() asks for the save again.
    void putBackSaved(bool written);

private:
    struct Step
    {
        std::shared_ptr<Record> record;
        // The edit's fields as they were before its first write, and as it wrote them.
        std::shared_ptr<Record> was;
        std::shared_ptr<Record> written;
        std::vector<const FieldInfo *> fields;
        // While writes are under way: the fields as they were kept, and which (empty: all).
        std::shared_ptr<Record> kept;
        std::vector<const FieldInfo *> keptFields;
        bool inserted = false;
        std::function<void()> undo;
        // A record the edit inserted that another route changed between two of the edit's
        // saves: it stays, and the person is told.
        bool changedElsewhere = false;
    };

    // Takes `record` out of `list` as Store::removeFrom asks.
    template <typename T>
    static std::optional<std::vector<qint32>> takeOut(RecordList<T> &list, const T *record,
                                                      bool wanted)
    {
        if (!list)
            return std::nullopt;
        const auto found =
            std::find_if(list->cbegin(), list->cend(),
                         [record](const auto &element) { return element.get() == record; });
        if (found == list->cend())
            return std::nullopt;
        const qsizetype at = found - list->cbegin();
        std::vector<qint32> placeOf;
        if (wanted) {
            placeOf.resize(std::size_t(list->size()));
            for (qsizetype i = 0; i < list->size(); ++i)
                placeOf[std::size_t(i)] = i < at ? qint32(i) : i == at ? -1 : qint32(i - 1);
        }
        list->removeAt(at);
        return placeOf;
    }
    static const FieldInfo *fieldAt(const Record &record, const void *member);
    void noteInserted(const Record *record);
    // noteWritten(); for a give-up (`editorSaves` false) an inserted record noted already keeps
    // what the editor's save noted.
    void noteWrites(bool editorSaves);
    void keepField(const std::shared_ptr<Record> &record, const FieldInfo *field);
    void leaveField(const Record *record, const FieldInfo *field);
    // Before the edit writes again into a record it inserted and noted: the record as it is.
    static void keepInsertedAgain(Step &step);
    // The step that holds `record`, or null; starts anew when the store's records were
    // replaced since the first step.
    Step *stepOf(const Record *record);
    Step &addStep(Step step);
    // The steps changed other than by addStep(): the index follows.
    void indexSteps();
    void beginStep();
    // Takes back the step's writes where the record still holds them; false for an inserted
    // record that stays.
    // Whether the step's record is one the edit inserted or wrote that another route changed
    // since: an inserted record that stays.
    static bool staysChanged(const Step &step);
    // `staying`: the identifiers of inserted records that stay, whose references stay too.
    static bool putBackStep(Step &step, const Record &root, const QSet<QString> &staying);

    std::vector<Step> m_steps;
    // Where each kept record's step is: a bulk command keeps many thousands.
    QHash<const Record *, std::size_t> m_stepAt;
    // The root record the kept writes went into.
    std::weak_ptr<StoreRoot> m_root;
    // putBack() has taken the writes back in memory; the disk may not hold that yet.
    bool m_takenBack = false;
};
