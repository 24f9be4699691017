// The graph by keyboard and for a screen reader: a current slice, point or bar that the arrow
// keys move and Enter or Space selects.
#include "dashboard/plot/PlotWidget.h"

#include "dashboard/plot/PiePlot.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A NaN value marks a gap and is left out for every kind of plot. Zero and negative values count
// for points and bars, but not for slices.
bool isPicked(PlotKind kind, const QPointF &point)
{
    const double y = point.y();
    // A slice without a positive value is not drawn.
    return kind == PlotKind::Pie ? std::isfinite(y) && y > 0 : !std::isnan(y);
}

} // namespace

// The list is cached in m_elements and rebuilt in place, so a reference taken from here must not
// be used after a reload or after a plot is hidden or shown.
const std::vector<PlotWidget::Element> &PlotWidget::elements() const
{
    // The hidden flags are part of the cache key beside m_generation, so a plot hidden or shown
    // without a reload still gives a new list.
    QList<bool> shown;
    for (const PlotStyle &style : m_graph.plots())
        shown.append(!style.hidden);
    if (m_elementsFor && m_elementsFor->first == m_generation && m_elementsFor->second == shown)
        return m_elements;
    m_elements.clear();
    for (const PlotStyle &style : m_graph.plots()) {
        if (style.hidden)
            continue;
        const QList<QPointF> &points = m_graph.data(style.identifier).points;
        for (int i = 0; i < points.size(); ++i) {
            // The index is the place in the plot's points, not in this list: values 5, NaN, 7 give
            // indices 0 and 2, which are parts 0 and 1 for a screen reader.
            if (isPicked(style.kind, points.at(i)))
                m_elements.push_back({style.identifier, i});
        }
    }
    m_elementsFor = std::pair(m_generation, shown);
    return m_elements;
}

// Setting the element that is already current does nothing: no scrolling, repaint or announcement.
// That is what makes an arrow key at the end of a row harmless.
void PlotWidget::setCurrent(const std::optional<Element> &element)
{
    if (element == m_current)
        return;
    m_current = element;
    if (m_current)
        bringIntoView(*m_current);
    update();
    AccessibleParts::announceCurrentPart(this);
}

// Elements are compared by plot and index, so a point whose value changed stays current. m_current
// is set directly here, not through setCurrent, so a reload does not scroll the plot space.
void PlotWidget::keepCurrent()
{
    if (!m_current)
        return;
    const std::vector<Element> &all = elements();
    if (std::find(all.begin(), all.end(), *m_current) == all.end())
        m_current.reset();
    // Only a focused graph falls back to its first element; otherwise the choice waits for
    // focusInEvent.
    if (!m_current && hasFocus() && !all.empty())
        m_current = all.front();
    AccessibleParts::announceCurrentPart(this);
}

void PlotWidget::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    const std::vector<Element> &all = elements();
    const bool stillThere =
        m_current && std::find(all.begin(), all.end(), *m_current) != all.end();
    if (!stillThere) {
        // The slice under the pointer, when there is one, else the first.
        std::optional<Element> first;
        if (m_hovered)
            first = Element{m_hovered->first, m_hovered->second};
        else if (!all.empty())
            first = all.front();
        // Clearing the outdated element first lets setCurrent see a change even when the hovered
        // slice has the same plot and index.
        m_current.reset();
        setCurrent(first);
    }
    // Needed also when the old element was kept and setCurrent did not run: the outline depends on
    // the focus, which has just changed.
    update();
    AccessibleParts::announceCurrentPart(this);
}

// m_current is kept, so the keyboard resumes there when the focus returns. The repaint takes the
// outline away, as paintCurrent draws it only with the focus.
void PlotWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void PlotWidget::keyPressEvent(QKeyEvent *event)
{
    // Qt marks the keypad's Enter and arrows with KeypadModifier; without this mask they would be
    // passed on as if a modifier were held.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (modifiers != Qt::NoModifier)
        return QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        moveCurrent(event->key());
        // Accepted even when the element could not move, so that the key does not go on to a
        // parent widget.
        return event->accept();
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // With nothing to select, the key goes to QWidget, which ignores it, so a parent can still
        // use it.
        if (!m_current)
            return QWidget::keyPressEvent(event);
        activate(*m_current);
        return event->accept();
    default:
        return QWidget::keyPressEvent(event);
    }
}

