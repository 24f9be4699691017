/*
 * Supplies the rows of a single-choice list and draws them. The model keeps a row count and a
 * callback for the names, plus a marked row and a dimmed flag; the delegate reads the mark through
 * MarkedRole and the dimming straight from the model. Changes to either are signalled so that
 * attached views repaint.
 */
#include "dashboard/ChartSettingsDelegate.h"

#include <QPainter>
#include <QPainterPath>

ChartSettingsModel::ChartSettingsModel(QObject *parent) : QAbstractListModel(parent) {}

void ChartSettingsModel::setRows(int count, NameAt nameAt)
{
    // The marked row is kept across the reset, so a caller whose rows have moved must set it
    // again.
    beginResetModel();
    m_count = std::max(0, count);
    m_nameAt = std::move(nameAt);
    endResetModel();
}

void ChartSettingsModel::setMarkedRow(int row)
{
    const int old = m_markedRow;
    m_markedRow = row;
    // Both the row losing the mark and the one gaining it need a repaint. The range check covers
    // -1, meaning no mark, and an old row beyond a list that has since shrunk.
    for (const int changed : {old, row})
        if (changed >= 0 && changed < m_count)
            emit dataChanged(index(changed), index(changed), {MarkedRole});
}

void ChartSettingsModel::setDimmed(bool dimmed)
{
    if (m_dimmed == dimmed)
        return;
    m_dimmed = dimmed;
    if (m_count > 0)
        emit dataChanged(index(0), index(m_count - 1));
}

int ChartSettingsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant ChartSettingsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_count)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_nameAt ? m_nameAt(index.row()) : QString();
    case MarkedRole:
        return index.row() == m_markedRow;
    default:
        return {};
    }
}

ChartSettingsDelegate::ChartSettingsDelegate(QObject *parent)
    : RowDelegate(RowView::Member::GenericTableRowView, parent)
{
}

QRect ChartSettingsDelegate::markRect(const QRect &cell) const
{
    // For a cell at 0,0 of 300 by 24, side is min(14, 18) = 14 and the mark starts at x 299 - 14 -
    // 8 = 277, y 11 - 7 = 4. paintCell then ends the text at x 273.
    const int side = std::min(14, cell.height() - 6);
    return QRect(cell.right() - side - 8, cell.center().y() - side / 2, side, side);
}

QSize ChartSettingsDelegate::sizeHint(const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    return {RowDelegate::sizeHint(option, index).width(), 24};
}

void ChartSettingsDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    // Null when the view shows another model, such as a proxy; the row is then drawn at full
    // opacity.
    const auto *model = qobject_cast<const ChartSettingsModel *>(index.model());
    painter->save();
    if (model && model->isDimmed())
        painter->setOpacity(0.2);
    const QRect mark = markRect(option.rect);
    QRect text = option.rect.adjusted(8, 0, 0, 0);
    text.setRight(mark.left() - 4);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(
        text, Qt::AlignVCenter | Qt::AlignLeft,
        option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, text.width()));
    if (index.data(ChartSettingsModel::MarkedRole).toBool()) {
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath check;
        check.moveTo(mark.left() + mark.width() * 0.15, mark.top() + mark.height() * 0.55);
        check.lineTo(mark.left() + mark.width() * 0.42, mark.top() + mark.height() * 0.8);
        check.lineTo(mark.left() + mark.width() * 0.88, mark.top() + mark.height() * 0.22);
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2.2, Qt::SolidLine,
                             Qt::RoundCap, Qt::RoundJoin));
        painter->drawPath(check);
    }
    painter->restore();
}
