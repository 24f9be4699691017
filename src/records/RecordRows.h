#pragma once

#include "model/Claim.h"
#include "model/InsurancePolicy.h"
#include "model/ItemDocument.h"
#include "model/ItemEvent.h"
#include "model/JournalEntry.h"
#include "model/Loan.h"
#include "model/PrefetchedWalk.h"
#include "model/RecordListLocks.h"
#include "model/SortInParts.h"
#include "model/Store.h"
#include "model/StoreRoot.h"
#include "model/WalkInParts.h"

#include <QFuture>
#include <QList>
#include <QMutexLocker>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

// The record an owner's table lists: an item's, or a location's on the locations screen.
struct RecordOwner
{
    QString ID;
    QString name;
    bool isValid() const { return !ID.isNull(); }
};

// What a record table shows of its owner's records.
struct RecordQuery
{
    RecordOwner owner;
    QString searchText;
    bool searchAll = false;
    bool hideReturned = false;
    int sortKey = 0;
    bool ascending = true;
};

// Where a table's sort happens: in the store's own list, so that every later reader sees the
// order, or in the table's copy only.
enum class SortPlace { InStore, Copy };

// How one sort key orders records: by a text ignoring case, a date or a number. A record that
// lacks the value comes first when ascending.
template <typename T> struct SortField
{
    StoredText T::*text = nullptr;
    QDateTime T::*date = nullptr;
    Number T::*number = nullptr;
};

// What a table needs to know of one kind of record.
template <typename T> struct RecordTraits;

template <> struct RecordTraits<ItemDocument>
{
    static constexpr SortPlace place = SortPlace::InStore;
    static RecordList<ItemDocument> &list(StoreRoot &m) { return m.documents; }
    static QList<const StoredText *> searchFields(const ItemDocument &r, bool) { return {&r.name}; }
    static std::optional<SortField<ItemDocument>> sortField(int key)
    {
        if (key == 0)
            return SortField<ItemDocument>{&ItemDocument::name};
        return SortField<ItemDocument>{nullptr, &ItemDocument::dateAdded};
    }
    static bool passes(const ItemDocument &, const RecordQuery &) { return true; }
};

// A location's documents: the same records, kept in the store's list of location documents.
struct LocationDocumentTraits : RecordTraits<ItemDocument>
{
    static RecordList<ItemDocument> &list(StoreRoot &m) { return m.locationDocuments; }
};

template <> struct RecordTraits<JournalEntry>
{
    static constexpr SortPlace place = SortPlace::InStore;
    static RecordList<JournalEntry> &list(StoreRoot &m) { return m.journal; }
    static QList<const StoredText *> searchFields(const JournalEntry &r, bool all)
    {
        return all ? QList<const StoredText *>{&r.name, &r.desc}
                   : QList<const StoredText *>{&r.name};
    }
    static std::optional<SortField<JournalEntry>> sortField(int key)
    {
        if (key == 0)
            return SortField<JournalEntry>{&JournalEntry::name};
        if (key == 1)
            return SortField<JournalEntry>{nullptr, &JournalEntry::date};
        return SortField<JournalEntry>{nullptr, nullptr, &JournalEntry::amount};
    }
    static bool passes(const JournalEntry &, const RecordQuery &) { return true; }
};

template <> struct RecordTraits<InsurancePolicy>
{
    static constexpr SortPlace place = SortPlace::InStore;
    static RecordList<InsurancePolicy> &list(StoreRoot &m) { return m.insurance; }
    static QList<const StoredText *> searchFields(const InsurancePolicy &r, bool all)
    {
        return all ? QList<const StoredText *>{&r.company, &r.desc, &r.policyNo}
                   : QList<const StoredText *>{&r.company};
    }
    static std::optional<SortField<InsurancePolicy>> sortField(int key)
    {
        if (key == 0)
            return SortField<InsurancePolicy>{&InsurancePolicy::company};
        if (key == 1)
            return SortField<InsurancePolicy>{nullptr, &InsurancePolicy::dateTo};
        return std::nullopt;
    }
    static bool passes(const InsurancePolicy &, const RecordQuery &) { return true; }
};

