/*
 * A table of equally high rows whose extra behaviours are switched on by flags. The event handlers
 * check their flag, do their part and leave the rest to QTableView. The hovered row is kept as one
 * row number, updated from mouse moves and, when the rows move under a resting pointer, from the
 * cursor's position. Both ways of starting an edit get their cell from editableFieldIndex().
 */
#include "widgets/TableView.h"

#include "widgets/RowDelegate.h"
#include "widgets/RowView.h"
#include "widgets/TableViewKeyPress.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using TableViewKeyPress::performKeyPressFromKeyDown;

namespace {
constexpr int kDefaultRowHeight = 24;
}

TableView::TableView(QWidget *parent) : TableView(KeyPressHandling, parent) {}

TableView::TableView(Behaviors behaviors, QWidget *parent)
    : QTableView(parent), m_behaviors(behaviors)
{
    // Fixed, equal row heights let the view place any row without measuring the others.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows and cells go by the arrow keys; Tab moves on to the next control.
    setTabKeyNavigation(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Without tracking, moves arrive only while a button is held, and the hovered row would not
    // follow the pointer.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

int TableView::uniformRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void TableView::setUniformRowHeight(int height)
{
    // drawGridBelowRows() steps by this height, and a step of 0 would never end its loop.
    verticalHeader()->setDefaultSectionSize(qMax(1, height));
}

void TableView::setHoveredRow(int row)
{
    if (row == m_hoveredRow)
        return;
    const int previous = m_hoveredRow;
    m_hoveredRow = row;
    // Both rows are repainted, the one that loses the hover and the one that gains it; updateRow()
    // ignores -1 and rows that are gone.
    updateRow(previous);
    updateRow(row);
}

void TableView::setSelectionHighlightStyle(SelectionHighlightStyle style)
{
    if (style == m_highlightStyle)
        return;
    m_highlightStyle = style;
    viewport()->update();
}

QRect TableView::rowRect(int row) const
{
    // In viewport coordinates, from the start of the content to the farther of the last column's
    // end and the viewport's edge. Scrolled by 50, with 300 of columns in a viewport 400 wide, x
    // is -50 and the width is max(300, 450) = 450, which ends at 400.
    const int x = -horizontalOffset();
    const int width = qMax(horizontalHeader()->length(), viewport()->width() - x);
    return QRect(x, rowViewportPosition(row), width, rowHeight(row));
}

int TableView::yPositionPastLastRow() const
{
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    if (rows <= 0)
        return 0;
    return rowViewportPosition(rows - 1) + rowHeight(rows - 1);
}

QMenu *TableView::menuForEvent(const QPoint &viewportPos, bool rightMouseDown)
{
    const int row = rowAt(viewportPos.y());
    if (row >= 0 && rightMouseDown && selectionModel() && model()) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        // A right click inside the selection keeps it, so the menu can apply to several rows; on
        // another row it selects that row alone. A menu opened by the keyboard leaves the
        // selection as it is.
        if (!selectionModel()->isRowSelected(row, rootIndex())) {
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
        }
    }
    return m_menu;
}

void TableView::startEditModeForRow(int row)
{
    const QModelIndex field = editableFieldIndex(row);
    // A row without an editable cell is left alone, its selection included.
    if (!field.isValid())
        return;
    edit(field);
    selectionModel()->setCurrentIndex(field, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
}

void TableView::reset()
{
    QTableView::reset();
    // Row numbers from before the reset mean nothing now. Set directly, the field makes
    // setHoveredRow() treat even the same number as a change.
    m_hoveredRow = -1;
    updateHoverFromCursor();
}

void TableView::keyPressEvent(QKeyEvent *event)
{
    // The listener's key handling comes first; a key it does not take gets the usual table
    // behaviour.
    if (m_behaviors.testFlag(KeyPressHandling) &&
        performKeyPressFromKeyDown(this, tableListener(), event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TableView::mousePressEvent(QMouseEvent *event)
{
    // A right click only opens the menu; the menu decides what it selects.
    if (m_behaviors.testFlag(RowMenu) && event->button() == Qt::RightButton) {
        // Stopping before QTableView sees the press keeps the selection unchanged until
        // contextMenuEvent() asks menuForEvent().
        event->accept();
        return;
    }
    // The base class handles the press first, so the selection is up to date when the edit starts.
    QTableView::mousePressEvent(event);
    if (!m_behaviors.testFlag(ClickToEdit) || event->button() != Qt::LeftButton || !model())
        return;
    const QPoint pos = event->position().toPoint();
    const int row = rowAt(pos.y());
    if (row < 0)
        return;
    const QModelIndex cell = model()->index(row, m_editColumn, rootIndex());
    if (m_behaviors.testFlag(ThumbnailClicks) && isOnThumbnail(cell, pos))
        emit thumbnailClicked(cell);
    // Looked up after the signal, since a slot may have changed the model; a row that no longer
    // exists gives an invalid index. A click on the thumbnail goes on to open the editor as well.
    const QModelIndex field = editableFieldIndex(row);
    if (field.isValid())
        edit(field);
}

void TableView::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_behaviors.testFlag(RowMenu)) {
        const bool rightMouseDown = event->reason() == QContextMenuEvent::Mouse;
        // With no menu set the event goes on to the base class.
        if (QMenu *menu = menuForEvent(event->pos(), rightMouseDown)) {
            menu->popup(event->globalPos());
            event->accept();
            return;
        }
    }
    QTableView::contextMenuEvent(event);
}

void TableView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (m_behaviors.testFlag(GridBelowRows))
        drawGridBelowRows();
}

void TableView::drawGridBelowRows()
{
    const int step = uniformRowHeight();
    const QRect bounds = viewport()->rect();
    const int x = -horizontalOffset();
    const int width = qMax(horizontalHeader()->length(), bounds.width() - x);
    QPainter painter(viewport());
    const QGradientStops stops = RowView::tableRowSeparatorStops();
    // The first line lies a full row below the last row: rows ending at 100 with a height of 24
    // give lines at 124, 148 and so on. QRect::bottom() is the last pixel inside, hence the + 1.
    for (int y = yPositionPastLastRow() + step; y < bounds.bottom() + 1; y += step) {
        const QRectF line(x, y, width, 1.0);
        painter.fillRect(line, RowView::horizontalGradient(line, stops));
    }
}

bool TableView::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        setHoveredRow(rowAt(static_cast<QMouseEvent *>(event)->position().toPoint().y()));
        break;
    case QEvent::Leave:
        setHoveredRow(-1);
        break;
    default:
        break;
    }
    // The hover only watches these events; QTableView still has to get them.
    return QTableView::viewportEvent(event);
}

