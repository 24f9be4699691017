#pragma once

#include "model/InventoryItem.h"
#include "model/RecordIndex.h"
#include "model/WalkInParts.h"

#include <QStringView>

#include <memory>
#include <vector>

class StoreRoot;
class ItemMonthValue;
class MonthlyValues;

// The newest monthly record's values for many items at once: its entries are looked up by
// item identifier instead of walked per item. Gives what Store::getCurrentItemValue gives.
//
// The table is made once per walk and copies no text: it views the entries' identifiers, and
// keeps the record alive while it does. Lookups come in batches, so that the memory fetches
// of a batch's identifiers, slots and entries overlap instead of following one another; that
// is where a walk over a hundred thousand scattered items spends its time.
class CurrentItemValues
{
public:
    // The most identifiers one findBatch takes.
    static constexpr qsizetype kBatch = 64;

    explicit CurrentItemValues(const StoreRoot *model);
    // The values of the given month; none when it is null.
    explicit CurrentItemValues(std::shared_ptr<const MonthlyValues> month);
    ~CurrentItemValues();
    CurrentItemValues(CurrentItemValues &&) noexcept = default;
    CurrentItemValues &operator=(CurrentItemValues &&) noexcept = default;

    double of(const InventoryItem &item) const;

    // The entries named by `count` (at most kBatch) identifiers: `found[i]` is the position of
    // the first entry for `IDs[i]` among the distinct identifiers, or -1. The empty identifier
    // is looked up like any other.
    void findBatch(const QStringView *IDs, qsizetype count, qint32 *found) const;
    // The item's current value, `found` being what findBatch gave for its identifier.
    double of(const InventoryItem &item, qint32 found) const
    {
        if (found < 0 || item.ID.isEmpty())
            return item.purchasePrice.value_or(0);
        return m_storage->entries[std::size_t(found)].firstValue;
    }

    // For each of `items`, the position in the month's list of its first entry, or -1 (also for
    // an item without identifier). A long list is walked in parts side by side.
    void firstEntriesOf(const QList<std::shared_ptr<InventoryItem>> &items,
                        qint32 *positions) const;

    // The sum of the record's values, each identifier counted once by its last entry.
    double sumOfLastValues() const;

    static quint32 hashOf(QStringView ID) { return RecordIndex::hashOf(ID); }

private:
    // Every distinct identifier once, in the order of its first entry.
    struct Entry
    {
        const QChar *ID = nullptr;
        qint32 size = 0;
        // Where the entry lies in the month's list.
        qint32 position = -1;
        double firstValue = 0;
    };
    // An open-addressed table of positions in the entries.
    struct Slot
    {
        quint32 hash = 0;
        qint32 entry = -1; // -1: free
    };

    bool sameID(const Entry &entry, QStringView ID) const
    {
        // Identifiers copied from one another share their characters.
        return entry.size == ID.size() &&
               (entry.ID == ID.data() || QStringView(entry.ID, entry.size) == ID);
    }

    // What the entries were read into before they were put in the table.
    struct EntryText
    {
        const QChar *ID = nullptr; // null: no entry
        qint32 size = 0;
        quint32 hash = 0;
        double value = 0;
    };
    // The arrays, kept by the thread between tables: made anew on every reload, arrays of
    // megabytes would be mapped and cleared page by page each time.
    struct Storage
    {
        std::vector<Slot> table;
        std::vector<Entry> entries;
        std::vector<double> lastValues;
        std::vector<EntryText> texts;
    };
    static std::unique_ptr<Storage> &spareStorage();
    // Puts the entries of a part read into the table.
    void addEntries(const PartRange &part);
    static void readEntries(const QList<std::shared_ptr<ItemMonthValue>> &entries, qsizetype begin,
                            qsizetype end, EntryText *out);

    std::unique_ptr<Storage> m_storage;
    std::size_t m_mask = 0;
    // Keeps the entries' texts alive while the table points into them.
    std::shared_ptr<const MonthlyValues> m_month;
};
