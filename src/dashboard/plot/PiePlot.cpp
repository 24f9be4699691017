/*
 * Turns a pie's running totals into ring slices, finds the slice under a pixel and places the
 * labels. spanOf() derives a slice's start and sweep from the totals, and painting, outlines and
 * labels share it, while sliceAt() runs the same mapping backwards. Angles are radians,
 * counter-clockwise when positive; screen y grows downwards, hence the negated sines. draw() fills
 * the slices, then lays on the overlay, then writes the labels that labelsShown() admits. No state
 * is kept between calls, so totals, style and area must match one another.
 */
#include "dashboard/plot/PiePlot.h"

#include "dashboard/plot/PlotGraph.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace PiePlot {

namespace {

constexpr double fullTurn = 2 * std::numbers::pi;
// Slices narrower than this at the rim are painted together with their neighbours: one
// wedge a pixel wide, rather than thousands of invisible ones.
constexpr double minimumRimPixels = 0.75;
// A label needs its slice to span at least a tenth of a degree.
constexpr double minimumLabelFraction = 1.0 / 3600;

double degrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}

// The sign that spanOf() gives the sweeps and sliceAt() takes out again.
double direction(const PlotStyle &style)
{
    return style.sliceDirection == PieDirection::Clockwise ? -1 : 1;
}

// Negative, infinite and NaN values count as 0: the slice takes no angle but keeps its index.
double drawable(const QPointF &point)
{
    const double value = point.y();
    return std::isfinite(value) && value > 0 ? value : 0;
}

// The last running total is the sum of all slices. Without data it is 0, which callers take as no
// pie.
double totalOf(const PlotData &data)
{
    return data.runningTotals.isEmpty() ? 0 : data.runningTotals.last();
}

QRectF circle(const QPointF &centre, double radius)
{
    return QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
}

// Qt's arcs run counter-clockwise on screen for positive degrees, as the plot's angles do.
QPainterPath ringSlice(const QPointF &centre, double radius, double innerRadius, const Span &span)
{
    const QRectF outer = circle(centre, radius);
    const double start = degrees(span.start);
    const double sweep = degrees(span.sweep);
    QPainterPath path;
    // A new path stands at (0, 0), so without this move the arc would be joined to that point by a
    // line. Further on, arcTo() itself draws the straight edge to the inner arc, which runs back
    // with the opposite sweep.
    path.arcMoveTo(outer, start);
    path.arcTo(outer, start, sweep);
    if (innerRadius > 0)
        path.arcTo(circle(centre, innerRadius), start + sweep, -sweep);
    else
        path.lineTo(centre);
    path.closeSubpath();
    return path;
}

// Where a slice's label stands: its box in the label's own frame, turned by `rotation`
// degrees about `anchor`.
struct LabelPlace
{
    QPointF anchor;
    double rotation = 0;
    QRectF box;
    int flags = 0;

    QPolygonF outline() const
    {
        // The same translation and rotation as in drawLabel(), so the outline tested for overlap
        // is the one the text is painted in.
        QTransform transform;
        transform.translate(anchor.x(), anchor.y());
        transform.rotate(rotation);
        return transform.map(QPolygonF(box));
    }
};

// Expects a radius that already includes the slice's radial offset, and the angle of the slice's
// middle.
LabelPlace placeLabel(const PlotStyle &style, const PlotLabel &label, const QPointF &centre,
                      double radius, double angle)
{
    const double distance = radius + style.labelOffset;
    LabelPlace place;
    place.anchor = centre + QPointF(std::cos(angle), -std::sin(angle)) * distance;
    const bool leftSide = std::cos(angle) < 0;
    const QFontMetricsF metrics(label.font);
    const double width = metrics.horizontalAdvance(label.text) + 2;
    const double height = metrics.height();
    place.box = QRectF(0, -height / 2, width, height);
    if (style.labelRotationRelativeToRadius) {
        // Along the radius, turned half a turn on the left so that no label stands on its head.
        place.rotation = -degrees(leftSide ? angle + std::numbers::pi : angle);
        // On the left the box ends at the anchor instead of starting there, so the text still
        // reaches away from the pie. At 150 degrees the rotation is -330, the same as 30, and the
        // box runs up and to the left.
        if (leftSide)
            place.box.moveRight(0);
    } else {
        if (leftSide)
            place.box.moveRight(0);
        // Upright labels sit on the anchor in the upper half of the pie and hang from it in the
        // lower half, which keeps them off the ring.
        place.box.moveTop(std::sin(angle) > 0 ? -height : 0);
    }
    place.flags = Qt::AlignVCenter | (leftSide ? Qt::AlignRight : Qt::AlignLeft);
    return place;
}

