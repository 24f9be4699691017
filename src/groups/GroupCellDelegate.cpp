/*
 * Draws master rows and shows their tooltips through a single reused cell. Painting and tooltip
 * requests both refill it from the model's record by way of the filler, so nothing is remembered
 * between rows.
 */
#include "groups/GroupCellDelegate.h"

#include "groups/GroupMasterModel.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

// Without a cell of the caller's own a plain GroupCell is used. The filler is called unchecked, so
// it must not be empty.
GroupCellDelegate::GroupCellDelegate(int rowHeight, Filler filler, QObject *parent,
                                     std::unique_ptr<GroupCell> cell)
    : RowDelegate(RowView::Member::GenericTableRowView, parent), m_rowHeight(rowHeight),
      m_filler(std::move(filler)), m_cell(cell ? std::move(cell) : std::make_unique<GroupCell>())
{
}

GroupCellDelegate::~GroupCellDelegate() = default;

// The returned reference is to the shared cell and holds this row only until the next call. A row
// without a record, or a model of another type, gives a cleared cell.
const GroupCell &GroupCellDelegate::fillCell(const QModelIndex &index) const
{
    m_cell->clear();
    const auto *model = qobject_cast<const GroupMasterModel *>(index.model());
    if (const GroupRecordPtr record = model ? model->recordAt(index.row()) : nullptr)
        m_filler(*m_cell, record);
    return *m_cell;
}

QSize GroupCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), m_rowHeight);
}

void GroupCellDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    fillCell(index);
    painter->save();
    painter->setFont(option.font);
    painter->setRenderHint(QPainter::Antialiasing);
    m_cell->paint(painter, option.rect, option.palette);
    painter->restore();
}

bool GroupCellDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                  const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (!event || !view || event->type() != QEvent::ToolTip)
        return RowDelegate::helpEvent(event, view, option, index);
    const QString tip = fillCell(index).toolTipAt(option.rect, event->pos());
    if (tip.isEmpty()) {
        // Hides a tip left over from another part of the row.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(event->globalPos(), tip, view);
    return true;
}
