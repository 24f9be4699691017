#pragma once

#include "dashboard/plot/PlotGraph.h"

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QWidget>

#include <optional>

class QTimer;
class QVariantAnimation;

// Hosts one graph: paints it, reports clicks on points, bars and the empty plot area, and
// lets the user drag the plot space along x through its delegate.
class PlotWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PlotWidget(QWidget *parent = nullptr);
    ~PlotWidget() override;

    PlotGraph &graph() { return m_graph; }
    const PlotGraph &graph() const { return m_graph; }
    void setDataSource(const PlotDataSource *source) { m_source = source; }
    void setPlotSpaceDelegate(PlotSpaceDelegate *delegate) { m_delegate = delegate; }

    // Takes the data anew from the data source and repaints.
    void reloadData();
    void reloadPlot(const QString &identifier);

    // Fades the plot in from `fromOpacity` to 1 over 1.5 seconds.
    void fadeIn(const QString &identifier, double fromOpacity);

    // Paints the graph into `bounds` of any painter: screen, image, printer or PDF.
    void render(QPainter *painter, const QRectF &bounds);
    // The graph as the widget shows it, at the widget's size and pixel density.
    QImage graphImage();
    // A pixel of the widget in plot-area coordinates: from the area's lower left, y upwards.
    QPointF plotAreaPoint(const QPointF &pixel);

signals:
    void pointSelected(const QString &plot, int index);
    void barSelected(const QString &plot, int index);
    void plotAreaSelected();
    // A primary press on a pie slice, and a click (press and release without a drag) on one.
    void sliceTouchDown(const QString &plot, int index);
    void sliceSelected(const QString &plot, int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void click(const QPointF &pixel);
    void hover(const std::optional<std::pair<QString, int>> &slice);
    std::optional<std::pair<QString, int>> sliceAt(const QPointF &pixel) const;
    // A graph of pies alone can be turned as a picture while its start angles change.
    const PlotStyle *turnablePie() const;
    void paintPie(QPainter &painter, const PlotStyle &pie);

    PlotGraph m_graph;
    const PlotDataSource *m_source = nullptr;
    PlotSpaceDelegate *m_delegate = nullptr;
    QHash<QString, QVariantAnimation *> m_fades;
    std::optional<QPointF> m_pressAt;
    QPointF m_lastDragAt;
    bool m_dragging = false;
    // The pie slice under the pointer, its label drawn over the picture.
    std::optional<std::pair<QString, int>> m_hovered;

    // The last full painting of a pie graph, the start angle it was painted at, and what
    // else it depends on; a newer start angle alone turns this picture until `m_settle` fires.
    struct PieCache
    {
        QImage image;
        double startAngle = 0;
        quint64 generation = 0;
        double radius = 0;
        double innerRadius = 0;
    };
    std::optional<PieCache> m_pieCache;
    quint64 m_generation = 0;
    QTimer *m_settle = nullptr;
};
