#include "dashboard/plot/PlotWidget.h"

#include "dashboard/plot/PiePlot.h"
#include "dashboard/plot/PlotRenderer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <QtConcurrent/QtConcurrentRun>

#include <numbers>

namespace {
// Beyond this many pixels a press becomes a drag.
constexpr double dragThreshold = 4;
constexpr int fadeMilliseconds = 1500;
// How long a turned pie picture stands before the pie is painted afresh.
constexpr int settleMilliseconds = 150;

// Reads and lays out nothing but `graph`: a copy of its own may be painted on any thread.
QImage paintedGraph(PlotGraph &graph, const QSize &size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderPlotGraph(painter, QRectF(QPointF(), QSizeF(size)), graph);
    return image;
}
} // namespace

PlotWidget::PlotWidget(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(200, 150);
    setFocusPolicy(Qt::StrongFocus);
    AccessibleParts::install();
    // A slice's label left out for want of room shows while the pointer is over the slice.
    setMouseTracking(true);
    m_settle = new QTimer(this);
    m_settle->setSingleShot(true);
    m_settle->setInterval(settleMilliseconds);
    connect(m_settle, &QTimer::timeout, this, [this] {
        if (m_paintsPieAside)
            return paintPieAside();
        m_pieCache.reset();
        update();
    });
    connect(&m_pieJob, &QFutureWatcher<QImage>::finished, this, &PlotWidget::takePiePicture);
}

PlotWidget::~PlotWidget()
{
    // A painting under way uses the application's fonts, which may go soon after this.
    m_pieJob.waitForFinished();
}

void PlotWidget::reloadData()
{
    if (m_source)
        m_graph.reloadData(*m_source);
    ++m_generation;
    keepCurrent();
    update();
}

void PlotWidget::reloadPlot(const QString &identifier)
{
    if (m_source)
        m_graph.reloadPlot(identifier, *m_source);
    ++m_generation;
    keepCurrent();
    update();
}

void PlotWidget::fadeIn(const QString &identifier, double fromOpacity)
{
    PlotStyle *style = m_graph.plot(identifier);
    if (!style)
        return;
    style->opacity = fromOpacity;
    QVariantAnimation *&fade = m_fades[identifier];
    if (!fade) {
        fade = new QVariantAnimation(this);
        connect(fade, &QVariantAnimation::valueChanged, this,
                [this, identifier](const QVariant &v) {
                    if (PlotStyle *faded = m_graph.plot(identifier))
                        faded->opacity = v.toDouble();
                    update();
                });
    }
    fade->stop();
    fade->setDuration(fadeMilliseconds);
    fade->setStartValue(fromOpacity);
    fade->setEndValue(1.0);
    fade->start();
}

void PlotWidget::render(QPainter *painter, const QRectF &bounds)
{
    renderPlotGraph(*painter, bounds, m_graph);
}

QImage PlotWidget::graphImage()
{
    return paintedGraph(m_graph, size(), devicePixelRatioF());
}

QPointF PlotWidget::plotAreaPoint(const QPointF &pixel)
{
    m_graph.layout(QRectF(rect()));
    return PiePlot::plotAreaPoint(m_graph.space.plotArea(), pixel);
}

void PlotWidget::resizeEvent(QResizeEvent *event)
{
    ++m_generation;
    m_graph.layout(QRectF(rect()));
    QWidget::resizeEvent(event);
}

const PlotStyle *PlotWidget::turnablePie() const
{
    if (!m_graph.title.isEmpty() || m_graph.hasAxes)
        return nullptr;
    const PlotStyle *pie = nullptr;
    for (const PlotStyle &style : m_graph.plots()) {
        if (style.hidden)
            continue;
        if (style.kind != PlotKind::Pie || pie || style.opacity != 1.0)
            return nullptr;
        pie = &style;
    }
    return pie;
}

void PlotWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (const PlotStyle *pie = turnablePie()) {
        paintPie(painter, *pie);
    } else {
        m_pieCache.reset();
        render(&painter, QRectF(rect()));
    }
    // Over the picture, which the pointer's moves leave as it is.
    if (m_hovered && !m_settle->isActive()) {
        const PlotStyle *style = m_graph.plot(m_hovered->first);
        if (style && !style->hidden && style->kind == PlotKind::Pie) {
            painter.setRenderHint(QPainter::Antialiasing);
            PiePlot::drawHoverLabel(painter, *style, m_graph.data(m_hovered->first),
                                    m_graph.space.plotArea(), m_hovered->second);
        }
    }
    paintCurrent(painter);
}

void PlotWidget::hover(const std::optional<std::pair<QString, int>> &slice)
{
    if (slice == m_hovered)
        return;
    m_hovered = slice;
    update();
}

void PlotWidget::leaveEvent(QEvent *event)
{
    hover(std::nullopt);
    QWidget::leaveEvent(event);
}

PlotWidget::PieKey PlotWidget::pieKey(const PlotStyle &pie) const
{
    return {m_generation, pie.pieRadius, pie.pieInnerRadius, size(), devicePixelRatioF()};
}

bool PlotWidget::hasCurrentPiePicture() const
{
    const PlotStyle *pie = turnablePie();
    return pie && m_pieCache && m_pieCache->key == pieKey(*pie) &&
           m_pieCache->startAngle == pie->startAngle;
}

