#include "exchange/CSVMappingDelegate.h"

#include "exchange/CSVMappingModel.h"

#include <QPainter>

namespace {
constexpr int Margin = 10;
constexpr int Gap = 28;
} // namespace

CSVMappingDelegate::CSVMappingDelegate(QObject *parent)
    : RowDelegate(RowView::Member::TableRowView, parent)
{
}

QSize CSVMappingDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), RowHeight);
}

void CSVMappingDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const QRect cell = option.rect.adjusted(Margin, 0, -Margin, 0);
    const int half = (cell.width() - Gap) / 2;
    const QRect from(cell.left(), cell.top(), half, cell.height());
    const QRect arrow(from.right() + 1, cell.top(), Gap, cell.height());
    const QRect to(arrow.right() + 1, cell.top(), cell.right() - arrow.right(), cell.height());
    const QString mapTo = index.data(CSVMappingModel::MapToRole).toString();

    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(
        from, Qt::AlignVCenter | Qt::AlignLeft,
        option.fontMetrics.elidedText(index.data(CSVMappingModel::MapFromRole).toString(),
                                      Qt::ElideRight, from.width()));
    painter->setPen(option.palette.color(QPalette::PlaceholderText));
    painter->drawText(arrow, Qt::AlignCenter, QStringLiteral("\u2192"));
    const QString collision = index.data(CSVMappingModel::CollisionRole).toString();
    QRect rest = to;
    if (!mapTo.isEmpty()) {
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(option.palette.color(QPalette::Link));
        const QString shown = QFontMetrics(bold).elidedText(mapTo, Qt::ElideRight, to.width());
        painter->drawText(to, Qt::AlignVCenter | Qt::AlignLeft, shown);
        rest.setLeft(to.left() + QFontMetrics(bold).horizontalAdvance(shown) + Margin / 2);
    }
    // The name means two fields: the row says which other one, so that the user can choose.
    if (!collision.isEmpty() && rest.width() > 0) {
        painter->setFont(option.font);
        painter->setPen(option.palette.color(QPalette::PlaceholderText));
        painter->drawText(rest, Qt::AlignVCenter | Qt::AlignLeft,
                          option.fontMetrics.elidedText(QStringLiteral("(%1)").arg(collision),
                                                        Qt::ElideRight, rest.width()));
    }
    painter->restore();
}
