#pragma once

#include "widgets/TokenFieldGeometry.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <limits>

class QPainter;

// One tag token: a rounded box in the tag's colours with the tag's name in it.
class TokenCell
{
public:
    // The character index of a token drawn outside a field, which no selection contains.
    static constexpr qint64 NotFound = std::numeric_limits<qint64>::max();

    explicit TokenCell(const QString &stringValue = QString());
    virtual ~TokenCell() = default;

    // The token fonts, a light one and a bold one for the token last clicked.
    static QFont tokenFont(bool bold);

    QString stringValue() const { return m_stringValue; }
    void setStringValue(const QString &value) { m_stringValue = value; }
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &color) { m_fillColor = color; }
    QColor strokeColor() const { return m_strokeColor; }
    void setStrokeColor(const QColor &color) { m_strokeColor = color; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color) { m_textColor = color; }
    QFont textFont() const { return m_textFont; }
    void setTextFont(const QFont &font) { m_textFont = font; }
    qreal baselineOffset() const { return m_baselineOffset; }
    void setBaselineOffset(qreal offset) { m_baselineOffset = offset; }
    qreal strokeWeight() const { return m_strokeWeight; }
    void setStrokeWeight(qreal weight) { m_strokeWeight = weight; }
    quint64 joinStyle() const { return m_joinStyle; }
    void setJoinStyle(quint64 style) { m_joinStyle = style; }
    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable) { m_selectable = selectable; }

    QPointF cellBaselineOffset() const;
    QSizeF cellSize() const;
    QSizeF cellSizeForTitleSize(const QSizeF &titleSize) const;
    QRectF titleRectForBounds(const QRectF &bounds) const;
    QPainterPath tokenPathForBounds(const QRectF &bounds, quint64 joinStyle) const;

    // Draws the token; ends next to selected neighbours (of `selectedRanges`) are square.
    void drawWithFrame(QPainter *painter, const QRectF &frame, qint64 characterIndex,
                       const QList<TokenFieldGeometry::TokenRange> &selectedRanges);
    void drawWithFrame(QPainter *painter, const QRectF &frame);
    void drawInteriorWithFrame(QPainter *painter, const QRectF &frame);
    virtual void drawTokenWithFrame(QPainter *painter, const QRectF &frame);
    virtual void drawTitleWithFrame(QPainter *painter, const QRectF &frame);
    // The title as drawn in `frame`: whole when it fits, else cut with an ellipsis.
    QString shownTitle(const QRectF &frame) const;
    // The colours do not change with the drawing mode (selected or not, key window or not).
    virtual QColor tokenFillColorForDrawingMode(int mode) const;
    virtual QColor tokenStrokeColorForDrawingMode(int mode) const;

private:
    QString m_stringValue;
    QColor m_fillColor;
    QColor m_strokeColor;
    QColor m_textColor;
    QFont m_textFont;
    qreal m_baselineOffset = 0;
    qreal m_strokeWeight = 1.0;
    quint64 m_joinStyle = TokenFieldGeometry::JoinNone;
    bool m_selectable = false;
};
