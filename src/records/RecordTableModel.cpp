/*
 * Gives the view one text per row, the same for display and accessibility, and an invalid value
 * for other roles or rows out of range.
 */
#include "records/RecordTableModel.h"

QVariant RecordTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return displayText(index.row());
    return {};
}
