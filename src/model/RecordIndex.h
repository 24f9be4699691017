#pragma once

#include "model/Record.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

// Finds the record of one list by identifier without walking the list. The index remembers the
// position of each identifier; a position is trusted only while the record there still carries
// that identifier, so a record removed or moved is never returned. An identifier the index does
// not know is looked for again, by building the index anew, only when the list looks changed:
// another list object or buffer, another size, other first or last record or identifier there,
// or another stamp.
// Appends, removals and replaced lists are thus followed without being told; a change that
// keeps all of these (an identifier rewritten in place) must change the stamp.
class RecordIndex
{
public:
    template <typename T>
    std::shared_ptr<T> find(const RecordList<T> &list, const QString &ID, quint64 stamp)
    {
        const qsizetype at = findPosition(list, ID, stamp);
        return at < 0 ? nullptr : listOrEmpty(list).at(at);
    }

    // The position of the record with `ID` in the list, or -1.
    template <typename T>
    qsizetype findPosition(const RecordList<T> &list, const QString &ID, quint64 stamp)
    {
        const QList<std::shared_ptr<T>> &records = listOrEmpty(list);
        if (!matches(list, stamp))
            rebuild(records, shapeOf(list, stamp));
        const quint32 hash = hashOf(ID);
        bool known = false;
        if (const qsizetype found = positionAt(records, ID, hash, &known); found >= 0)
            return found;
        // Known but moved: the list changed in a way its shape does not show.
        if (known) {
            rebuild(records, shapeOf(list, stamp));
            return positionAt(records, ID, hash, &known);
        }
        return -1;
    }

    // The positions of the records with `IDs`, each as findPosition() gives it. The memory of
    // many lookups is asked for side by side: a screen that finds a position for every item
    // of a large household waits for each fetch once rather than one after another.
    template <typename T>
    std::vector<qsizetype> findPositions(const RecordList<T> &list,
                                         const std::vector<const QString *> &IDs, quint64 stamp)
    {
        const QList<std::shared_ptr<T>> &records = listOrEmpty(list);
        if (!matches(list, stamp))
            rebuild(records, shapeOf(list, stamp));
        std::vector<qsizetype> found(IDs.size(), -1);
        constexpr std::size_t kBatch = 64;
        quint32 hashes[kBatch];
        qsizetype candidates[kBatch];
        for (std::size_t base = 0; base < IDs.size(); base += kBatch) {
            const std::size_t end = std::min(IDs.size(), base + kBatch);
            for (std::size_t i = base; i < end; ++i)
                prefetch(IDs[i]->constData());
            for (std::size_t i = base; i < end; ++i) {
                hashes[i - base] = hashOf(*IDs[i]);
                if (!m_slots.empty())
                    prefetch(&m_slots[hashes[i - base] & m_mask]);
            }
            for (std::size_t i = base; i < end; ++i) {
                candidates[i - base] = candidateFor(hashes[i - base], records.size());
                if (candidates[i - base] >= 0)
                    prefetch(records.at(candidates[i - base]).get());
            }
            for (std::size_t i = base; i < end; ++i) {
                if (candidates[i - base] < 0)
                    continue;
                if (const T *record = records.at(candidates[i - base]).get())
                    prefetch(record->ID.constData());
            }
            for (std::size_t i = base; i < end; ++i) {
                bool known = false;
                found[i] = positionAt(records, *IDs[i], hashes[i - base], &known);
                // Known but moved: the single lookup builds the index anew.
                if (found[i] < 0 && known)
                    found[i] = findPosition(list, *IDs[i], stamp);
            }
        }
        return found;
    }

    // Builds the index of `list` now, unless it has it already.
    template <typename T> void prepare(const RecordList<T> &list, quint64 stamp)
    {
        if (!matches(list, stamp))
            rebuild(listOrEmpty(list), shapeOf(list, stamp));
    }

    // Takes another stamp for the same records: for an index made where nothing could change
    // them, handed to a store that counts its changes from elsewhere.
    void restamp(quint64 stamp) { m_shape.stamp = stamp; }

    void clear()
    {
        m_shape = Shape();
        m_slots.clear();
        m_mask = 0;
        m_duplicates = false;
    }

