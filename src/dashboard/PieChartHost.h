#pragma once

#include "dashboard/plot/PlotWidget.h"

// The pie chart's hosting view: after its own handling of each event it reports pointer
// moves over the plot area and primary-button presses, drags and releases as
// "ZedazazMouseHit", with the pointer in plot-area coordinates.
class PieChartHost : public PlotWidget
{
    Q_OBJECT
public:
    explicit PieChartHost(QWidget *parent = nullptr);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void sendMouseNotification(QMouseEvent *event, const QString &type);
};
