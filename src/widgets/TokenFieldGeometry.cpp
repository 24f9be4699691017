/*
 * Computes token sizes, outlines and positions, and the place of the text editor after them, from
 * its arguments alone. A title's size gives the cell's size, flowLayout sets such sizes out in
 * lines, and tokenIndexAt looks a point up in the resulting frames. The outline and the title
 * rectangle both rely on outerWidth and an inset of half the height plus 3, so these must change
 * together.
 */
#include "widgets/TokenFieldGeometry.h"

#include <QtMath>

namespace TokenFieldGeometry {

QPointF cellBaselineOffset()
{
    return QPointF(0, 10);
}

// The added width is what titleRectForBounds takes off again: a 40 by 16 title gives a cell 62
// wide, and two insets of 11 leave 40.
QSizeF cellSizeForTitleSize(const QSizeF &titleSize)
{
    // The integral rectangle around (0, 0, w, h) keeps the origin and rounds the size up.
    const qreal width = titleSize.width() + titleSize.height() + 6;
    return QSizeF(qCeil(width), qCeil(titleSize.height()));
}

qreal outerWidth(const QRectF &bounds)
{
    return qMax(bounds.width(), bounds.height() + 6);
}

QRectF titleRectForBounds(const QRectF &bounds)
{
    const qreal inset = bounds.height() * 0.5 + 3;
    return QRectF(bounds.x() + inset, bounds.y(), outerWidth(bounds) - 2 * inset, bounds.height());
}

QPainterPath tokenPathForBounds(const QRectF &bounds, quint64 joinStyle)
{
    const qreal x = bounds.x();
    const qreal y = bounds.y();
    const qreal h = bounds.height();
    const qreal r = h * 0.5;
    const qreal w = outerWidth(bounds);
    const qreal left = x + r + 3;
    const qreal right = x + w - r - 3;

    QPainterPath path;
    path.moveTo(left, y);
    // A square end reaches the edge of the bounds, while a rounded one stops 3 short of it.
    if (joinStyle & JoinLeftSquare) {
        path.lineTo(x, y);
        path.lineTo(x, y + h);
        path.lineTo(left, y + h);
    } else {
        // From the top round the left side to the bottom.
        path.arcTo(QRectF(left - r, y, 2 * r, h), 90, 180);
    }
    path.lineTo(right, y + h);
    if (joinStyle & JoinRightSquare) {
        path.lineTo(x + w, y + h);
        path.lineTo(x + w, y);
        path.lineTo(right, y);
    } else {
        // From the bottom round the right side to the top.
        path.arcTo(QRectF(right - r, y, 2 * r, h), 270, 180);
    }
    path.lineTo(left, y);
    path.closeSubpath();
    return path;
}

quint64 joinStyleForIndex(const QList<TokenRange> &selectedRanges, qint64 index)
{
    quint64 style = JoinNone;
    for (const TokenRange &range : selectedRanges) {
        const qint64 end = range.location + range.length;
        if (range.length <= 0 || index < range.location || index >= end)
            continue;
        // With a range at 2 of length 3, token 2 is square on the right, 3 on both sides and 4 on
        // the left.
        if (range.location < index)
            style |= JoinLeftSquare;
        if (end > index + 1)
            style |= JoinRightSquare;
    }
    return style;
}

FlowLayout flowLayout(const QList<QSizeF> &tokenSizes, const FlowMetrics &metrics)
{
    FlowLayout layout;
    const qreal left = metrics.margin;
    // Keeps the line at least 1 wide when the margins use up the whole width.
    const qreal right = qMax(left + 1, metrics.width - metrics.margin);
    const qreal available = right - left;
    qreal x = left;
    qreal top = metrics.margin;
    const auto newLine = [&] {
        x = left;
        top += metrics.lineHeight + metrics.lineSpacing;
    };

    for (const QSizeF &size : tokenSizes) {
        const qreal width = qMin(size.width(), available);
        // The first token of a line never wraps, so one wider than the line is cut to it instead
        // of leaving an empty line.
        if (x > left && x + width > right)
            newLine();
        const qreal y = top + (metrics.lineHeight - size.height()) / 2;
        layout.tokenFrames.append(QRectF(x, y, width, size.height()));
        x += width + metrics.spacing;
    }
    // An editor already at the start of a line stays there, even if the line is narrower than its
    // minimum.
    if (x > left && right - x < metrics.editorMinimumWidth)
        newLine();
    layout.editorFrame = QRectF(x, top, right - x, metrics.lineHeight);
    // The editor's line always counts: with the default metrics, no tokens give 3 + 16 + 3 = 22.
    layout.height = top + metrics.lineHeight + metrics.margin;
    return layout;
}

int tokenIndexAt(const FlowLayout &layout, const QPointF &point)
{
    for (int i = 0; i < layout.tokenFrames.size(); ++i) {
        if (layout.tokenFrames.at(i).contains(point))
            return i;
    }
    return -1;
}

} // namespace TokenFieldGeometry
