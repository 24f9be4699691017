#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// The measurements of a tag token and of the token field's flow of tokens, as plain
// functions so that they can be checked without a widget.
namespace TokenFieldGeometry {

// Bits of a token's join style: an end drawn square so that it joins a selected neighbour.
enum JoinStyle : quint64 {
    JoinNone = 0,
    JoinLeftSquare = 1,
    JoinRightSquare = 2,
};

// A run of selected tokens: the index of its first token and the number of tokens.
struct TokenRange
{
    qint64 location = 0;
    qint64 length = 0;
};

// Where a token cell sits against the baseline of its line.
QPointF cellBaselineOffset();
// The size of a token whose title measures `titleSize`: room for the rounded ends around it.
QSizeF cellSizeForTitleSize(const QSizeF &titleSize);
// A token is never narrower than its height plus 6, however short its title.
qreal outerWidth(const QRectF &bounds);
QRectF titleRectForBounds(const QRectF &bounds);
// The outline of a token: rounded ends, or square ones where `joinStyle` says so.
QPainterPath tokenPathForBounds(const QRectF &bounds, quint64 joinStyle);
// The join style of the token at `index`: square towards every selected neighbour.
quint64 joinStyleForIndex(const QList<TokenRange> &selectedRanges, qint64 index);

// The flow of a token field: tokens left to right, wrapping onto new lines, then the text
// being typed, which takes the rest of its line or a line of its own.
struct FlowMetrics
{
    qreal width = 0;
    qreal margin = 3;
    qreal spacing = 3;
    qreal lineSpacing = 3;
    qreal lineHeight = 16;
    qreal editorMinimumWidth = 40;
};

struct FlowLayout
{
    QList<QRectF> tokenFrames;
    QRectF editorFrame;
    qreal height = 0;
};

FlowLayout flowLayout(const QList<QSizeF> &tokenSizes, const FlowMetrics &metrics);
// The index of the token under `point`, or -1.
int tokenIndexAt(const FlowLayout &layout, const QPointF &point);

} // namespace TokenFieldGeometry
