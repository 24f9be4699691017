#include "dashboard/plot/PlotWidget.h"

#include "dashboard/plot/PlotRenderer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>


namespace {
// Beyond this many pixels a press becomes a drag.
constexpr double dragThreshold = 4;
constexpr int fadeMilliseconds = 1500;
} // namespace

PlotWidget::PlotWidget(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(200, 150);
}

PlotWidget::~PlotWidget() = default;

void PlotWidget::reloadData()
{
    if (m_source)
        m_graph.reloadData(*m_source);
    update();
}

void PlotWidget::reloadPlot(const QString &identifier)
{
    if (m_source)
        m_graph.reloadPlot(identifier, *m_source);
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
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    render(&painter, QRectF(QPointF(), QSizeF(size())));
    return image;
}

void PlotWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    render(&painter, QRectF(rect()));
}

void PlotWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressAt = event->position();
    m_lastDragAt = event->position();
    m_dragging = false;
}

void PlotWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressAt || !m_graph.space.allowsUserInteraction)
        return;
    const QPointF at = event->position();
    if (!m_dragging && (at - *m_pressAt).manhattanLength() < dragThreshold)
        return;
    m_dragging = true;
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

void PlotWidget::click(const QPointF &pixel)
{
    // The plot drawn last lies on top and is asked first.
    const auto &plots = m_graph.plots();
    for (auto it = plots.rbegin(); it != plots.rend(); ++it) {
        const PlotStyle &style = *it;
        if (style.hidden)
            continue;
        if (style.kind == PlotKind::Scatter) {
            if (const auto index = m_graph.symbolAt(style.identifier, pixel))
                return emit pointSelected(style.identifier, *index);
        } else if (const auto index = m_graph.barAt(style.identifier, pixel)) {
            return emit barSelected(style.identifier, *index);
        }
    }
    if (m_graph.space.plotArea().contains(pixel))
        emit plotAreaSelected();
}
