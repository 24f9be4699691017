/*
 * Paints and edits a cell split into a name on the left three fifths and an amount on the rest.
 * Painting, hit testing and editor placement take their areas from categoryRect and valueRect, so
 * a click or an editor lands where the text was drawn. A plain click on the amount asks the view
 * to edit, and the view then has createEditor and updateEditorGeometry supply and place the field.
 */
#include "widgets/MonthlyValueDelegate.h"

#include "widgets/TableTextField.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kMargin = 6;
} // namespace

MonthlyValueDelegate::MonthlyValueDelegate(QObject *parent)
    : RowDelegate(RowView::Member::ItemRowView, parent)
{
}

QColor MonthlyValueDelegate::valueColor(bool isAsset, bool isPrePopulated)
{
    if (isPrePopulated)
        return QColor::fromRgbF(0.7, 0.7, 0.7);
    if (isAsset)
        return QColor::fromRgbF(1.0, 0.67, 0.0);
    return QColor::fromRgbF(0.99, 0.31, 0.49);
}

QRect MonthlyValueDelegate::categoryRect(const QRect &cell) const
{
    // In a cell 200 wide starting at x 0, width is 120 and the name runs from x 6 for 108 pixels.
    // qMax keeps a very narrow cell from giving a negative width.
    const int width = cell.width() * 3 / 5;
    return QRect(cell.left() + kMargin, cell.top(), qMax(0, width - 2 * kMargin), cell.height());
}

QRect MonthlyValueDelegate::valueRect(const QRect &cell) const
{
    const int left = cell.left() + cell.width() * 3 / 5;
    // QRect::right() is left + width - 1, hence the + 1: in the same cell the amount starts at x
    // 120 and is 199 - 6 - 120 + 1 = 74 wide, which leaves 6 pixels free on the right.
    return QRect(left, cell.top(), qMax(0, cell.right() - kMargin - left + 1), cell.height());
}

MonthlyValueDelegate::Field
MonthlyValueDelegate::mouseDownForTextFields(QAbstractItemView *view, const QMouseEvent *event,
                                             const QModelIndex &index) const
{
    if (!view || !index.isValid() ||
        (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
        return Field::None;
    }
    const QRect cell = view->visualRect(index);
    const QPoint pos = event->position().toPoint();
    if (valueRect(cell).contains(pos)) {
        // A read-only amount opens no editor but is still reported as Field::Value.
        if (index.flags() & Qt::ItemIsEditable)
            view->edit(index);
        return Field::Value;
    }
    return categoryRect(cell).contains(pos) ? Field::Category : Field::None;
}

QWidget *MonthlyValueDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    Q_UNUSED(option)
    Q_UNUSED(index)
    auto *field = new TableTextField(parent);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return field;
}

void MonthlyValueDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                const QModelIndex &index) const
{
    Q_UNUSED(index)
    editor->setGeometry(valueRect(option.rect).adjusted(-2, 1, 2, -1));
}

void MonthlyValueDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const QRect cell = option.rect;
    const QFontMetrics metrics(option.font);
    painter->save();
    painter->setFont(option.font);
    const QRect name = categoryRect(cell);
    const QVariant nameColour = index.data(Qt::ForegroundRole);
    painter->setPen(nameColour.isValid() ? nameColour.value<QColor>()
                                         : option.palette.color(QPalette::Text));
    painter->drawText(
        name, Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, name.width()));
    const QRect value = valueRect(cell);
    painter->setPen(
        valueColor(index.data(IsAssetRole).toBool(), index.data(IsPrePopulatedRole).toBool()));
    // Eliding on the left keeps the last digits of a long amount visible at the right edge.
    painter->drawText(
        value, Qt::AlignRight | Qt::AlignVCenter,
        metrics.elidedText(index.data(ValueRole).toString(), Qt::ElideLeft, value.width()));
    painter->restore();
}
