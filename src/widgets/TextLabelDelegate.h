#pragma once

#include "widgets/RowDelegate.h"

class QFont;

// A label cell whose text is centred vertically and cut off at the last line that fits, drawn
// in white on a selected row of the platform's default rows. Painted on those rows unless a
// row view is set.
class TextLabelDelegate : public RowDelegate
{
    Q_OBJECT
public:
    explicit TextLabelDelegate(QObject *parent = nullptr);

    // The rectangle of `text` centred vertically in `bounds`.
    static QRect titleRectForBounds(const QRect &bounds, const QString &text, const QFont &font);

protected:
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
};