void drawLabel(QPainter &painter, const PlotLabel &label, const LabelPlace &place,
               const std::optional<QColor> &backdrop = std::nullopt)
{
    painter.save();
    painter.translate(place.anchor);
    painter.rotate(place.rotation);
    if (backdrop) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(*backdrop);
        painter.drawRoundedRect(place.box.adjusted(-3, -1, 3, 1), 3, 3);
    }
    painter.setFont(label.font);
    painter.setPen(label.color);
    painter.drawText(place.box, place.flags, label.text);
    painter.restore();
}

// Fills each slice wide enough to see, and each run of thinner ones as one wedge.
void fillSlices(QPainter &painter, const PlotStyle &style, const PlotData &data,
                const QPointF &centre, double inner)
{
    const double radius = style.pieRadius;
    painter.setPen(Qt::NoPen);
    const auto fillOf = [&data](int index) {
        // A slice without a fill gets an empty brush, which paints nothing.
        return index < data.sliceFills.size() ? data.sliceFills.at(index) : QBrush();
    };

    int pendingFirst = -1; // the first slice of the wedge being gathered, if any
    Span pending;
    const auto flush = [&] {
        if (pendingFirst < 0)
            return;
        painter.setBrush(fillOf(pendingFirst));
        painter.drawPath(ringSlice(centre, radius, inner, pending));
        pendingFirst = -1;
    };
    const int count = int(data.runningTotals.size());
    for (int i = 0; i < count; ++i) {
        const Span span = spanOf(style, data, i);
        // A slice without a value does not break a run of thin ones, because its neighbours still
        // touch.
        if (span.sweep == 0)
            continue;
        // The width is the arc length at the rim: with a radius of 100 the limit of 0.75 pixels is
        // a sweep of 0.0075 radians, about 0.43 degrees.
        if (std::abs(span.sweep) * radius >= minimumRimPixels) {
            // A wide slice ends the run before it. Without this, the next thin slice would be
            // added to a wedge that no longer adjoins it.
            flush();
            const double push = data.radialOffsets.value(i);
            const double middle = span.start + span.sweep / 2;
            // An offset slice moves along its own middle. Gathered wedges are painted unshifted
            // and in the fill of their first slice.
            const QPointF shifted = centre + QPointF(std::cos(middle), -std::sin(middle)) * push;
            painter.setBrush(fillOf(i));
            painter.drawPath(ringSlice(shifted, radius, inner, span));
            continue;
        }
        if (pendingFirst < 0) {
            pendingFirst = i;
            pending = span;
        } else {
            pending.sweep += span.sweep;
        }
        // Three slices of 0.3 pixels each reach 0.9 here and are painted as one wedge, after which
        // a new one begins.
        if (std::abs(pending.sweep) * radius >= minimumRimPixels)
            flush();
    }
    // The last run may still be under the limit; it is painted too, or a gap would remain in the
    // ring.
    flush();
}

// Qt's raster engine hands every translucent fill to its thread pool and waits for it, which
// made a ring of a thousand slices take over 100 ms, while a fill that replaces what lies
// under it is done in place. On a raster device the slices, which never overlap, are copied
// as they are onto a transparent layer of their own, and the layer is blended once.
bool paintsOnLayer(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    // The layer is aligned with the device's pixels and blended in the ordinary way, so a
    // transformed painter or another composition mode has to take the direct route.
    return engine && engine->type() == QPaintEngine::Raster &&
           painter.worldTransform().isIdentity() &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

void fillSlicesOnLayer(QPainter &painter, const PlotStyle &style, const PlotData &data,
                       const QPointF &centre, double inner)
{
    // The largest offset widens the layer so that shifted slices are not cut off. The extra pixel
    // around it leaves room for smoothed edges.
    double push = 0;
    for (const double offset : data.radialOffsets)
        push = std::max(push, std::abs(offset));
    const QRectF reach = circle(centre, style.pieRadius + push).adjusted(-1, -1, 1, 1);
    // Whole device pixels, so that the layer lies on the device's own.
    const qreal ratio = painter.device()->devicePixelRatioF();
    // Rounded outwards: a left edge of 10.5 at a ratio of 1.5 is 15.75 device pixels and goes to
    // 15, which the origin below turns back into 10.
    const QRect pixels = QRectF(reach.topLeft() * ratio, reach.size() * ratio).toAlignedRect();
    if (pixels.isEmpty())
        return;
    const QPointF origin = QPointF(pixels.topLeft()) / ratio;
    QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    QPainter onLayer(&layer);
    onLayer.setRenderHints(painter.renderHints());
    // Source replaces the pixels instead of blending them, which suits slices that do not overlap
    // and an empty layer beneath.
    onLayer.setCompositionMode(QPainter::CompositionMode_Source);
    // Lets fillSlices() go on using the widget's coordinates, with the layer's corner taken as
    // zero.
    onLayer.translate(-origin);
    fillSlices(onLayer, style, data, centre, inner);
    // Painting on the image has to be finished before the image is itself drawn.
    onLayer.end();
    painter.drawImage(origin, layer);
}

} // namespace