void TableView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Scrolling sends no mouse move, yet another row may now be under the pointer.
    updateHoverFromCursor();
}

void TableView::updateRow(int row)
{
    if (row < 0 || !model() || row >= model()->rowCount(rootIndex()))
        return;
    viewport()->update(rowRect(row));
}

void TableView::updateHoverFromCursor()
{
    if (!viewport()->underMouse()) {
        setHoveredRow(-1);
        return;
    }
    // Below the last row rowAt() gives -1, which clears the hover.
    setHoveredRow(rowAt(viewport()->mapFromGlobal(QCursor::pos()).y()));
}

QModelIndex TableView::editableFieldIndex(int row) const
{
    if (!model() || row < 0 || row >= model()->rowCount(rootIndex()))
        return {};
    const QModelIndex index = model()->index(row, m_editColumn, rootIndex());
    // An edit column the model lacks gives an invalid index, and a cell without the editable flag
    // is refused here too, so callers need only test isValid().
    if (!index.isValid() || !(model()->flags(index) & Qt::ItemIsEditable))
        return {};
    return index;
}

bool TableView::isOnThumbnail(const QModelIndex &index, const QPoint &viewportPos)
{
    // Only a RowDelegate can tell where its thumbnail is; under another delegate no click counts
    // as one on a thumbnail.
    const auto *delegate = dynamic_cast<const RowDelegate *>(itemDelegateForIndex(index));
    if (!delegate)
        return false;
    QStyleOptionViewItem option;
    // The delegate gets the view's own options and the cell's current rectangle, so its answer is
    // in the same viewport coordinates as the click.
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return delegate->thumbnailRect(option, index).contains(viewportPos);
}
