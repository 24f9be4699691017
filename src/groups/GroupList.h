#pragma once

#include "groups/GroupRecordAccess.h"

// The master list of a grouping screen, worked out on each reload: the records' manual
// positions, the order of the store's list and the search.
namespace GroupList {

// Numbers the records 0 to n-1 in list order when none has a position above 0; returns
// whether it did. Kinds without positions are left alone.
bool renumberIfUnnumbered(const GroupRecordAccess &access, const QList<GroupRecordPtr> &records);

// The records by name ignoring case, in the given direction; with `byName` false, by position
// ascending. Equal records keep their order.
QList<GroupRecordPtr> sorted(const GroupRecordAccess &access, QList<GroupRecordPtr> records,
                             bool byName, bool ascending);

// Whether `folded` (TextFolding::forSearch of the typed text) is in the record's name or,
// with `searchAll`, in its full description. The text is taken literally.
bool matches(const GroupRecordAccess &access, const Record &record, const QString &folded,
             bool searchAll);

// The records that match `text`, in list order; nothing for an empty text.
std::optional<QList<GroupRecordPtr>> filtered(const GroupRecordAccess &access,
                                              const QList<GroupRecordPtr> &records,
                                              const QString &text, bool searchAll);

// "(n)", the count label of a list.
QString countText(qsizetype count);

// New positions of a manual reorder that drags the record at `from` onto drop row `row`, one
// per record in list order, from the current positions; nothing when the drop changes nothing
// (a record dropped right below itself) or an index lies outside the list.
std::optional<QList<int>> reorderNumbering(const QList<int> &positions, int from, int row);

} // namespace GroupList
