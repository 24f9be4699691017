/*
 * Paints a category log row as two halves, the date on the left and the amount on the right. The
 * rectangle methods work out the halves from the cell, and painting fits each text to its half, so
 * a long date cannot run into the amount.
 */
#include "records/CatLogCellView.h"

#include "records/KSCategoryLogsModel.h"

#include <QPainter>

namespace {
constexpr int kMargin = 10;
} // namespace

CatLogCellView::CatLogCellView(QObject *parent)
    : RowDelegate(RowView::Member::CatLogRowView, parent)
{
}

QRect CatLogCellView::logDateRect(const QRect &cell) const
{
    return QRect(cell.left() + kMargin, cell.top(), qMax(0, cell.width() / 2 - kMargin),
                 cell.height());
}

QRect CatLogCellView::logAmountRect(const QRect &cell) const
{
    const int left = cell.left() + cell.width() / 2;
    // right() is the last pixel inside the cell, hence the + 1: a cell from 0 with width 200 gives
    // 199 - 10 - 100 + 1 = 90, as wide as the date.
    return QRect(left, cell.top(), qMax(0, cell.right() - kMargin - left + 1), cell.height());
}

void CatLogCellView::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const QFontMetrics metrics(option.font);
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Text));
    const QRect date = logDateRect(option.rect);
    painter->drawText(date, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(index.data(KSCategoryLogsModel::LogDateRole).toString(),
                                         Qt::ElideRight, date.width()));
    const QRect amount = logAmountRect(option.rect);
    painter->drawText(amount, Qt::AlignRight | Qt::AlignVCenter,
                      metrics.elidedText(index.data(KSCategoryLogsModel::LogAmountRole).toString(),
                                         Qt::ElideLeft, amount.width()));
    painter->restore();
}
