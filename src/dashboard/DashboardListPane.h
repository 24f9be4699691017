#pragma once

#include "widgets/TableViewListener.h"

#include <QWidget>

#include <functional>

class CommandBar;
class RowDelegate;
class TableView;
class QAbstractItemModel;
class FlowLayout;
class QLabel;
class QMenu;

// One list of the dashboard: its title and controls, the table and the command bar below.
// The row a list action works on is the first selected row, else the clicked one.
class DashboardListPane : public QWidget, public TableViewListener
{
    Q_OBJECT
public:
    DashboardListPane(const QString &objectName, const QString &title, QAbstractItemModel *model,
                      RowDelegate *delegate, int rowHeight, QWidget *parent = nullptr);

    TableView *table() const { return m_table; }
    CommandBar *bar() const { return m_bar; }
    QLabel *titleLabel() const { return m_title; }
    // Adds the list's own check boxes and fields to the header after the title. Widgets
    // added together stay side by side when a narrow pane wraps its header.
    void addToHeader(const QList<QWidget *> &widgets);
    // Puts the pane's Tab stops in reading order: header controls, the list, the bar's
    // buttons. Call once the header and the bar hold all their controls.
    void orderTabStops();
    QMenu *contextMenu() const { return m_menu; }

    // The first selected row, else the clicked one; -1 with neither.
    int actionRow() const;
    int clickedRow() const { return m_clickedRow; }
    bool hasSelection() const;
    // Forgets the clicked row, as a reload does.
    void forgetClickedRow() { m_clickedRow = -1; }
    // The row's rectangle in the table's viewport, for anchoring a popover.
    QRect rowAnchor(int row) const;

    void setDeleteAction(std::function<void()> action) { m_deleteAction = std::move(action); }
    Methods implementedMethods() const override;
    void deleteSelectionFromTableView(QAbstractItemView *tableView) override;

signals:
    void rowDoubleClicked();
    void selectionChanged();
    // Before the context menu shows: the owner enables its entries.
    void menuWillOpen();

private:
    QLabel *m_title;
    FlowLayout *m_header;
    TableView *m_table;
    CommandBar *m_bar;
    QMenu *m_menu;
    int m_clickedRow = -1;
    std::function<void()> m_deleteAction;
};
