/*
 * Lays out and draws one two-line row: optional badge, name and figure above, description and
 * optional second figure below. The rectangles are computed from the cell on each call, and both
 * paint and toolTipAt use them, so a tooltip matches what is drawn under the pointer.
 */
#include "groups/GroupCell.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace {

constexpr int kMargin = 10;
constexpr int kCountWidth = 110;

} // namespace

// A null rectangle means that no room is kept, and nameRect then starts at the margin.
QRect GroupCell::badgeRect(const QRect &cell) const
{
    if (badge.isNull() && !reservesBadge)
        return QRect();
    return QRect(cell.left() + kMargin, cell.center().y() - badgeSize / 2, badgeSize, badgeSize);
}

// In a cell from x = 0 with width 400, right() is 399 and the figure starts at 399 - 10 - 110 =
// 279, so the name ends at 273. It starts at 10, or at 37 + 9 = 46 after a badge of 28.
QRect GroupCell::nameRect(const QRect &cell) const
{
    const QRect badgePlace = badgeRect(cell);
    const int left = badgePlace.isNull() ? cell.left() + kMargin : badgePlace.right() + 9;
    const int right = countRect(cell).left() - 6;
    return QRect(QPoint(left, cell.top() + 8), QPoint(right, cell.center().y()));
}

QRect GroupCell::descRect(const QRect &cell) const
{
    const QRect name = nameRect(cell);
    // Without a second figure the description runs on to the right margin.
    const int right =
        lowerCountField.text.isEmpty() ? cell.right() - kMargin : lowerCountRect(cell).left() - 6;
    return QRect(QPoint(name.left(), cell.center().y() + 1), QPoint(right, cell.bottom() - 8));
}

QRect GroupCell::lowerCountRect(const QRect &cell) const
{
    return QRect(QPoint(cell.right() - kMargin - kCountWidth, cell.center().y() + 1),
                 QPoint(cell.right() - kMargin, cell.bottom() - 8));
}

QRect GroupCell::countRect(const QRect &cell) const
{
    return QRect(cell.right() - kMargin - kCountWidth, cell.top() + 8, kCountWidth,
                 cell.height() / 2 - 8);
}

void GroupCell::paint(QPainter *painter, const QRect &cell, const QPalette &palette) const
{
    painter->save();
    if (!badge.isNull() && !roundBadge) {
        painter->drawImage(badgeRect(cell), badge);
    } else if (!badge.isNull()) {
        const QRectF circle = badgeRect(cell);
        QPainterPath clip;
        clip.addEllipse(circle);
        // The inner save and restore confine the clip to the badge; otherwise the texts would be
        // cut to the circle as well.
        painter->save();
        painter->setClipPath(clip);
        painter->drawImage(circle, badge);
        painter->restore();
        if (badgeBorderWidth > 0 && badgeBorderColor.isValid()) {
            // A pen is centred on its outline, so moving in by half its width keeps the border
            // inside the badge: a width of 2 moves it in by 1.
            const qreal half = badgeBorderWidth / 2.0;
            painter->setPen(QPen(badgeBorderColor, badgeBorderWidth));
            painter->setBrush(Qt::NoBrush);
            painter->drawEllipse(circle.adjusted(half, half, -half, -half));
        }
    }

    const QFont base = painter->font();
    QFont bold = base;
    bold.setBold(true);
    const QRect name = nameRect(cell);
    painter->setFont(bold);
    painter->setPen(palette.color(QPalette::Text));
    painter->drawText(
        name, Qt::AlignLeft | Qt::AlignBottom,
        painter->fontMetrics().elidedText(nameField.text, Qt::ElideRight, name.width()));

    const QRect count = countRect(cell);
    painter->drawText(
        count, Qt::AlignRight | Qt::AlignBottom,
        painter->fontMetrics().elidedText(countField.text, Qt::ElideLeft, count.width()));

    painter->setFont(base);
    painter->setPen(palette.color(QPalette::PlaceholderText));
    if (!lowerCountField.text.isEmpty()) {
        const QRect lower = lowerCountRect(cell);
        painter->drawText(
            lower, Qt::AlignRight | Qt::AlignTop,
            painter->fontMetrics().elidedText(lowerCountField.text, Qt::ElideLeft, lower.width()));
    }
    const QRect desc = descRect(cell);
    painter->drawText(
        desc, Qt::AlignLeft | Qt::AlignTop,
        painter->fontMetrics().elidedText(descField.text, Qt::ElideRight, desc.width()));
    painter->restore();
}

QString GroupCell::toolTipAt(const QRect &cell, const QPoint &pos) const
{
    if (countRect(cell).contains(pos))
        return countField.toolTip;
    // An empty second figure is skipped because the description covers its place.
    if (!lowerCountField.text.isEmpty() && lowerCountRect(cell).contains(pos))
        return lowerCountField.toolTip;
    if (descRect(cell).contains(pos))
        return descField.toolTip;
    if (nameRect(cell).contains(pos))
        return nameField.toolTip;
    return QString();
}

// Resets the layout settings too, so reservesBadge and badgeSize must be set again for each row.
// Only GroupCell's own members are covered; a subclass has to reset what it adds.
void GroupCell::clear()
{
    *this = GroupCell();
}
