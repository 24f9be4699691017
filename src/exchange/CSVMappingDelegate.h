#pragma once

#include "widgets/RowDelegate.h"

// A row of the mapping table: the file's column name (mapFrom) and the item field it feeds
// (mapTo), on the rows of the table row view (CSVRowView draws as TableRowView does). A name
// that means two fields gets its note whole on the lines below, so the row grows to hold it.
class CSVMappingDelegate : public RowDelegate
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 30;

    explicit CSVMappingDelegate(QObject *parent = nullptr);

    // The height the row needs at the width of `option.rect`.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
};
