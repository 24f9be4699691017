#pragma once

#include "model/Record.h"
#include "model/Store.h"

#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What an editor's save wrote into the records in memory before the save reached the disk,
// kept as the records were before its first write. A failed save leaves the records holding
// the edit; when the user then gives the edit up, putBack() makes memory hold what the disk
// holds again, so that no later save writes what was given up and no list shows it. A save
// that succeeds drops what was kept.
class UnsavedWrites
{
public:
    // Before writing into `record`: its stored fields as they are now, unless kept already
    // since the last drop (the disk still holds those from before the first write).
    void keep(const std::shared_ptr<Record> &record);
    // Only the field `member` of `record`: the rest of the record is not this edit's to put
    // back (a file path a stored file already answers to, a field other screens change).
    template <typename R, typename T> void keep(const std::shared_ptr<R> &record, T R::*member)
    {
        if (record)
            keepField(record, fieldAt(*record, &((*record).*member)));
    }
    // `record` was put into the store by the save: giving up runs `takeOut`, which removes it.
    void keepInserted(const std::shared_ptr<Record> &record, std::function<void()> takeOut);
    // `record` was appended to the store's `list` by the save: giving up takes it out of the
    // list, and nothing else (a file copied in for it stays where it is).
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
    // A write of another kind (records moved in an order), with what takes it back.
    void keepUndo(std::function<void()> undo);

    bool isEmpty() const { return m_steps.empty(); }
    // A save holding every kept write reached the disk: nothing is to be put back.
    void drop();
    // Puts back what was kept, the latest write first, drops it and saves; answers whether anything
    // was put back. Records a restore or a replacing import took away since stay as they are.
    bool putBack();

private:
    struct Step
    {
        std::shared_ptr<Record> record;
        // The record's kept fields as they were; null for an undo.
        std::shared_ptr<Record> was;
        // The kept fields; empty when all of them are.
        std::vector<const FieldInfo *> fields;
        bool inserted = false;
        std::function<void()> undo;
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
    void keepField(const std::shared_ptr<Record> &record, const FieldInfo *field);
    // The step that holds `record`, or null; starts anew when the store's records were
    // replaced since the first step.
    Step *stepOf(const Record *record);
    void beginStep();

    std::vector<Step> m_steps;
    // The root record the kept writes went into.
    std::weak_ptr<StoreRoot> m_root;
};
