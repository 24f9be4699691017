/*
 * Indexes a month's asset log by item identifier, so that many items can be looked up without
 * searching the list. Construction reads the entries into flat texts, possibly in parts side by
 * side, and then fills an open-addressing hash table from them in list order. The first entry of
 * an identifier answers lookups, while its last value goes into a separate list for the sum.
 * Lookups run in batches that prefetch memory before using it. The working storage is passed on
 * from one instance to the next on the same thread.
 */
#include "model/CurrentItemValues.h"

#include "model/ItemMonthValue.h"
#include "model/MonthlyValues.h"
#include "model/PrefetchedWalk.h"
#include "model/StoreRoot.h"
#include "model/WalkInParts.h"

#include <algorithm>
#include <numeric>

namespace {

// Lists shorter than two parts are read on the calling thread alone.
constexpr qsizetype kParallelPart = 16384;

} // namespace

// Reads entries [begin, end) in batches: the entries and then their identifiers are asked
// for ahead of their use, so that the memory fetches overlap instead of following one
// another.
void CurrentItemValues::readEntries(const QList<std::shared_ptr<ItemMonthValue>> &entries,
                                    qsizetype begin, qsizetype end, EntryText *out)
{
    for (qsizetype base = begin; base < end; base += kBatch) {
        const qsizetype last = std::min(end, base + kBatch);
        for (qsizetype i = base; i < last; ++i)
            __builtin_prefetch(entries[i].get());
        for (qsizetype i = base; i < last; ++i) {
            if (const ItemMonthValue *entry = entries[i].get()) {
                __builtin_prefetch(entry->categoryID.constData());
                __builtin_prefetch(&entry->value);
            }
        }
        // Every position in the range is written, null entries included, so nothing from an
        // earlier use of `out` remains. A missing value counts as 0. Only a pointer to the
        // identifier's characters is kept, not a copy.
        for (qsizetype i = base; i < last; ++i) {
            const ItemMonthValue *entry = entries[i].get();
            if (!entry) {
                out[i] = EntryText();
                continue;
            }
            const QString &ID = entry->categoryID;
            out[i] = {ID.constData(), qint32(ID.size()), hashOf(ID), entry->value.value_or(0)};
        }
    }
}

std::unique_ptr<CurrentItemValues::Storage> &CurrentItemValues::spareStorage()
{
    // Holds at most one storage per thread, so taking and returning it needs no lock.
    thread_local std::unique_ptr<Storage> spare;
    return spare;
}

CurrentItemValues::CurrentItemValues(const StoreRoot *model)
    : CurrentItemValues(model ? model->currentLog() : nullptr)
{
}

CurrentItemValues::CurrentItemValues(std::shared_ptr<const MonthlyValues> month)
    : m_storage(spareStorage() ? std::move(spareStorage()) : std::make_unique<Storage>())
{
    // Clearing keeps the vectors' capacity, which is the gain of reusing them. `texts` is not
    // cleared, as readEntries overwrites each element before addEntries reads it.
    m_storage->table.clear();
    m_storage->entries.clear();
    m_storage->lastValues.clear();
    // Leaves the table empty, a case findBatch tests for.
    if (!month)
        return;
    // Kept for the object's lifetime: the index holds raw pointers to identifiers that belong to
    // the month's entries.
    m_month = std::move(month);
    const auto &entries = listOrEmpty(m_month->assetLogs);
    const qsizetype count = entries.size();

    // The capacity is a power of two, so that masking a hash gives a slot, and at least twice the
    // count, so that a probe always meets an empty slot and ends. For 100 entries it is 256, with
    // a mask of 255.
    std::size_t capacity = 16;
    while (capacity < std::size_t(count) * 2)
        capacity *= 2;
    m_storage->table.assign(capacity, Slot());
    m_mask = capacity - 1;
    m_storage->entries.reserve(std::size_t(count));
    m_storage->lastValues.reserve(std::size_t(count));

    // The reading waits on memory for almost every entry: a long list is read in parts side
    // by side. The table is filled here in entry order, from what was read, part by part as
    // the parts are read.
    std::vector<EntryText> &texts = m_storage->texts;
    texts.resize(std::size_t(count));
    const std::vector<PartRange> parts = partsOf(count, kParallelPart);
    walkParts(
        parts,
        [&](std::size_t, const PartRange &part) {
            readEntries(entries, part.begin, part.end, texts.data());
        },
        [&](std::size_t index) { addEntries(parts[index]); });
}

// Adds one part of the texts to the table. Parts must come in list order, one at a time, since the
// first and last entries of an item are told apart by order alone.
void CurrentItemValues::addEntries(const PartRange &part)
{
    const std::vector<EntryText> &texts = m_storage->texts;
    std::vector<Slot> &table = m_storage->table;
    std::vector<Entry> &unique = m_storage->entries;
    std::vector<double> &lastValues = m_storage->lastValues;
    constexpr qsizetype kAhead = 16;
    for (qsizetype i = part.begin; i < part.end; ++i) {
        // Looks ahead only within this part: the texts of the next one may not have been read yet.
        if (i + kAhead < part.end)
            __builtin_prefetch(&table[texts[std::size_t(i + kAhead)].hash & m_mask]);
        const EntryText &text = texts[std::size_t(i)];
        // Passes over the places of null list entries.
        if (!text.ID)
            continue;
        const QStringView ID(text.ID, text.size);
        for (std::size_t s = text.hash & m_mask;; s = (s + 1) & m_mask) {
            Slot &slot = table[s];
            if (slot.entry < 0) {
                // The slot takes the index the new entry is about to get, so it must be filled
                // before the push. `unique` and `lastValues` grow together and share that index.
                slot = {text.hash, qint32(unique.size())};
                unique.push_back({text.ID, text.size, qint32(i), text.value});
                lastValues.push_back(text.value);
                break;
            }
            // A later entry of the same item counts only for the sum of last values.
            if (slot.hash == text.hash && sameID(unique[std::size_t(slot.entry)], ID)) {
                // With an item listed at 5 and later at 7, its entry keeps 5 and its last value
                // becomes 7.
                lastValues[std::size_t(slot.entry)] = text.value;
                break;
            }
        }
    }
}

