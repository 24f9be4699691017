#pragma once

#include "records/RecordRows.h"

#include <QAbstractListModel>

#include <memory>

class Record;

// The rows of one record table for its view: one column, one row per record of the owner.
// The rows change only in reload(), which the tab calls; the view's row-count queries read
// the rows as they are.
class RecordTableModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    virtual std::shared_ptr<Record> recordAt(int row) const = 0;
    virtual int rowOfRecord(const Record *record) const = 0;
    virtual void reload(StoreRoot *model, const RecordQuery &query) = 0;

    QVariant data(const QModelIndex &index, int role) const override;

signals:
    void reloaded();

protected:
    // The text a row offers to accessibility and to item searches of the view.
    virtual QString displayText(int row) const = 0;
};

// The model of the records of kind T, taken from the store's list that `KindTraits` names.
template <typename T, typename KindTraits = RecordTraits<T>>
class RecordTableModelOf : public RecordTableModel
{
public:
    using RecordTableModel::RecordTableModel;

    const RecordRows<T, KindTraits> &rows() const { return m_rows; }
    std::shared_ptr<T> typedAt(int row) const { return m_rows.at(row); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.count());
    }
    std::shared_ptr<Record> recordAt(int row) const override { return m_rows.at(row); }
    int rowOfRecord(const Record *record) const override
    {
        return int(m_rows.rowOf(dynamic_cast<const T *>(record)));
    }
    void reload(StoreRoot *model, const RecordQuery &query) override
    {
        beginResetModel();
        m_rows.reload(model, query);
        endResetModel();
        emit reloaded();
    }

protected:
    QString displayText(int row) const override;

private:
    RecordRows<T, KindTraits> m_rows;
};

template <typename T, typename KindTraits>
QString RecordTableModelOf<T, KindTraits>::displayText(int row) const
{
    const std::shared_ptr<T> record = m_rows.at(row);
    if (!record)
        return QString();
    const QList<const StoredText *> fields = KindTraits::searchFields(*record, false);
    return fields.isEmpty() ? QString() : fields.first()->toString();
}
