#pragma once

#include "widgets/RowDelegate.h"

class QAbstractItemView;
class QMouseEvent;

// One item or liability line of a monthly value table: the name on the left and the amount on
// the right, the amount coloured by kind (grey when proposed by the program, orange for an
// item, pink-red for a liability). The amount is edited in a TableTextField.
//
// The model gives the name as Qt::DisplayRole (its colour, if any, as Qt::ForegroundRole), the
// amount text as ValueRole (Qt::EditRole for editing) and the two flags as IsAssetRole and
// IsPrePopulatedRole.
class MonthlyValueDelegate : public RowDelegate
{
    Q_OBJECT
public:
    enum Role {
        ValueRole = Qt::UserRole + 40,
        IsAssetRole,
        IsPrePopulatedRole,
    };
    enum class Field { None, Category, Value };

    explicit MonthlyValueDelegate(QObject *parent = nullptr);

    // The colour of the amount, tested in this order: proposed, item, liability.
    static QColor valueColor(bool isAsset, bool isPrePopulated);

    QRect categoryRect(const QRect &cell) const;
    QRect valueRect(const QRect &cell) const;

    // A click into the cell of `index`: a click on the amount starts editing it, unless Shift
    // or Control is held. Returns the field under the click.
    Field mouseDownForTextFields(QAbstractItemView *view, const QMouseEvent *event,
                                 const QModelIndex &index) const;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

protected:
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
};
