/*
 * Paints table rows one cell at a time and ends the edits of in-table fields. paint() works out
 * the rectangle of the whole row, has the row view draw the slice under the current cell, then
 * passes the content to paintCell(). Editor events arrive through eventFilter(), which sends those
 * of a TableFieldBase to fieldEvent() and the rest to the base delegate. The field's edit-ended
 * flag links the key and focus paths, so that one edit is not ended twice.
 */
#include "widgets/RowDelegate.h"

#include "widgets/TableFieldBase.h"
#include "widgets/TableView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

RowDelegate::RowDelegate(RowView::Member member, QObject *parent)
    : QStyledItemDelegate(parent), m_rowView(RowView(member))
{
}

RowDelegate::RowDelegate(QObject *parent)
    : RowDelegate(RowView::Member::GenericTableRowView, parent)
{
}

void RowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const
{
    if (!m_rowView) {
        paintCell(painter, option, index);
        return;
    }
    const QRectF row = rowRect(option, index);
    const QRectF cell = option.rect;
    const QPalette::ColorRole base = option.features.testFlag(QStyleOptionViewItem::Alternate)
                                         ? QPalette::AlternateBase
                                         : QPalette::Base;
    // Has to come first: the fill covers the whole cell and would hide the selection and
    // separator.
    m_rowView->drawBackgroundInRect(painter, row, option.palette.color(base),
                                    isRowHovered(option, index), cell);
    if (option.state & QStyle::State_Selected) {
        const auto *table = qobject_cast<const TableView *>(option.widget);
        using Style = TableView::SelectionHighlightStyle;
        // A view that is not a TableView has no such style, so none is false and the frame is
        // drawn.
        const bool none = table && table->selectionHighlightStyle() == Style::None;
        m_rowView->drawSelectionInRect(painter, row, none, cell);
    }
    m_rowView->drawSeparatorInRect(painter, row, cell);

    // The row always reads as a light background: the cell keeps its normal colours.
    QStyleOptionViewItem content = option;
    content.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
    paintCell(painter, content, index);
}

void RowDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    // The qualified call is needed: paint() is virtual and would come back to paintCell() without
    // end.
    QStyledItemDelegate::paint(painter, option, index);
}

QRect RowDelegate::thumbnailRect(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(option)
    Q_UNUSED(index)
    return {};
}

QRect RowDelegate::rowRect(const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (const auto *table = qobject_cast<const TableView *>(option.widget))
        return table->rowRect(index.row());
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget)) {
        // QRect::right() is left + width - 1, hence the + 1. A viewport 300 wide and a cell whose
        // right() is 399 give a row 400 wide, so the row still covers a cell reaching past the
        // viewport.
        const int right = qMax(view->viewport()->width(), option.rect.right() + 1);
        return QRect(0, option.rect.y(), right, option.rect.height());
    }
    return option.rect;
}

bool RowDelegate::isRowHovered(const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Row numbers repeat under different parents, so the parent must match the table's root too.
    if (const auto *table = qobject_cast<const TableView *>(option.widget))
        return table->hoveredRow() == index.row() && index.parent() == table->rootIndex();
    return option.state.testFlag(QStyle::State_MouseOver);
}

bool RowDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (auto *field = qobject_cast<TableFieldBase *>(object))
        return fieldEvent(field, event);
    return QStyledItemDelegate::eventFilter(object, event);
}

bool RowDelegate::fieldEvent(TableFieldBase *field, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (const auto movement = TableFieldBase::movementForKey(key)) {
            // Set before the signals: closing the editor can take its focus, and the FocusOut case
            // would otherwise commit and report the same edit again.
            field->setEditEnded(true);
            if (field->commitsOnEnd())
                emit commitData(field);
            emit closeEditor(field, QAbstractItemDelegate::NoHint);
            field->reportEndOfEditing(*movement, nullptr);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            // A cancelled edit is not reported.
            field->setEditEnded(true);
            emit closeEditor(field, QAbstractItemDelegate::RevertModelCache);
            return true;
        }
        return false;
    }
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // An edit already ended has been dealt with, and a popup or a switch to another window
        // leaves the edit open.
        if (field->isEditEnded() || reason == Qt::PopupFocusReason ||
            reason == Qt::ActiveWindowFocusReason) {
            return false;
        }
        QWidget *replacing = QApplication::focusWidget();
        // Focus moving to a child of the field stays within the edit.
        if (replacing && field->isAncestorOf(replacing))
            return false;
        field->setEditEnded(true);
        if (field->commitsOnEnd())
            emit commitData(field);
        emit closeEditor(field, QAbstractItemDelegate::NoHint);
        field->reportEndOfEditing(TableFieldBase::TextMovement::Other, replacing);
        return false;
    }
    default:
        return false;
    }
}
