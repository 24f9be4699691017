/*
 * Works out the order, the search result and the positions of a master list in functions that keep
 * no state between calls. Only renumberIfUnnumbered writes to the records; sorted and filtered
 * return lists that share them, and reorderNumbering returns plain numbers for the caller to
 * store.
 */
#include "groups/GroupList.h"

#include "model/RecordDescription.h"
#include "model/TextFolding.h"

#include <algorithm>

namespace GroupList {

bool renumberIfUnnumbered(const GroupRecordAccess &access, const QList<GroupRecordPtr> &records)
{
    if (!access.hasSortOrder())
        return false;
    for (const GroupRecordPtr &record : records) {
        // One position above 0 makes the whole list count as numbered. {0, 0, 0} becomes {0, 1,
        // 2}; an empty list also gives true, with nothing written.
        if (access.sortOrder(*record) > 0)
            return false;
    }
    for (qsizetype i = 0; i < records.size(); ++i)
        access.setSortOrder(*records[i], int(i));
    return true;
}

QList<GroupRecordPtr> sorted(const GroupRecordAccess &access, QList<GroupRecordPtr> records,
                             bool byName, bool ascending)
{
    if (byName) {
        struct Keyed
        {
            QString folded;
            GroupRecordPtr record;
        };
        // Each name is folded once here, because the sort compares a record many times.
        std::vector<Keyed> keyed;
        keyed.reserve(size_t(records.size()));
        for (const GroupRecordPtr &record : records) {
            keyed.push_back({TextFolding::forSorting(access.name(*record)), record});
        }
        std::stable_sort(keyed.begin(), keyed.end(), [ascending](const Keyed &a, const Keyed &b) {
            // Descending turns the test round instead of reversing the sorted list, so records
            // with equal folded names keep their order in both directions.
            const int order = a.folded.compare(b.folded);
            return ascending ? order < 0 : order > 0;
        });
        for (size_t i = 0; i < keyed.size(); ++i)
            records[qsizetype(i)] = keyed[i].record;
        return records;
    }
    if (access.hasSortOrder()) {
        std::stable_sort(records.begin(), records.end(),
                         [&access](const GroupRecordPtr &a, const GroupRecordPtr &b) {
                             return access.sortOrder(*a) < access.sortOrder(*b);
                         });
    }
    return records;
}

bool matches(const GroupRecordAccess &access, const Record &record, const QString &folded,
             bool searchAll)
{
    if (TextFolding::forSearch(access.name(record)).contains(folded))
        return true;
    // The description is built only when the name did not match and `searchAll` is set.
    return searchAll && TextFolding::forSearch(describe(record)).contains(folded);
}

std::optional<QList<GroupRecordPtr>> filtered(const GroupRecordAccess &access,
                                              const QList<GroupRecordPtr> &records,
                                              const QString &text, bool searchAll)
{
    // No value means that no search is on; an empty list means that a search found nothing.
    if (text.isEmpty())
        return std::nullopt;
    const QString folded = TextFolding::forSearch(text);
    QList<GroupRecordPtr> shown;
    for (const GroupRecordPtr &record : records) {
        if (matches(access, *record, folded, searchAll))
            shown.append(record);
    }
    return shown;
}

QString countText(qsizetype count)
{
    return QStringLiteral("(%1)").arg(count);
}

std::optional<QList<int>> reorderNumbering(const QList<int> &positions, int from, int row)
{
    const int count = int(positions.size());
    // `row` names the gap above a row, so it may equal count, the gap below the last one.
    if (from < 0 || from >= count || row < 0 || row > count || row == from + 1)
        return std::nullopt;
    QList<int> result = positions;
    if (from < row) {
        // Down: everything is numbered afresh, the dragged record just above the drop row.
        int next = 0;
        // With four records, from 0 and row 2, record 1 gets 0; at i = 2 the dragged record takes
        // 1 before record 2 gets 2, and record 3 gets 3: {1, 0, 2, 3}.
        for (int i = 0; i < count; ++i) {
            if (i == from)
                continue;
            if (i == row)
                result[from] = next++;
            result[i] = next++;
        }
        // The loop never reaches i == count, so a drop at the end is numbered here, after the
        // others took 0 to count - 2.
        if (row == count)
            result[from] = count - 1;
    } else {
        // Up: the dragged record takes the drop row; those from there on follow it.
        result[from] = row;
        int next = row + 1;
        // Records above the drop row keep their current positions. {0, 1, 2, 3} with from 3 and
        // row 1 gives {0, 2, 3, 1}.
        for (int i = row; i < count; ++i) {
            if (i != from)
                result[i] = next++;
        }
    }
    return result;
}

} // namespace GroupList
