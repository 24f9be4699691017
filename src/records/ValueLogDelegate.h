#pragma once

#include "widgets/RowDelegate.h"

// One line of an item's value log on a ValueLogRowView row: the month (logDate) on the left and
// the value (logAmount) on the right, read from the model's display text and
// ItemValueLogModel::LogAmountRole.
class ValueLogDelegate : public RowDelegate
{
    Q_OBJECT
public:
    explicit ValueLogDelegate(QObject *parent = nullptr);

    QRect logDateRect(const QRect &cell) const;
    QRect logAmountRect(const QRect &cell) const;

protected:
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
};
