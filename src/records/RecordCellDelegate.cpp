/*
 * Draws table rows and shows their tooltips through a RecordCell. Painting and tooltips both start
 * with fillCell() for the index at hand and then ask the cell, which works within the rectangle of
 * the row. Images the loader finishes later trigger repaintNeeded, whereupon the row can be filled
 * again.
 */
#include "records/RecordCellDelegate.h"

#include "media/RowImageLoader.h"
#include "records/RecordCell.h"
#include "records/RecordTableModel.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

RecordCellDelegate::RecordCellDelegate(int rowHeight, QObject *parent)
    : RowDelegate(RowView::Member::GenericTableRowView, parent), m_rowHeight(rowHeight),
      m_images(new RowImageLoader(this))
{
    connect(m_images, &RowImageLoader::imageReady, this, &RecordCellDelegate::repaintNeeded);
}

const RecordTableModel *RecordCellDelegate::modelOf(const QModelIndex &index)
{
    return qobject_cast<const RecordTableModel *>(index.model());
}

QSize RecordCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), m_rowHeight);
}

void RecordCellDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    fillCell(index);
    painter->save();
    painter->setFont(option.font);
    painter->setRenderHint(QPainter::Antialiasing);
    cell()->paint(painter, option.rect, option.palette);
    painter->restore();
}

bool RecordCellDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (!event || !view || event->type() != QEvent::ToolTip)
        return RowDelegate::helpEvent(event, view, option, index);
    // The cell may still hold the row painted last, so it is filled for the hovered one before
    // being asked.
    fillCell(index);
    const QString tip = cell()->toolTipAt(option.rect, event->pos());
    if (tip.isEmpty()) {
        // Removes a tip left from another part; returning true keeps the base class from handling
        // the event as well.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(event->globalPos(), tip, view);
    return true;
}
