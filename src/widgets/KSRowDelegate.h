#pragma once

#include "widgets/KSRowView.h"

#include <QStyledItemDelegate>

#include <optional>

class KSTableFieldBase;

// The delegate every list paints its cells with. Under each cell it paints that cell's part of
// the row as the list's row view draws it (background, hover band, selection frame, separator),
// then the cell's content with the normal text colours, selected or not. Without a row view
// the platform's default rows are painted.
//
// Subclasses paint their own cells in paintCell(). Editors that are in-table fields
// (KSTableTextField, KSNonTabTableTextField) end their edits here: Return, Tab and Shift-Tab
// commit (where the field commits), close the editor without moving to another cell, and let
// the field report the end to the list's owner, which decides where editing goes next.
class KSRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit KSRowDelegate(KSRowView::Member member = KSRowView::Member::MQGenericTableRowView,
                           QObject *parent = nullptr);
    explicit KSRowDelegate(QObject *parent);

    bool hasRowView() const { return m_rowView.has_value(); }
    const KSRowView *rowView() const { return m_rowView ? &*m_rowView : nullptr; }
    KSRowView *rowView() { return m_rowView ? &*m_rowView : nullptr; }
    void setRowView(const KSRowView &rowView) { m_rowView = rowView; }
    // Paints the platform's default rows from now on.
    void clearRowView() { m_rowView.reset(); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // Where a cell shows a thumbnail that takes clicks of its own (HoverEditTableView2); empty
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
    bool fieldEvent(KSTableFieldBase *field, QEvent *event);

    std::optional<KSRowView> m_rowView;
};