    // Whether the index is made for the list as it is now.
    template <typename T> bool isCurrent(const RecordList<T> &list, quint64 stamp) const
    {
        return !m_slots.empty() && matches(list, stamp);
    }

    // The list, for which the index was current, was put in `order`: the former position of
    // the record at each place. The positions follow without a record being read, which on a
    // list of a few hundred thousand records costs a small part of building the index anew.
    template <typename T, typename Position>
    void followOrder(const RecordList<T> &list, const std::vector<Position> &order, quint64 stamp)
    {
        // With an identifier twice, which of them comes first may have changed.
        if (m_duplicates || qsizetype(order.size()) != listOrEmpty(list).size()) {
            clear();
            return;
        }
        std::vector<qint32> placeOf(order.size());
        for (std::size_t place = 0; place < order.size(); ++place)
            placeOf[std::size_t(order[place])] = qint32(place);
        for (Slot &slot : m_slots) {
            if (slot.position >= 0)
                slot.position = placeOf[std::size_t(slot.position)];
        }
        m_shape = shapeOf(list, stamp);
    }

    // Records were taken out of the list, for which the index was current: `placeOf` holds
    // for each former position the new one, or -1 for a record that went. The positions follow
    // as for an order, so a large delete does not leave the next lookup to build the index anew.
    template <typename T>
    void followRemoval(const RecordList<T> &list, const std::vector<qint32> &placeOf,
                       quint64 stamp)
    {
        // With an identifier twice, a record that went may have hidden another that stays.
        if (m_duplicates || qsizetype(placeOf.size()) != m_shape.size) {
            clear();
            return;
        }
        for (Slot &slot : m_slots) {
            if (slot.position >= 0) {
                const qint32 place = placeOf[std::size_t(slot.position)];
                // The slot stays taken, so that the identifiers placed after it are found.
                slot.position = place >= 0 ? place : Gone;
            }
        }
        m_shape = shapeOf(list, stamp);
    }

    // Keeps an index made before the store's stamp moved on for a change of another list.
    void followStamp(quint64 before, quint64 now)
    {
        if (m_shape.stamp == before)
            m_shape.stamp = now;
    }

    // A quick hash of an identifier, four characters at a time; lookups compare the texts
    // anyway, so it needs spread rather than strength.
    static quint32 hashOf(QStringView ID)
    {
        constexpr quint64 kMultiplier = 0x9E3779B97F4A7C15ull;
        quint64 hash = quint64(ID.size()) * kMultiplier;
        const char16_t *data = ID.utf16();
        qsizetype i = 0;
        for (; i + 4 <= ID.size(); i += 4) {
            quint64 word;
            std::memcpy(&word, data + i, sizeof word);
            hash = (hash ^ word) * kMultiplier;
        }
        for (; i < ID.size(); ++i)
            hash = (hash ^ data[i]) * kMultiplier;
        return quint32(hash >> 32);
    }

private:
    struct Shape
    {
        const void *list = nullptr;
        const void *data = nullptr;
        qsizetype size = -1;
        const void *first = nullptr;
        const void *last = nullptr;
        // A record freed and another made at its address differ here.
        QString firstID;
        QString lastID;
        quint64 stamp = 0;
    };

    // A position by the hash of its record's identifier, in an open-addressed table: building
    // it copies no text and allocates once, which matters when a list of a few hundred
    // thousand records was put in another order and is looked up in again.
    struct Slot
    {
        quint32 hash = 0;
        qint32 position = -1; // -1: free
    };
    // The position of a record taken out since the index was built: passed over, never free.
    static constexpr qint32 Gone = -2;

    template <typename T> static Shape shapeOf(const RecordList<T> &list, quint64 stamp)
    {
        const QList<std::shared_ptr<T>> &records = listOrEmpty(list);
        Shape shape;
        shape.list = &list;
        shape.data = records.constData();
        shape.size = list ? records.size() : -1;
        shape.stamp = stamp;
        if (const T *first = records.isEmpty() ? nullptr : records.constFirst().get()) {
            shape.first = first;
            shape.firstID = first->ID;
        }
        if (const T *last = records.isEmpty() ? nullptr : records.constLast().get()) {
            shape.last = last;
            shape.lastID = last->ID;
        }
        return shape;
    }

