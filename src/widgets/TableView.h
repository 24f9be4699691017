#pragma once

#include "widgets/TableViewListener.h"
#include "widgets/WeakListener.h"

#include <QMenu>
#include <QPointer>
#include <QTableView>

// The table every list of the application is built on: rows of one height (so a list of any
// length scrolls at once), whole-row selection, the hovered row tracked for the row painting,
// and Delete and the left and right arrows offered to the owner (tableListener) first.
// The subclasses switch on the further behaviours: lines below the last row and a context
// menu on the clicked row (HoverTableView), click-to-edit (HoverEditTableView) and clicks on a
// row's thumbnail (ThumbnailEditTableView).
class TableView : public QTableView
{
    Q_OBJECT
public:
    enum class SelectionHighlightStyle { Regular, None };
    enum Behavior {
        KeyPressHandling = 0x01,
        GridBelowRows = 0x02,
        RowMenu = 0x04,
        ClickToEdit = 0x08,
        ThumbnailClicks = 0x10,
    };
    Q_DECLARE_FLAGS(Behaviors, Behavior)

    explicit TableView(QWidget *parent = nullptr);

    template <typename T> void setTableListener(T *delegate) { m_tableListener.reset(delegate); }
    TableViewListener *tableListener() const { return m_tableListener.get(); }

    int uniformRowHeight() const;
    void setUniformRowHeight(int height);

    // The row under the pointer, -1 when there is none.
    int hoveredRow() const { return m_hoveredRow; }
    // Repaints the rows concerned only when the value changes.
    void setHoveredRow(int row);

    SelectionHighlightStyle selectionHighlightStyle() const { return m_highlightStyle; }
    void setSelectionHighlightStyle(SelectionHighlightStyle style);

    // The whole width of a row in viewport coordinates, beyond the columns if they are narrower.
    QRect rowRect(int row) const;
    // The bottom of the last row in viewport coordinates, 0 without rows.
    int yPositionPastLastRow() const;

    // The owner's menu, shown on a right click on a row (HoverTableView).
    QMenu *menu() const { return m_menu; }
    void setMenu(QMenu *menu) { m_menu = menu; }
    // Selects the row under a right click alone unless it is already selected, and returns the
    // menu to show; a click beside the rows changes nothing.
    QMenu *menuForEvent(const QPoint &viewportPos, bool rightMouseDown);

    // The column whose item holds a row's editable field (click-to-edit), 0 unless set.
    int editColumn() const { return m_editColumn; }
    void setEditColumn(int column) { m_editColumn = column; }
    // Focuses the editable field of `row` and selects that row alone; does nothing for a row
    // outside the table or without an editable field.
    void startEditModeForRow(int row);

    Behaviors behaviors() const { return m_behaviors; }

signals:
    // A click landed on the thumbnail of a row (ThumbnailEditTableView).
    void thumbnailClicked(const QModelIndex &index);

public slots:
    void reset() override;

protected:
    // Tables with a subset of the behaviours.
    TableView(Behaviors behaviors, QWidget *parent);

    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateRow(int row);
    void updateHoverFromCursor();
    void drawGridBelowRows();
    QModelIndex editableFieldIndex(int row) const;
    bool isOnThumbnail(const QModelIndex &index, const QPoint &viewportPos);

    Behaviors m_behaviors;
    WeakListener<TableViewListener> m_tableListener;
    QPointer<QMenu> m_menu;
    SelectionHighlightStyle m_highlightStyle = SelectionHighlightStyle::Regular;
    int m_hoveredRow = -1;
    int m_editColumn = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TableView::Behaviors)
