#include "widgets/TokenCell.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

TokenCell::TokenCell(const QString &stringValue)
    : m_stringValue(stringValue), m_textFont(tokenFont(false))
{
}

QFont TokenCell::tokenFont(bool bold)
{
    static const QFont base = [] {
        QFont font(QStringLiteral("Helvetica Neue"));
        font.setStyleHint(QFont::SansSerif);
        // Eleven of the original's points are eleven pixels: 8.25 of our points at 96 dpi.
        font.setPointSizeF(8.25);
        return font;
    }();
    // The light cut only where the family has one: a substitute's extra-light cut is too
    // thin to read on a coloured token.
    static const bool hasLight =
        QFontDatabase::styles(QFontInfo(base).family()).contains(QStringLiteral("Light"));
    QFont font = base;
    font.setWeight(bold ? QFont::Bold : hasLight ? QFont::Light : QFont::Normal);
    return font;
}

QPointF TokenCell::cellBaselineOffset() const
{
    return TokenFieldGeometry::cellBaselineOffset();
}

QSizeF TokenCell::cellSize() const
{
    const QFontMetricsF metrics(m_textFont);
    return cellSizeForTitleSize(QSizeF(metrics.horizontalAdvance(m_stringValue), metrics.height()));
}

QSizeF TokenCell::cellSizeForTitleSize(const QSizeF &titleSize) const
{
    return TokenFieldGeometry::cellSizeForTitleSize(titleSize);
}

QRectF TokenCell::titleRectForBounds(const QRectF &bounds) const
{
    return TokenFieldGeometry::titleRectForBounds(bounds);
}

QPainterPath TokenCell::tokenPathForBounds(const QRectF &bounds, quint64 joinStyle) const
{
    return TokenFieldGeometry::tokenPathForBounds(bounds, joinStyle);
}

void TokenCell::drawWithFrame(QPainter *painter, const QRectF &frame, qint64 characterIndex,
                              const QList<TokenFieldGeometry::TokenRange> &selectedRanges)
{
    m_joinStyle = TokenFieldGeometry::joinStyleForIndex(selectedRanges, characterIndex);
    drawTokenWithFrame(painter, frame);
}

void TokenCell::drawWithFrame(QPainter *painter, const QRectF &frame)
{
    drawWithFrame(painter, frame, NotFound, {});
}

void TokenCell::drawInteriorWithFrame(QPainter *painter, const QRectF &frame)
{
    drawWithFrame(painter, frame, NotFound, {});
}

void TokenCell::drawTokenWithFrame(QPainter *painter, const QRectF &frame)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor fill = tokenFillColorForDrawingMode(0);
    const QColor stroke = tokenStrokeColorForDrawingMode(0);
    const QPainterPath path = tokenPathForBounds(frame, m_joinStyle);
    // Clipped to the outline, only the inner half of the border shows, so neighbouring
    // tokens never overlap.
    painter->setClipPath(path, Qt::IntersectClip);
    if (fill.isValid())
        painter->fillPath(path, fill);
    if (stroke.isValid())
        painter->strokePath(path, QPen(stroke, m_strokeWeight));
    drawTitleWithFrame(painter, titleRectForBounds(frame));
    painter->restore();
}

void TokenCell::drawTitleWithFrame(QPainter *painter, const QRectF &frame)
{
    // baselineOffset lifted the title out of the leading that the original text system put
    // above each line; Qt draws without that leading, so the title is simply centred.
    painter->setFont(m_textFont);
    painter->setPen(m_textColor.isValid() ? m_textColor : QColor(Qt::black));
    painter->drawText(frame,
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                      shownTitle(frame));
}

QString TokenCell::shownTitle(const QRectF &frame) const
{
    // A cell's width and height are whole pixels rounded up from its title's, which can leave
    // the title's room up to a pixel short of the title: that is no reason to cut it.
    const QFontMetricsF metrics(m_textFont);
    if (metrics.horizontalAdvance(m_stringValue) <= frame.width() + 1.0)
        return m_stringValue;
    return metrics.elidedText(m_stringValue, Qt::ElideRight, frame.width());
}

QColor TokenCell::tokenFillColorForDrawingMode(int) const
{
    return m_fillColor;
}

QColor TokenCell::tokenStrokeColorForDrawingMode(int) const
{
    return m_strokeColor;
}
