#pragma once

#include "widgets/RowDelegate.h"

// The cell of the lists in which the user ticks tags ("KSTagSelectionCell"): a tick box, the
// tag's colour badge and its name, read from the list's model (TagSelectionModel fills every
// such list alike). A click on the tick box is reported with its row; the list's owner then
// changes its chosen tags and tells the model.
class TagSelectionDelegate : public RowDelegate
{
    Q_OBJECT
public:
    static inline const QString identifier = QStringLiteral("KSTagSelectionCell");
    // The model's role for the tag's colour key; the name is Qt::DisplayRole and the tick
    // Qt::CheckStateRole.
    static constexpr int ColorKeyRole = Qt::UserRole + 1;
    static constexpr int RowHeight = 28;

    explicit TagSelectionDelegate(RowView::Member rowView = RowView::Member::TableRowView,
                                  QObject *parent = nullptr);

    // Where the parts lie within the cell's rectangle.
    QRect checkBoxRect(const QRect &cell) const;
    QRect badgeRect(const QRect &cell) const;
    QRect nameRect(const QRect &cell) const;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

signals:
    void checkBoxClicked(int row);

protected:
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
};