template <> struct RecordTraits<Claim>
{
    static constexpr SortPlace place = SortPlace::InStore;
    static RecordList<Claim> &list(StoreRoot &m) { return m.claims; }
    static QList<const StoredText *> searchFields(const Claim &r, bool all)
    {
        return all ? QList<const StoredText *>{&r.title, &r.desc}
                   : QList<const StoredText *>{&r.title};
    }
    static std::optional<SortField<Claim>> sortField(int key)
    {
        if (key == 0)
            return SortField<Claim>{&Claim::title};
        if (key == 1)
            return SortField<Claim>{nullptr, &Claim::date};
        return std::nullopt;
    }
    static bool passes(const Claim &, const RecordQuery &) { return true; }
};

template <> struct RecordTraits<ItemEvent>
{
    static constexpr SortPlace place = SortPlace::Copy;
    static RecordList<ItemEvent> &list(StoreRoot &m) { return m.events; }
    static QList<const StoredText *> searchFields(const ItemEvent &r, bool all)
    {
        return all ? QList<const StoredText *>{&r.name, &r.desc}
                   : QList<const StoredText *>{&r.name};
    }
    static std::optional<SortField<ItemEvent>> sortField(int key)
    {
        if (key == 0)
            return SortField<ItemEvent>{&ItemEvent::name};
        return SortField<ItemEvent>{nullptr, &ItemEvent::nextDate};
    }
    static bool passes(const ItemEvent &, const RecordQuery &) { return true; }
};

template <> struct RecordTraits<Loan>
{
    static constexpr SortPlace place = SortPlace::Copy;
    static RecordList<Loan> &list(StoreRoot &m) { return m.loans; }
    static QList<const StoredText *> searchFields(const Loan &r, bool all)
    {
        return all ? QList<const StoredText *>{&r.name, &r.note}
                   : QList<const StoredText *>{&r.name};
    }
    static std::optional<SortField<Loan>> sortField(int key)
    {
        if (key == 0)
            return SortField<Loan>{&Loan::name};
        return SortField<Loan>{nullptr, &Loan::loanDate};
    }
    static bool passes(const Loan &r, const RecordQuery &q)
    {
        return !(q.hideReturned && r.returned);
    }
};

namespace RecordRowsDetail {
// The one search fold of the program, applied to the search text and to each field.
QString fold(const QString &text);
bool containsFolded(const QString &field, const QString &foldedSearch);
bool containsFolded(const StoredText &field, const QString &foldedSearch);
int compareText(const QString &a, const QString &b);
int compareText(const StoredText &a, const StoredText &b);
int compareDate(const QDateTime &a, const QDateTime &b);
int compareNumber(const Number &a, const Number &b);
// Fills the event's next date from its own date when it has none; the caller holds the event
// list's lock.
void fillMissingNextDate(ItemEvent &event);
// The store's count of saves begun.
quint64 storeGeneration();
// What tells a documents list changed in place: see Store::documentEdits().
quint64 documentEdits();
// What a store list's order and owners are stamped with: documents are edited in place only
// where the edit is noted, so a save of other records leaves their stamp as it was.
template <typename T> quint64 listGeneration()
{
    if constexpr (std::is_same_v<T, ItemDocument>)
        return documentEdits();
    else
        return storeGeneration();
}

// What a store list was last put in order by, and when: while nothing of it changed, the
// next reload need not look at its order again.
struct OrderStamp
{
    const void *model = nullptr;
    const void *data = nullptr;
    qsizetype size = -1;
    int key = -1;
    bool ascending = false;
    quint64 generation = 0;
    bool operator==(const OrderStamp &) const = default;
};
// A folded text in a buffer of them, and the position of its record.
struct FoldedText
{
    quint32 offset;
    quint32 length;
    qsizetype index;
};
// An order of a store list worked out on a worker, for the list as `stamp` describes it.
struct PreparedOrder
{
    OrderStamp stamp;
    QFuture<std::vector<qsizetype>> order;
};
// The positions of `texts` ordered by their texts in `buffer` (UTF-16 code units), equal texts
// by position.
std::vector<qsizetype> sortFoldedTexts(const std::vector<FoldedText> &texts,
                                       const std::vector<char16_t> &buffer, bool ascending);
// Appends the case-folded `text` (as QString::toCaseFolded) to `out`.
void appendCaseFolded(const QString &text, std::vector<char16_t> &out);
void appendCaseFolded(const StoredText &text, std::vector<char16_t> &out);
// Gives the documents that have no date added the present moment.
void fillMissingDateAdded(const QList<std::shared_ptr<ItemDocument>> &documents);
} // namespace RecordRowsDetail

