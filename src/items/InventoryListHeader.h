#pragma once

#include "items/ItemListFilter.h"

#include <QWidget>

class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class TitleBarButton;

// The row above the item list: the search field, the item count, the sort menu and the
// direction button, the filter and clear buttons and the collapse button. It shows the
// screen's state; the screen acts on its controls.
class InventoryListHeader : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Height = 30;

    explicit InventoryListHeader(QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_searchField; }
    QLabel *countLabel() const { return m_countLabel; }
    QToolButton *sortMenuButton() const { return m_sortMenuButton; }
    QMenu *sortMenu() const { return m_sortMenu; }
    QToolButton *sortDirectionButton() const { return m_sortDirectionButton; }
    TitleBarButton *filterButton() const { return m_filterButton; }
    QToolButton *clearButton() const { return m_clearButton; }
    TitleBarButton *collapseButton() const { return m_collapseButton; }

    // Ticks the sort menu's entry of `key` alone.
    void showSortKey(ItemListFilter::SortKey key);
    void showSortDirection(bool ascending);
    void showFilterBoxOpen(bool open);
    // The narrow column keeps only the collapse button, `leading` points from the left.
    void showCollapsed(bool collapsed, int leading);

signals:
    // The entry of the sort menu for `key` was chosen.
    void sortEntryTriggered(ItemListFilter::SortKey key, QAction *entry);

private:
    QHBoxLayout *m_row;
    QLineEdit *m_searchField;
    QLabel *m_countLabel;
    QMenu *m_sortMenu;
    QToolButton *m_sortMenuButton;
    QToolButton *m_sortDirectionButton;
    TitleBarButton *m_filterButton;
    QToolButton *m_clearButton;
    TitleBarButton *m_collapseButton;
};
