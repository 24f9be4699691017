/*
 * Lists records in the order given and turns a drag between rows into a signal. The drag carries
 * its row number as plain text from mimeData to dropMimeData, which works out the drop row and
 * emits rowDropped without changing m_records itself; a new order shows once setRecords is called
 * with it. m_reorderEnabled governs the drag and drop flags, the actions and both ends of the
 * drag.
 */
#include "groups/GroupMasterModel.h"

#include <QMimeData>

#include <algorithm>

namespace {

const QString kRowType = QStringLiteral("text/plain");

} // namespace

GroupMasterModel::GroupMasterModel(QObject *parent) : DiffedRowsModel(parent) {}

void GroupMasterModel::setRecords(const QList<GroupRecordPtr> &records)
{
    std::vector<RowListDiff::Key> keys(std::size_t(records.size()));
    std::transform(records.cbegin(), records.cend(), keys.begin(),
                   [](const GroupRecordPtr &record) { return record.get(); });
    showRows(
        m_records, keys,
        [](const GroupRecordPtr &record) -> RowListDiff::Key { return record.get(); },
        [&records](int i) { return records.at(i); });
    tellRowsChanged();
}

QList<GroupRecordPtr> GroupMasterModel::records() const
{
    return QList<GroupRecordPtr>(m_records.cbegin(), m_records.cend());
}

GroupRecordPtr GroupMasterModel::recordAt(int row) const
{
    return row >= 0 && row < rowCount() ? m_records[std::size_t(row)] : nullptr;
}

int GroupMasterModel::rowOf(const GroupRecordPtr &record) const
{
    if (!record)
        return -1;
    // Compares pointers, not names or identifiers, so a different object with the same contents is
    // not found.
    const auto found = std::find(m_records.cbegin(), m_records.cend(), record);
    return found == m_records.cend() ? -1 : int(found - m_records.cbegin());
}

int GroupMasterModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant GroupMasterModel::data(const QModelIndex &, int) const
{
    // The cells are painted from the records themselves.
    return QVariant();
}

Qt::ItemFlags GroupMasterModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = DiffedRowsModel::flags(index);
    // Rows gain dragging, and the invalid index, which stands for the table itself, gains
    // dropping. This aims drops at the gaps between rows and the space below them.
    if (m_reorderEnabled)
        flags |= index.isValid() ? Qt::ItemIsDragEnabled : Qt::ItemIsDropEnabled;
    return flags;
}

Qt::DropActions GroupMasterModel::supportedDragActions() const
{
    return m_reorderEnabled ? Qt::MoveAction | Qt::LinkAction : Qt::IgnoreAction;
}

Qt::DropActions GroupMasterModel::supportedDropActions() const
{
    return m_reorderEnabled ? Qt::MoveAction : Qt::IgnoreAction;
}

QStringList GroupMasterModel::mimeTypes() const
{
    return {kRowType};
}

QMimeData *GroupMasterModel::mimeData(const QModelIndexList &indexes) const
{
    // Given no mime data, the view starts no drag.
    if (!m_reorderEnabled || indexes.isEmpty())
        return nullptr;
    int first = indexes.first().row();
    // The indexes may hold one row several times, once per column, and in no set order. The
    // topmost row stands for the drag: rows 5 and 3 give "3".
    for (const QModelIndex &index : indexes)
        first = std::min(first, index.row());
    auto *data = new QMimeData;
    data->setText(QString::number(first));
    return data;
}

bool GroupMasterModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int, int,
                                       const QModelIndex &) const
{
    return m_reorderEnabled && data && data->hasText();
}

bool GroupMasterModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                    int column, const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    bool ok = false;
    const int from = data->text().toInt(&ok);
    // canDropMimeData asks only for some text, so text that is not a whole number is turned away
    // here.
    if (!ok)
        return false;
    // A drop onto a row goes before it; a drop past the rows goes to the end.
    const int dropRow = row >= 0 ? row : parent.isValid() ? parent.row() : rowCount();
    // With three rows, a drop between rows at row 1 gives 1, one onto the last row (row -1, valid
    // parent) gives 2, and one below the rows (row -1, invalid parent) gives 3.
    emit rowDropped(from, dropRow);
    // The screen has put the list in order itself; the view removes nothing.
    return false;
}
