/*
 * Paints one value log row as two texts, date on the left and amount on the right. The two rect
 * methods split the cell at its middle, and paintCell() elides each text to the width of its rect,
 * so neither runs into the other.
 */
#include "records/ValueLogDelegate.h"

#include "records/ItemValueLogModel.h"

#include <QPainter>

namespace {
constexpr int kMargin = 10;
} // namespace

ValueLogDelegate::ValueLogDelegate(QObject *parent)
    : RowDelegate(RowView::Member::ValueLogRowView, parent)
{
}

QRect ValueLogDelegate::logDateRect(const QRect &cell) const
{
    // A cell at left 0 and 200 wide gives x 10 and width 90; qMax keeps a very narrow cell from
    // giving a negative width.
    return QRect(cell.left() + kMargin, cell.top(), qMax(0, cell.width() / 2 - kMargin),
                 cell.height());
}

QRect ValueLogDelegate::logAmountRect(const QRect &cell) const
{
    // QRect::right() is left + width - 1, hence the + 1 below: for the same cell, 199 - 10 - 100 +
    // 1 = 90, which leaves the margin free on the right.
    const int left = cell.left() + cell.width() / 2;
    return QRect(left, cell.top(), qMax(0, cell.right() - kMargin - left + 1), cell.height());
}

void ValueLogDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    const QFontMetrics metrics(option.font);
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Text));
    const QRect date = logDateRect(option.rect);
    painter->drawText(date, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(index.data(ItemValueLogModel::LogDateRole).toString(),
                                         Qt::ElideRight, date.width()));
    // Elided on the left, so a long amount keeps its last digits at the right edge.
    const QRect amount = logAmountRect(option.rect);
    painter->drawText(amount, Qt::AlignRight | Qt::AlignVCenter,
                      metrics.elidedText(index.data(ItemValueLogModel::LogAmountRole).toString(),
                                         Qt::ElideLeft, amount.width()));
    painter->restore();
}
