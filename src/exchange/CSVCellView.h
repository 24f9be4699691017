#pragma once

#include "widgets/KSRowDelegate.h"

// A row of the mapping table: the file's column name (mapFrom) and the item field it feeds
// (mapTo), on the rows of the table row view (CSVRowView draws as KSTableRowView does).
class CSVCellView : public KSRowDelegate
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 30;

    explicit CSVCellView(QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
};
