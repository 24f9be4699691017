#pragma once

#include "widgets/RotationView.h"

// The pie chart's area: reports its first painting and every change of its size as
// "BigPieChartViewResized", after which the chart fits its radii to the hosting view.
class BigPieChartView : public RotationView
{
    Q_OBJECT
public:
    explicit BigPieChartView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_initialDraw = true;
};