// The rows of one record table: the records of the store's list whose owner is the query's,
// filtered by the search text (literally, ignoring case and diacritics) and sorted by the
// query's key. Rebuilt by reload() only; reading rows never touches the store.
template <typename T, typename KindTraits = RecordTraits<T>> class RecordRows
{
public:
    using Ptr = std::shared_ptr<T>;
    using Traits = KindTraits;

    // Rebuilds the rows from `model`; no model or no owner gives no rows.
    void reload(StoreRoot *model, const RecordQuery &query);

    const QList<Ptr> &rows() const { return m_rows; }
    qsizetype count() const { return m_rows.size(); }
    // The record of `row`; null for a row outside the rows.
    Ptr at(qsizetype row) const
    {
        return row >= 0 && row < m_rows.size() ? m_rows.at(row) : nullptr;
    }
    qsizetype rowOf(const T *record) const
    {
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            if (m_rows.at(i).get() == record)
                return i;
        }
        return -1;
    }

    // Orders `a` before `b` under `field` in the given direction: <0, 0 or >0.
    static int compare(const SortField<T> &field, const T &a, const T &b, bool ascending)
    {
        int c = 0;
        if (field.text)
            c = RecordRowsDetail::compareText(a.*field.text, b.*field.text);
        else if (field.date)
            c = RecordRowsDetail::compareDate(a.*field.date, b.*field.date);
        else if (field.number)
            c = RecordRowsDetail::compareNumber(a.*field.number, b.*field.number);
        return ascending ? c : -c;
    }
    // Sorts keeping the order of equal records. Each record's key is taken once, and texts are
    // folded side by side into one buffer, so that a whole store list sorts quickly. Answers
    // the former position of the record at each place, or none when the order stayed.
    static std::vector<qsizetype> stableSort(QList<Ptr> &list, const SortField<T> &field,
                                             bool ascending)
    {
        if (field.text) {
            StoredText T::*member = field.text;
            return putInOrder(list, textOrder(
                                        list.size(),
                                        [&list, member](qsizetype i) -> const StoredText * {
                                            const T *record = list.at(i).get();
                                            return record && !(record->*member).isNull()
                                                       ? &(record->*member)
                                                       : nullptr;
                                        },
                                        ascending));
        }
        return putInOrder(list, valueOrder(list, field, ascending));
    }

    // Starts working out on a worker the order the store's list takes under `sortKey`, from
    // copies of its texts taken now: the first reload after loading, which would otherwise
    // sort the whole list while the user waits, finds it made. It serves only that list while
    // it stays as it is now; keys other than texts are left to the reload.
    static void prepareOrder(StoreRoot *model, int sortKey, bool ascending);

