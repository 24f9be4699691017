#pragma once

#include "items/ItemCell.h"
#include "widgets/RowDelegate.h"

#include <QImage>

class RowImageLoader;

// Paints the rows of a list of items: fills the list's one ItemCell from the model's
// roles (ItemCell::Role) and lets it paint over the row view's background, hover
// band and selection. Tooltips follow the part of the cell under the pointer.
class ItemCellDelegate : public RowDelegate
{
    Q_OBJECT
public:
    explicit ItemCellDelegate(RowView::Member member = RowView::Member::GenericTableRowView,
                              QObject *parent = nullptr);

    ItemCell *cell() const { return m_cell; }
    // Fills the cell as it is drawn for `index`.
    void fillCell(const QModelIndex &index) const;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // Decodes the thumbnails off the main thread; the view draws again when one arrives.
    RowImageLoader *images() const { return m_images; }

signals:
    // A thumbnail arrived: the rows must be drawn again.
    void repaintNeeded();

protected:
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;

private:
    ItemCell *m_cell;
    QImage m_loanTag;
    RowImageLoader *m_images;
};
