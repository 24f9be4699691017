/*
 * Arranges layout items in wrapping rows and works out the height those rows need. setGeometry()
 * and heightForWidth() both go through layOut(), with and without `apply`, so the height reported
 * for a width and the rows placed at it follow the same wrapping rule. Items are kept in the order
 * they were added, which decides where rows break and which item may stand at the left. Items that
 * report isEmpty(), such as those of hidden widgets, are passed over when measuring and placing.
 */
#include "widgets/FlowLayout.h"

#include <QWidget>

FlowLayout::FlowLayout(QWidget *parent) : QLayout(parent) {}

FlowLayout::~FlowLayout()
{
    // The layout owns its items, and takeAt() answers null once the list is empty, which ends the
    // loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

void FlowLayout::addLayout(QLayout *layout)
{
    // Makes this layout the parent first; the nested layout then counts as a single item when rows
    // are wrapped.
    addChildLayout(layout);
    addItem(layout);
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    // value() answers null for an index out of range, which is how Qt's callers notice the end of
    // a layout.
    return m_items.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    // QList::takeAt() needs a valid index, while a QLayout has to answer null past its end.
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    // The height of 0 does no harm, since layOut() wraps by the width and measures from the top.
    return layOut(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    // As narrow as the widest item; as high as the rows are at that width.
    QSize size;
    for (const QLayoutItem *item : m_items)
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    size += QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    return size;
}

QSize FlowLayout::sizeHint() const
{
    // Everything on one row.
    int width = 0;
    int height = 0;
    int placed = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // The gap goes before the second and later items: hints of 50, 30 and 20 with a spacing of
        // 6 give 50 + 36 + 26 = 112.
        width += hint.width() + (placed++ ? spacing() : 0);
        height = qMax(height, hint.height());
    }
    const QMargins margins = contentsMargins();
    return QSize(width + margins.left() + margins.right(),
                 height + margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    layOut(rect, true);
}

int FlowLayout::layOut(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    // spacing() can be -1 when the style has no single value for it; a negative gap would make
    // items overlap.
    const int gap = qMax(0, spacing());
    QList<QLayoutItem *> row;
    int rowWidth = 0;
    int top = area.top();

    const auto placeRow = [&] {
        int rowHeight = 0;
        for (const QLayoutItem *item : std::as_const(row))
            rowHeight = qMax(rowHeight, item->sizeHint().height());
        if (apply) {
            // The row's first item at the left when it is the layout's first; the rest
            // right-aligned.
            const bool leading = row.first() == m_items.first();
            // QRect::right() is the last column inside, so one more is the edge. With an area from
            // 0 to 200, a gap of 10 and widths 60, 50 and 40 in the first row, the last item
            // starts at 160, the middle one at 100 and the leading one at 0.
            int x = area.right() + 1;
            for (qsizetype i = row.size() - 1; i >= (leading ? 1 : 0); --i) {
                const QSize size = row.at(i)->sizeHint().boundedTo(QSize(area.width(), rowHeight));
                x -= size.width();
                row.at(i)->setGeometry(
                    QRect(QPoint(x, top + (rowHeight - size.height()) / 2), size));
                x -= gap;
            }
            if (leading) {
                const int width = qMin(row.first()->sizeHint().width(), area.width());
                const int height = row.first()->sizeHint().height();
                row.first()->setGeometry(
                    QRect(area.left(), top + (rowHeight - height) / 2, width, height));
            }
        }
        top += rowHeight;
        row.clear();
        rowWidth = 0;
    };

    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const int width = item->sizeHint().width();
        // An item wider than the area still gets a row, because an empty row takes it without the
        // test. In an area of 100 with a gap of 10, widths 60 and 30 fill a row exactly, and a
        // following 20 wraps.
        if (!row.isEmpty() && rowWidth + gap + width > area.width()) {
            placeRow();
            top += gap;
        }
        rowWidth += (row.isEmpty() ? 0 : gap) + width;
        row.append(item);
    }
    if (!row.isEmpty())
        placeRow();
    const QMargins margins = contentsMargins();
    // `top` is now just below the last row, with no gap after it: two rows of 20 and a gap of 10
    // give 50 plus the margins.
    return top - area.top() + margins.top() + margins.bottom();
}