private:
    // Collects the owner's records from the whole list into the rows; with `checkOrder`, puts
    // the list in the query's order first where it is not; with `keepIndex`, keeps the index of
    // all owners made on the way.
    void walkOwners(StoreRoot *model, QList<Ptr> &list, const RecordQuery &query,
                    const std::optional<SortField<T>> &field, bool checkOrder, bool keepIndex);

    // Answers `order` when the records moved, else none.
    static std::vector<qsizetype> putInOrder(QList<Ptr> &list, std::vector<qsizetype> order)
    {
        // A list already in order keeps its buffer, and with it the store's lookups made on it:
        // a list the store saved is read back in the order its table last gave it.
        qsizetype at = 0;
        while (at < qsizetype(order.size()) && order[std::size_t(at)] == at)
            ++at;
        if (at == list.size())
            return {};
        QList<Ptr> sorted;
        sorted.reserve(list.size());
        for (const qsizetype index : order)
            sorted.append(std::move(list[index]));
        list.swap(sorted);
        return order;
    }

    // The positions [0, count) in the order of their texts, `textAt(i)` giving the text or null
    // for none; positions without a text come first going up, last going down.
    template <typename TextAt>
    static std::vector<qsizetype> textOrder(qsizetype count, TextAt textAt, bool ascending)
    {
        std::vector<RecordRowsDetail::FoldedText> texts;
        texts.reserve(size_t(count));
        std::vector<qsizetype> missing;
        std::vector<char16_t> folded;
        for (qsizetype i = 0; i < count; ++i) {
            const StoredText *text = textAt(i);
            if (!text) {
                missing.push_back(i);
                continue;
            }
            const auto offset = quint32(folded.size());
            RecordRowsDetail::appendCaseFolded(*text, folded);
            texts.push_back({offset, quint32(folded.size() - offset), i});
        }
        std::vector<qsizetype> order = RecordRowsDetail::sortFoldedTexts(texts, folded, ascending);
        order.insert(ascending ? order.begin() : order.end(), missing.begin(), missing.end());
        return order;
    }

    // The positions of `list` in the order of a date or number field.
    static std::vector<qsizetype> valueOrder(const QList<Ptr> &list, const SortField<T> &field,
                                             bool ascending)
    {
        struct Keyed
        {
            bool present;
            qint64 date;
            double number;
            qsizetype index;
        };
        std::vector<Keyed> keys;
        keys.reserve(size_t(list.size()));
        for (qsizetype i = 0; i < list.size(); ++i) {
            const T *record = list.at(i).get();
            Keyed key{false, 0, 0.0, i};
            if (record && field.date && (record->*field.date).isValid())
                key = {true, (record->*field.date).toMSecsSinceEpoch(), 0.0, i};
            else if (record && field.number && record->*field.number)
                key = {true, 0, *(record->*field.number), i};
            keys.push_back(key);
        }
        sortInParts(keys, [ascending](const Keyed &a, const Keyed &b) {
            int c = int(a.present) - int(b.present);
            if (c == 0 && a.present) {
                c = a.date < b.date ? -1 : (b.date < a.date ? 1 : 0);
                if (c == 0)
                    c = a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
            }
            if (c != 0)
                return ascending ? c < 0 : c > 0;
            return a.index < b.index;
        });
        std::vector<qsizetype> order;
        order.reserve(keys.size());
        for (const Keyed &key : keys)
            order.push_back(key.index);
        return order;
    }

    // One stamp a list of records: the item screen and the locations screen sort the same lists.
    static RecordRowsDetail::OrderStamp &orderStamp()
    {
        static RecordRowsDetail::OrderStamp stamp;
        return stamp;
    }

    // The positions of each owner's records in the store's list, for the list as `stamp` (with
    // no key) describes it: a reload while the list stays so finds the owner's rows without a
    // walk. The keys view the records' own identifiers; they are read only while the stamp
    // holds, and so while those records and identifiers live.
    struct OwnerIndex
    {
        RecordRowsDetail::OrderStamp stamp;
        std::unordered_map<std::u16string_view, std::vector<qsizetype>, TextKeyHash> positions;
    };
    static std::optional<OwnerIndex> &ownerIndex()
    {
        static std::optional<OwnerIndex> index;
        return index;
    }
    static RecordRowsDetail::OrderStamp indexStamp(StoreRoot *model, const QList<Ptr> &list)
    {
        return {model, list.constData(), list.size(), -1, false,
                RecordRowsDetail::listGeneration<T>()};
    }
    // Forgets the order and the index made for another root record: a new one may take the
    // memory of the old one, and its lists the memory of the old lists.
    static void followRoot(StoreRoot *model)
    {
        static std::weak_ptr<const void> seen;
        const auto &root = Store::shared().appData;
        if (!root || root.get() != model)
            return;
        if (seen.expired() || seen.lock() != std::static_pointer_cast<const void>(root)) {
            orderStamp() = {};
            ownerIndex().reset();
            seen = root;
        }
    }

    static std::optional<RecordRowsDetail::PreparedOrder> &preparedOrder()
    {
        static std::optional<RecordRowsDetail::PreparedOrder> prepared;
        return prepared;
    }

    // Puts the store's list in the order prepared for it when that was prepared for the list as
    // it is now (waiting for the worker if it is not done); false when there is none such.
    // `moved` receives the order when the records moved.
    static bool takePreparedOrder(QList<Ptr> &list, const RecordRowsDetail::OrderStamp &now,
                                  std::vector<qsizetype> &moved)
    {
        std::optional<RecordRowsDetail::PreparedOrder> prepared =
            std::exchange(preparedOrder(), std::nullopt);
        if (!prepared || !(prepared->stamp == now))
            return false;
        moved = putInOrder(list, prepared->order.result());
        return true;
    }

    QList<Ptr> m_rows;
};

