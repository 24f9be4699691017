#pragma once

#include "groups/GroupRecordAccess.h"

#include "widgets/DiffedRowsModel.h"

#include <vector>

// The rows of a grouping screen's master table: the records the last reload listed. Nothing is
// sorted or filtered here; the screen hands over the finished list. While reordering is on, a
// row can be dragged onto another place of the list, which the screen is told about. A new list
// keeps the rows of the records listed already, and with them the view's selection and scroll
// position.
class GroupMasterModel : public DiffedRowsModel
{
    Q_OBJECT
public:
    explicit GroupMasterModel(QObject *parent = nullptr);

    void setRecords(const QList<GroupRecordPtr> &records);
    QList<GroupRecordPtr> records() const;
    // Null for a row beyond the list.
    GroupRecordPtr recordAt(int row) const;
    int rowOf(const GroupRecordPtr &record) const;

    void setReorderEnabled(bool enabled) { m_reorderEnabled = enabled; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

signals:
    // The row at `from` was dropped before drop row `row` (the list's length for the end).
    void rowDropped(int from, int row);

private:
    std::vector<GroupRecordPtr> m_records;
    bool m_reorderEnabled = false;
};
