#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGradientStops>
#include <QPen>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>

enum class PlotKind { Scatter, Bar, Pie };
enum class PieDirection { Clockwise, CounterClockwise };
enum class PlotField { X = 0, Y = 1 };

// An ellipse symbol; a zero size draws none.
struct PlotSymbol
{
    QSizeF size;
    QPen outline = QPen(Qt::NoPen);
    QBrush fill;
};

// A vertical gradient from `top` at the top of the plot area down to `base` at the base value.
struct PlotAreaGradient
{
    QColor top;
    QColor base;
};

// A text drawn beside a record, such as a pie slice's label.
struct PlotLabel
{
    QString text;
    QFont font;
    QColor color = Qt::black;
};

// A radial gradient over the whole ring of a pie, from its centre (0) to its rim (1).
struct PieOverlay
{
    QGradientStops stops;
};

// How one plot of the graph is drawn; its data come from the graph's data source.
struct PlotStyle
{
    QString identifier;
    PlotKind kind = PlotKind::Scatter;
    bool hidden = false;
    double opacity = 1.0;
    QPen dataLine = QPen(Qt::NoPen);
    std::optional<PlotAreaGradient> areaGradient; // scatter plots
    double areaBaseValue = 0;
    PlotSymbol symbol;
    double symbolHitMargin = 10;
    QBrush barFill = Qt::NoBrush; // bar plots
    double barWidth = 0.75;       // in data units
    double barCornerRadius = 1.5;
    // Pie plots: a ring about `centerAnchor` (fractions of the plot area, from its lower
    // left). Angles are in radians, counter-clockwise from the positive x axis.
    double pieRadius = 0;
    double pieInnerRadius = 0;
    QPointF centerAnchor = QPointF(0.5, 0.5);
    double startAngle = 0;
    PieDirection sliceDirection = PieDirection::CounterClockwise;
    double labelOffset = 0;
    bool labelRotationRelativeToRadius = false;
    std::optional<PieOverlay> overlayFill;
};