void PlotWidget::paintPie(QPainter &painter, const PlotStyle &pie)
{
    const PieKey key = pieKey(pie);
    const QPointF centre = PiePlot::center(pie, m_graph.space.plotArea());
    const bool sameGraph = m_pieCache && m_pieCache->key == key;
    if (sameGraph && m_pieCache->startAngle == pie.startAngle) {
        painter.drawImage(QPointF(), m_pieCache->image);
        return;
    }
    if (!sameGraph && !m_paintsPieAside) {
        m_pieCache = PieCache{graphImage(), pie.startAngle, key, centre};
        painter.drawImage(QPointF(), m_pieCache->image);
        return;
    }
    if (!sameGraph) {
        // The data or the size changed: the last picture, centred where the pie now stands,
        // until the new one is painted.
        paintPieAside();
        if (m_pieCache)
            painter.drawImage(centre - m_pieCache->centre, m_pieCache->image);
        return;
    }
    // Slices and their labels turn together, so the last picture turned about the centre is
    // the pie at its new angle; a full painting follows once the turning rests.
    const double turn = (pie.startAngle - m_pieCache->startAngle) * 180 / std::numbers::pi;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(centre);
    painter.rotate(-turn);
    painter.translate(-centre);
    painter.drawImage(QPointF(), m_pieCache->image);
    painter.restore();
    m_settle->start();
}

void PlotWidget::paintPieAside()
{
    const PlotStyle *pie = turnablePie();
    // One painting at a time: one that ends stale is followed by a painting of the pie as it
    // stands then.
    if (!pie || m_pieJob.isRunning() || hasCurrentPiePicture())
        return;
    m_pieJobFor = PieCache{QImage(), pie->startAngle, pieKey(*pie),
                           PiePlot::center(*pie, m_graph.space.plotArea())};
    m_pieJob.setFuture(
        QtConcurrent::run([graph = m_graph, size = size(), ratio = devicePixelRatioF()]() mutable {
            return paintedGraph(graph, size, ratio);
        }));
}

void PlotWidget::takePiePicture()
{
    const PlotStyle *pie = turnablePie();
    // A picture of other data or of another size is never shown; one of another start angle
    // is the pie turned, as the last picture is while the pie turns.
    if (pie && m_pieJobFor.key == pieKey(*pie)) {
        m_pieCache = m_pieJobFor;
        m_pieCache->image = m_pieJob.result();
        emit piePictureReady();
    }
    update();
}

void PlotWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressAt = event->position();
    m_lastDragAt = event->position();
    m_dragging = false;
    if (const auto slice = sliceAt(event->position()))
        emit sliceTouchDown(slice->first, slice->second);
}

void PlotWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressAt)
        return hover(sliceAt(event->position()));
    const QPointF at = event->position();
    if (!m_dragging && (at - *m_pressAt).manhattanLength() < dragThreshold)
        return;
    m_dragging = true;
    if (!m_graph.space.allowsUserInteraction)
        return;
    const QPointF pixels = at - m_lastDragAt;
    m_lastDragAt = at;
    const double perUnit = m_graph.space.pixelsPerXUnit();
    QPointF move = perUnit == 0 ? QPointF() : QPointF(pixels.x() / perUnit, 0);
    if (m_delegate)
        move = m_delegate->willDisplaceBy(pixels);
    PlotSpace &space = m_graph.space;
    space.xRange.location -= move.x();
    if (space.globalXRange && space.xRange.length <= space.globalXRange->length)
        space.xRange.location = std::clamp(space.xRange.location, space.globalXRange->location,
                                           space.globalXRange->end() - space.xRange.length);
    update();
}

void PlotWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressAt)
        return QWidget::mouseReleaseEvent(event);
    const bool wasDrag = m_dragging;
    m_pressAt.reset();
    m_dragging = false;
    if (!wasDrag)
        click(event->position());
}

std::optional<std::pair<QString, int>> PlotWidget::sliceAt(const QPointF &pixel) const
{
    const auto &plots = m_graph.plots();
    for (auto it = plots.rbegin(); it != plots.rend(); ++it)
        if (const auto index = m_graph.sliceAt(it->identifier, pixel))
            return std::pair(it->identifier, *index);
    return std::nullopt;
}

void PlotWidget::click(const QPointF &pixel)
{
    // The plot drawn last lies on top and is asked first.
    const auto &plots = m_graph.plots();
    for (auto it = plots.rbegin(); it != plots.rend(); ++it) {
        const PlotStyle &style = *it;
        if (style.hidden)
            continue;
        if (style.kind == PlotKind::Pie) {
            if (const auto index = m_graph.sliceAt(style.identifier, pixel)) {
                setCurrent(Element{style.identifier, *index});
                return emit sliceSelected(style.identifier, *index);
            }
        } else if (style.kind == PlotKind::Scatter) {
            if (const auto index = m_graph.symbolAt(style.identifier, pixel)) {
                setCurrent(Element{style.identifier, *index});
                return emit pointSelected(style.identifier, *index);
            }
        } else if (const auto index = m_graph.barAt(style.identifier, pixel)) {
            setCurrent(Element{style.identifier, *index});
            return emit barSelected(style.identifier, *index);
        }
    }
    if (m_graph.space.plotArea().contains(pixel))
        emit plotAreaSelected();
}