// The anchor's y counts from the bottom: in an area from 0 to 300, an anchor of 0.25 puts the
// centre at 225.
QPointF center(const PlotStyle &style, const QRectF &area)
{
    return QPointF(area.left() + style.centerAnchor.x() * area.width(),
                   area.bottom() - style.centerAnchor.y() * area.height());
}

QPointF plotAreaPoint(const QRectF &area, const QPointF &pixel)
{
    // Turns y over, from pixels growing downwards to distances above the bottom: with left 10 and
    // bottom 310, pixel (60, 210) becomes (50, 100).
    return QPointF(pixel.x() - area.left(), area.bottom() - pixel.y());
}

// One total for each point, so that indices match: 3, -1 and 5 give 3, 3 and 8. The totals never
// fall, which the binary searches in sliceAt() rely on.
QList<double> runningTotals(const QList<QPointF> &points)
{
    QList<double> totals;
    totals.reserve(points.size());
    double sum = 0;
    for (const QPointF &point : points) {
        sum += drawable(point);
        totals.append(sum);
    }
    return totals;
}

// Values 1 and 3 have the totals 1 and 4. Clockwise from a start angle of π/2, the second slice
// starts at π/2 - 2π/4 = 0 and sweeps -3π/2. An index out of range or a total of 0 gives an empty
// span, which callers recognise by its zero sweep.
Span spanOf(const PlotStyle &style, const PlotData &data, int index)
{
    const double total = totalOf(data);
    if (total <= 0 || index < 0 || index >= data.runningTotals.size())
        return {};
    const double before = index == 0 ? 0 : data.runningTotals.at(index - 1);
    const double value = data.runningTotals.at(index) - before;
    const double dir = direction(style);
    return {style.startAngle + dir * before / total * fullTurn, dir * value / total * fullTurn};
}

QPainterPath slicePath(const PlotStyle &style, const PlotData &data, const QRectF &area,
                       int index)
{
    const Span span = spanOf(style, data, index);
    if (span.sweep == 0)
        return QPainterPath();
    // The same shift along the slice's middle that fillSlices() applies to a wide slice.
    const double middle = span.start + span.sweep / 2;
    const double offset = data.radialOffsets.value(index);
    const QPointF centre =
        center(style, area) + QPointF(std::cos(middle) * offset, -std::sin(middle) * offset);
    return ringSlice(centre, style.pieRadius, style.pieInnerRadius, span);
}

bool carriesLabel(double fraction)
{
    return fraction >= minimumLabelFraction;
}

std::optional<int> sliceAt(const PlotStyle &style, const PlotData &data, const QRectF &area,
                           const QPointF &pixel)
{
    const double total = totalOf(data);
    if (total <= 0)
        return std::nullopt;
    const QPointF offset = pixel - center(style, area);
    const double distance = std::hypot(offset.x(), offset.y());
    // Pixels in the hole or beyond the rim belong to no slice; both edges themselves count as part
    // of the ring.
    if (distance < style.pieInnerRadius || distance > style.pieRadius)
        return std::nullopt;
    const double angle = std::atan2(-offset.y(), offset.x());
    // How far the pixel lies from the start, in the pie's own direction. For values 1 and 3
    // clockwise from π/2, a pixel straight to the right has angle 0 and lies π/2 along, a target
    // of 1 out of 4.
    double along = direction(style) * (angle - style.startAngle);
    // fmod() keeps the sign of its argument, so a negative remainder is lifted by a whole turn to
    // land between 0 and a full turn.
    along = std::fmod(along, fullTurn);
    if (along < 0)
        along += fullTurn;
    const double target = along / fullTurn * total;
    const auto &totals = data.runningTotals;
    // The first total above the target, so a boundary belongs to the slice that begins there and
    // slices of no value are passed over: with totals 3, 3 and 8, a target of 3 finds index 2.
    auto found = std::upper_bound(totals.cbegin(), totals.cend(), target);
    // Rounding can carry the target onto the total: the last slice that adds to it.
    if (found == totals.cend())
        found = std::lower_bound(totals.cbegin(), totals.cend(), total);
    return int(found - totals.cbegin());
}

