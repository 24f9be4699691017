#pragma once

#include "model/BackgroundRelease.h"
#include "model/Store.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The pieces of a removal from the store's lists that is planned on any thread, in lists read
// from the store, and then applied on the main thread in one short step per list.
namespace RemovalPlan {

template <typename T> using Records = QList<std::shared_ptr<T>>;
// How many of the entries to look at have been looked at.
using Progress = std::function<void(qint64 done, qint64 total)>;

// Tells the progress now and then while lists are walked.
class Ticker
{
public:
    Ticker(const Progress &progress, qint64 total) : m_progress(progress), m_total(total) {}
    void add(qint64 count)
    {
        m_done += count;
        if (m_progress)
            m_progress(m_done, m_total);
    }
    static constexpr qsizetype Every = 1 << 14;

private:
    const Progress &m_progress;
    qint64 m_total;
    qint64 m_done = 0;
};

// Whether an element of a list is one of `doomed`: the record itself or a copy of it. Records
// are unique by identifier, so only an element carrying the identifier of a doomed record is
// compared by content.
template <typename T> class SameRecords
{
public:
    explicit SameRecords(const Records<T> &doomed)
    {
        m_records.reserve(doomed.size());
        m_byID.reserve(doomed.size());
        for (const auto &record : doomed) {
            if (record) {
                m_records.insert(record.get());
                m_byID.insert(record->ID, record.get());
            }
        }
    }
    bool isEmpty() const { return m_records.isEmpty(); }
    bool contains(const T &element) const
    {
        if (m_records.contains(&element))
            return true;
        for (auto [it, end] = m_byID.equal_range(element.ID); it != end; ++it) {
            if (element.isEqual(**it))
                return true;
        }
        return false;
    }

private:
    QSet<const T *> m_records;
    QMultiHash<QString, const T *> m_byID;
};

// A list of the store as read for planning, which of its records go, and the list of those
// that stay, made beside the store's so that the store takes it in one step.
template <typename T> struct ListPlan
{
    bool present = false;
    Records<T> read;
    std::vector<bool> goes;
    qsizetype going = 0;
    Records<T> kept;
    // For each position read, the new one or -1: the lookups by identifier follow it.
    std::vector<qint32> placeOf;

    static constexpr bool HasID = requires(const T &record) { record.ID; };

    void take(const RecordList<T> &list)
    {
        present = bool(list);
        read = listOrEmpty(list);
        goes.clear();
        going = 0;
        kept = {};
        placeOf.clear();
    }

    // Whether `list` is still the list that was read: any record put in or taken out since
    // has detached it from the reading.
    bool holds(const RecordList<T> &list) const
    {
        const Records<T> &now = listOrEmpty(list);
        return bool(list) == present && now.size() == read.size() &&
               now.constData() == read.constData();
    }

    template <typename Goes> void mark(Goes goesOut, Ticker &ticker)
    {
        goes.assign(std::size_t(read.size()), false);
        going = 0;
        for (qsizetype i = 0; i < read.size(); ++i) {
            if (goesOut(*read.at(i))) {
                goes[std::size_t(i)] = true;
                ++going;
            }
            if ((i + 1) % Ticker::Every == 0)
                ticker.add(Ticker::Every);
        }
        ticker.add(read.size() % Ticker::Every);
        keep();
    }

    void keep()
    {
        kept = {};
        placeOf.clear();
        if (going == 0)
            return;
        kept.reserve(read.size() - going);
        if constexpr (HasID)
            placeOf.resize(std::size_t(read.size()));
        for (qsizetype i = 0; i < read.size(); ++i) {
            const bool goesOut = goes[std::size_t(i)];
            if constexpr (HasID)
                placeOf[std::size_t(i)] = goesOut ? -1 : qint32(kept.size());
            if (!goesOut)
                kept.append(read.at(i));
        }
    }

    // The store's `list` becomes the list of what stays. The list it was, with the records that
    // went, stays here until the plan is freed.
    void apply(Store &store, RecordList<T> &list)
    {
        read = {};
        if (!list || going == 0)
            return;
        store.removeFrom(list, [&](bool wanted) {
            std::swap(*list, kept);
            std::optional<std::vector<qint32>> moved;
            moved.emplace(wanted ? std::move(placeOf) : std::vector<qint32>());
            return moved;
        });
    }

    // How many records it reads, or, once applied, holds as the former list.
    qsizetype entries() const { return read.size() + kept.size(); }

    // Lets go of what it holds a portion at a time, for the freeing thread.
    void release(BackgroundRelease::Portions &portions)
    {
        BackgroundRelease::freeInPortions(read, portions);
        BackgroundRelease::freeInPortions(kept, portions);
    }
};

} // namespace RemovalPlan