    template <typename T> void rebuild(const QList<std::shared_ptr<T>> &records, const Shape &shape)
    {
        m_shape = shape;
        const qsizetype count = records.size();
        std::size_t capacity = 16;
        while (capacity < std::size_t(count) * 2)
            capacity *= 2;
        m_slots.assign(capacity, Slot());
        m_mask = capacity - 1;
        m_duplicates = false;
        // In batches: the records and their identifiers are asked for ahead of their use, so
        // that the memory fetches overlap instead of following one another.
        constexpr qsizetype kBatch = 64;
        quint32 hashes[kBatch];
        for (qsizetype base = 0; base < count; base += kBatch) {
            const qsizetype end = std::min(count, base + kBatch);
            for (qsizetype i = base; i < end; ++i)
                prefetch(records.at(i).get());
            for (qsizetype i = base; i < end; ++i) {
                if (const T *record = records.at(i).get())
                    prefetch(record->ID.constData());
            }
            for (qsizetype i = base; i < end; ++i) {
                const T *record = records.at(i).get();
                hashes[i - base] = record ? hashOf(record->ID) : 0;
                prefetch(&m_slots[hashes[i - base] & m_mask]);
            }
            for (qsizetype i = base; i < end; ++i) {
                const T *record = records.at(i).get();
                if (!record)
                    continue;
                const quint32 hash = hashes[i - base];
                // The first record with an identifier is the one found, as a walk from the
                // start would.
                for (std::size_t s = hash & m_mask;; s = (s + 1) & m_mask) {
                    Slot &slot = m_slots[s];
                    if (slot.position < 0) {
                        slot = {hash, qint32(i)};
                        break;
                    }
                    if (slot.hash == hash && records.at(slot.position)->ID == record->ID) {
                        m_duplicates = true;
                        break;
                    }
                }
            }
        }
    }

    // Whether the list still has the indexed shape, compared in place: this test runs on
    // every lookup.
    template <typename T> bool matches(const RecordList<T> &list, quint64 stamp) const
    {
        const QList<std::shared_ptr<T>> &records = listOrEmpty(list);
        if (m_shape.list != &list || m_shape.data != records.constData() ||
            m_shape.size != (list ? records.size() : -1) || m_shape.stamp != stamp)
            return false;
        const T *first = records.isEmpty() ? nullptr : records.constFirst().get();
        const T *last = records.isEmpty() ? nullptr : records.constLast().get();
        return m_shape.first == first && m_shape.last == last &&
               (!first || first->ID == m_shape.firstID) && (!last || last->ID == m_shape.lastID);
    }

    // The first of the positions the table names for `hash` that `accept` takes, or -1.
    template <typename Accept> qsizetype firstNamed(quint32 hash, Accept accept) const
    {
        if (m_slots.empty())
            return -1;
        for (std::size_t s = hash & m_mask;; s = (s + 1) & m_mask) {
            const Slot &slot = m_slots[s];
            if (slot.position == Gone)
                continue;
            if (slot.position < 0)
                return -1;
            if (slot.hash == hash && accept(slot.position))
                return slot.position;
        }
    }

    // The first position the table names for `hash`, unchecked, or -1.
    qsizetype candidateFor(quint32 hash, qsizetype size) const
    {
        const qsizetype named = firstNamed(hash, [](qsizetype) { return true; });
        return named < size ? named : -1;
    }

    // The position the table names for `ID`, when the record there still carries it, or -1;
    // `known` tells whether the table names a position for that hash at all.
    template <typename T>
    qsizetype positionAt(const QList<std::shared_ptr<T>> &records, const QString &ID, quint32 hash,
                         bool *known) const
    {
        *known = false;
        return firstNamed(hash, [&](qsizetype position) {
            *known = true;
            if (position >= records.size())
                return false;
            const std::shared_ptr<T> &record = records.at(position);
            return record && record->ID == ID;
        });
    }

    static void prefetch(const void *address)
    {
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(address);
#else
        Q_UNUSED(address)
#endif
    }

    Shape m_shape;
    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    // Some identifier is carried by more than one record of the list.
    bool m_duplicates = false;
};
