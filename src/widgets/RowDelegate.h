#pragma once

#include "widgets/RowView.h"

#include <QStyledItemDelegate>

#include <optional>

class TableFieldBase;

// The delegate every list paints its cells with. Under each cell it paints that cell's part of
// the row as the list's row view draws it (background, hover band, selection frame, separator),
// then the cell's content with the normal text colours, selected or not. Without a row view
// the platform's default rows are painted.
//
// Subclasses paint their own cells in paintCell(). Editors that are in-table fields
// (TableTextField, NonTabTableTextField) end their edits here: Return, Tab and Shift-Tab
// commit (where the field commits), close the editor without moving to another cell, and let
// the field report the end to the list's owner, which decides where editing goes next.
class RowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit RowDelegate(RowView::Member member = RowView::Member::GenericTableRowView,
                         QObject *parent = nullptr);
    explicit RowDelegate(QObject *parent);

    bool hasRowView() const { return m_rowView.has_value(); }
    const RowView *rowView() const { return m_rowView ? &*m_rowView : nullptr; }
    RowView *rowView() { return m_rowView ? &*m_rowView : nullptr; }
    void setRowView(const RowView &rowView) { m_rowView = rowView; }
    // Paints the platform's default rows from now on.
    void clearRowView() { m_rowView.reset(); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // Where a cell shows a thumbnail that takes clicks of its own (ThumbnailEditTableView); empty
    // for cells without one.
    virtual QRect thumbnailRect(const QStyleOptionViewItem &option, const QModelIndex &cell) const;

    // The rectangle of the whole row of `index`, in the coordinates of `option.rect`.
    static QRect rowRect(const QStyleOptionViewItem &option, const QModelIndex &index);
    static bool isRowHovered(const QStyleOptionViewItem &option, const QModelIndex &index);

protected:
    // Paints the content of one cell; `option` already carries the colours to use.
    virtual void paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    bool fieldEvent(TableFieldBase *field, QEvent *event);

    std::optional<RowView> m_rowView;
};