template <typename T, typename KindTraits>
void RecordRows<T, KindTraits>::prepareOrder(StoreRoot *model, int sortKey, bool ascending)
{
    preparedOrder().reset();
    if constexpr (Traits::place == SortPlace::InStore) {
        const std::optional<SortField<T>> field = Traits::sortField(sortKey);
        if (!model || !field || !field->text || !Traits::list(*model))
            return;
        const QList<Ptr> &list = *Traits::list(*model);
        StoredText T::*member = field->text;
        // The copies share the records' characters, which no later edit of a record changes.
        std::vector<StoredText> texts(std::size_t(list.size()));
        walkParts(partsOf(list.size(), 8192), [&](std::size_t, const PartRange &part) {
            for (qsizetype i = part.begin; i < part.end; ++i) {
                if (const T *record = list.at(i).get())
                    texts[std::size_t(i)] = record->*member;
            }
        });
        RecordRowsDetail::PreparedOrder prepared;
        prepared.stamp = {model,   list.constData(), list.size(),
                          sortKey, ascending,        RecordRowsDetail::listGeneration<T>()};
        prepared.order = QtConcurrent::run([texts = std::move(texts), ascending] {
            return textOrder(
                qsizetype(texts.size()),
                [&texts](qsizetype i) {
                    const StoredText &text = texts[std::size_t(i)];
                    return text.isNull() ? nullptr : &text;
                },
                ascending);
        });
        preparedOrder() = std::move(prepared);
    }
}

template <typename T, typename KindTraits>
void RecordRows<T, KindTraits>::walkOwners(StoreRoot *model, QList<Ptr> &list,
                                           const RecordQuery &query,
                                           const std::optional<SortField<T>> &field,
                                           bool checkOrder, bool keepIndex)
{
    const QString &ownerID = query.owner.ID;
    // The hourly timer changes next dates under the same lock.
    QMutexLocker<QRecursiveMutex> eventsLock(
        std::is_same_v<T, ItemEvent> ? &RecordListLocks::events() : nullptr);

    // One pass collects the owner's records (and checks the order where needed), asking the
    // memory for the records and their owners' identifiers ahead of reading them. A long list
    // is walked in parts side by side: the first selection after loading finds none of a few
    // hundred thousand documents in the caches. Events stay in one part, as the walk completes
    // their next dates.
    struct Part
    {
        std::vector<qsizetype> owned;
        std::vector<std::pair<std::u16string_view, qsizetype>> owners;
        const T *first = nullptr;
        const T *last = nullptr;
        bool inOrder = true;
    };
    constexpr qsizetype kWalkPart = 16384;
    const std::vector<PartRange> ranges =
        partsOf(list.size(), std::is_same_v<T, ItemEvent> ? list.size() : kWalkPart);
    std::vector<Part> parts(ranges.size());
    const auto walkPart = [&](std::size_t index, const PartRange &range) {
        Part &part = parts[index];
        if (keepIndex)
            part.owners.reserve(std::size_t(range.end - range.begin));
        walkPrefetched(
            list, range.begin, range.end, [](const T &record) { return record.itemID.constData(); },
            [&](const T &record, qsizetype position) {
                if constexpr (std::is_same_v<T, ItemEvent>)
                    RecordRowsDetail::fillMissingNextDate(*list.at(position));
                if (checkOrder) {
                    if (part.inOrder && part.last &&
                        compare(*field, *part.last, record, query.ascending) > 0)
                        part.inOrder = false;
                    if (!part.first)
                        part.first = &record;
                    part.last = &record;
                }
                if (keepIndex)
                    part.owners.emplace_back(textKey(record.itemID), position);
                if (record.itemID == ownerID && Traits::passes(record, query))
                    part.owned.push_back(position);
            });
    };
    walkParts(ranges, walkPart, [&](std::size_t index) {
        for (const qsizetype position : parts[index].owned)
            m_rows.append(list.at(position));
    });
    if constexpr (std::is_same_v<T, ItemEvent>)
        eventsLock.unlock();
    bool moved = false;
    if (checkOrder) {
        // In order when each part is, and each part's first record follows the last before it.
        bool inOrder = true;
        const T *previous = nullptr;
        for (const Part &part : parts) {
            if (!part.inOrder || (previous && part.first &&
                                  compare(*field, *previous, *part.first, query.ascending) > 0)) {
                inOrder = false;
                break;
            }
            if (part.last)
                previous = part.last;
        }
        if (!inOrder) {
            Store::shared().reorder(Traits::list(*model), [&] {
                std::vector<qsizetype> order = stableSort(list, *field, query.ascending);
                moved = !order.empty();
                return order;
            });
            // The rows kept the list's former order; sorted alike they match the list.
            stableSort(m_rows, *field, query.ascending);
        }
        orderStamp() = {model,         list.constData(), list.size(),
                        query.sortKey, query.ascending,  RecordRowsDetail::listGeneration<T>()};
    }
    if (!keepIndex)
        return;
    std::unordered_map<std::u16string_view, std::vector<qsizetype>, TextKeyHash> positions;
    positions.reserve(std::size_t(list.size()));
    if (moved) {
        // The positions the walk saw are gone: the sorted list is read again, seldom.
        for (qsizetype position = 0; position < list.size(); ++position) {
            if (const T *record = list.at(position).get())
                positions[textKey(record->itemID)].push_back(position);
        }
    } else {
        for (const Part &part : parts) {
            for (const auto &[owner, position] : part.owners)
                positions[owner].push_back(position);
        }
    }
    ownerIndex() = OwnerIndex{indexStamp(model, list), std::move(positions)};
}

