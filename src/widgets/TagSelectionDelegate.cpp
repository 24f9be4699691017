/*
 * Lays out, paints and hit-tests one row of a tag list. The three rectangles form a chain, each
 * starting from the right edge of the one before, and painting and clicking both use them, so a
 * moved tick box stays clickable where it is drawn. The delegate changes no data: it reads the
 * model's roles and reports a click by signal.
 */
#include "widgets/TagSelectionDelegate.h"

#include "widgets/TagBadge.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

constexpr int kMargin = 8;
constexpr int kGap = 6;
constexpr int kCheckSize = 16;
constexpr int kBadgeSize = 18;

} // namespace

TagSelectionDelegate::TagSelectionDelegate(RowView::Member rowView, QObject *parent)
    : RowDelegate(rowView, parent)
{
}

QRect TagSelectionDelegate::checkBoxRect(const QRect &cell) const
{
    // In a cell of height 28 at top 0 the centre is 13, so the box starts at 13 - 8 + 1 = 6 and
    // ends at 21, with 6 pixels free above and below.
    return QRect(cell.left() + kMargin, cell.center().y() - kCheckSize / 2 + 1, kCheckSize,
                 kCheckSize);
}

QRect TagSelectionDelegate::badgeRect(const QRect &cell) const
{
    // QRect's right() is the last pixel inside, hence the + 1: from a cell at 0 the box covers 8
    // to 23 and the badge starts at 30.
    return QRect(checkBoxRect(cell).right() + 1 + kGap, cell.center().y() - kBadgeSize / 2 + 1,
                 kBadgeSize, kBadgeSize);
}

QRect TagSelectionDelegate::nameRect(const QRect &cell) const
{
    const int left = badgeRect(cell).right() + 1 + kGap;
    // The width is kept from going negative in a cell too narrow for the name.
    return QRect(left, cell.top(), std::max(0, cell.right() - kMargin - left), cell.height());
}

QSize TagSelectionDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), RowHeight);
}

bool TagSelectionDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                       const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            checkBoxRect(option.rect).contains(mouse->position().toPoint())) {
            emit checkBoxClicked(index.row());
            // Returning true ends the handling here, so the base class does not see this release.
            return true;
        }
    }
    return RowDelegate::editorEvent(event, model, option, index);
}

void TagSelectionDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const QRect cell = option.rect;
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    painter->save();

    QStyleOptionButton check;
    check.rect = checkBoxRect(cell);
    const bool ticked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    check.state = QStyle::State_Enabled | (ticked ? QStyle::State_On : QStyle::State_Off);
    check.palette = option.palette;
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter, option.widget);

    const QRect badge = badgeRect(cell);
    // The badge is requested in device pixels and drawn into the logical rectangle: at ratio 2 a
    // 36 by 36 image fills 18 by 18 and stays sharp.
    const QImage image = TagBadge::image(index.data(ColorKeyRole).toString(),
                                         badge.size() * painter->device()->devicePixelRatio());
    // An unknown colour key leaves the badge's place empty; the name does not move.
    if (!image.isNull()) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(badge, image);
    }

    const QRect name = nameRect(cell);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                                    Qt::ElideRight, name.width()));
    painter->restore();
}