// Elements of one plot lie next to each other in elements(), so `first` to `last` (exclusive) is
// the row of the current plot. Left, Right, Home and End stay within that row, without wrapping
// round; Up and Down leave it for a neighbouring plot.
void PlotWidget::moveCurrent(int key)
{
    const std::vector<Element> &all = elements();
    if (all.empty())
        return setCurrent(std::nullopt);
    auto at = m_current ? std::find(all.begin(), all.end(), *m_current) : all.end();
    // With no current element, or one that is gone, whichever key was pressed only lands on the
    // first element.
    if (at == all.end())
        return setCurrent(all.front());
    const QString plot = at->plot;
    const auto samePlot = [&plot](const Element &e) { return e.plot == plot; };
    const auto first = std::find_if(all.begin(), all.end(), samePlot);
    const auto last = std::find_if(first, all.end(), [&](const Element &e) { return !samePlot(e); });
    const PlotStyle *style = m_graph.plot(plot);
    // One pie is one row of slices: the vertical keys go along it as well.
    const bool alone = first == all.begin() && last == all.end();
    const bool forward = key == Qt::Key_Right || (key == Qt::Key_Down && alone);
    const bool backward = key == Qt::Key_Left || (key == Qt::Key_Up && alone);
    if (forward)
        return setCurrent(std::next(at) == last ? *at : *std::next(at));
    if (backward)
        return setCurrent(at == first ? *at : *std::prev(at));
    if (key == Qt::Key_Home)
        return setCurrent(*first);
    if (key == Qt::Key_End)
        return setCurrent(*std::prev(last));
    // Up and Down go to the plot drawn before or after, to its element nearest along x.
    const auto from = key == Qt::Key_Up ? first : last;
    // There is no plot before the first or after the last. Going on would step before the list's
    // beginning or read its end.
    if ((key == Qt::Key_Up && from == all.begin()) || (key == Qt::Key_Down && from == all.end()) ||
        !style)
        return;
    // With elements a0 a1 b0 b1 c0 and b1 current, `first` is b0 and `last` is c0: Up takes the
    // plot of a1, Down that of c0. Plots without elements are skipped, as they are not in the
    // list.
    const QString other = key == Qt::Key_Up ? std::prev(from)->plot : from->plot;
    const double x = m_graph.data(plot).points.at(at->index).x();
    const QList<QPointF> &points = m_graph.data(other).points;
    std::optional<Element> nearest;
    double distance = 0;
    for (const Element &e : all) {
        if (e.plot != other)
            continue;
        const double d = std::abs(points.at(e.index).x() - x);
        // The strict comparison keeps the earlier element on a tie: from x = 3, with neighbours
        // listed at 2 and 4, the one at 2 is taken.
        if (!nearest || d < distance) {
            nearest = e;
            distance = d;
        }
    }
    setCurrent(nearest);
}

void PlotWidget::activate(const Element &element)
{
    const PlotStyle *style = m_graph.plot(element.plot);
    if (!style)
        return;
    // The flag is up only during the emit, so a directly connected slot can read it through
    // isActivatingByKey while a queued one finds it down. A press by way of pressAccessiblePart
    // raises it too.
    m_activatingByKey = true;
    if (style->kind == PlotKind::Pie)
        emit sliceSelected(element.plot, element.index);
    else if (style->kind == PlotKind::Scatter)
        emit pointSelected(element.plot, element.index);
    else
        emit barSelected(element.plot, element.index);
    m_activatingByKey = false;
}

// Shifts the range no further than needed and keeps its length. With a range from 0 to 10, a bar
// at 12 of width 2 reaches to 13, so the location becomes 13 - 10 = 3.
void PlotWidget::bringIntoView(const Element &element)
{
    const PlotStyle *style = m_graph.plot(element.plot);
    const QList<QPointF> &points = m_graph.data(element.plot).points;
    if (!style || style->kind == PlotKind::Pie || element.index >= points.size())
        return;
    PlotSpace &space = m_graph.space;
    const double x = points.at(element.index).x();
    const double reach = style->kind == PlotKind::Bar ? style->barWidth / 2 : 0;
    if (x - reach < space.xRange.location)
        space.xRange.location = x - reach;
    else if (x + reach > space.xRange.end())
        space.xRange.location = x + reach - space.xRange.length;
    else
        return;
    // std::clamp needs its lower bound not above its upper one, which the length check ensures.
    // With a global range from 0 to 12 and a length of 10, a location of 3 is pulled back to 2.
    if (space.globalXRange && space.xRange.length <= space.globalXRange->length)
        space.xRange.location = std::clamp(space.xRange.location, space.globalXRange->location,
                                           space.globalXRange->end() - space.xRange.length);
}

// Gives an empty rectangle for an unknown plot or an index outside its points.
QRectF PlotWidget::elementRect(const Element &element) const
{
    const PlotStyle *style = m_graph.plot(element.plot);
    const PlotData &data = m_graph.data(element.plot);
    if (!style || element.index < 0 || element.index >= data.points.size())
        return QRectF();
    const QPointF point = data.points.at(element.index);
    switch (style->kind) {
    case PlotKind::Pie:
        return PiePlot::slicePath(*style, data, m_graph.space.plotArea(), element.index)
            .boundingRect();
    case PlotKind::Bar:
        return m_graph.barRect(*style, point);
    case PlotKind::Scatter:
        break;
    }
    // Small symbols get a box of at least 8 + 6 = 14 pixels, so that the outline stays visible
    // around them; a symbol of 12 by 10 gets 18.
    const double side = std::max({style->symbol.size.width(), style->symbol.size.height(), 8.0});
    QRectF box(0, 0, side + 6, side + 6);
    box.moveCenter(m_graph.space.pixelForData(point.x(), point.y()));
    return box;
}

