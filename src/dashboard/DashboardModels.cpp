/*
 * Keeps the expiring-warranty snapshots for a list view: setRows swaps them inside a model reset,
 * and a row outside the list yields null from rowAt and so an empty value from data.
 */
#include "dashboard/DashboardModels.h"

void WarrantyListModel::setRows(QList<ExpireWarrantyClass> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

const ExpireWarrantyClass *WarrantyListModel::rowAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

int WarrantyListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant WarrantyListModel::data(const QModelIndex &index, int role) const
{
    const ExpireWarrantyClass *row = rowAt(index.row());
    if (!row || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    return row->inventoryName;
}
