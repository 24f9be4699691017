#pragma once

#include "dashboard/plot/PlotRange.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QString>

#include <optional>

struct PlotTextStyle
{
    QColor color = Qt::black;
    QFont font;
};

// One label the page placed itself, at `location` along the axis, `offset` pixels away from
// the axis line (negative: towards the left or upwards).
struct PlotAxisLabel
{
    QString text;
    double location = 0;
    double offset = 0;
    bool operator==(const PlotAxisLabel &) const = default;
};

enum class PlotAxisOrientation { Horizontal, Vertical };
enum class PlotTickDirection { Negative, Positive };

// An axis with given labels and ticks: it computes none of its own.
struct PlotAxis
{
    PlotAxisOrientation orientation = PlotAxisOrientation::Horizontal;
    QString title;
    PlotTextStyle titleStyle;
    double titleOffset = 0;
    QPen axisLine = QPen(Qt::NoPen);
    QPen majorGridLine = QPen(Qt::NoPen);
    QPen majorTickLine = QPen(Qt::NoPen);
    double majorTickLength = 0;
    double majorIntervalLength = 0;
    PlotTickDirection tickDirection = PlotTickDirection::Negative;
    PlotTextStyle labelStyle;
    double labelOffset = 0;
    // How a vertical axis's labels sit against their location: from the label offset
    // rightwards, resting on the location or centred on it.
    Qt::Alignment labelAlignment = Qt::AlignLeft | Qt::AlignBottom;
    std::optional<QColor> labelShadowColor;
    QPointF labelShadowOffset;
    // The vertical axis sits this many pixels right of the plot area's left edge; the
    // horizontal one crosses the vertical at data 0.
    std::optional<double> lowerOffset;
    std::optional<PlotRange> visibleRange;
    QList<PlotAxisLabel> labels;
    QList<double> majorTickLocations;
};
