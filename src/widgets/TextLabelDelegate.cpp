/*
 * Paints a wrapped label by hand over a panel drawn by the style. titleRectForBounds() measures
 * how many whole lines fit and centres that block, and paintCell() derives its line limit from the
 * height of the same rectangle, so both must measure with the same font.
 */
#include "widgets/TextLabelDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

TextLabelDelegate::TextLabelDelegate(QObject *parent) : RowDelegate(parent)
{
    clearRowView();
}

QRect TextLabelDelegate::titleRectForBounds(const QRect &bounds, const QString &text,
                                            const QFont &font)
{
    const QFontMetrics metrics(font);
    int height = 0;
    if (!text.isEmpty()) {
        const QRect used = metrics.boundingRect(bounds, Qt::TextWordWrap, text);
        // Only whole lines that fit are shown.
        const int lines = qMax(1, qMin(used.height(), bounds.height()) / metrics.lineSpacing());
        height = qMin(used.height(), lines * metrics.lineSpacing());
    }
    // With a line spacing of 16, text 48 high in bounds 40 high keeps 40 / 16 = 2 lines, so the
    // block is 32 high and starts 4 pixels down. At least one line is kept, even in bounds lower
    // than a line.
    return QRect(bounds.x(), bounds.y() + (bounds.height() - height) / 2, bounds.width(), height);
}

void TextLabelDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    const QString text = panel.text;
    panel.text.clear();
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, option.widget);

    const QRect title = titleRectForBounds(option.rect, text, panel.font);
    const QFontMetrics metrics(panel.font);
    // White is used only where the style itself paints the selection; with a row view set the
    // normal text colour stays.
    const bool dark = option.state.testFlag(QStyle::State_Selected) && !hasRowView();
    painter->save();
    painter->setFont(panel.font);
    painter->setPen(dark ? QColor(Qt::white) : option.palette.color(QPalette::Text));
    // Break the text into lines and cut the last visible one off with an ellipsis.
    const int maxLines = qMax(1, title.height() / metrics.lineSpacing());
    QStringList lines;
    QTextLayout layout(text, panel.font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line's length is read, since it decides where the line
        // breaks.
        line.setLineWidth(title.width());
        // The last permitted line takes all the remaining text, not just its own part, so that
        // elidedText() can see that something is cut off. simplified() turns line breaks in it
        // into spaces to keep it on one line.
        if (lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart()).simplified();
            lines.append(metrics.elidedText(rest, Qt::ElideRight, title.width()));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    // Drawing at a point places the baseline there, so the ascent is added to the top.
    int baseline = title.top() + metrics.ascent();
    for (const QString &line : std::as_const(lines)) {
        painter->drawText(QPoint(title.left(), baseline), line);
        baseline += metrics.lineSpacing();
    }
    painter->restore();
}