QPointF PlotWidget::elementAnchor(const Element &element) const
{
    const PlotStyle *style = m_graph.plot(element.plot);
    if (!style || style->kind != PlotKind::Pie) {
        const QRectF box = elementRect(element);
        return style && style->kind == PlotKind::Bar ? QPointF(box.center().x(), box.top())
                                                     : box.center();
    }
    const PlotData &data = m_graph.data(element.plot);
    const PiePlot::Span span = PiePlot::spanOf(*style, data, element.index);
    const double middle = span.start + span.sweep / 2;
    const double reach = style->pieRadius + data.radialOffsets.value(element.index);
    // The sine is negated because angles run counterclockwise while pixel y grows downwards. A
    // slice from 0 to a quarter turn with a reach of 100 is anchored about 71 pixels right of the
    // centre and 71 above it. The radial offset in `reach` keeps the anchor on the rim of a slice
    // that is moved out.
    return PiePlot::center(*style, m_graph.space.plotArea()) +
           QPointF(std::cos(middle) * reach, -std::sin(middle) * reach);
}

void PlotWidget::paintCurrent(QPainter &painter) const
{
    if (!hasFocus() || !m_current)
        return;
    const PlotStyle *style = m_graph.plot(m_current->plot);
    if (!style || style->hidden)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    if (style->kind == PlotKind::Pie) {
        const PlotData &data = m_graph.data(m_current->plot);
        outline = PiePlot::slicePath(*style, data, m_graph.space.plotArea(), m_current->index);
    } else if (style->kind == PlotKind::Bar) {
        outline.addRect(elementRect(*m_current).adjusted(-2, -2, 2, 2));
    } else {
        outline.addEllipse(elementRect(*m_current));
    }
    // A light band under the focus colour, so that the outline shows on any fill.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette().color(QPalette::Base), 7));
    painter.drawPath(outline);
    // The narrower pen leaves (7 - 3.5) / 2 = 1.75 pixels of the band visible on either side.
    painter.setPen(QPen(palette().color(QPalette::Highlight), 3.5));
    painter.drawPath(outline);
    if (style->kind == PlotKind::Pie)
        PiePlot::drawHoverLabel(painter, *style, m_graph.data(m_current->plot),
                                m_graph.space.plotArea(), m_current->index);
    painter.restore();
}

// ---------------------------------------------------------------------------------------------
// Parts for a screen reader

int PlotWidget::accessiblePartCount() const
{
    return int(elements().size());
}

// The data source's own text comes first, then the label of the point, then its y value in the
// locale's format. A part number outside the list gives an empty name.
QString PlotWidget::accessiblePartName(int part) const
{
    const std::vector<Element> &all = elements();
    if (part < 0 || part >= int(all.size()))
        return QString();
    const Element &element = all.at(std::size_t(part));
    if (m_source) {
        const QString text = m_source->accessibleTextForRecord(element.plot, element.index);
        if (!text.isEmpty())
            return text;
    }
    const PlotData &data = m_graph.data(element.plot);
    const auto label = data.labels.constFind(element.index);
    if (label != data.labels.cend() && !label->text.isEmpty())
        return label->text;
    return QLocale().toString(data.points.at(element.index).y());
}

QRect PlotWidget::accessiblePartRect(int part) const
{
    const std::vector<Element> &all = elements();
    if (part < 0 || part >= int(all.size()))
        return QRect();
    // Rounds outwards to whole pixels, so the rectangle still covers the whole element.
    return elementRect(all.at(std::size_t(part))).toAlignedRect();
}

bool PlotWidget::isAccessiblePartChosen(int part) const
{
    // Without the check for a negative part, -1 would match the -1 that stands for no current
    // element.
    return part >= 0 && part == accessibleCurrentPart();
}

int PlotWidget::accessibleCurrentPart() const
{
    if (!m_current)
        return -1;
    const std::vector<Element> &all = elements();
    const auto at = std::find(all.begin(), all.end(), *m_current);
    return at == all.end() ? -1 : int(at - all.begin());
}

// The part becomes current before its signal goes out, so a slot that asks for currentElement()
// finds the pressed one. This works without the keyboard focus.
void PlotWidget::pressAccessiblePart(int part)
{
    const std::vector<Element> &all = elements();
    if (part < 0 || part >= int(all.size()))
        return;
    setCurrent(all.at(std::size_t(part)));
    activate(all.at(std::size_t(part)));
}
