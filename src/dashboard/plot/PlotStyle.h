#pragma once

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QSizeF>
#include <QString>

#include <optional>

enum class PlotKind { Scatter, Bar };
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
};
