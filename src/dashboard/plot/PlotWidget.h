#pragma once

#include "dashboard/plot/PlotGraph.h"
#include "widgets/AccessibleParts.h"

#include <QFutureWatcher>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QWidget>

#include <vector>

#include <optional>

class QTimer;
class QVariantAnimation;

// Hosts one graph: paints it, reports clicks on points, bars and the empty plot area, and
// lets the user drag the plot space along x through its delegate. With the keyboard focus the
// arrow keys move a current slice, point or bar, which Enter or Space selects as a click does;
// a screen reader meets each as a part of the graph.
class PlotWidget : public QWidget, public AccessibleParts
{
    Q_OBJECT
public:
    explicit PlotWidget(QWidget *parent = nullptr);
    ~PlotWidget() override;

    PlotGraph &graph() { return m_graph; }
    const PlotGraph &graph() const { return m_graph; }
    void setDataSource(const PlotDataSource *source) { m_source = source; }
    void setPlotSpaceListener(PlotSpaceListener *delegate) { m_delegate = delegate; }

    // Takes the data anew from the data source and repaints.
    void reloadData();
    void reloadPlot(const QString &identifier);

    // A pie graph's full paintings are made on a worker thread while the window goes on; the
    // last picture stands in (turned, where it can be) until the new one is ready.
    void setPaintsPieAside(bool aside) { m_paintsPieAside = aside; }
    // Whether the picture shown is the pie as it stands now.
    bool hasCurrentPiePicture() const;

    // Fades the plot in from `fromOpacity` to 1 over 1.5 seconds.
    void fadeIn(const QString &identifier, double fromOpacity);

    // Paints the graph into `bounds` of any painter: screen, image, printer or PDF.
    void render(QPainter *painter, const QRectF &bounds);
    // The graph as the widget shows it, at the widget's size and pixel density.
    QImage graphImage();
    // A pixel of the widget in plot-area coordinates: from the area's lower left, y upwards.
    QPointF plotAreaPoint(const QPointF &pixel);

    // A slice, point or bar the keyboard can be on.
    struct Element
    {
        QString plot;
        int index = -1;
        bool operator==(const Element &) const = default;
    };
    std::optional<Element> currentElement() const { return m_current; }
    // While the selection signals run for Enter or Space rather than a click.
    bool isActivatingByKey() const { return m_activatingByKey; }
    // Where a popover about the element points: a slice's middle at its rim, a point, a
    // bar's top; in pixels of the widget.
    QPointF elementAnchor(const Element &element) const;

    int accessiblePartCount() const override;
    QString accessiblePartName(int part) const override;
    QRect accessiblePartRect(int part) const override;
    bool isAccessiblePartChosen(int part) const override;
    void pressAccessiblePart(int part) override;
    QAccessible::Role accessiblePartRole() const override { return QAccessible::ListItem; }
    int accessibleCurrentPart() const override;

signals:
    void pointSelected(const QString &plot, int index);
    void barSelected(const QString &plot, int index);
    void plotAreaSelected();
    // A pie picture painted aside was taken for the pie as it stands.
    void piePictureReady();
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
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The elements the keyboard visits, plot by plot in drawing order.
    const std::vector<Element> &elements() const;
    void moveCurrent(int key);
    void setCurrent(const std::optional<Element> &element);
    // After a reload: the current element stays while the graph still has it.
    void keepCurrent();
    void activate(const Element &element);
    // Moves the plot space along x so that a point or bar out of view comes into it.
    void bringIntoView(const Element &element);
    QRectF elementRect(const Element &element) const;
    void paintCurrent(QPainter &painter) const;
    void click(const QPointF &pixel);
    void hover(const std::optional<std::pair<QString, int>> &slice);
    std::optional<std::pair<QString, int>> sliceAt(const QPointF &pixel) const;
    // A graph of pies alone can be turned as a picture while its start angles change.
    const PlotStyle *turnablePie() const;
    void paintPie(QPainter &painter, const PlotStyle &pie);
    void paintPieAside();
    void takePiePicture();

    PlotGraph m_graph;
    const PlotDataSource *m_source = nullptr;
    PlotSpaceListener *m_delegate = nullptr;
    QHash<QString, QVariantAnimation *> m_fades;
    std::optional<QPointF> m_pressAt;
    QPointF m_lastDragAt;
    bool m_dragging = false;
    // The pie slice under the pointer, its label drawn over the picture.
    std::optional<std::pair<QString, int>> m_hovered;
    std::optional<Element> m_current;
    bool m_activatingByKey = false;
    mutable std::vector<Element> m_elements;
    mutable std::optional<std::pair<quint64, QList<bool>>> m_elementsFor;

    // What a pie picture depends on besides its start angle.
    struct PieKey
    {
        quint64 generation = 0;
        double radius = 0;
        double innerRadius = 0;
        QSize size;
        qreal ratio = 1;
        bool operator==(const PieKey &) const = default;
    };
    PieKey pieKey(const PlotStyle &pie) const;
    // The last full painting of a pie graph and the start angle it was painted at; a newer
    // start angle alone turns this picture until `m_settle` fires.
    struct PieCache
    {
        QImage image;
        double startAngle = 0;
        PieKey key;
        QPointF centre;
    };
    std::optional<PieCache> m_pieCache;
    quint64 m_generation = 0;
    QTimer *m_settle = nullptr;
    bool m_paintsPieAside = false;
    // The painting under way aside, and what it was asked for.
    QFutureWatcher<QImage> m_pieJob;
    PieCache m_pieJobFor;
};
