#pragma once

#include "widgets/RowDelegate.h"

// A text cell whose text sits 5 pixels in from the left and keeps 5 pixels clear on the right;
// its editor covers the same rectangle. Painted on the platform's default rows unless a row
// view is set.
class TextFieldDelegate : public RowDelegate
{
    Q_OBJECT
public:
    explicit TextFieldDelegate(QObject *parent = nullptr);

    static QRect titleRectForBounds(const QRect &bounds);

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

protected:
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
};