template <typename T, typename KindTraits>
void RecordRows<T, KindTraits>::reload(StoreRoot *model, const RecordQuery &query)
{
    m_rows.clear();
    if (!model)
        return;
    RecordList<T> &storeList = Traits::list(*model);
    if (!storeList || !query.owner.isValid())
        return;
    const std::optional<SortField<T>> field = Traits::sortField(query.sortKey);
    const QString &ownerID = query.owner.ID;
    QList<Ptr> &list = *storeList;
    followRoot(model);

    // The order of the store's list is looked at only when it may have changed since it was
    // last put in order: a selection change, the most frequent reload, finds it as it was.
    using RecordRowsDetail::OrderStamp;
    const auto stampNow = [&] {
        return OrderStamp{model,         list.constData(), list.size(),
                          query.sortKey, query.ascending,  RecordRowsDetail::listGeneration<T>()};
    };
    bool checkOrder = false;
    if constexpr (Traits::place == SortPlace::InStore) {
        checkOrder = field && !(orderStamp() == stampNow());
        bool taken = false;
        if (checkOrder) {
            Store::shared().reorder(storeList, [&] {
                std::vector<qsizetype> moved;
                taken = takePreparedOrder(list, stampNow(), moved);
                return moved;
            });
        }
        if (taken) {
            orderStamp() = stampNow();
            checkOrder = false;
        }
    }

    // Documents keep an index of their owners: while the list stays as it was indexed, and in
    // order, the owner's rows are read from it.
    constexpr bool indexed = std::is_same_v<T, ItemDocument>;
    const bool isRoot = Store::shared().appData.get() == model;
    bool fromIndex = false;
    if constexpr (indexed) {
        if (!checkOrder) {
            const std::optional<OwnerIndex> &index = ownerIndex();
            if (index && index->stamp == indexStamp(model, list)) {
                fromIndex = true;
                const auto owned = index->positions.find(textKey(ownerID));
                if (owned != index->positions.end()) {
                    for (const qsizetype position : owned->second) {
                        if (Traits::passes(*list.at(position), query))
                            m_rows.append(list.at(position));
                    }
                }
            }
        }
    }
    if (!fromIndex)
        walkOwners(model, list, query, field, checkOrder, indexed && isRoot);

    if (!query.searchText.isEmpty()) {
        const QString folded = RecordRowsDetail::fold(query.searchText);
        QList<Ptr> found;
        for (const Ptr &record : std::as_const(m_rows)) {
            const QList<const StoredText *> fields = Traits::searchFields(*record, query.searchAll);
            if (std::any_of(fields.cbegin(), fields.cend(), [&folded](const StoredText *text) {
                    return RecordRowsDetail::containsFolded(*text, folded);
                }))
                found.append(record);
        }
        m_rows.swap(found);
    }

    if constexpr (Traits::place == SortPlace::Copy) {
        if (field)
            stableSort(m_rows, *field, query.ascending);
    }
    if constexpr (std::is_same_v<T, ItemDocument>)
        RecordRowsDetail::fillMissingDateAdded(m_rows);
}

// Texts that belong to the rows rather than to one cell.
namespace RecordRowsTexts {
// "Total amount paid:    " and the sum of the entries' amounts (a missing amount counts 0) in
// the full money form.
QString journalTotal(const QList<std::shared_ptr<JournalEntry>> &rows);
// The tooltip of a table's sort-direction button for a key; null leaves the tooltip as it is.
QString documentSortToolTip(int key);
QString journalSortToolTip(int key);
QString insuranceSortToolTip(int key);
QString claimSortToolTip(int key);
} // namespace RecordRowsTexts

// The document a documents table keeps selected while it is filled: the kept one while it
// still belongs to the owner, else the first row's.
std::shared_ptr<ItemDocument>
selectedDocumentAfterReload(const std::shared_ptr<ItemDocument> &kept, const QString &ownerID,
                            const QList<std::shared_ptr<ItemDocument>> &rows);
