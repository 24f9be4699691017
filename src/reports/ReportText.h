#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// The five faces the reports are set in.
enum class ReportFace { Regular, Bold, Light, Thin, Italic };

// One run of text with its look.
struct ReportTextStyle
{
    QFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// Fonts and text for report pages, measured at 72 dpi so that one point is one unit on the
// page. Single-line text is cut to its width and ends in "…"; wrapped text breaks at words.
namespace ReportText {

QFont font(ReportFace face, qreal pointSize);
// The font `text` is measured and drawn in: `font`, or its regular upright face when `font` is
// light or slanted and `text` has letters that only the regular faces show.
QFont fontFor(const QString &text, const QFont &font);
ReportTextStyle style(ReportFace face, qreal pointSize, const QColor &color = Qt::black,
                      Qt::Alignment alignment = Qt::AlignLeft);

// Height of `text` wrapped to `width`; an empty text is one line high.
qreal wrappedHeight(const QString &text, const ReportTextStyle &style, qreal width);
// Draws `text` wrapped in `rect` from its top-left corner, every line, whatever its height.
void drawWrapped(QPainter &painter, const QRectF &rect, const QString &text,
                 const ReportTextStyle &style);
// Draws the lines of `text`, wrapped to the width of `rect` with `lineSpacing` between them,
// that fit wholly inside `rect`; when text is left over, the last line drawn ends in "…".
void drawClipped(QPainter &painter, const QRectF &rect, const QString &text,
                 const ReportTextStyle &style, qreal lineSpacing);
// `text` between the Unicode isolate marks (FSI … PDI): put into a longer line, it keeps its own
// reading direction, and an Arabic or Hebrew name no longer pulls the numbers and brackets
// around it into its order.
QString isolated(const QString &text);
// Whether `c` is one of the marks that set a reading direction and show nothing.
bool isDirectionMark(QChar c);
// The length of `text` in UTF-16 units as a reader sees it: without the direction marks.
qsizetype visibleLength(const QString &text);
// The width of `text` on one line.
qreal width(const QString &text, const ReportTextStyle &style);
// `text` cut to `width`, ending in "…" when cut.
QString elided(const QString &text, const ReportTextStyle &style, qreal width);
// Draws one line whose baseline starts at `origin`, placed within `width` by the alignment.
void drawLine(QPainter &painter, const QPointF &origin, qreal width, const QString &text,
              const ReportTextStyle &style);

} // namespace ReportText