CurrentItemValues::~CurrentItemValues()
{
    // Goes to the thread that destroys the object. If that thread already has a spare, this
    // storage is freed with the object.
    if (m_storage && !spareStorage())
        spareStorage() = std::move(m_storage);
}

// Writes for each identifier its index among the unique entries, or -1. The work is split into
// passes, each prefetching what the next one reads, so that the waits for memory overlap.
void CurrentItemValues::findBatch(const QStringView *IDs, qsizetype count, qint32 *found) const
{
    // The local arrays below have room for only this many.
    Q_ASSERT(count <= kBatch);
    const std::vector<Slot> &table = m_storage->table;
    const std::vector<Entry> &unique = m_storage->entries;
    // Without a table there is no slot to probe, and masking would still give index 0.
    if (table.empty()) {
        std::fill(found, found + count, -1);
        return;
    }
    quint32 hashes[kBatch];
    std::size_t probes[kBatch];
    for (qsizetype i = 0; i < count; ++i) {
        hashes[i] = hashOf(IDs[i]);
        probes[i] = hashes[i] & m_mask;
        __builtin_prefetch(&table[probes[i]]);
    }
    // Each identifier's first slot of the same hash, which almost always is its entry.
    for (qsizetype i = 0; i < count; ++i) {
        found[i] = -1;
        for (std::size_t s = probes[i];; s = (s + 1) & m_mask) {
            const Slot &slot = table[s];
            if (slot.entry < 0)
                break;
            if (slot.hash == hashes[i]) {
                // Remembers where the hash matched, so that the last pass can resume from there if
                // the identifiers differ.
                probes[i] = s;
                found[i] = slot.entry;
                __builtin_prefetch(&unique[std::size_t(slot.entry)]);
                break;
            }
        }
    }
    // When both pointers are equal the texts share one buffer, and there is no second one to
    // fetch.
    for (qsizetype i = 0; i < count; ++i) {
        if (found[i] >= 0 && unique[std::size_t(found[i])].ID != IDs[i].data())
            __builtin_prefetch(unique[std::size_t(found[i])].ID);
    }
    for (qsizetype i = 0; i < count; ++i) {
        if (found[i] < 0 || sameID(unique[std::size_t(found[i])], IDs[i]))
            continue;
        // Another identifier of the same hash: the rest of the probe sequence.
        found[i] = -1;
        // Starts one slot further on, as the remembered one has just been ruled out. Reaching an
        // empty slot leaves -1.
        for (std::size_t s = (probes[i] + 1) & m_mask;; s = (s + 1) & m_mask) {
            const Slot &slot = table[s];
            if (slot.entry < 0)
                break;
            if (slot.hash == hashes[i] && sameID(unique[std::size_t(slot.entry)], IDs[i])) {
                found[i] = slot.entry;
                break;
            }
        }
    }
}

double CurrentItemValues::of(const InventoryItem &item) const
{
    const QStringView ID(item.ID);
    qint32 found = -1;
    findBatch(&ID, 1, &found);
    return of(item, found);
}

// Writes for each item the place of its first entry in the asset log, or -1 if it has none.
// `positions` needs room for as many numbers as there are items. Each part writes only its own
// range and the index is only read, so the parts need no lock.
void CurrentItemValues::firstEntriesOf(const QList<std::shared_ptr<InventoryItem>> &items,
                                       qint32 *positions) const
{
    const std::vector<Entry> &unique = m_storage->entries;
    walkParts(partsOf(items.size(), kParallelPart), [&](std::size_t, const PartRange &part) {
        // In batches: the items' identifiers, then their characters, are asked for ahead of
        // their use.
        QStringView IDs[kBatch];
        qint32 found[kBatch];
        for (qsizetype base = part.begin; base < part.end; base += kBatch) {
            const qsizetype count = std::min(part.end, base + kBatch) - base;
            for (qsizetype i = 0; i < count; ++i) {
                if (const InventoryItem *item = items[base + i].get())
                    prefetchMember(item->ID);
            }
            for (qsizetype i = 0; i < count; ++i) {
                if (const InventoryItem *item = items[base + i].get())
                    __builtin_prefetch(item->ID.constData());
            }
            for (qsizetype i = 0; i < count; ++i) {
                const InventoryItem *item = items[base + i].get();
                IDs[i] = item ? QStringView(item->ID) : QStringView();
            }
            findBatch(IDs, count, found);
            for (qsizetype i = 0; i < count; ++i) {
                // Turns an index among unique entries into a place in the log: for a log of A, B,
                // A, C, item C has index 2 but position 3. Null items and empty identifiers give
                // -1, even if an entry without an identifier matched.
                positions[base + i] = found[i] >= 0 && !IDs[i].isEmpty()
                                          ? unique[std::size_t(found[i])].position
                                          : -1;
            }
        }
    });
}

// Counts each item once, by its latest entry: A at 5, B at 3 and A again at 7 give 10. Without a
// month the sum is 0.
double CurrentItemValues::sumOfLastValues() const
{
    const std::vector<double> &lastValues = m_storage->lastValues;
    return std::accumulate(lastValues.cbegin(), lastValues.cend(), 0.0);
}
