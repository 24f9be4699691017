#pragma once

#include "dashboard/DashboardLists.h"
#include "records/RecordTableModel.h"

#include <QAbstractListModel>
#include <QList>

#include <memory>

// The rows of one dashboard list: the records the dashboard's list rules picked, in their
// order. The dashboard sets the rows; reload() with a query is the record tabs' and not used.
template <typename T> class DashboardRecordModel : public RecordTableModel
{
public:
    using RecordTableModel::RecordTableModel;

    void setRows(QList<std::shared_ptr<T>> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        emit reloaded();
    }
    const QList<std::shared_ptr<T>> &rows() const { return m_rows; }
    // Null outside the rows.
    std::shared_ptr<T> typedAt(int row) const
    {
        return row >= 0 && row < m_rows.size() ? m_rows.at(row) : nullptr;
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    std::shared_ptr<Record> recordAt(int row) const override { return typedAt(row); }
    int rowOfRecord(const Record *record) const override
    {
        for (int row = 0; row < m_rows.size(); ++row) {
            if (m_rows.at(row).get() == record)
                return row;
        }
        return -1;
    }
    void reload(StoreRoot *, const RecordQuery &) override {}

protected:
    QString displayText(int) const override { return QString(); }

private:
    QList<std::shared_ptr<T>> m_rows;
};

// The expiring-warranty rows, which are snapshots and not records of the store.
class WarrantyListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<ExpireWarrantyClass> rows);
    const QList<ExpireWarrantyClass> &rows() const { return m_rows; }
    // Null outside the rows.
    const ExpireWarrantyClass *rowAt(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<ExpireWarrantyClass> m_rows;
};
