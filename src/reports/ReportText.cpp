#include "reports/ReportText.h"

#include "model/DirectionMarks.h"
#include "reports/ReportFonts.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

namespace {

// Page units are points: measure against a device of 72 dpi, as the PDF is written.
QPaintDevice *measuringDevice()
{
    thread_local QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

// Starts laying out `layout` in the style's alignment, wrapping at words where it can.
void beginWrapped(QTextLayout &layout, const ReportTextStyle &style)
{
    QTextOption option(style.alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
}

// Letters the light and slanted faces at hand lack: from Hebrew up to the phonetic extensions,
// and the Hebrew and Arabic presentation forms. Symbols, emoji and CJK come in the line's weight.
bool needsUprightFace(char16_t u)
{
    return (u >= 0x0590 && u <= 0x1DFF) || (u >= 0xFB1D && u <= 0xFDFF)
           || (u >= 0xFE70 && u <= 0xFEFF);
}

template <typename LineVisitor>
qreal layoutWrapped(const QString &shown, const ReportTextStyle &style, qreal width,
                    LineVisitor visit)
{
    const QString text = ReportFonts::printable(shown);
    QTextLayout layout(text, ReportText::fontFor(text, style.font), measuringDevice());
    beginWrapped(layout, style);
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qMax<qreal>(width, 1.0));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    if (layout.lineCount() == 0)
        return QFontMetricsF(ReportText::fontFor(text, style.font), measuringDevice()).height();
    visit(layout);
    return y;
}

} // namespace

namespace ReportText {

// The light and the slanted faces at hand cover Latin, Greek and Cyrillic only: asked for a
// light Hebrew or a slanted Arabic letter, the font matching settles on a typewriter face or
// on boxes.
QFont fontFor(const QString &text, const QFont &font)
{
    if (font.weight() >= QFont::Normal && !font.italic())
        return font;
    for (const QChar c : text) {
        if (needsUprightFace(c.unicode())) {
            QFont upright = font;
            upright.setWeight(std::max(font.weight(), QFont::Normal));
            upright.setItalic(false);
            return upright;
        }
    }
    return font;
}

QFont font(ReportFace face, qreal pointSize)
{
    QFont font;
    font.setFamilies(ReportFonts::families());
    font.setPointSizeF(pointSize);
    font.setKerning(true);
    // A letter spacing of exactly 100 % moves nothing but makes the shaper leave out the
    // cosmetic ligatures: a PDF maps an "fi" glyph back to U+FB01, and searching the report
    // for "Springfield" would fail. Joining and required ligatures, which Arabic needs, stay.
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    font.setHintingPreference(QFont::PreferNoHinting);
    switch (face) {
    case ReportFace::Regular:
        font.setWeight(QFont::Normal);
        break;
    case ReportFace::Bold:
        font.setWeight(QFont::Bold);
        break;
    case ReportFace::Light:
        font.setWeight(QFont::Light);
        break;
    case ReportFace::Thin:
        font.setWeight(QFont::Thin);
        break;
    case ReportFace::Italic:
        font.setItalic(true);
        break;
    }
    return font;
}

ReportTextStyle style(ReportFace face, qreal pointSize, const QColor &color,
                      Qt::Alignment alignment)
{
    return {font(face, pointSize), color, alignment};
}

qreal wrappedHeight(const QString &text, const ReportTextStyle &style, qreal width)
{
    return layoutWrapped(text, style, width, [](const QTextLayout &) {});
}

void drawWrapped(QPainter &painter, const QRectF &rect, const QString &text,
                 const ReportTextStyle &style)
{
    painter.save();
    painter.setPen(style.color);
    layoutWrapped(text, style, rect.width(),
                  [&](const QTextLayout &layout) { layout.draw(&painter, rect.topLeft()); });
    painter.restore();
}

void drawClipped(QPainter &painter, const QRectF &rect, const QString &text,
                 const ReportTextStyle &style, qreal lineSpacing)
{
    QString shown = ReportFonts::printable(text);
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QFont font = ReportText::fontFor(shown, style.font);
    QTextLayout layout(shown, font, measuringDevice());
    beginWrapped(layout, style);
    qreal y = 0;
    int fitting = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qMax<qreal>(rect.width(), 1.0));
        line.setPosition(QPointF(0, y));
        if (y + line.height() > rect.height())
            break;
        ++fitting;
        y += line.height() + lineSpacing;
    }
    layout.endLayout();
    if (fitting == 0)
        return;
    const QTextLine last = layout.lineAt(fitting - 1);
    const bool cut = last.textStart() + last.textLength() < shown.size();
    painter.save();
    painter.setPen(style.color);
    for (int i = 0; i < fitting - (cut ? 1 : 0); ++i)
        layout.lineAt(i).draw(&painter, rect.topLeft());
    if (cut) {
        QString rest = shown.mid(last.textStart());
        rest.replace(QChar::LineSeparator, QLatin1Char(' '));
        const QString ending = QFontMetricsF(font, measuringDevice())
                                   .elidedText(rest + QChar(0x2026), Qt::ElideRight, rect.width());
        painter.setFont(font);
        painter.drawText(rect.topLeft() + QPointF(0, last.y() + last.ascent()), ending);
    }
    painter.restore();
}

QString isolated(const QString &text)
{
    return QChar(0x2068) + text + QChar(0x2069);
}

bool isDirectionMark(QChar c)
{
    return DirectionMarks::isMark(c);
}

qsizetype visibleLength(const QString &text)
{
    return text.size() - std::count_if(text.cbegin(), text.cend(), isDirectionMark);
}

qreal width(const QString &text, const ReportTextStyle &style)
{
    const QString shown = ReportFonts::printable(text);
    return QFontMetricsF(ReportText::fontFor(shown, style.font), measuringDevice())
        .horizontalAdvance(shown);
}

QString elided(const QString &text, const ReportTextStyle &style, qreal width)
{
    const QString shown = ReportFonts::printable(text);
    return QFontMetricsF(ReportText::fontFor(shown, style.font), measuringDevice())
        .elidedText(shown, Qt::ElideRight, qMax<qreal>(width, 0.0));
}

void drawLine(QPainter &painter, const QPointF &origin, qreal width, const QString &text,
              const ReportTextStyle &style)
{
    const QString shown = elided(text, style, width);
    const QFont font = ReportText::fontFor(shown, style.font);
    const qreal advance = QFontMetricsF(font, measuringDevice()).horizontalAdvance(shown);
    qreal x = origin.x();
    if (style.alignment & Qt::AlignRight)
        x += width - advance;
    else if (style.alignment & Qt::AlignHCenter)
        x += (width - advance) / 2.0;
    painter.save();
    painter.setPen(style.color);
    painter.setFont(font);
    painter.drawText(QPointF(x, origin.y()), shown);
    painter.restore();
}

} // namespace ReportText