// Chooses greedily, widest slice first: a label is taken if it lies wholly inside the area and
// meets none taken before. A small slice can thus lose its label to a larger one, but not the
// other way round.
QList<int> labelsShown(const PlotStyle &style, const PlotData &data, const QRectF &area)
{
    const QPointF centre = center(style, area);
    const double radius = style.pieRadius;
    struct Candidate
    {
        int index;
        double sweep;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(std::size_t(data.labels.size()));
    for (auto it = data.labels.cbegin(); it != data.labels.cend(); ++it) {
        const Span span = spanOf(style, data, it.key());
        if (span.sweep != 0 && !it.value().text.isEmpty())
            candidates.push_back({it.key(), std::abs(span.sweep)});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate &a, const Candidate &b) {
                         // Equal slices are ordered by index, so the choice does not depend on the
                         // order in which the labels are stored and stays the same from one
                         // painting to the next.
                         if (a.sweep != b.sweep)
                             return a.sweep > b.sweep;
                         return a.index < b.index;
                     });
    QList<int> shown;
    QList<QPolygonF> taken;
    QList<QRectF> takenBounds;
    for (const Candidate &candidate : candidates) {
        const Span span = spanOf(style, data, candidate.index);
        const LabelPlace place = placeLabel(style, data.labels.value(candidate.index), centre,
                                            radius + data.radialOffsets.value(candidate.index),
                                            span.start + span.sweep / 2);
        const QPolygonF outline = place.outline();
        const QRectF bounds = outline.boundingRect();
        if (!area.contains(bounds))
            continue;
        bool covers = false;
        // The upright bounds are compared first, as this is cheap; the turned outlines are
        // intersected only when the bounds meet.
        for (qsizetype i = 0; i < taken.size() && !covers; ++i)
            covers = takenBounds.at(i).intersects(bounds) && taken.at(i).intersects(outline);
        if (covers)
            continue;
        shown.append(candidate.index);
        taken.append(outline);
        takenBounds.append(bounds);
    }
    return shown;
}

void draw(QPainter &painter, const PlotStyle &style, const PlotData &data, const QRectF &area)
{
    const double total = totalOf(data);
    const double radius = style.pieRadius;
    if (total <= 0 || radius <= 0)
        return;
    const QPointF centre = center(style, area);
    // Keeps the hole between nothing and the whole disc.
    const double inner = std::clamp(style.pieInnerRadius, 0.0, radius);
    // Needed for the overlay as well: with a layer, fillSlices() clears the pen of the layer's
    // painter and not of this one, so the overlay ring would be outlined.
    painter.setPen(Qt::NoPen);
    if (paintsOnLayer(painter))
        fillSlicesOnLayer(painter, style, data, centre, inner);
    else
        fillSlices(painter, style, data, centre, inner);

    if (style.overlayFill) {
        QRadialGradient gradient(centre, radius);
        gradient.setStops(style.overlayFill->stops);
        // The path's default odd-even fill leaves the inner circle empty, so the gradient covers
        // the ring and not the hole.
        QPainterPath ring;
        ring.addEllipse(circle(centre, radius));
        if (inner > 0)
            ring.addEllipse(circle(centre, inner));
        painter.setBrush(gradient);
        painter.drawPath(ring);
    }

    // One label a slice would cover the ring with text where slices are many; a label that
    // would cover another is left out, and shows while the pointer is over its slice.
    for (const int index : labelsShown(style, data, area)) {
        // Placed from the same inputs as in labelsShown(), so the label lands exactly where it was
        // tested.
        const Span span = spanOf(style, data, index);
        drawLabel(painter, data.labels.value(index),
                  placeLabel(style, data.labels.value(index), centre,
                             radius + data.radialOffsets.value(index),
                             span.start + span.sweep / 2));
    }
}

// Draws the label without testing for room or overlap, which is how one left out by labelsShown()
// can still be read. A missing or empty label, or a slice of no width, draws nothing.
void drawHoverLabel(QPainter &painter, const PlotStyle &style, const PlotData &data,
                    const QRectF &area, int index)
{
    const auto label = data.labels.constFind(index);
    const Span span = spanOf(style, data, index);
    if (label == data.labels.cend() || label->text.isEmpty() || span.sweep == 0)
        return;
    // Chosen for contrast: light text gets a black backdrop, dark text a white one. An alpha of
    // 240 out of 255 leaves it almost opaque, so the labels underneath do not disturb the text.
    QColor backdrop = label->color.lightness() > 128 ? QColor(Qt::black) : QColor(Qt::white);
    backdrop.setAlpha(240);
    drawLabel(painter, *label,
              placeLabel(style, *label, center(style, area),
                         style.pieRadius + data.radialOffsets.value(index),
                         span.start + span.sweep / 2),
              backdrop);
}

} // namespace PiePlot
