#pragma once

#include "groups/GroupCell.h"
#include "groups/GroupRecordAccess.h"
#include "widgets/RowDelegate.h"

#include <functional>
#include <memory>

// Paints the master rows of a grouping screen: the screen fills the one GroupCell for the
// record of each row drawn, and the cell paints over the row view's background and selection.
class GroupCellDelegate : public RowDelegate
{
    Q_OBJECT
public:
    using Filler = std::function<void(GroupCell &cell, const GroupRecordPtr &record)>;

    // `cell` is the kind of cell the screen fills; without one, the plain grouping cell.
    GroupCellDelegate(int rowHeight, Filler filler, QObject *parent = nullptr,
                      std::unique_ptr<GroupCell> cell = {});
    ~GroupCellDelegate() override;

    // The cell as drawn for `index`; empty past the rows.
    const GroupCell &fillCell(const QModelIndex &index) const;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;

private:
    int m_rowHeight;
    Filler m_filler;
    const std::unique_ptr<GroupCell> m_cell;
};
