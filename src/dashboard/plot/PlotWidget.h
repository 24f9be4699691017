#pragma once

#include "dashboard/plot/PlotGraph.h"

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QWidget>

#include <optional>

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

signals:
    void pointSelected(const QString &plot, int index);
    void barSelected(const QString &plot, int index);
    void plotAreaSelected();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void click(const QPointF &pixel);

    PlotGraph m_graph;
    const PlotDataSource *m_source = nullptr;
    PlotSpaceDelegate *m_delegate = nullptr;
    QHash<QString, QVariantAnimation *> m_fades;
    std::optional<QPointF> m_pressAt;
    QPointF m_lastDragAt;
    bool m_dragging = false;
};
