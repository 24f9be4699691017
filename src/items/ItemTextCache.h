#pragma once

#include "model/StoredText.h"

#include <QFuture>
#include <QHash>
#include <QString>

class QThreadPool;

#include <memory>
#include <optional>
#include <vector>

// Folded copies of one text per record, kept together in one buffer, so that sorting and
// searching a large list run over memory at hand instead of over every record's own string.
// Lookups name the record's position in the list as well: while the list keeps its order,
// each lookup finds its entry at that position without searching.
//
// An entry stays valid while it shares the record's current text: holding the text keeps it
// alive, and a record's text never changes in place, so the same shared text means the same
// text. Changed and new texts are folded again on lookup.
class ItemTextCache
{
public:
    enum class Form {
        // Case-folded: the order of sorting ignoring case.
        CaseFolded,
        // Case-folded without diacritics: what the search compares.
        SearchFolded,
    };

    // Where a folded text lies in the buffer; not present for a null text.
    struct Span
    {
        quint32 offset = 0;
        quint32 length = 0;
        bool present = false;
    };

    explicit ItemTextCache(Form form) : m_form(form) {}
    // A layout under way is waited for first.
    ItemTextCache(const ItemTextCache &other);
    ItemTextCache(ItemTextCache &&other) noexcept;
    ItemTextCache &operator=(const ItemTextCache &other);
    ItemTextCache &operator=(ItemTextCache &&other) noexcept;
    ~ItemTextCache();

    // The folded form of `text`, which belongs to `record` at `position` in the list (-1 when
    // the record is looked up on its own).
    Span lookup(qsizetype position, const void *record, const StoredText &text);
    // The same without changing the cache, so safe beside other readers: nothing unless the
    // text has a valid entry at that position. Readers side by side peek at positions of their
    // own.
    std::optional<Span> peek(qsizetype position, const void *record, const StoredText &text) const;
    // The span a peek or lookup found current for `record` at `position` since the checks were
    // last forgotten, found without reading the record; nothing when none was found there.
    std::optional<Span> checked(qsizetype position, const void *record) const;
    // Whether checked() answers for `record` at `position`.
    bool isChecked(qsizetype position, const void *record) const;
    // Makes room for peeks to remember what they found at up to `positions` positions; the
    // room is made before peeking side by side.
    void prepareChecks(qsizetype positions);
    // The records may have changed their texts: what was found before no longer holds.
    void forgetChecks() { m_checks.clear(); }
    // Whether the cache holds texts laid out in the list's order, so that a pass over the list
    // reads it front to back.
    bool isLaidOut() const { return !m_entries.empty() && !m_scattered && !m_layingOut; }
    // The buffer the spans point into; moves when a lookup adds text.
    const char16_t *buffer() const { return m_buffer.data(); }

    // After a pass over a list of `liveRecords`: drops everything once the cache holds far
    // more records (records that are gone), and compacts the buffer once replaced texts fill
    // much of it.
    void trim(qsizetype liveRecords);

    static QString fold(Form form, const QString &text);
    qsizetype size() const { return qsizetype(m_entries.size()); }
    // The list was put in another order: `order` holds the former position of the record now
    // at each position.
    void followOrder(const std::vector<int> &order);
    // After the list's order has moved: lays the entries and their texts out again in the
    // order of the positions that name them, so that a pass over the list reads the cache
    // front to back. Spans taken before are no longer valid.
    void settle();
    // The same on a worker of `pool`, for when nobody waits: meanwhile the cache answers
    // peek() as it did, and it takes the new layout before its next change or lookup, waiting
    // for it if need be.
    void settleInBackground(QThreadPool &pool);
    // Makes room for the texts of `records` records of about `units` code units each.
    void reserve(qsizetype records, qsizetype units);

private:
    static constexpr quint32 None = ~quint32(0);

    struct Entry
    {
        const void *record = nullptr;
        StoredText source;
        Span span;
    };

    struct Layout
    {
        std::vector<Entry> entries;
        std::vector<char16_t> buffer;
        std::vector<quint32> byPosition;
    };
    enum class Laying { HereSideBySide, OnAWorker };
    // The entries the positions name first, in their order, then the others. Laid here, the
    // entries are moved; on a worker, they are copied and the cache is only read.
    Layout laidOut(Laying laying);
    // Goes over to `layout`, which receives the former one.
    void take(Layout &layout);
    // Takes the layout under way, if any.
    void join();

    void compact();
    // The entry of `record` by way of the index, which is built on first need: a pass that
    // names every position never needs it.
    quint32 indexOf(const void *record);

    // What a peek or lookup found at a position: the entry there current for its record, or
    // the record without text. One byte each: after a save forks, each page the window writes
    // is copied first.
    enum Check : quint8 { Unchecked, Current, Null };
    void noteChecked(qsizetype position, bool null) const;

    Form m_form;
    std::vector<Entry> m_entries;
    QHash<const void *, quint32> m_index;
    bool m_indexed = false;
    std::vector<quint32> m_byPosition;
    // By position, while each position names the record it named when checked: every move of
    // the list forgets them. Each reader side by side writes only the positions it peeks at.
    mutable std::vector<quint8> m_checks;
    std::vector<char16_t> m_buffer;
    std::size_t m_garbageUnits = 0;
    // The positions no longer name the entries in the order they lie in.
    bool m_scattered = false;
    std::optional<QFuture<Layout>> m_layingOut;
    QThreadPool *m_pool = nullptr;
};
