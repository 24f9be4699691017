/*
 * Stacks a header, a table and a command bar, and turns mouse, Enter, selection and model-reset
 * events into signals for the owner. Presses, Enter and context-menu requests record a clicked
 * row, which actionRow() falls back on when nothing is selected. Deleting goes through the table's
 * listener interface to an action the owner sets.
 */
#include "dashboard/DashboardListPane.h"

#include "widgets/CommandBar.h"
#include "widgets/EnterOpensRow.h"
#include "widgets/FlowLayout.h"
#include "widgets/RowDelegate.h"
#include "widgets/TableView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

DashboardListPane::DashboardListPane(const QString &objectName, const QString &title,
                                     QAbstractItemModel *model, RowDelegate *delegate,
                                     int rowHeight, QWidget *parent)
    : QWidget(parent), m_title(new QLabel(title, this)), m_header(new FlowLayout),
      m_table(new TableView(this)),
      m_bar(new CommandBar(this, 41, 9, 10, 45, CommandBar::Edge::Left)), m_menu(new QMenu(this))
{
    setObjectName(objectName);
    // A view does not own its model or delegate, so the pane becomes their parent and they are
    // deleted with it.
    model->setParent(this);
    delegate->setParent(this);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_header->setContentsMargins(10, 6, 10, 6);
    m_header->setSpacing(6);
    m_header->addWidget(m_title);

    m_table->setObjectName(objectName + QStringLiteral("Table"));
    m_table->setAccessibleName(title);
    // Must come before the selectionModel() connection below: setModel() installs a new selection
    // model, and a connection to an older one would no longer follow the table.
    m_table->setModel(model);
    m_table->setItemDelegate(delegate);
    m_table->setUniformRowHeight(rowHeight);
    m_table->horizontalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setMouseTracking(true);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    m_table->setTableListener(this);
    m_bar->setObjectName(objectName + QStringLiteral("Bar"));

    // Only a press on a row arrives here; a press on empty space keeps the earlier clicked row.
    connect(m_table, &QAbstractItemView::pressed, this,
            [this](const QModelIndex &index) { m_clickedRow = index.row(); });
    connect(m_table, &QAbstractItemView::doubleClicked, this, &DashboardListPane::rowDoubleClicked);
    EnterOpensRow::install(m_table, [this] {
        m_clickedRow = m_table->currentIndex().row();
        emit rowDoubleClicked();
    });
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DashboardListPane::selectionChanged);
    // A selection model clears itself on a reset without emitting selectionChanged, so the signal
    // is sent from here, after the old row number is dropped.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        m_clickedRow = -1;
        emit selectionChanged();
    });
    connect(m_table, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // rowAt() returns -1 below the last row, so a request there forgets the clicked row. The
        // row is recorded even when the menu is empty and nothing pops up.
        m_clickedRow = m_table->rowAt(pos.y());
        if (m_menu->isEmpty())
            return;
        emit menuWillOpen();
        m_menu->popup(m_table->viewport()->mapToGlobal(pos));
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(m_header);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_bar);
}

void DashboardListPane::addToHeader(const QList<QWidget *> &widgets)
{
    if (widgets.size() == 1) {
        m_header->addWidget(widgets.first());
        return;
    }
    // The nested row is a single entry to the flow layout, which therefore wraps it as one.
    auto *group = new QHBoxLayout;
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(4);
    for (QWidget *widget : widgets)
        group->addWidget(widget);
    m_header->addLayout(group);
}

void DashboardListPane::orderTabStops()
{
    // The header's controls are made after the list and would follow it on Tab.
    QList<QWidget *> header;
    QList<QWidget *> buttons;
    // The focus chain is a ring through the whole window, so the walk ends back at the pane and
    // skips widgets outside it. The table and its inner widgets are left out because the table is
    // put in by hand below.
    for (QWidget *w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if (!isAncestorOf(w) || w->focusPolicy() == Qt::NoFocus || w == m_table ||
            m_table->isAncestorOf(w))
            continue;
        (m_bar->isAncestorOf(w) ? buttons : header).append(w);
    }
    // With header controls a and b and one button c, the links made are a to b, b to the table,
    // and the table to c.
    const QList<QWidget *> order = header + QList<QWidget *>{m_table} + buttons;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

int DashboardListPane::actionRow() const
{
    const QModelIndexList selected = m_table->selectionModel()->selectedRows();
    int row = selected.isEmpty() ? m_clickedRow : selected.first().row();
    // selectedRows() promises no order, so the lowest row is searched for.
    for (const QModelIndex &index : selected)
        row = qMin(row, index.row());
    // The clicked row can outlive its row: a remembered 5 in a table now holding 3 rows gives -1.
    return row >= 0 && row < m_table->model()->rowCount() ? row : -1;
}

bool DashboardListPane::hasSelection() const
{
    return m_table->selectionModel()->hasSelection();
}

QRect DashboardListPane::rowAnchor(int row) const
{
    // A row of -1 is anchored at row 0. Scrolling comes first, since the rectangle is measured at
    // the current scroll position. In an empty table the index is invalid, and a one-pixel strip
    // along the viewport's top serves instead.
    const QModelIndex index = m_table->model()->index(qMax(0, row), 0);
    m_table->scrollTo(index);
    const QRect rect = m_table->visualRect(index);
    return rect.isValid() ? rect : QRect(0, 0, m_table->viewport()->width(), 1);
}

TableViewListener::Methods DashboardListPane::implementedMethods() const
{
    // Deletion is offered only while an action is set, so the answer changes with
    // setDeleteAction().
    return m_deleteAction ? DeleteSelection : Methods();
}

void DashboardListPane::deleteSelectionFromTableView(QAbstractItemView *tableView)
{
    if (tableView == m_table && m_deleteAction)
        m_deleteAction();
}
