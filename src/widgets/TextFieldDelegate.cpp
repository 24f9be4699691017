/*
 * Paints a text cell in two passes, first the row's panel by the style and then the text by hand
 * in an inset rectangle. The editor is placed in that same rectangle, so the text does not jump
 * when editing starts.
 */
#include "widgets/TextFieldDelegate.h"

#include <QApplication>
#include <QPainter>

TextFieldDelegate::TextFieldDelegate(QObject *parent) : RowDelegate(parent)
{
    clearRowView();
}

QRect TextFieldDelegate::titleRectForBounds(const QRect &bounds)
{
    // Bounds 100 wide at x 0 give a rectangle at 5 that is 90 wide; below a width of 10 it becomes
    // 0 instead of negative.
    return QRect(bounds.x() + 5, bounds.y(), qMax(0, bounds.width() - 10), bounds.height());
}

void TextFieldDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    Q_UNUSED(index)
    editor->setGeometry(titleRectForBounds(option.rect));
}

void TextFieldDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    // The style paints the row's panel; the text goes into the inset rectangle.
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    const QString text = panel.text;
    // The text is kept above and cleared here, otherwise the style would draw it as well, under
    // the inset one.
    panel.text.clear();
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, option.widget);

    const QRect title = titleRectForBounds(option.rect);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->save();
    painter->setFont(panel.font);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(title, int(panel.displayAlignment),
                      panel.fontMetrics.elidedText(text, panel.textElideMode, title.width()));
    painter->restore();
}
