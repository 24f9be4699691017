#pragma once

#include "widgets/RowDelegate.h"

class RecordCell;
class RowImageLoader;
class RecordTableModel;

// Paints the rows of a record table: fills the table's one cell for the row drawn and lets it
// paint over the row view's background, hover band and selection. Tooltips follow the part of
// the cell under the pointer. A subclass a kind of record fills its own cell.
class RecordCellDelegate : public RowDelegate
{
    Q_OBJECT
public:
    RecordCellDelegate(int rowHeight, QObject *parent = nullptr);

    int rowHeight() const { return m_rowHeight; }
    // The pictures of the rows, decoded in the background; a finished one repaints the view.
    RowImageLoader *images() const { return m_images; }

    // Fills the cell for the row of `index`; the cell is left empty past the rows.
    virtual void fillCell(const QModelIndex &index) const = 0;
    virtual RecordCell *cell() const = 0;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

signals:
    void repaintNeeded();

protected:
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
    static const RecordTableModel *modelOf(const QModelIndex &index);

private:
    int m_rowHeight;
    RowImageLoader *m_images;
};
