/*
 * Measures and draws a row of the mapping table: source name, arrow and target side by side, with
 * an optional note below. sizeHint and paintCell share noteOf, noteRect and NoteFlags, so the
 * height asked for fits the note drawn; a change to the note's font or layout must reach both.
 */
#include "exchange/CSVMappingDelegate.h"

#include "exchange/CSVMappingModel.h"

#include <QPainter>

namespace {
constexpr int Margin = 10;
constexpr int Gap = 28;
// The note stands below the names, indented under them.
constexpr int NoteIndent = 2 * Margin;
constexpr int NoteFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

QString noteOf(const QModelIndex &index)
{
    const QString collision = index.data(CSVMappingModel::CollisionRole).toString();
    return collision.isEmpty() ? QString() : QStringLiteral("(%1)").arg(collision);
}

// Where the note goes in a cell of `width` and `height`, from the top of the row.
QRect noteRect(int width, int height)
{
    // The note starts at 30 - 5 = 25, slightly inside the name line. qMax keeps the rectangle at
    // least one pixel wide and high in a very small cell.
    const int top = CSVMappingDelegate::RowHeight - Margin / 2;
    return QRect(NoteIndent, top, qMax(1, width - NoteIndent - Margin), qMax(1, height - top));
}

} // namespace

CSVMappingDelegate::CSVMappingDelegate(QObject *parent)
    : RowDelegate(RowView::Member::TableRowView, parent)
{
}

QSize CSVMappingDelegate::sizeHint(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const QString note = noteOf(index);
    if (note.isEmpty())
        return QSize(option.rect.width(), RowHeight);
    // The height is practically unlimited, so the wrapped note is measured whole.
    const QRect area = noteRect(option.rect.width(), 1 << 16);
    const int noteHeight = option.fontMetrics.boundingRect(area, NoteFlags, note).height();
    return QSize(option.rect.width(), area.top() + noteHeight + Margin);
}

void CSVMappingDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const QRect cell = option.rect.adjusted(Margin, 0, -Margin, 0);
    // In a row 320 wide the cell is 300, so the source name gets (300 - 28) / 2 = 136, the arrow
    // 28 and the target the remaining 136. An odd pixel goes to the target.
    const int half = (cell.width() - Gap) / 2;
    const QRect from(cell.left(), cell.top(), half, RowHeight);
    const QRect arrow(from.right() + 1, cell.top(), Gap, RowHeight);
    const QRect to(arrow.right() + 1, cell.top(), cell.right() - arrow.right(), RowHeight);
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
    if (!mapTo.isEmpty()) {
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(option.palette.color(QPalette::Link));
        // Elided by the bold font's own metrics, since bold text usually runs wider than the row's
        // font.
        painter->drawText(to, Qt::AlignVCenter | Qt::AlignLeft,
                          QFontMetrics(bold).elidedText(mapTo, Qt::ElideRight, to.width()));
    }
    // The name means two fields: the row says which other one, so that the user can choose.
    const QString note = noteOf(index);
    if (!note.isEmpty()) {
        painter->setFont(option.font);
        painter->setPen(option.palette.color(QPalette::PlaceholderText));
        // noteRect counts from the row's corner, hence the shift to the row's place in the view.
        painter->drawText(
            noteRect(option.rect.width(), option.rect.height()).translated(option.rect.topLeft()),
            NoteFlags, note);
    }
    painter->restore();
}
